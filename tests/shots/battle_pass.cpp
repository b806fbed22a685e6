/*
 * Pictures the battle pass and the card decks by tapping and dragging through the screens as a
 * player would. Each test sets the clock, boots, clears the greeting windows, changes the account
 * and then opens its event from the events list by title. Popups are closed between shots, because
 * the next tap needs the screen beneath them.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/battle_pass/battle_pass_node_views.h"
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"
#include "game/presentation/screens/card_decks/card_deck_views.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Gives null both when no screen is up and when the current one is of another type, so it can be
// polled while screens change.
Ref<BattlePassScreen> PassScreenShown() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<BattlePassScreen>(dynamic_cast<BattlePassScreen*>(screen.Get())) : nullptr;
}

// The spring pass from the events list with 150 scores: the first point reached, the second half way; its rules; then
// the popup of the third, the first one's prize and the pass's ship.
TEST(Shots, BattlePass) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    // The date is set before Boot, so the client starts on a day in March, when the list is
    // expected to offer the Spring Season.
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::ApplyReward(
        3, ResourceId(ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/PassScores"))),
        {Owner::None(), [&] { answered = true; }}));
    // The scores have to be granted before the pass is opened, or its first point would not be
    // pictured as reached.
    client.WaitUntil([&] { return answered; });
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    // Entries are told apart by their title and not by their position, and hidden ones are skipped
    // before their label is read. If no title matches, nothing is tapped and the wait below is not
    // met.
    for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (entry->IsActive() && entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Spring Season")
            client.Tap(entry->Find("Content/Open"));
    // The screen alone is not enough: the later steps reach the nodes through its SubScene, which
    // can still be null when the screen appears.
    client.WaitUntil([] { return PassScreenShown() && PassScreenShown()->SubScene(); });
    client.Run(3);
    Shot("battle-pass");
    client.Tap("Safe/Header/Rules");
    client.Run(1);
    Shot("battle-pass-rules");
    CloseOpenWindows(client);

    client.DragAt(Hands::PointOf(PassScreenShown()->Node().Find("Safe/Middle")), {0, -320});
    client.Run(1);
    Shot("battle-pass-up");
    // The third point isn't reached with these scores, so a tap on it opens its information. The
    // same tap on the first point further down claims the prize.
    for (const Ref<BattlePassNode>& node : PassScreenShown()->SubScene()->Nodes())
        if (node->Number() == 3)
            client.Tap(&node->Node());
    client.Run(1);
    Shot("battle-pass-node-info");
    CloseOpenWindows(client);
    // The opposite drag of 320 undoes the earlier one and brings the first point back into reach.
    client.DragAt(Hands::PointOf(PassScreenShown()->Node().Find("Safe/Middle")), {0, 320});
    client.Run(1);
    for (const Ref<BattlePassNode>& node : PassScreenShown()->SubScene()->Nodes())
        if (node->Number() == 1)
            client.Tap(&node->Node());
    client.Run(2);
    Shot("battle-pass-claim");
    CloseOpenWindows(client);
    // The ship belongs to the map in the sub-scene, so it is looked up from there and not under
    // the screen's Safe node.
    client.Tap(PassScreenShown()->SubScene()->Node().Find("Map/Path/Ship"));
    client.Run(1);
    Shot("battle-pass-ship");
}

// The spring pass's card decks with two nebula cards held and the ring missing: the spring deck first, then the
// nebula deck with its sale, the question before buying, the info of a card and of the deck's prize.
TEST(Shots, CardDecks) {
    ClientDriver client;
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    // The cards are granted straight on the server before the events list is opened, and the short
    // run after it lets the client take the change in.
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("card_decks/NebulaDrift")), 2);
        Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("card_decks/NebulaComet")), 1);
        Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("card_decks/SpringGale")), 1);
    });
    client.Run(0.5f);
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (entry->IsActive() && entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Nebula Hunt")
            client.Tap(entry->Find("Content/Open"));
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<CardDeckScreen>(); });
    client.Run(1);
    Shot("card-decks");
    // The screen is looked up anew at each call, so no reference to it has to be kept while popups
    // open and close.
    const auto screen = [] {
        return Ref<CardDeckScreen>(AppController::Window()->CurrentScreen().As<CardDeckScreen>());
    };
    // Tabs count from 0: the spring deck shown first is 0 and the nebula deck is 1.
    client.Tap(&screen()->Tabs()[1].TabButton->Node());
    client.Run(1);
    Shot("card-decks-nebula");
    const CardDeckView& nebula = *screen()->Tabs()[1].DeckView;
    // Slot 1 is the card that the account lacks, so tapping it brings up the question before
    // buying. Slot 0 is held, and the same tap further down shows the card's information.
    client.Tap(&nebula.Slots()[1]->Node());
    client.Run(1);
    Shot("card-decks-buy-question");
    CloseOpenWindows(client);
    client.Tap(&nebula.Slots()[0]->Node());
    client.Run(1);
    Shot("card-info");
    CloseOpenWindows(client);
    client.Tap(screen()->Tabs()[1].DeckView->Node().Find("Header/Info"));
    client.Run(1);
    Shot("card-deck-info");
}

} // namespace
} // namespace corvane
