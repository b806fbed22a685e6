/*
 * Plays the challenges from the lobby to the debriefing by taps on the real screens, against a
 * local server whose state the tests change directly. The fixture arranges the day's slots, walks
 * through map, briefing and booster popup, and looks screens up by type; the tests then compare
 * what is shown with what the server holds. Arrange restarts the client, so it has to come before
 * a screen is opened or a reference to one is kept. The last test needs no client: it breaks one
 * entry of the content at a time and reads the compiler's errors.
 */
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/sprite.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/challenges/challenge_briefing.h"
#include "game/presentation/screens/challenges/challenge_popups.h"
#include "game/presentation/screens/challenges/challenges_map.h"
#include "game/presentation/screens/challenges/challenges_presenter.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/modes/challenges.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

namespace corvane {
namespace {

ResourceId ShipNamed(std::string_view name) {
    return ResourceId(ConfigUtils::IdOf(Args("ships/{0}", name)));
}

// A player who also flies a Halcyon of rank B, with the day's slots arranged by the test, played by taps from the
// lobby.
class ChallengeScreens : public testing::Test {
protected:
    ChallengeScreens() { client.ServerSetup.AllowsCheats = true; }

    void SetUp() override {
        client.Boot();
        // The mode's data can still be absent right after the boot, so the null check comes first.
        // The three slots have to be there before a test reads one by its index.
        client.WaitUntil([&] { return Mode() && Mode()->SlotCount() == 3; });
        client.Server().Change(Uid(), [](Turn& turn) { Inventory::Grant(turn, ShipNamed("Halcyon"), 1, 25); });
    }

    // The mode is fetched anew at each call and not kept in the fixture, since Arrange restarts
    // the client in the middle of a test.
    static Ref<ChallengesModeData> Mode() {
        return AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
    }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Today's slots as the server will give them from now on, heard by a new run of the client.
    void Arrange(const std::vector<std::pair<uint32_t, std::string_view>>& today) {
        // The stored days are read, changed and written back whole, so that what they hold besides
        // Today stays as it was. The order of the list gives the slot's index: the second pair is
        // slot 1, whatever its point's number.
        client.Server().Change(Uid(), [&](Turn& turn) {
            ChallengeDays days = FromPlainJson<ChallengeDays>(turn.Store().Challenges(turn.Me().Uid()));
            days.Today.clear();
            for (const auto& [point, ship] : today)
                days.Today.push_back({.Point = point, .Ship = ShipNamed(ship)});
            turn.Store().SetChallenges(turn.Me().Uid(), ToPlainJson(days));
        });
        // The change was made in the server's store behind the client's back, and the new run is
        // what fetches it. The final wait keeps a test from reading the slots before they have
        // arrived.
        Runner::RestartApp("");
        client.WaitForRestart();
        client.WaitUntil([&] { return Mode()->SlotCount() == 3; });
    }

    // The slot's flights as the server keeps them.
    void SetFlights(int32_t slot, int32_t challengeCount) {
        // The server keeps progress by mode and point number, not by slot, so the slot is
        // translated first. After Arrange with {4, "Halcyon"} in second place, for example, slot 1
        // stands for point 4.
        const int32_t number = Mode()->GetPointBySlot(slot)->Number();
        const auto mode = ResourceId(Mode()->Config()->ConfigId());
        client.Server().Change(Uid(), [&](Turn& turn) {
            const auto point = Make<ServerData::MapModePoint>();
            point->number = number;
            point->count = challengeCount;
            point->challengeCount = challengeCount;
            ModeProgress::Set(turn, mode, *point);
        });
        // No restart is needed here: the change reaches the running client, and the wait ends once
        // its own count agrees.
        client.WaitUntil([&] { return Mode()->GetPointBySlot(slot)->ChallengeCount() == challengeCount; });
    }

    template <class T>
    static Ref<T> Screen() {
        // Null while a screen of another type is the current one, so the same helper serves as the
        // condition of a wait and as the way to the screen afterwards.
        return AppController::Window()->CurrentScreen().As<T>();
    }
    static Ref<ChallengesWindow> Map() { return Screen<ChallengesWindow>(); }
    static Ref<ChallengeBriefingScreen> Briefing() { return Screen<ChallengeBriefingScreen>(); }
    template <class T>
    static Ref<T> Opened() {
        // Gives the first opened window of the type, or null when there is none. Tests also use
        // the null to tell that no loading window is left over the screen.
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const Ref<T> found = window.As<T>())
                return found;
        return nullptr;
    }
    // The popup is a component below a window's node and not the window itself, so it is searched
    // for in the world and not among the opened windows.
    Ref<BoosterBuyPopup> Booster() { return client.GetWorld().FindComponent<BoosterBuyPopup>(); }

    // From the lobby's challenges button beside play, once the windows that open by themselves are closed.
    void OpenChallenges() {
        CloseWindowsUntilItCanTap(client, "Challenges");
        client.Tap("Challenges");
        // The map can be current before its space and nodes exist, so each of them is checked in
        // turn. The half second after it lets the screen settle before the next tap.
        client.WaitUntil([] { return Map() && Map()->Space() && Map()->Space()->Nodes().size() == 3; });
        client.Run(0.5f);
    }
    // Nodes are matched by their slot's index, so their order in the space does not matter. Null
    // for a slot that has no node; the callers dereference the result, so they need a slot from 0
    // to 2 and the map as the current screen.
    static Ref<ChallengesNode> Node(int32_t slot) {
        for (const Ref<MapNode>& node : Map()->Space()->Nodes())
            if (const Ref<ChallengesNode> typed = node.As<ChallengesNode>(); typed && typed->SlotIndex() == slot)
                return typed;
        return nullptr;
    }
    void Brief(int32_t slot) {
        client.Tap(Ref<SceneObject>(&Node(slot)->Node()));
        client.WaitUntil([] { return Briefing() != nullptr; });
        client.Run(0.5f);
    }
    // A flight takes two taps: the briefing's button opens the booster popup, and the popup's own
    // Play sends the start. It returns without waiting for the battle, so that a test with a
    // refused start can use it as well.
    void TapPlay() {
        client.Tap(Ref<SceneObject>(&Briefing()->PlayButtonController()->Node()));
        client.WaitUntil([&] { return Booster() != nullptr; });
        client.Run(0.5f);
        client.Tap(Ref<SceneObject>(Booster()->Node().Find("Play")));
    }
    // The indexes run from the easiest up: 0 is Easy, 1 is Normal and 2 is Hard, for the toggles
    // and for their locks alike.
    static bool On(const Ref<ChallengeBriefingScreen>& screen, int index) {
        return screen->ComplexityToggles()[index]->IsOn();
    }
    static bool Locked(const Ref<ChallengeBriefingScreen>& screen, int index) {
        return screen->ComplexityLocks()[index]->IsActive();
    }
    static std::string TextOf(const Ref<Label>& label) { return std::string(label->Text()); }
    static Ptr<ILimitData> Rerolls() {
        return AppController::Limit()->Limit(ConfigId<LimitConfig>(Mode()->FreeRerollShipLimit(1)->ConfigId()));
    }

    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

TEST_F(ChallengeScreens, TheSecondSlotBriefsNormalAndFliesFromItsBriefingToItsDebriefing) {
    Arrange({{1, "Kestrel"}, {2, "Halcyon"}, {3, "Vanta"}});
    OpenChallenges();
    EXPECT_TRUE(Node(2)->IsLocked()) << "no Vanta is owned";
    Brief(1);
    const Ref<ChallengeBriefingScreen> briefing = Briefing();
    // The slot spans C to A; its Halcyon is of rank B.
    EXPECT_FALSE(On(briefing, 0));
    EXPECT_TRUE(On(briefing, 1)) << "the highest open complexity";
    EXPECT_FALSE(On(briefing, 2));
    EXPECT_FALSE(Locked(briefing, 1));
    EXPECT_TRUE(Locked(briefing, 2)) << "Hard needs rank A";
    EXPECT_EQ(TextOf(briefing->AttemptText()), "Flights left today: 3");
    // The button carries the price of a flight, the same 6 energy that the server is seen to take
    // after the start.
    EXPECT_THAT(
        TextOf(Ref<Label>(briefing->PlayButtonController()->Node().Find("Content/Text")->GetComponent<Label>())),
        testing::HasSubstr("6"));
    EXPECT_FALSE(briefing->RequirementsShown());

    // Read before the tap, because the server charges for the start and not for the end of the
    // battle.
    const int32_t energy = CurrencyOnServer(client, "Energy");
    TapPlay();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), energy - 6);
    // The flight counts against the day's three as soon as it has begun, before it is won or lost.
    client.WaitUntil([&] { return Mode()->GetPointBySlot(1)->ChallengeCount() == 1; });

    // True ends the battle as won; the test of the refused start passes false and reaches the
    // "Challenge lost" header instead.
    gameplay->DebugStopGame(true);
    client.WaitUntil([] { return Screen<ChallengesDebriefingWindow>() != nullptr; }, 30);
    client.Run(1);
    const ChallengesDebriefingWindow::HeaderGroup& header = Screen<ChallengesDebriefingWindow>()->Head();
    EXPECT_EQ(TextOf(header._title), "Challenge won");
    EXPECT_EQ(TextOf(header._description), "Gatecrash");
    EXPECT_FALSE(header._warningGroup.Panel()->IsActive());
    const Ref<SceneObject> basement = header._basement->Spawned();
    ASSERT_TRUE(basement);
    EXPECT_EQ(basement->GetComponent<SpriteRenderer>()->Sprite->Name(), "rank_basement_b") << "the rank of Normal";
}

// The complexities are one choice: a tap on another moves it there, and a tap on the chosen one keeps it.
TEST_F(ChallengeScreens, ATapOnAnotherComplexityMovesTheChoiceAndOneOnTheChosenKeepsIt) {
    Arrange({{1, "Kestrel"}, {2, "Halcyon"}, {3, "Vanta"}});
    OpenChallenges();
    Brief(1);
    const Ref<ChallengeBriefingScreen> briefing = Briefing();
    ASSERT_TRUE(On(briefing, 1));
    // The toggles are read from the briefing at each tap, and the run after it leaves time for the
    // choice to move before it is checked.
    const auto tap = [&](int index) {
        client.Tap(Ref<SceneObject>(&briefing->ComplexityToggles()[index]->Node()));
        client.Run(0.5f);
    };
    tap(0);
    EXPECT_TRUE(On(briefing, 0));
    EXPECT_FALSE(On(briefing, 1)) << "Normal is no longer chosen";
    tap(0);
    EXPECT_TRUE(On(briefing, 0)) << "Easy stays chosen";
    // Hard, which needs rank A, is chosen too, and tells what it needs.
    tap(2);
    // A lock does not keep a complexity from being chosen. It brings up the requirements, which go
    // away again once an open complexity is tapped.
    EXPECT_TRUE(On(briefing, 2));
    EXPECT_FALSE(On(briefing, 0));
    EXPECT_TRUE(briefing->RequirementsShown());
    tap(0);
    EXPECT_FALSE(On(briefing, 2));
    EXPECT_FALSE(briefing->RequirementsShown());
}

// A ship that the player lacks, which the patrol offers for its shift: the briefing leads there and tells for how long
// in the game's own time format.
TEST_F(ChallengeScreens, AShipThatAnEventOffersShowsHowLongItIsOffered) {
    // The ship that SetUp granted is taken away before Arrange, so that the restarted client
    // already begins without it and the briefing opens on its requirements.
    client.Server().Change(Uid(), [](Turn& turn) { Inventory::Take(turn, ShipNamed("Halcyon"), 1); });
    Arrange({{1, "Kestrel"}, {2, "Halcyon"}, {3, "Vanta"}});
    OpenChallenges();
    Brief(1);
    ASSERT_TRUE(Briefing()->RequirementsShown());
    const Ref<SceneObject> timer = Briefing()->Node().Find("Safe/Body/Requirement/Words/Buttons/Offer/Timer/Text");
    ASSERT_TRUE(timer && timer->IsActiveInHierarchy()) << "the patrol's offer runs for its shift";
    // Two pairs of a number and a unit, such as "3h 25m". The exact time is left open, since it
    // shrinks while the test runs.
    EXPECT_THAT(timer->GetComponent<Label>()->Text(), testing::MatchesRegex("[0-9]+[a-z]+ [0-9]+[a-z]+"));
}

TEST_F(ChallengeScreens, TheModesOwnBriefingOpensOnTheSlotThatHoldsThePoint) {
    // Point 4 stands in the second slot, so a briefing that took the point's number for the slot's
    // would not find its way to slot 1.
    Arrange({{1, "Kestrel"}, {4, "Halcyon"}, {3, "Vanta"}});
    const Ptr<ModePointData> point = Mode()->GetPointBySlot(1);
    // None asks for no particular complexity, which leaves the choice to the briefing; it settles
    // on Normal as after a tap on the map.
    Mode()->OpenBriefing(point, MissionComplexity::None, true);
    client.WaitUntil([] { return Briefing() != nullptr; });
    client.Run(0.5f);
    EXPECT_EQ(Briefing()->Node().Find("Safe/Header/Title")->GetComponent<Label>()->Text(), point->Title());
    EXPECT_TRUE(On(Briefing(), 1)) << "the Halcyon's rank B opens Normal, as in the second slot";
}

TEST_F(ChallengeScreens, ASlotWithoutFlightsLeftOpensNothingAlsoBelowZero) {
    OpenChallenges();
    // Three flights use up the day's allowance and leave 0. Four leave 3 - 4 = -1, so a check for
    // exactly 0 would let the slot open again.
    for (const int32_t flown : {3, 4}) {
        SetFlights(0, flown);
        client.Run(0.5f);
        EXPECT_TRUE(Node(0)->IsFailed()) << flown;
        client.Tap(Ref<SceneObject>(&Node(0)->Node()));
        client.Run(1);
        // A briefing would have replaced the map as the current screen and made this null.
        EXPECT_TRUE(Map()) << "no briefing after " << flown << " flights";
    }
}

TEST_F(ChallengeScreens, AVideoGivesAFreeRerollThatOutlivesTheScreenAndIsSpentOnceThoughTheAnswerIsLost) {
    // Kestrel and Vanta stand in no slot, so a reroll can bring one of them.
    client.Server().Change(Uid(), [](Turn& turn) { Inventory::Grant(turn, ShipNamed("Vanta"), 1); });
    Arrange({{1, "Halcyon"}, {2, "Halcyon"}, {3, "Halcyon"}});
    // The reroll is paid for with a video here, so one has to be ready before the button is
    // tapped.
    client.WaitUntil([] { return AppController::Ad()->VideoAvailable(); });
    OpenChallenges();
    Brief(1);
    EXPECT_TRUE(Briefing()->RerollButton()->Node().IsActive());
    EXPECT_FALSE(Briefing()->FreeRerollButton()->IsActive());
    client.Tap(Ref<SceneObject>(&Briefing()->RerollButton()->Node()));
    client.WaitUntil([] { return Briefing()->FreeRerollButton()->IsActive(); });
    // The two buttons take turns: one plays the video, and the free one stands in its place until
    // the earned reroll is spent.
    EXPECT_FALSE(Briefing()->RerollButton()->Node().IsActive());
    EXPECT_EQ(Rerolls()->ValueLeft(), 2) << "the video pays for the reroll to come";

    // Leaving the briefing and opening it again shows that the earned reroll is not held by the
    // screen alone.
    client.Back();
    client.WaitUntil([] { return Map() && Map()->Space(); });
    client.Run(0.5f);
    Brief(1);
    EXPECT_TRUE(Briefing()->FreeRerollButton()->IsActive()) << "the watched video is kept";

    const ConfigId<ShipConfig> before(Mode()->GetShipForSlot(1));
    // Planned before the tap, so that it meets this request. The server carries the reroll out and
    // the client does not hear of it at first, which is why the wait for the new ship is a long
    // one.
    client.Server().Plan("RerollChallengeShipRequest", Fault::DropAnswer);
    client.Tap(Ref<SceneObject>(Briefing()->FreeRerollButton()));
    client.WaitUntil([&] { return ConfigId<ShipConfig>(Mode()->GetShipForSlot(1)) != before; }, 30);
    client.Run(1);
    // The count goes from 2 to 1. A repeated request that was carried out a second time would have
    // left 0.
    EXPECT_EQ(Rerolls()->ValueLeft(), 1) << "one reroll, though its answer was lost on the way";
    EXPECT_TRUE(Briefing()) << "the briefing stays";
    EXPECT_TRUE(Briefing()->RerollButton()->Node().IsActive()) << "the next needs a video again";
    EXPECT_FALSE(Opened<LoadWindow>());

    // A refused reroll spends nothing; the client asks to start again, as after any refusal.
    client.Tap(Ref<SceneObject>(&Briefing()->RerollButton()->Node()));
    client.WaitUntil([] { return Briefing()->FreeRerollButton()->IsActive(); });
    const ConfigId<ShipConfig> kept(Mode()->GetShipForSlot(1));
    client.Server().Plan("RerollChallengeShipRequest", Fault::Refuse);
    client.Tap(Ref<SceneObject>(Briefing()->FreeRerollButton()));
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    // The ship and the count are compared while the error window is still open; closing it comes
    // last, because the client then asks for a new start.
    EXPECT_EQ(ConfigId<ShipConfig>(Mode()->GetShipForSlot(1)), kept);
    EXPECT_EQ(Rerolls()->ValueLeft(), 1);
    ServerErrorWindow::Top()->Close();
    client.Run(1);
}

TEST_F(ChallengeScreens, ARefusedStartLeavesTheBriefingAndItsBoosterPopupUsable) {
    Arrange({{1, "Kestrel"}, {2, "Halcyon"}, {3, "Vanta"}});
    OpenChallenges();
    Brief(1);
    const int32_t energy = CurrencyOnServer(client, "Energy");
    client.Server().Plan("StartPveSoloRequest", Fault::Refuse);
    client.AllowLog("StartPveSoloRequest");
    TapPlay();
    client.Run(2);
    EXPECT_FALSE(Opened<LoadWindow>()) << "no loading holds the screen";
    // Energy and the count of flights are both unchanged, so the refused start has cost the player
    // nothing.
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), energy);
    EXPECT_EQ(Mode()->GetPointBySlot(1)->ChallengeCount(), 0);
    ASSERT_TRUE(Briefing());

    // Once the player is through with the refusal, the same popup starts the flight.
    for (int round = 0; round < 5 && !Booster(); ++round)
        client.Run(0.5f);
    // What the refusal left open is closed here, apart from the window that holds the booster
    // popup. Inactive nodes are searched too, so that its window is kept even while the popup is
    // hidden.
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        if (!opened->Node().GetComponentInChildren<BoosterBuyPopup>(Inactive::Include))
            windows->CloseWindow(*opened, true);
    client.Run(0.5f);
    ASSERT_TRUE(Booster());
    client.Tap(Ref<SceneObject>(Booster()->Node().Find("Play")));
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    // Compared with the energy before the refused try: the two taps on Play together cost one
    // flight's 6.
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), energy - 6);
    gameplay->DebugStopGame(false);
    client.WaitUntil([] { return Screen<ChallengesDebriefingWindow>() != nullptr; }, 30);
    client.Run(1);
    const ChallengesDebriefingWindow::HeaderGroup& header = Screen<ChallengesDebriefingWindow>()->Head();
    EXPECT_EQ(TextOf(header._title), "Challenge lost");
    EXPECT_TRUE(header._warningGroup.Panel()->IsActive());
}

TEST_F(ChallengeScreens, TheStarsOpenTheChestsInTurnAndAFullRowRenewsFromWhatIsLeft) {
    AddCurrency(client, "ChallengeStars", 10);
    OpenChallenges();
    const Ref<ChallengesWindow> map = Map();
    // Takes an object's own active flag, which is what the map switches for a chest's glow, its
    // price and its opened icon.
    const auto shown = [](const Ref<SceneObject>& object) { return object->IsActive(); };
    EXPECT_TRUE(shown(map->Chests()[0].FxObject())) << "the first chest can be opened";
    EXPECT_FALSE(shown(map->Chests()[0].PriceBlock()));
    EXPECT_TRUE(shown(map->Chests()[1].PriceBlock())) << "the second waits for 20";
    // The bar is filled by 10 of 30 stars, and the chests open along it: the first at 10, the
    // second at 20 and the third at the full 30.
    EXPECT_EQ(map->Progress()->PrimaryValue, 10);
    EXPECT_EQ(map->Progress()->MaxValue, 30);
    EXPECT_TRUE(shown(map->Flag()));

    // A chest that the stars do not reach yet shows what it holds, with its draw's chances.
    client.Tap(Ref<SceneObject>(map->Node().Find("Safe/Chests/Row/Second")));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<ChallengeChestPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<ChallengeChestPopup> contents = client.GetWorld().FindComponent<ChallengeChestPopup>();
    EXPECT_EQ(TextOf(contents->Description()), "Coins, and crystals, energy or a drone.");
    // Crystals at a weight of 2, energy and the drone at 1 each: a chance, not an amount beside the reward's own.
    const std::vector<std::string> texts = client.Texts();
    // The weights add up to 2 + 1 + 1 = 4, so crystals come at 2 / 4 = 50% and the other two at 1
    // / 4 = 25% each. The texts are counted over the whole screen, so another label with the same
    // percentage would fail this.
    EXPECT_EQ(std::ranges::count(texts, "50%"), 1) << testing::PrintToString(texts);
    EXPECT_EQ(std::ranges::count(texts, "25%"), 2) << testing::PrintToString(texts);
    // The next tap goes to the map below, so the popup has to be gone first.
    const auto closed = [] { return AppController::Window().As<WindowManager>()->OpenedWindows().empty(); };
    client.Back();
    client.WaitUntil(closed);
    // The star's sign tells what stars are.
    client.Tap(Ref<SceneObject>(map->Node().Find("Safe/Chests/Bar/Star")));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<PopupSmallInfo>() != nullptr; });
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("Challenge stars")) << testing::PrintToString(client.Texts());
    client.Back();
    client.WaitUntil(closed);

    // The store is looked up at each use, so that the elements read after the renewal are those of
    // the new row.
    const auto store = [] {
        return AppController::Offer()->Store<AutoResetStoreData>(
            ConfigId<AbstractStoreConfig>(ModeManagerConfig::Instance()->ChallengesAutoResetShop.Id().Id));
    };
    const auto open = [&](std::string_view chest) {
        client.Tap(Ref<SceneObject>(map->Node().Find(Args("Safe/Chests/Row/{0}", chest))));
        client.WaitUntil([] { return Opened<CommonRewardsPopup>() != nullptr; }, 30);
        // The rewards can take more than one tap to go through. The popup is looked up again after
        // the half second, because it may have closed meanwhile, and the limit of six keeps a
        // popup that stays open from holding the loop for ever.
        for (int taps = 0; taps < 6 && Opened<CommonRewardsPopup>(); ++taps) {
            client.Run(0.5f);
            if (const Ref<CommonRewardsPopup> popup = Opened<CommonRewardsPopup>())
                client.Tap(Ref<SceneObject>(popup->Node().Find("Tap")));
        }
        client.WaitUntil([] { return Opened<CommonRewardsPopup>() == nullptr; }, 30);
    };
    open("First");
    // The element is marked as bought, but the stars are not spent: the bar only loses them when
    // the whole row is renewed.
    EXPECT_TRUE(store()->Elements()[0].Buyed) << "the server holds it bought";
    EXPECT_TRUE(shown(map->Chests()[0].OpenedStateIcon()));

    // Thirty-five stars open the other two; the renewal takes the thirty of a full bar and leaves five.
    AddCurrency(client, "ChallengeStars", 25);
    // The 10 stars from the beginning are still there, so 10 + 25 = 35 reach past the third
    // chest's 30.
    client.Run(0.5f);
    EXPECT_TRUE(shown(map->Chests()[2].FxObject()));
    open("Second");
    open("Third");
    // The renewal is played out on the map, so the test waits for its end as well as for the new
    // amount: 35 - 30 = 5.
    client.WaitUntil([&] { return !map->ResetPlaying() && map->Progress()->PrimaryValue == 5; }, 30);
    EXPECT_EQ(CurrencyOnServer(client, "ChallengeStars"), 5);
    // The renewed row starts closed, and with 5 stars its first chest waits for its 10 again and
    // shows its price.
    for (const AutoResetStoreElement& element : store()->Elements())
        EXPECT_FALSE(element.Buyed) << "a new row";
    EXPECT_TRUE(shown(map->Chests()[0].PriceBlock()));
}

// The challenges' content: a slot whose ranks give no complexity, and a chests' shop without a full bar or with a
// chest that does not wait for its currency, are refused.
TEST(ChallengeContent, RefusesASlotWithoutComplexityAndAShopThatTheStarsDoNotOpen) {
    // Compiles the assets with the first occurrence of one text replaced. Both files are tried and
    // the one without the text is written back as it was, so a caller need not say which file it
    // means.
    const auto errors = [](std::string_view from, std::string_view to) {
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        for (const std::string_view file : {"configs/challenges.yaml", "configs/stores.yaml"}) {
            // The text is read from the source tree in each call, so a fault from one check is not
            // carried over into the next.
            std::ifstream in(SourceRoot() / "assets" / file);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (const size_t at = text.find(from); at != std::string::npos)
                text.replace(at, from.size(), to);
            content.Write(std::string(file), text);
        }
        return content.Compile().Errors;
    };
    // Exactly one error is expected in each check. It also guards the searched text: if the
    // configs no longer contain it, nothing is replaced, no error comes and the check fails.
    EXPECT_THAT(errors("{ComplexityFrom: B, ComplexityTo: A,", "{ComplexityFrom: B, ComplexityTo: SS,"),
                testing::ElementsAre(testing::HasSubstr("the challenge slot's rank SS gives no complexity")));
    // Leaving Value out is refused just as a price of 0 would be: the bar would have no full
    // length to renew from.
    EXPECT_THAT(errors("{CurrencyConfig: ChallengeStars, Value: 30}", "{CurrencyConfig: ChallengeStars}"),
                testing::ElementsAre(testing::HasSubstr("has no UpdatePrice above 0")));
    // The large chest's item is swapped for one that does not wait for stars, while the rest of
    // the shop's entry stays the same.
    EXPECT_THAT(errors("{Item: ChallengeChestLarge, CheckShopItemCondition: false}",
                       "{Item: ChestCoinSack, CheckShopItemCondition: false}"),
                testing::ElementsAre(testing::HasSubstr("is not conditioned on ChallengeStars")));
}

} // namespace
} // namespace corvane
