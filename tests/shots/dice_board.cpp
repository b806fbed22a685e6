/*
 * Walks through the dice board event on a booted client: the board and its rolls, the boxes, the
 * banner and the paid offers. Each test starts its own client and sets its clock to the same
 * moment before Boot, because the event depends on the date. The tests that need the board reach
 * it through the story map's button, then wait for both the screen and an active board map. The
 * helpers at file level look up what is shown at the moment of the call, so they can be polled by
 * WaitUntil.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/dice_board/boxes_presenter.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Skips maps whose node is inactive, since a map component can exist in the world without being on
// show. Null means that no board is visible; callers that use the result at once must have waited
// for it first.
Ref<DedurazudGameBoardSubScene> ShownBoardMap() {
    for (const Ref<DedurazudGameBoardSubScene>& map : World::Current().FindComponents<DedurazudGameBoardSubScene>())
        if (map->Node().IsActiveInHierarchy())
            return map;
    return nullptr;
}

// True as soon as a rewards popup is in the opened list, even if it has not reached the Open
// state. The pictures therefore run the client a little longer after waiting on it.
bool RewardsShown() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (window.Is<CommonRewardsPopup>())
            return true;
    return false;
}

// The story map's nebula run button on the Friday of the spring season, the board that it opens with the pawn on the
// start, the die and the walk of a roll, and the popup of the cell that the pawn lands on.
TEST(Shots, DiceBoard) {
    ClientDriver client;
    // Sets the balance of the first currency in the new account's list, which must not be empty.
    // It runs on the server's model, so it has to be assigned before Boot.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 5000; };
    // 8 March 2030 is a Friday, and the time is given in UTC.
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.AllowLog("the lobby camera");
    client.Boot();
    client.Run(1);
    CloseOpenWindows();
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    client.Run(1);
    Shot("dice-board-button");

    client.Tap("Safe/Footer/DiceBoard/Button");
    client.WaitUntil(
        [] { return AppController::Window()->CurrentScreen().Is<DedurazudGameBoardScreen>() && ShownBoardMap(); });
    client.Run(3);
    Shot("dice-board");

    // Rolls until one lands on a cell that pays.
    for (int roll = 0; roll < 8 && !RewardsShown(); ++roll) {
        // Makes at most eight rolls and stops at the first that brings up the rewards popup, so
        // the popup is left open for the next picture. Only the first roll is pictured on its way.
        client.Tap("Safe/Footer/Roll/Button");
        // Short enough to catch the roll in progress; the wait below then lets the walk finish.
        client.Run(0.9f);
        if (roll == 0)
            Shot("dice-board-roll");
        // Reads the map without a null check, so the board has to stay active through the whole
        // walk. The extra run after it gives a landing's popup time to appear before the loop
        // tests for it.
        client.WaitUntil([] { return !ShownBoardMap()->Moving(); });
        client.Run(1);
    }
    Shot("dice-board-rewards");
    client.Run(4);
    CloseOpenWindows();
    // The pawn may move again after the rewards are closed, so the board is left to settle before
    // the rules are opened.
    client.WaitUntil([] { return !ShownBoardMap()->Moving(); });
    client.Run(0.5f);
    client.Tap("Safe/Top/Rules");
    client.Run(1);
    Shot("dice-board-rules");
}

// Unlike the rewards lookup, this asks for the Open state too: a boxes window still on its way in
// or out counts as absent, and the result is null.
Ref<DedurazudBoxesView> ShownBoxes() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const Ref<DedurazudBoxesView> boxes = window.As<DedurazudBoxesView>();
            boxes && boxes->State() == WindowState::Open)
            return boxes;
    return nullptr;
}

// The boxes that 35 keys open from the board, what a nebula box holds, and the boxes opened with the charm's
// progress.
TEST(Shots, DiceBoardBoxes) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.AllowLog("the lobby camera");
    client.Boot();
    client.Run(1);
    CloseOpenWindows();
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    // Waits for the button itself, not for the map's screen, because the screen can be current
    // before its button takes a tap.
    client.WaitUntil([&] { return client.CanTap("Safe/Footer/DiceBoard/Button"); });
    client.Tap("Safe/Footer/DiceBoard/Button");
    client.WaitUntil(
        [] { return AppController::Window()->CurrentScreen().Is<DedurazudGameBoardScreen>() && ShownBoardMap(); });
    // Given once the board is up and before the boxes window opens, so that the window finds the
    // keys and shards already there.
    AddCurrency(client, "NebulaKeys", 35);
    AddCurrency(client, "CharmShards", 4);
    client.WaitUntil([&] { return client.CanTap("Safe/Top/Boxes"); });
    client.Run(1);
    client.Tap("Safe/Top/Boxes");
    client.WaitUntil([] { return ShownBoxes() != nullptr; });
    client.Run(1);
    Shot("dice-board-boxes");

    // The search starts at the boxes window's own node, so a node of the same path elsewhere
    // cannot be hit. The window must be open here, which the wait above ensures.
    client.Tap(Ref<SceneObject>(ShownBoxes()->Node().Find("Frame/Body/Chest/Rates")));
    client.Run(1);
    Shot("dice-board-box-rates");
    client.Back();
    client.Run(1);

    client.Tap(Ref<SceneObject>(ShownBoxes()->Node().Find("Frame/Body/Open")));
    // The function is passed as the condition itself, and is called again until the popup is
    // found.
    client.WaitUntil(RewardsShown);
    client.Run(1.5f);
    Shot("dice-board-boxes-opened");
}

// The nebula run's banner over the events list.
TEST(Shots, DiceBoardBanner) {
    ClientDriver client;
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    // The lobby may open further windows over the button, so they are closed every half second
    // until it can be tapped. Ten rounds allow for five seconds at most.
    for (int round = 0; round < 10 && !client.CanTap("Safe/Middle/Side/Events"); ++round) {
        client.Run(0.5f);
        CloseOpenWindows();
    }
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    // The banner is built from the event's own config: its presenter config supplies both the
    // prefab and the presenter, so the picture follows the event's data and not a sample made for
    // the test.
    const Ref<IGameEventData> rolls = AppController::GameEvent()->GameEvent(
        ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/NebulaRunRolls")));
    const Ptr<AbstractGameEventPresenterConfig> banner = rolls->Config()->Presenter.Load();
    AppController::View()->OpenWindow<IGameEventBannerView>(
        banner->BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(banner->MakePresenter(rolls)), false);
    client.Run(1);
    Shot("dice-board-banner");
}

// The board's tile of the run's supplies and their two pages, the star gate's pass with the star boxes that 25 stars
// open, and the features that the pass brings once bought.
TEST(Shots, DiceBoardOffers) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 5000; };
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.AllowLog("the lobby camera");
    client.Boot();
    client.Run(1);
    CloseOpenWindows();
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    client.WaitUntil([&] { return client.CanTap("Safe/Footer/DiceBoard/Button"); });
    client.Tap("Safe/Footer/DiceBoard/Button");
    client.WaitUntil(
        [] { return AppController::Window()->CurrentScreen().Is<DedurazudGameBoardScreen>() && ShownBoardMap(); });
    // Both balances are raised before the offers are opened: 25 stars for the boxes on the pass
    // page, and crystals on top of what the account holds.
    AddCurrency(client, "NebulaStars", 25);
    AddCurrency(client, "Crystals", 200);
    client.Run(3);
    Shot("dice-board-offer-tile");

    client.Tap("Run supplies");
    // The text on the page tells that the right one is shown; the same check after the pager keeps
    // the second picture from catching the first page.
    client.WaitUntil([&] { return client.Sees("Shard cache"); });
    client.Run(1);
    Shot("dice-board-aug-offers");
    client.Tap("Pager/Next");
    client.WaitUntil([&] { return client.Sees("Key chest"); });
    client.Run(1);
    Shot("dice-board-aug-offers-keys");
    client.Back();
    client.Run(1);

    client.Tap("PassGate/Face/Tap");
    // The purchase below is tapped on this page, so it must be showing before the test goes on.
    client.WaitUntil([&] { return client.Sees("Star boxes it opens now"); });
    client.Run(1);
    Shot("dice-board-pass-offer");
    client.Tap("Frame/Body/Buy");
    // The popup is the sign that the purchase has gone through.
    client.WaitUntil(RewardsShown);
    client.Run(1.5f);
    Shot("dice-board-pass-bought");
}

} // namespace
} // namespace corvane
