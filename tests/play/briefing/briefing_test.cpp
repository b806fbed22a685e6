/*
 * Drives the briefing window in a booted client against its local server, from opening to the
 * start of the battle or its refusal. Start shapes the account, boots the client and begins to
 * count mission starts, so each test calls it before anything else. A briefing is then shown in
 * one of three ways: Open for the player's own flight, Invite for an invitation pushed by hand,
 * and Join for a real one from a second player. The checks compare what the client shows and logs
 * with what the server's wallet and progress hold. The two can differ on purpose: some tests
 * change the server without telling the client, to get past the client's own checks.
 */
#include "base/format.h"
#include "base/text.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/data/model/carrier_records.h"
#include "game/ground/connection/data/model/inventory_records.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/coop/coop_data.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/evolution_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/briefing/briefing_plane_popup.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/coop/radar_window.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/raw_player.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A pilot with the story's points 1 to 3 cleared at Easy and a carrier core above the first level.
class Briefing : public testing::Test {
protected:
    // With the points up to `cleared` won at Easy, the core at `core`, and a Halcyon of rank B when asked for.
    void Start(int32_t cleared = 3, int32_t core = 2, bool halcyon = false, bool lastAtHard = false) {
        // The server's setup is filled in before Boot, which is when it takes effect. The cheats
        // are there for the test that clears a point by a cheat request.
        client.ServerSetup.AllowsCheats = true;
        client.ServerSetup.ShapeNewAccount = [cleared, halcyon, lastAtHard](ServerData& model) {
            CompletedUpTo(model, cleared, ClientDriver::Epoch);
            // The last of the recorded points is the highest one cleared, so this lifts point
            // `cleared` from Easy to Hard and leaves those before it at Easy. It needs a record
            // with at least one point in it.
            if (lastAtHard)
                ModeProgress::Record(model, StoryId(), ClientDriver::Epoch).points->back()->complexity =
                    static_cast<int32_t>(MissionComplexity::Hard);
            if (halcyon) {
                ServerData::Item ship;
                ship.Config = ResourceId(ConfigUtils::IdOf("ships/Halcyon"));
                ship.Rank = Rank::B;
                ship.Level = 1;
                ship.Count = 1;
                ship.Id = ItemId(100);
                ship.EventTime = ClientDriver::Epoch;
                model.items->push_back(ship);
            }
        };
        client.Boot();
        // The core is raised on the running server, and PushPlayer is what tells the client.
        // Without the push the client would go on with the old level and keep points locked by it.
        client.Server().Change(Uid(), [core](Turn& turn) {
            turn.Me().Player().CoreLevel = core;
            turn.Me().PushPlayer();
        });
        // Watches the client's mirror and not the server, so a test does not go on before the new
        // core level has arrived.
        client.WaitUntil([cleared] { return !Point(cleared)->IsLockedByCoreLevel(); });
        // Counts starts instead of noting one, so that a test can tell a mission started once from
        // one started twice.
        AppController::Mode()->ModeMissionStartEvent.Add(&owner, [this](const Ptr<ModeConfig>&) { ++started; });
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    // A story point as the client mirrors it. It can lag behind the server, or differ from it
    // where a test withholds a push.
    static Ptr<ModePointData> Point(int32_t number) {
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
    }
    // Null whenever another screen is the current one, so `!Shown()` is how the tests see that the
    // briefing has closed.
    static Ref<BriefingWindow> Shown() { return AppController::Window()->CurrentScreen().As<BriefingWindow>(); }
    // With no part named this asks about the item alone; with one, such as "Lock" or "Done", the
    // item and the part both have to be in view. A null or hidden item gives false, so a missing
    // lock proves something only where the item itself is known to be visible.
    static bool Visible(const Ref<BriefingComplexityItem>& item, std::string_view part = {}) {
        if (!item || !item->Node().IsActiveInHierarchy())
            return false;
        return part.empty() || item->Node().Find(part)->IsActiveInHierarchy();
    }
    // The content of a popup sits inside a Popup shell, and the list of open windows holds the
    // shell. A window therefore matches either by its own type or by what its shell contains.
    template <class T>
    static bool HasWindow() {
        for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows()) {
            if (window.Is<T>())
                return true;
            if (const Ref<Popup> popup = window.As<Popup>(); popup && popup->Inner().Is<T>())
                return true;
        }
        return false;
    }

    // Looks into the server's wallet without changing it. The client's own count is read through
    // AppController::Currency(), and some tests make the two differ.
    int32_t EnergyOnServer() {
        int32_t count = 0;
        client.Server().Change(Uid(), [&](Turn& turn) { count = Wallet::Count(turn, Energy()); });
        return count;
    }
    // No complexity is asked for, so the window chooses by the point's result: Easy for a point
    // not yet won, Normal after Easy, Hard after Hard. The briefing must become the current screen
    // for the wait to end.
    Ref<BriefingWindow> Open(int32_t number) {
        Point(number)->OpenBriefing(MissionComplexity::None, true);
        client.WaitUntil([] { return static_cast<bool>(Shown()); });
        client.Run(0.5f);
        return Shown();
    }
    // Finds the rejection by its line in the log, so it depends on the exact wording there. The
    // doubled braces are escapes: for id 301 the text begins "(CoopRejectRequest){
    // request=CoopRejectRequest, coop=301".
    bool Rejected(uint64_t id, CoopRejectCause cause) const {
        return client.Lines.Has(Args("(CoopRejectRequest){{ request=CoopRejectRequest, coop={0}, cause={1} }}", id,
                                     static_cast<int32_t>(cause)));
    }
    // Looks the window up anew, so the briefing has to be the current screen when this is called.
    void TapPlay() { client.Tap(Ref<SceneObject>(&Shown()->PlayButton->Node())); }

    ClientDriver client;
    // The tests bind their callbacks to this object. It is declared after `client` and therefore
    // destroyed before it, while the client still stands.
    Object owner;
    int started = 0;
};

TEST_F(Briefing, PlayingTheNextPointAtEasyTakesTheEnergyOnceAndStartsTheBattle) {
    Start();
    // Point 4 follows the three that Start clears, so it has no result yet and opens at Easy.
    const Ref<BriefingWindow> briefing = Open(4);
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::Easy);
    EXPECT_TRUE(Visible(briefing->ItemFor(MissionComplexity::Easy)));
    EXPECT_FALSE(Visible(briefing->ItemFor(MissionComplexity::Easy), "Lock"));
    EXPECT_TRUE(Visible(briefing->ItemFor(MissionComplexity::Hard), "Lock")) << "Hard waits for Normal";
    EXPECT_FALSE(briefing->ItemFor(MissionComplexity::TeamUpGold)->Node().IsActive()) << "no team-up schedule";
    EXPECT_FALSE(briefing->RewardSlots().empty());
    EXPECT_TRUE(Hands::Sees(Point(4)->Title()));
    const std::string label = briefing->PlayButton->Text->Text();
    EXPECT_NE(label.find("Play"), std::string::npos) << label;
    EXPECT_NE(label.find('5'), std::string::npos) << "the story's price of 5 energy: " << label;

    const int32_t energy = EnergyOnServer();
    TapPlay();
    client.WaitUntil([&] { return started == 1; });
    // The start has been seen already; this second gives a repeated start or a second payment the
    // time to show up in the two checks below.
    client.Run(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(EnergyOnServer(), energy - 5);
    EXPECT_FALSE(HasWindow<LoadWindow>()) << "the start event hid the wait window";
}

// A game without the co-op radar cannot look for a partner: the choice only warns, and play flies alone.
TEST_F(Briefing, WithoutTheRadarTheWorldChoiceWarnsAndPlayFliesAlone) {
    Start();
    // Taken out of the loaded config before the briefing opens, so the window works without a
    // radar from its first moment.
    UIPrefabConfig::Instance()->RadarWindow = {};
    Open(4);
    client.Tap("Safe/Body/Coop/Choice/World");
    client.Run(0.5f);
    EXPECT_TRUE(Hands::Sees("This is not open yet."));
    // The tap has not stuck: the choice is back on flying alone, which is why the play below goes
    // ahead without a partner.
    EXPECT_FALSE(Shown()->Node().Find("Safe/Body/Coop/Choice/World")->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(Shown()->Node().Find("Safe/Body/Coop/Choice/Solo")->GetComponent<Toggle>()->IsOn());
    TapPlay();
    client.WaitUntil([&] { return started == 1; });
    EXPECT_FALSE(client.Lines.Has("StartMission isCoop = True"));
}

TEST_F(Briefing, AfterAnEasyClearTheNextOpeningSelectsNormalAndShowsEasyDone) {
    Start();
    bool answered = false;
    // Clears point 4 through the server, so the result reaches the client as any progress does.
    // The answer and the new result are awaited one after the other, because the answer by itself
    // does not prove that the mirror holds the result.
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::UnlockStory(
        4, StoryId(), static_cast<int32_t>(MissionComplexity::Easy), {&owner, [&] { answered = true; }}));
    client.WaitUntil([&] { return answered; });
    client.WaitUntil([] { return Point(4)->ComplexityResult() == MissionComplexity::Easy; });

    const Ref<BriefingWindow> briefing = Open(4);
    // One step above the result: Easy is won, so Normal is unlocked and chosen, while Hard keeps
    // its lock until Normal is won.
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::Normal);
    EXPECT_EQ(briefing->Data()->LastActiveComplexity(), MissionComplexity::Normal);
    EXPECT_TRUE(Visible(briefing->ItemFor(MissionComplexity::Easy), "Done"));
    EXPECT_FALSE(Visible(briefing->ItemFor(MissionComplexity::Normal), "Lock"));
    EXPECT_TRUE(Visible(briefing->ItemFor(MissionComplexity::Hard), "Lock"));

    // Choosing Easy again is remembered on the data and redraws the rewards for it.
    client.Tap(Ref<SceneObject>(&briefing->ItemFor(MissionComplexity::Easy)->Node()));
    client.Run(0.5f);
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::Easy);
    EXPECT_EQ(briefing->Data()->LastActiveComplexity(), MissionComplexity::Easy);
    EXPECT_TRUE(briefing->PlayButton->Node().IsActiveInHierarchy());
}

TEST_F(Briefing, WithoutEnoughEnergyNothingIsSentAndNoWaitWindowAppears) {
    Start();
    client.Server().Change(Uid(), [](Turn& turn) { Wallet::Change(turn, Energy(), -Wallet::Count(turn, Energy())); });
    // The client's own count has to reach 0 before the tap. Otherwise its check would pass and the
    // start would go out to the server, which is the case of the refused start further down.
    client.WaitUntil([] { return AppController::Currency()->Count(ConfigId<CurrencyConfig>{Energy().Id}) == 0; });
    Open(4);
    TapPlay();
    client.Run(1);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(Shown()) << "the briefing stays";
    EXPECT_FALSE(HasWindow<LoadWindow>());
    // The energy purchase popup opens in its not-enough form, with the day's refills on its plate.
    EXPECT_FALSE(HasWindow<CurrencyBuyPopup>());
    EXPECT_TRUE(HasWindow<EnergyBuyPopup>());
    EXPECT_TRUE(client.Sees("Out of energy"));
    EXPECT_TRUE(client.Sees("5/5 today"));
}

// A refill bought in the not-enough form is paid once; the popup closes a second later onto the briefing, whose play
// then starts the mission.
TEST_F(Briefing, TheNotEnoughEnergyPopupSellsARefillAndClosesOntoTheBriefingThatThenStarts) {
    Start();
    client.Server().Change(Uid(), [](Turn& turn) { Wallet::Change(turn, Energy(), -Wallet::Count(turn, Energy())); });
    // As above, the popup comes from the client's own check, so the empty wallet must have reached
    // the client first.
    client.WaitUntil([] { return AppController::Currency()->Count(ConfigId<CurrencyConfig>{Energy().Id}) == 0; });
    const Ref<BriefingWindow> briefing = Open(4);
    TapPlay();
    client.WaitUntil([] { return HasWindow<EnergyBuyPopup>(); });
    client.Run(0.5f);
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    client.Tap("Buttons/Buy");
    // The wallet was emptied, so a refill of 10 shows as exactly 10. It costs 10 crystals.
    client.WaitUntil([&] { return EnergyOnServer() == 10; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 10);
    // The popup is looked at half a second after the purchase and again a second later. It must
    // stand at the first look and be gone by the second, which puts its delay of a second between
    // them.
    client.Run(0.5f);
    EXPECT_TRUE(HasWindow<EnergyBuyPopup>()) << "it waits a second";
    client.Run(1);
    EXPECT_FALSE(HasWindow<EnergyBuyPopup>());
    EXPECT_EQ(Shown(), briefing);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 10) << "paid once";
    // The refill has to reach the client as well, or its own check would stop the play again. Of
    // the 10 bought, the start takes 5.
    client.WaitUntil([] { return AppController::Currency()->Count(ConfigId<CurrencyConfig>{Energy().Id}) == 10; });
    TapPlay();
    client.WaitUntil([&] { return started == 1; });
    EXPECT_EQ(EnergyOnServer(), 5);
}

// The server holds no energy that the client has heard of: the client's checks pass and the server refuses the start.
TEST_F(Briefing, ARefusedStartLeavesTheBriefingUsable) {
    Start();
    client.AllowLog("Not enough of the currency");
    const Ref<BriefingWindow> briefing = Open(4);
    int32_t energy = 0;
    // The wallet's push is caught in `unheard` and dropped with it when the callback ends, so the
    // server stands at 0 while the client still believes in the old count. The former holder is
    // put back first, so that the turn does not keep a pointer to a local that is about to go.
    client.Server().Change(Uid(), [&](Turn& turn) {
        energy = Wallet::Count(turn, Energy());
        Turn::HeldPushes unheard;
        Turn::HeldPushes* const before = turn.Hold(&unheard);
        Wallet::Change(turn, Energy(), -energy);
        turn.Hold(before);
    });
    // Gives a push that slipped through the time to arrive, so that the check of the client's
    // count means something.
    client.Run(1);
    ASSERT_EQ(AppController::Currency()->Count(ConfigId<CurrencyConfig>{Energy().Id}), energy) << "unheard of";

    TapPlay();
    // The refusal shows in the log line of the window itself, so the wait ends when the briefing
    // has dealt with the answer and not merely when the answer is there.
    client.WaitUntil([&] { return client.Lines.Has("[BriefingWindow] StartMission success = False"); });
    client.Run(1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(Shown(), briefing) << "the briefing stays";
    EXPECT_FALSE(HasWindow<LoadWindow>()) << "the wait window goes";
    EXPECT_TRUE(briefing->PlayButton->Node().IsActiveInHierarchy());

    // With the energy back, the same button starts the mission.
    client.Server().Change(Uid(), [&](Turn& turn) { Wallet::Change(turn, Energy(), energy); });
    client.Run(1);
    TapPlay();
    client.WaitUntil([&] { return started == 1; });
    EXPECT_EQ(EnergyOnServer(), energy - 5);
}

TEST_F(Briefing, BackClosesItToTheScreenBeneath) {
    Start();
    Open(4);
    client.Back();
    client.WaitUntil([] { return !Shown(); });
    EXPECT_EQ(started, 0);
}

TEST_F(Briefing, APointFlownInAnotherOwnedShipAsksFirstAndItsPlayStartsTheMission) {
    // Six points won, a core of level 10 and the Halcyon in the hangar: point 7 is next, and
    // neither the core nor the ship locks it.
    Start(6, 10, true);
    ASSERT_FALSE(Point(7)->IsLockedByShip(MissionComplexity::Easy)) << "the Halcyon of rank B opens it";
    Open(7);
    const int32_t energy = EnergyOnServer();
    TapPlay();
    client.WaitUntil([] { return HasWindow<BriefingPlanePopup>(); });
    client.Run(1);
    EXPECT_EQ(started, 0) << "the first press only asks";
    EXPECT_EQ(EnergyOnServer(), energy);
    EXPECT_TRUE(Hands::Sees("This mission is flown in the HALCYON.")) << Text::Join(" | ", Hands::Texts());

    // The popup is taken out of its shell so that the search for "Play" starts at its own node.
    // The briefing beneath has a play button too, and that one would only ask again.
    Ref<BriefingPlanePopup> popup;
    for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
        if (const Ref<Popup> shell = window.As<Popup>(); shell && shell->Inner().Is<BriefingPlanePopup>())
            popup = shell->Inner().As<BriefingPlanePopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->Slot()) << "the ship's slot is shown";
    client.Tap(popup->Node().Find("Play"));
    client.WaitUntil([&] { return started == 1; });
    // Paid by the press in the popup alone; the first press left the energy as it was.
    EXPECT_EQ(EnergyOnServer(), energy - 5);
}

// Point 7 asks here for the Halcyon at rank A, and the player's is of rank B: the details button calls to action only
// while the evolution into A can be paid.
TEST_F(Briefing, TheRequirementsDetailsCallToActionOnlyWhenTheShipCanEvolveNow) {
    Start(6, 10, true);
    // Changes the loaded config of the point. The rank B ship that was enough in the test before
    // now falls one rank short.
    Point(7)->Config()->LockShipRank = Rank::A;
    ASSERT_TRUE(Point(7)->IsLockedByShip(MissionComplexity::Easy));
    // The unpayable case has to come first: the other one replaces the evolution prices with an
    // entry that names only the rank, and nothing puts the old prices back between the two.
    for (const bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payable" : "ten cards and 60 crystals short");
        if (payable)
            ShipManagerConfig::Instance()->EvolutionPrices = {EvolutionPrice{.Rank = Rank::A}};
        const Ref<BriefingWindow> briefing = Open(7);
        const Ref<SceneObject> details = briefing->Node().Find("Safe/Body/Requirement/Words/Buttons/Details");
        ASSERT_TRUE(details->IsActiveInHierarchy()) << "the player owns the ship";
        EXPECT_EQ(details->GetComponent<ButtonController>()->GetState(),
                  payable ? ButtonState::CallToAction : ButtonState::Normal);
        // Closed at the end of each round, so that the next Open shows a briefing drawn after the
        // prices have changed.
        client.Back();
        client.WaitUntil([] { return !Shown(); });
    }
}

// A client whose mirror is stale offers gold on point 13, which the server has seen won only at Normal: the server
// refuses the start as it refuses any, and the briefing stays as it was, with no wait, no radar and no invitation.
TEST_F(Briefing, ATeamUpTierThatTheServerKeepsLockedIsRefusedAsAnyStart) {
    Start(13, 10, false, true);
    const Ref<BriefingWindow> briefing = Open(13);
    // Writes straight into the server's record and pushes nothing. The client goes on mirroring
    // Hard and offers the gold tier without its lock, while the server now counts the point as won
    // at Normal.
    client.Server().Change(Uid(), [](Turn& turn) {
        ModeProgress::Record(turn.Me().Model(), StoryId(), turn.Now).points->back()->complexity =
            static_cast<int32_t>(MissionComplexity::Normal);
    });
    const int32_t energy = EnergyOnServer();
    client.Tap(Ref<SceneObject>(&briefing->ItemFor(MissionComplexity::TeamUpGold)->Node()));
    client.Run(0.5f);
    ASSERT_EQ(briefing->CurrentComplexity(), MissionComplexity::TeamUpGold);
    client.AllowLog("The team-up tier is locked");
    TapPlay();
    // The client has no reason to stop this start, so the refusal can come only from the server.
    // The checks after it make sure that nothing meant for a started flight was left behind.
    client.WaitUntil([&] { return client.Lines.Has("[BriefingWindow] StartMission success = False"); });
    client.Run(1);
    EXPECT_TRUE(client.Lines.Has("The team-up tier is locked"));
    EXPECT_EQ(Shown(), briefing) << "the briefing stays";
    EXPECT_FALSE(HasWindow<LoadWindow>());
    EXPECT_FALSE(HasWindow<RadarWindow>());
    EXPECT_FALSE(AppController::Coop()->Data()) << "no invitation";
    EXPECT_EQ(started, 0);
    EXPECT_EQ(EnergyOnServer(), energy);
    EXPECT_FALSE(World::Current().IsQuitRequested());

    // Once the server tells the point as it holds it, the mirror agrees.
    client.Server().Change(Uid(), [](Turn& turn) {
        // Sets the point to the very record that the server already holds. Its value does not
        // change, but unlike the direct write above, Set tells the client.
        ModeProgress::Set(turn, StoryId(),
                          *ModeProgress::Record(turn.Me().Model(), StoryId(), turn.Now).points->back());
    });
    client.Run(1);
    EXPECT_EQ(Point(13)->ComplexityResult(), MissionComplexity::Normal);
}

// Point 13 won at Hard is on the team-up schedule as its gold tier: the tier is offered, turns co-op on, and starts as
// the team-up mode's point 1.
TEST_F(Briefing, ATeamUpTierForcesCoopAndStartsTheTeamUpPoint) {
    Start(13, 10, false, true);
    const Ref<BriefingWindow> briefing = Open(13);
    const Ref<BriefingComplexityItem> epic = briefing->ItemFor(MissionComplexity::TeamUpGold);
    ASSERT_TRUE(Visible(epic)) << "the point is on the schedule";
    EXPECT_FALSE(Visible(epic, "Lock")) << "won at Hard";
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::Hard) << "the result's next, Hard at most";
    EXPECT_FALSE(briefing->IsCoop());

    // Choosing the tier is all the player does here; co-op is then on by itself and the choice to
    // fly alone is gone from view.
    client.Tap(Ref<SceneObject>(&epic->Node()));
    client.Run(0.5f);
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::TeamUpGold);
    EXPECT_TRUE(briefing->IsCoop());
    EXPECT_EQ(briefing->Data()->LastActiveMode, LastActiveModeType::World);
    EXPECT_FALSE(briefing->Node().Find("Safe/Body/Coop/Choice/Solo")->IsActiveInHierarchy());

    TapPlay();
    client.WaitUntil([&] { return client.Lines.Has("[BriefingWindow] StartMission success = True"); });
    EXPECT_TRUE(client.Lines.Has("[BriefingWindow] StartMission isCoop = True"));
    ASSERT_TRUE(AppController::Coop()->Data()) << "the flight waits for a partner";
    // A reference into the co-op data, so it may be used only while that data lasts. Calling the
    // flight off further down takes the data away.
    const Ptr<MissionData>& mission = AppController::Coop()->Data()->Mission;
    EXPECT_EQ(mission->Mode->Config()->ConfigId(), MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
    EXPECT_EQ(mission->Point->Number(), 1) << "gold is the team-up mode's point 1";
    EXPECT_EQ(mission->Complexity, MissionComplexity::TeamUpGold);

    // The radar waits for the partner over the briefing and counts the invitation down; its cancel calls the flight
    // off and goes back.
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().As<RadarWindow>() != nullptr; });
    const Ref<RadarWindow> radar = AppController::Window()->CurrentScreen().As<RadarWindow>();
    EXPECT_EQ(radar->CoopPath().Id, AppController::Coop()->Data()->Id);
    EXPECT_FALSE(radar->ShowsPartner());
    client.Run(2);
    // The invitation starts at 60 s. The 2 s run here and the short waits before it leave a little
    // less than 58, which reads as 57 in whole seconds.
    EXPECT_TRUE(client.Sees("Time left: 57 s")) << "a minute's invitation, two seconds on";
    client.Back();
    client.WaitUntil([] { return static_cast<bool>(Shown()); });
    EXPECT_FALSE(AppController::Coop()->Data()) << "the flight was called off";
    // Leaving the radar sends a single rejection, not one from the button and another from the
    // window as it closes.
    EXPECT_EQ(client.Lines.Count("request (CoopRejectRequest){"), 1);
}

// The other side of an invitation: the pilot who joins sees the starter and the time left, flies the invitation's
// complexity only, and turns it down as the player's own rejection with the back button or at its last second.
class BriefingHelper : public Briefing {
protected:
    // Pushes an invitation straight to the client; no flight is started on the server for it.
    // `left` counts from the client's clock, so the expiry agrees with the countdown on the
    // screen. The wait for this very id matters because the window is then built from whatever
    // co-op data is current.
    void Invite(uint64_t id, TimeSpan left) {
        client.Server().Change(Uid(), [&](Turn& turn) {
            CoopInviteEventResponse event;
            event.Data = ServerData::Coop{.id = id,
                                          .mode = StoryId(),
                                          .point = 3,
                                          .complexity = static_cast<int32_t>(MissionComplexity::Easy),
                                          .starter = PlayerId(9999),
                                          .expire = client.Clock.UtcNow() + left};
            turn.Me().Push(event);
        });
        client.WaitUntil([id] { return AppController::Coop()->Data() && AppController::Coop()->Data()->Id == id; });
        AppController::Window()->OpenScreen(BriefingWindow::Prefab().Id(),
                                            Make<BriefingWindowData>(Point(3), AppController::Coop()->Data(),
                                                                     MissionComplexity::Easy,
                                                                     std::vector<Ptr<ComplexityModifierBaseConfig>>{}),
                                            false, true);
        client.WaitUntil([] { return static_cast<bool>(Shown()); });
        client.Run(0.5f);
    }
};

TEST_F(BriefingHelper, ShowsTheStarterAndAFixedComplexityAndItsBackButtonRejects) {
    Start();
    Invite(301, TimeSpan::FromMinutes(1));
    const Ref<BriefingWindow> briefing = Shown();
    EXPECT_TRUE(briefing->HelpResponseGroup->IsActiveInHierarchy());
    EXPECT_FALSE(briefing->HelpRequestGroup->IsActiveInHierarchy()) << "no co-op choice of its own";
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::Easy);
    EXPECT_TRUE(briefing->ItemFor(MissionComplexity::Easy)->ToggleItem->Interactable());
    EXPECT_FALSE(briefing->ItemFor(MissionComplexity::Normal)->ToggleItem->Interactable()) << "the helper's is fixed";
    // No account is made for player 9999, so the test does not insist on a name: it accepts the
    // nickname if the info has loaded and the waiting text if it has not.
    const Ptr<IUserInfo> starter = AppController::Info()->User(PlayerId(9999));
    ASSERT_TRUE(starter);
    EXPECT_EQ(briefing->HelpResponseNick->Text(), starter->Loaded() ? starter->Nickname() : "Waiting for a pilot")
        << "loaded " << starter->Loaded();

    client.Back();
    client.WaitUntil([] { return !Shown(); });
    client.Run(0.5f);
    EXPECT_TRUE(Rejected(301, CoopRejectCause::PlayerReject));
    EXPECT_FALSE(AppController::Coop()->Data());
    EXPECT_EQ(started, 0);
}

TEST_F(BriefingHelper, TheLastSecondOfTheInvitationRejectsIt) {
    Start();
    Invite(302, TimeSpan::FromSeconds(3));
    // Nothing is tapped: the countdown of 3 s alone has to close the briefing. The rejection it
    // sends carries the same cause as the back button's.
    client.WaitUntil([] { return !Shown(); });
    client.Run(0.5f);
    EXPECT_TRUE(Rejected(302, CoopRejectCause::PlayerReject));
}

// A call for help on a raid: the briefing shows the raid's header, with how hard the raided carrier is for the
// player's ship in that complexity's colour, and not the mission's header.
TEST_F(BriefingHelper, ACoopRaidTellsHowHardTheCarrierIsForThePlayersShip) {
    Start();
    const ResourceId raid(MechanicConfig::Instance()->CarrierModeConfig.Id().Id);
    const struct {
        uint64_t id;
        int32_t core; // Of a carrier with three armed platforms; 0 for a carrier without any.
        const char* text;
    } rows[] = {
        {311, 0, "Target: <color=#4BE38A>Easy</color>"},
        {312, 20, "Target: <color=#FF4D5E>Nightmare</color>"},
    };
    const ResourceId prism(ConfigUtils::IdOf("turrets/Prism"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.core);
        ServerData::CarrierMissionDescription mission;
        mission.StartMissionCarrierData.emplace();
        // Each emplace creates the optional value and returns a reference to it, so what is
        // written to `carrier` from here on lands in `mission` itself.
        CarrierDescriptor& carrier = mission.StartMissionCarrierData->CarrierDescriptor.emplace();
        carrier.CoreLevel = row.core;
        carrier.Platforms.emplace();
        // With a core of 0 the loop does not run, and the list of platforms is present but empty.
        // With 20 it adds stages 0, 1 and 2, each armed with three turrets.
        for (int16_t stage = 0; row.core > 0 && stage < 3; ++stage)
            carrier.Platforms->push_back(
                PlatformDescriptor{.Geometry = ResourceId(ConfigUtils::IdOf("platforms/BastionGeometry")),
                                   .Stats = ResourceId(ConfigUtils::IdOf("platform_stats/BastionStats")),
                                   .Turrets = std::vector{prism, prism, prism},
                                   .Index = stage,
                                   .Level = 1});
        client.Server().Change(Uid(), [&](Turn& turn) {
            CoopInviteEventResponse event;
            event.Data = ServerData::Coop{.id = row.id,
                                          .mode = raid,
                                          .point = 1,
                                          .complexity = static_cast<int32_t>(MissionComplexity::Easy),
                                          .starter = PlayerId(9999),
                                          .CarrierMission = mission,
                                          .expire = client.Clock.UtcNow() + TimeSpan::FromMinutes(1)};
            turn.Me().Push(event);
        });
        // Waits for the id of this row, so that an invitation left from the row before cannot be
        // taken for it.
        client.WaitUntil([&] { return AppController::Coop()->Data() && AppController::Coop()->Data()->Id == row.id; });
        const Ptr<ModePointData> point =
            AppController::Mode()->Mode(MechanicConfig::Instance()->CarrierModeConfig.Id())->GetPointData(1);
        AppController::Window()->OpenScreen(BriefingWindow::Prefab().Id(),
                                            Make<BriefingWindowData>(point, AppController::Coop()->Data(),
                                                                     MissionComplexity::Easy,
                                                                     std::vector<Ptr<ComplexityModifierBaseConfig>>{}),
                                            false, true);
        client.WaitUntil([] { return static_cast<bool>(Shown()); });
        client.Run(0.5f);
        const SceneObject& shown = Shown()->Node();
        EXPECT_TRUE(shown.Find("Safe/Body/RaidHeader")->IsActiveInHierarchy());
        EXPECT_FALSE(shown.Find("Safe/Body/MissionHeader")->IsActiveInHierarchy());
        EXPECT_EQ(shown.Find("Safe/Body/RaidHeader/Complexity")->GetComponent<Label>()->Text(), row.text);
        EXPECT_TRUE(shown.Find("Safe/Body/RaidHeader/Enemy")->IsActiveInHierarchy()) << "the raided player's card";
        // The card repeats the header's verdict without its lead. "Target: " has 8 characters, so
        // the first row leaves "<color=#4BE38A>Easy</color>".
        EXPECT_EQ(shown.Find("Safe/Body/RaidHeader/Enemy/Words/Complexity")->GetComponent<Label>()->Text(),
                  std::string(row.text).substr(std::string_view("Target: ").size()));
        // The raided carrier's stages, for a helper without another carrier to find; back brings this briefing back
        // on the same invitation.
        const Ptr<BriefingWindowData> data = Shown()->Data();
        client.Tap("Safe/Body/RaidHeader/Watch/Button");
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<PVPBriefingStageWindow>(); });
        client.Run(0.5f);
        const Ref<PVPBriefingStageWindow> stages =
            AppController::Window()->CurrentScreen().As<PVPBriefingStageWindow>();
        // One item for each platform given to the carrier, so the carrier without platforms opens
        // an empty list and not an error.
        EXPECT_EQ(stages->Items().size(), row.core > 0 ? 3u : 0u);
        EXPECT_FALSE(stages->Node().Find("Safe/Footer/Next")->IsActiveInHierarchy());
        client.Tap("Header/Back");
        // The briefing has to be fully open again, not merely current, before the next Back is
        // meant for it.
        client.WaitUntil([] { return Shown() && Shown()->State() == WindowState::Open; });
        EXPECT_EQ(Shown()->Data(), data);
        // Leaves the briefing, so that the next row starts again from the screen beneath it.
        client.Back();
        client.WaitUntil([] { return !Shown(); });
        client.Run(0.5f);
    }
}

// A second pilot on the same server, who speaks the wire by hand, starts story point 3 at Easy with a call for help;
// this client takes the invitation, and its briefing answers it as the invitation window opens it.
class BriefingForAPartner : public Briefing {
protected:
    // Signs the partner in, has it start the flight and takes the flight's id from the answer. The
    // client then hears of the invitation from the server, accepts it and only after that opens
    // the briefing. Start has to come first, because the partner connects to the port of the
    // server that it boots.
    void Join() {
        client.AllowLog("No relay client is plugged in");
        partner.emplace(client.Server().Port(), "secret-of-the-partner");
        partner->SignIn();
        // A name with tags, which the briefing shows as written.
        partner->Ask("SetNicknameRequest", {{"nickname", "<b>Ace</b>"}});
        const RawPlayer::Json started =
            partner->Ask("StartPveWorldRequest", {{"missionInfoReference",
                                                   {{"config", StoryId().Id},
                                                    {"point", 3},
                                                    {"complexity", static_cast<int32_t>(MissionComplexity::Easy)},
                                                    {"ship", 0}}}});
        // Without a started flight there is no id to read below, so the test stops here and prints
        // the whole answer.
        ASSERT_EQ(started.at("status"), "ok") << boost::json::serialize(started);
        flight = started.at_pointer("/response/response/coop").to_number<uint64_t>();
        client.WaitUntil(
            [this] { return AppController::Coop()->Data() && AppController::Coop()->Data()->Id == flight; });
        // An optional keeps "no answer yet" apart from a refusal. The callback writes to this
        // local, and the wait below does not go on until it has done so.
        std::optional<bool> accepted;
        AppController::Coop()->Accept(*AppController::Coop()->Data(), {&owner, [&](bool ok) { accepted = ok; }});
        client.WaitUntil([&] { return accepted.has_value(); });
        ASSERT_TRUE(*accepted);
        AppController::Window()->OpenScreen(BriefingWindow::Prefab().Id(),
                                            Make<BriefingWindowData>(Point(3), AppController::Coop()->Data(),
                                                                     MissionComplexity::Easy,
                                                                     std::vector<Ptr<ComplexityModifierBaseConfig>>{}),
                                            false, true);
        client.WaitUntil([] { return static_cast<bool>(Shown()); });
        client.Run(0.5f);
    }

    // Empty until Join, since there is no server to connect to before the boot. As a member of the
    // derived class it is destroyed before the client that it relies on.
    std::optional<RawPlayer> partner;
    // The id that the server gave the partner's flight; 0 until Join. Both sides name the flight
    // by it.
    uint64_t flight = 0;
};

TEST_F(BriefingForAPartner, ShowsTheStarterADrainingBarAndAFixedComplexityAndItsPlayJoinsTheBattle) {
    Start();
    Join();
    const Ref<BriefingWindow> briefing = Shown();
    const PlayerId starter(partner->Uid());
    const Ptr<IUserInfo> info = AppController::Info()->User(starter);
    ASSERT_TRUE(info);
    // The name is asked of the server and arrives on its own time. The half second after it lets
    // the window redraw its label.
    client.WaitUntil([&] { return info->Loaded(); });
    client.Run(0.5f);
    EXPECT_EQ(info->Nickname(), "<b>Ace</b>");
    EXPECT_EQ(briefing->HelpResponseNick->Text(), info->Nickname()) << "the starter's own name";
    EXPECT_TRUE(client.Sees("<b>Ace</b>")) << "its tags shown as written";
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::Easy);
    EXPECT_FALSE(briefing->ItemFor(MissionComplexity::Normal)->ToggleItem->Interactable()) << "fixed by the invitation";

    const Ref<ProgressBar> bar = briefing->Node().Find("Safe/Body/Helper/Time")->GetComponent<ProgressBar>();
    // The width is taken first and compared after three seconds. Only the shrinking is checked, so
    // the test does not depend on the bar's size in the layout.
    const float full = bar->GetPrimaryWidth();
    client.Run(3);
    EXPECT_GT(full, 0);
    EXPECT_LT(bar->GetPrimaryWidth(), full) << "the bar drains towards the invitation's end";

    TapPlay();
    // This client reports ready first and the partner second; the battle's options are awaited
    // only when both have. The next test has them the other way round.
    client.WaitUntil([&] { return client.Lines.Has(Args("request (CoopReadyRequest){{")); });
    client.Run(1);
    EXPECT_EQ(partner->Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}})
                  .at_pointer("/response/response/status"),
              true);
    client.WaitUntil([] { return AppController::Gameplay()->Options().has_value(); });
    EXPECT_EQ(AppController::Gameplay()->Options()->FlightId, flight) << "both fly the starter's flight";
    EXPECT_TRUE(AppController::Gameplay()->Options()->Coop);
    // Both sides share the flight's id, but only one of them leads, and here it is not this
    // client.
    EXPECT_FALSE(AppController::Gameplay()->Options()->Master) << "the starter leads";
}

// A start that the starter can no longer pay, here with its energy spent since its call, turns the partner's play
// down with the server's reason: the loading goes, and the partner is taken to the lobby's play window, never asked to
// restart, having paid nothing.
TEST_F(BriefingForAPartner, APlayThatTheStartersPriceTurnsDownTakesThePartnerToThePlayWindow) {
    Start();
    Join();
    // The partner reports ready while it can still pay, and its energy is taken only afterwards.
    // That way the start fails at this client's own play, which is the last word missing.
    ASSERT_EQ(partner->Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}})
                  .at_pointer("/response/response/status"),
              true);
    client.Server().Change(partner->Uid(),
                           [](Turn& turn) { Wallet::Change(turn, Energy(), -Wallet::Count(turn, Energy())); });
    client.Run(0.5f);
    // This client's own energy, read after the partner's was taken, to show at the end that the
    // failed start cost it nothing.
    const int32_t energy = EnergyOnServer();
    TapPlay();
    client.WaitUntil([&] { return client.Lines.Has("(CoopReadyResponse)"); });
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<PlayWindow>(); });
    // Leaves time for a loading window or a call to restart that comes late, so that the checks
    // for their absence mean something.
    client.Run(2);
    EXPECT_TRUE(client.Lines.Has("Not enough of the currency")) << "the server's reason, in its answer";
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<PlayWindow>());
    EXPECT_FALSE(HasWindow<LoadWindow>());
    EXPECT_FALSE(client.Sees("must restart"));
    EXPECT_FALSE(client.CanTap("Restart"));
    EXPECT_FALSE(AppController::Gameplay()->Options().has_value());
    EXPECT_EQ(EnergyOnServer(), energy);
}

// An invitation that is current says nothing to a briefing of the player's own.
TEST_F(Briefing, AnOrdinaryBriefingIgnoresTheCountdownOfAnInvitation) {
    Start();
    Open(4);
    // Pushed while the player's own briefing for point 4 is already open. The invitation ends
    // after 2 s, and the run of 4 s goes well past that.
    client.Server().Change(Uid(), [&](Turn& turn) {
        CoopInviteEventResponse event;
        event.Data = ServerData::Coop{.id = 303,
                                      .mode = StoryId(),
                                      .point = 3,
                                      .complexity = static_cast<int32_t>(MissionComplexity::Easy),
                                      .starter = PlayerId(9999),
                                      .expire = client.Clock.UtcNow() + TimeSpan::FromSeconds(2)};
        turn.Me().Push(event);
    });
    client.Run(4);
    EXPECT_TRUE(Shown());
    // The countdown that rejects an invitation in a helper's briefing must not do so from this
    // one, which was not opened for it.
    EXPECT_FALSE(Rejected(303, CoopRejectCause::PlayerReject));
}

} // namespace
} // namespace corvane
