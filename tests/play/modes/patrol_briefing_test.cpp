/*
 * Plays the patrol mode through a booted client and checks what the player sees against what the
 * test server holds. The fixture brings the client to a lobby with the patrol's standing fetched,
 * and its helpers then tap from briefing through booster popup to battle. Screens are read from
 * the client, while keys and coins are mostly read from the server's own records, so a price shown
 * but not paid, or paid twice, fails a case. Several cases plan a fault for a named request before
 * the tap that sends it, since the plan has to stand when the request arrives. Client state lags
 * behind a change made on the server, so the cases wait for it before they act on it.
 */
#include "game/presentation/screens/patrol/patrol_briefing.h"

#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/gameplay_complete_data.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/debriefing_parameters.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/debriefing/rewards_content.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/patrol/patrol_debriefing.h"
#include "game/presentation/screens/patrol/patrol_map.h"
#include "game/presentation/screens/patrol/patrol_popups.h"
#include "game/presentation/screens/patrol/patrol_rating.h"
#include "game/presentation/screens/patrol/patrol_shop.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/limits/limits.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/grey_boxes.h"
#include "support/client/screen_ways.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// A new pilot in the middle of a patrol shift, played by taps from a point's briefing. Most cases open the briefing
// through the mode data, as the window's nodes do; one comes the whole way from the lobby.
class PatrolFlight : public testing::Test {
protected:
    // The constructor's body runs before SetUp, so the setting already stands when Boot starts the
    // client and its server.
    PatrolFlight() { client.ServerSetup.AllowsCheats = true; }

    static ConfigId<ModeConfig> PatrolId() { return ConfigId<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol")); }
    static Ref<PatrolModeData> Patrol() { return AppController::Mode()->ModeAs<PatrolModeData>(PatrolId()); }
    static ConfigId<LimitConfig> LimitNamed(std::string_view name) {
        return ConfigId<LimitConfig>(ConfigUtils::IdOf(Args("limits/{0}", name)));
    }
    // The client's own view of the free keys, which may trail the server's; FreeKeysUsedOnServer
    // reads the other side.
    static Ptr<ILimitData> FreeKeys() { return AppController::Limit()->Limit(LimitNamed("PatrolFreeKeys")); }
    // A missing label reads as empty text, so a comparison with a wording fails with a message
    // instead of ending the run on a null label.
    static std::string TextOf(const Ref<Label>& label) { return label ? std::string(label->Text()) : std::string(); }

    // The order matters: the mode's data exists only some time after the boot, and its standing
    // can be asked for only then. The callback writes to a local by reference, so the method must
    // not return before the answer has come. Windows are closed last, so that none covers what a
    // case taps.
    void SetUp() override {
        client.Boot();
        client.WaitUntil([] { return Patrol() && Patrol()->Available(); });
        bool fetched = false;
        Patrol()->GetPatrolInfo({Owner::None(), [&] { fetched = true; }});
        client.WaitUntil([&] { return fetched; });
        CloseWindows();
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    void CloseWindows() {
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        // The rounds go on for five seconds of client time even when nothing is open, because one
        // window may open only after another has closed.
        for (int round = 0; round < 10; ++round) {
            client.Run(0.5f);
            CloseOpenWindows();
        }
        client.Run(0.5f);
    }

    // Gives the current screen if it is a T, else null. A popup over a screen does not take its
    // place here, so popups are looked up with Find instead, and a case can check that the shop
    // still stands beneath one.
    template <class T>
    static Ref<T> Screen() {
        return AppController::Window()->CurrentScreen().As<T>();
    }
    template <class T>
    Ref<T> Find() {
        return client.GetWorld().FindComponent<T>();
    }
    static Ref<PatrolBriefingView> Briefing() { return Screen<PatrolBriefingView>(); }
    // Skips null entries and gives null when the config has no league of the type, which the
    // caller has to check.
    static Ptr<PatrolLeague> League(PatrolLeagueType type) {
        for (const Ptr<PatrolLeague>& league : OrEmpty(Patrol()->TypedConfig().Leagues))
            if (league && league->CurrentLeague == type)
                return league;
        return nullptr;
    }
    static Ref<PatrolShopView> Shop() { return Screen<PatrolShopView>(); }

    // The free keys of the day as the server counts them, used.
    int32_t FreeKeysUsedOnServer() {
        // The result tells two cases apart: 0 means that the server was asked and holds no record
        // of the limit, as for a pilot who has flown nothing, while -1 would mean that the
        // question never ran. The local is captured by reference, so this counts on Change running
        // the function before it returns.
        int32_t used = -1;
        const auto id = ResourceId(LimitNamed("PatrolFreeKeys").Id);
        client.Server().Change(Uid(), [&](Turn& turn) {
            used = 0;
            for (const ServerData::Limit& limit : OrEmpty(turn.Me().Model().limits))
                if (limit.config == id)
                    used = limit.count;
        });
        return used;
    }

    // Raises the count by the day's three on the server, then waits until the client too finds the
    // limit used up. Without the wait, a following tap on play could still be judged by the old
    // count.
    void UseFreeKeys() {
        client.Server().Change(Uid(),
                               [](Turn& turn) { Limits::Raise(turn, ResourceId(LimitNamed("PatrolFreeKeys").Id), 3); });
        client.WaitUntil([] { return FreeKeys() && !FreeKeys()->Available(); });
    }

    void Brief(int32_t point) {
        // The wait is met by any briefing on the screen, including one opened earlier. A caller
        // that briefs several points in a row must therefore go back and see the old briefing gone
        // before it calls this again.
        Patrol()->OpenBriefing(Patrol()->GetPointData(point), MissionComplexity::None, true);
        client.WaitUntil([] { return Briefing() != nullptr; });
        client.Run(0.5f);
    }

    // Needs a briefing as the current screen. It does not wait for the booster popup, because
    // without a key another popup answers the tap.
    void TapPlay() {
        client.Tap(Ref<SceneObject>(&Briefing()->PlayButton()->Node()));
        client.Run(0.5f);
    }

    // Play in the booster popup, once it stands.
    void TapBoosterPlay() {
        // Looks for the popup wherever it stands, so this also serves for a second try when a
        // refused start has left the popup open.
        client.WaitUntil([&] { return Find<BoosterBuyPopup>() != nullptr; });
        client.Run(0.5f);
        client.Tap(Ref<SceneObject>(Find<BoosterBuyPopup>()->Node().Find("Play")));
    }

    // From the lobby's patrol button to the window, and from its node to the point's briefing.
    void BriefFromLobby(int32_t point) {
        client.Tap("Middle/Patrol");
        client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
        client.Run(1);
        Ref<PatrolNode> found;
        // Nodes are matched by the point they stand for, not by their order under the map. A
        // failed assertion below ends only this helper, not the case that called it.
        for (const Ref<PatrolNode>& node : Screen<PatrolWindow>()->Map()->Node().GetComponentsInChildren<PatrolNode>())
            if (node->PointNumber() == point)
                found = node;
        ASSERT_TRUE(found) << "no node for point " << point;
        client.Tap(Ref<SceneObject>(&found->Node()));
        client.WaitUntil([] { return Briefing() != nullptr; });
        client.Run(0.5f);
    }

    // The booster popup's option of a row, as the player taps it.
    Ref<SceneObject> BoosterOption(size_t row, std::string_view option) {
        // Rows are counted from 0 in the order in which the world yields them. A row past the end
        // gives null rather than a read out of range.
        const std::vector<Ref<BoosterBuyPopupItem>> rows = client.GetWorld().FindComponents<BoosterBuyPopupItem>();
        return row < rows.size() ? Ref<SceneObject>(rows[row]->Node().Find(Args("Options/{0}", option))) : nullptr;
    }

    // The inline icon of a price as it is drawn, as high as the text beside it and never under the smallest type.
    static void ExpectIconAsHighAsItsText(const Ref<Label>& label) {
        ASSERT_TRUE(label);
        const TextLayout& layout = label->Arranged();
        const ShapedText& shaped = layout.Shaped();
        // A label without an inline icon must fail as well, or the loop would pass by checking
        // nothing; the flag records that at least one icon was measured.
        bool found = false;
        for (size_t i = 0; i < shaped.Count(); ++i) {
            if (!shaped.IconAt(i))
                continue;
            found = true;
            // Both heights carry the layout's scale, so the comparison holds when the label has
            // been shrunk to fit. The icon's height starts from its glyph's own size, which a size
            // tag in the text may set apart from the label's font size, and is then multiplied by
            // the style's icon scale.
            const float icon = ShapedText::IconHeight * shaped[i].Size * layout.Scale() * label->Style().IconScale;
            const float text = label->FontSize() * layout.Scale();
            EXPECT_GE(icon, text) << label->Text();
            EXPECT_GE(icon, 13.0f) << label->Text();
        }
        EXPECT_TRUE(found) << label->Text();
    }

    bool Started() {
        // Data may be null while no battle is loaded, which counts as not started.
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        return gameplay->Data() && gameplay->Data()->State == GameplayState::Started;
    }

    ClientDriver client;
};

// Follows one flight of point 1 from its briefing to the debriefing and on to the retry. The
// flight takes one of the day's three free keys, which leaves two, and the bought keys stay at 0
// because free keys go first.
TEST_F(PatrolFlight, NodeOneBriefsItsBronzeRewardAndBonusShipAndAVictoryLeavesTwoKeys) {
    Brief(1);
    const Ref<PatrolBriefingView> briefing = Briefing();
    EXPECT_EQ(TextOf(briefing->Title()), "Patrol sector 1");
    const Ref<UniSlot>& first = briefing->RewardSlots()[0];
    ASSERT_TRUE(first->Node().IsActive());
    const Ptr<ConfigBase> reward = first->Data().As<ConfigBase>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->ConfigId(), ConfigUtils::IdOf("rewards/CoinPouch")) << "the Bronze league's reward of point 1";
    // IsActive tells only of the slot's own switch. The hierarchy check also fails when a parent
    // is off, in which case the slot would be on and still not be drawn.
    EXPECT_TRUE(first->Node().IsActiveInHierarchy()) << "with the block that holds it";
    EXPECT_FALSE(briefing->RewardSlots()[1]->Node().IsActive());

    const Ptr<ShipConfig> bonus = Patrol()->GetShipForPoint(1);
    ASSERT_TRUE(bonus);
    const Ref<UniSlot> marked = briefing->ShipSlot(*bonus);
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->SlotItemData()->IsHot) << "the point's bonus ship is marked";
    // The bonus ship has been checked above, so this walks the other ships: a mark that stays on
    // by mistake would show here.
    for (const Ptr<ShipData>& ship : AppController::Ship()->GetSortedShips(false))
        if (ship->Config != bonus)
            EXPECT_FALSE(briefing->ShipSlot(*ship->Config)->SlotItemData()->IsHot) << ship->Config->Title;
    const Ref<Label> play(briefing->PlayButton()->Node().Find("Content/Text")->GetComponent<Label>());
    EXPECT_EQ(TextOf(play), "Play <size=25><sprite=10></size> 1") << "the key's price, with the key's own icon";
    ExpectIconAsHighAsItsText(play);

    TapPlay();
    client.WaitUntil([&] { return Find<BoosterBuyPopup>() != nullptr; });
    client.Run(0.5f);
    ExpectIconAsHighAsItsText(
        Ref<Label>(Find<BoosterBuyPopup>()->Node().Find("Play/Content/Text")->GetComponent<Label>()));
    TapBoosterPlay();
    client.WaitUntil([&] { return Started(); }, 30);
    EXPECT_EQ(FreeKeysUsedOnServer(), 1) << "one free key for the flight";
    EXPECT_EQ(CurrencyOnServer(client, "PatrolKeys"), 0);

    // Ends the battle as won, without flying it. The pilot has no earlier best on this point, so
    // the score that comes out counts as a record and the new best's panel replaces the plain one.
    AppController::Gameplay()->DebugStopGame(true);
    client.WaitUntil([] { return Screen<PatrolDebriefingScreen>() != nullptr; }, 30);
    client.Run(1);
    const Ref<PatrolDebriefingScreen> debriefing = Screen<PatrolDebriefingScreen>();
    EXPECT_EQ(TextOf(debriefing->ResultTitle()), "New record!")
        << TextOf(debriefing->CurrentScore()) << " / " << TextOf(debriefing->MaxScore().Content());
    EXPECT_TRUE(debriefing->BestMaxScore().Panel()->IsActive());
    EXPECT_FALSE(debriefing->MaxScore().Panel()->IsActive());
    EXPECT_EQ(TextOf(debriefing->LeagueTitle()), "Bronze League");
    EXPECT_EQ(FreeKeys()->ValueClearLeft(), 2) << "two keys are left";
    // The coins won fly to the header's counter, which ends at what the server holds.
    EXPECT_EQ(client.Lines.Count("FlyIcon target is null"), 0);
    const Ref<SceneObject> counter = debriefing->Node().Find("Safe/Top/Coins");
    ASSERT_TRUE(counter) << "the header counts the coins";
    const Ref<UICurrencyItem> coins = counter->GetComponent<UICurrencyItem>();
    ASSERT_TRUE(coins);
    // The counter climbs while the coins fly, so a single reading could catch a number on the way.
    // The wait compares it with the server's sum until both agree or ten seconds pass.
    client.WaitUntil([&] { return coins->Value() == CurrencyOnServer(client, "Coins"); }, 10);

    // Again: the same point's briefing, in place of the debriefing.
    client.Tap(Ref<SceneObject>(debriefing->Node().Find("Safe/Buttons/Retry")));
    client.WaitUntil([] { return Briefing() != nullptr; });
}

// A point that its league pays nothing for (here the Bronze league's point 2, its rewards taken out for the test):
// its briefing shows no rewards, rather than empty slots where their pictures belong.
TEST_F(PatrolFlight, APointThatTheLeaguePaysNothingForShowsNoEmptyRewardSlots) {
    const Ptr<PatrolLeague> bronze = League(PatrolLeagueType::Bronze);
    ASSERT_TRUE(bronze && bronze->MissionRewards);
    // This is a reference into the league's own list, not a copy, so the erasure changes what the
    // briefing reads. It has to come before the briefing opens, and the copy kept here is put back
    // at the end. The checks in between use EXPECT, which does not return, so a failed one does
    // not skip the restoring.
    std::vector<Ptr<LeagueMissionReward>>& rewards = *bronze->MissionRewards;
    const std::vector<Ptr<LeagueMissionReward>> kept = rewards;
    std::erase_if(rewards, [](const Ptr<LeagueMissionReward>& entry) { return entry && entry->PointNumber == 2; });
    Brief(2);
    EXPECT_THAT(GreyBoxes(), testing::IsEmpty());
    // The hierarchy is asked because either the slot or the block around it may be switched off;
    // for the player both look the same.
    EXPECT_FALSE(Briefing()->RewardSlots()[0]->Node().IsActiveInHierarchy());
    rewards = kept;
}

// Each sector pays the Bronze league more than the one before it, as its briefing shows; a victory in the furthest
// is paid on the server as its debriefing tells it.
TEST_F(PatrolFlight, TheFurtherSectorsPayMoreAndTheDebriefingTellsWhatTheServerPaid) {
    // Starting from 0 makes the first sector pay at least one coin. Were the sums 10, 20 and 30,
    // each comparison would pass and this would end on 30, the sum that the debriefing has to tell
    // later; two equal sums would fail.
    int32_t previous = 0;
    for (const int32_t point : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "point " << point);
        Brief(point);
        int32_t coins = 0;
        for (const Ref<UniSlot>& slot : Briefing()->RewardSlots())
            if (slot->Node().IsActiveInHierarchy())
                if (const Ptr<RewardCurrency> reward = slot->Data().As<RewardCurrency>();
                    reward && reward->Config.ConfigId() == ConfigUtils::IdOf("currencies/Coins"))
                    coins += reward->Count;
        EXPECT_GT(coins, previous) << "more than the sector before";
        previous = coins;
        // The third briefing stays open for the flight below. The earlier ones must be gone before
        // the next call of Brief, whose wait would otherwise be met by the old screen.
        if (point < 3) {
            client.Back();
            client.WaitUntil([] { return Briefing() == nullptr; });
        }
    }

    // Read before the start, and no power-up is chosen on the way, so the difference at the end is
    // the reward alone.
    const int32_t before = CurrencyOnServer(client, "Coins");
    TapPlay();
    TapBoosterPlay();
    client.WaitUntil([&] { return Started(); }, 30);
    AppController::Gameplay()->DebugStopGame(true);
    client.WaitUntil([] { return Screen<PatrolDebriefingScreen>() != nullptr; }, 30);
    client.Run(1);
    const Ref<RewardsContent> shown = Screen<PatrolDebriefingScreen>()->Node().GetComponentInChildren<RewardsContent>();
    ASSERT_TRUE(shown);
    // The debriefing's slots hold results, with the amount paid in Value, whereas the briefing's
    // slots hold the promised reward, with its amount in Count. Slots with other rewards fail the
    // cast and add nothing.
    int32_t told = 0;
    for (const Ref<UniSlot>& slot : shown->Slots())
        if (const Ptr<RewardResultCurrency> paid = slot->Data().As<RewardResultCurrency>();
            paid && paid->Config.Id == ConfigUtils::IdOf("currencies/Coins"))
            told += paid->Value;
    EXPECT_EQ(told, previous) << "the debriefing tells the third sector's coins";
    EXPECT_EQ(CurrencyOnServer(client, "Coins") - before, told) << "and the server paid them";
}

// Spends the free keys before the briefing opens, so play finds neither a free key nor a bought
// one and must lead to the shop. One pack costs 10 crystals and brings 5 keys, and the flight
// afterwards takes one of them, which leaves 4.
TEST_F(PatrolFlight, WithoutKeysPlayLeadsThroughTheKeyNeedPopupToTheShopWhereCrystalsBuyFiveKeys) {
    UseFreeKeys();
    AddCurrency(client, "Crystals", 20);
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    Brief(1);
    TapPlay();
    client.WaitUntil([&] { return Find<PatrolKeyNeedView>() != nullptr; });
    EXPECT_FALSE(Find<BoosterBuyPopup>()) << "no booster popup without a key";

    client.Tap("Get keys");
    client.WaitUntil([] { return Shop() != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(Find<PatrolKeyNeedView>()) << "the popup closes behind the shop";
    EXPECT_EQ(TextOf(Shop()->CurrentKeyCount()), "0");

    client.Tap(Ref<SceneObject>(&Shop()->CrystalButton()->Node()));
    client.WaitUntil([&] { return CurrencyOnServer(client, "PatrolKeys") == 5; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 10);
    // The server has the keys before the shop's label shows them, so the label gets a wait of its
    // own.
    client.WaitUntil([&] { return TextOf(Shop()->CurrentKeyCount()) == "5"; });
    client.Run(2);

    // Back in the briefing, play now takes a bought key.
    client.Back();
    // Leaving the shop uncovers the briefing from which it was reached, so play can be tapped
    // without briefing the point again.
    client.WaitUntil([] { return Briefing() != nullptr; });
    client.Run(0.5f);
    TapPlay();
    TapBoosterPlay();
    client.WaitUntil([&] { return Started(); }, 30);
    EXPECT_EQ(CurrencyOnServer(client, "PatrolKeys"), 4);
    AppController::Gameplay()->AbortGame();
}

// The debriefing's score lines, for a battle of point 3: the record title only above the point's best, the best or
// the new best, and each part as a bare number below 1, else in its format.
TEST_F(PatrolFlight, TheDebriefingWeighsTheTotalAgainstThePointsBest) {
    // One battle as the debriefing is handed it. Prev is the point's best before the battle, Total
    // the whole score and Part the portion of it that the case checks. NewBest follows from Total
    // above Prev alone, while the record title also needs a victory.
    struct Case {
        bool Victory;
        int32_t Prev, Total, Part;
        std::string_view Title;
        bool NewBest;
        std::string_view PartText;
    };
    // The first row equals the old best, 900 against 900, and so is no record. The second beats it
    // by 300 with a victory. The third beats 100 in a defeat, which moves the best but keeps the
    // failure's title. Parts of 150 and 1 get the plus sign, and 0 stays bare.
    const Case cases[] = {
        {true, 900, 900, 0, "Patrol complete", false, "0"},
        {true, 900, 1200, 150, "New record!", true, "+150"},
        {false, 100, 1200, 1, "Patrol failed", true, "+1"},
        {false, 0, 0, 0, "Patrol failed", false, "0"},
    };
    const auto presenter =
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("patrol_flight_presenters/PatrolDebriefing"));
    for (const Case& c : cases) {
        // The battle's outcome is put together by hand, so that the scores are exact. The mission
        // and the scores must both be in the holder before it goes into the parameters that the
        // screen opens with.
        MissionResultData result;
        result.IsVictory = c.Victory;
        const auto complete = Make<GameplayCompleteHolder>(result);
        auto mission = Make<MissionResult>(uint64_t{1});
        mission->SetPoint(Patrol()->GetPointData(3));
        complete->SetMission(mission);
        auto scores = Make<PatrolModeCompleteData>();
        scores->PrevMaxScore = c.Prev;
        scores->TotalScore = c.Total;
        // The remainder keeps the parts adding up to the total: for 1200 with a part of 150 this
        // is 1050. The part itself goes into the field that the screen shows as its score part 2.
        scores->Score = c.Total - c.Part;
        scores->CleanLevelScore = c.Part;
        complete->AddData(scores);
        ASSERT_TRUE(
            PresenterConfigExtensions::Open(presenter, DebriefingPresenter::ParametersFor(presenter, complete), false));
        client.WaitUntil([] { return Screen<PatrolDebriefingScreen>() != nullptr; });
        client.Run(0.5f);
        const Ref<PatrolDebriefingScreen> screen = Screen<PatrolDebriefingScreen>();
        const std::string which = Args("{0} of {1} after {2}", c.Total, c.Victory ? "a victory" : "a defeat", c.Prev);
        EXPECT_EQ(TextOf(screen->ResultTitle()), c.Title) << which;
        EXPECT_EQ(screen->BestMaxScore().Panel()->IsActive(), c.NewBest) << which;
        EXPECT_EQ(screen->MaxScore().Panel()->IsActive(), !c.NewBest) << which;
        EXPECT_EQ(TextOf(screen->ScorePart(2).Content()), c.PartText) << which;
        EXPECT_EQ(TextOf(screen->LeagueTitle()), "Bronze League");
        // The way back leads to the patrol window, once the patrol's standing has been asked for.
        client.Tap(Ref<SceneObject>(screen->Node().Find("Safe/Buttons/ToPatrol")));
        // Besides checking the way back, this makes sure that the debriefing has left the screen.
        // The next row's wait would otherwise be met at once by the screen of the row before.
        client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
        EXPECT_FALSE(Find<LoadWindow>());
    }
}

// The reroll pays its crystals, draws the point's bonus ship on the server and rolls it in, with the button held
// until the display has settled.
TEST_F(PatrolFlight, TheRerollPaysAndRollsInTheNewBonusShip) {
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    // The reroll costs 5 crystals, so a new pilot who holds fewer could not pay, and the case
    // would say nothing about the roll.
    ASSERT_GE(crystals, 5);
    Brief(1);
    const Ref<PatrolBriefingView> briefing = Briefing();
    EXPECT_EQ(TextOf(Ref<Label>(briefing->RerollButton()->Node().Find("Content/Text")->GetComponent<Label>())),
              "New bonus ship <size=17><sprite=1></size> 5");
    client.Tap(Ref<SceneObject>(&briefing->RerollButton()->Node()));
    // Two waits are needed. The roll begins only once the server has answered, so a single wait
    // for the display to be still would be met right after the tap, before anything had happened.
    client.WaitUntil([&] { return briefing->Rolling(); });
    EXPECT_FALSE(briefing->RerollButton()->ClickEnabled) << "held while the display rolls";
    client.WaitUntil([&] { return !briefing->Rolling(); });
    EXPECT_TRUE(briefing->RerollButton()->ClickEnabled);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 5);
    // Asked for after the roll, because the reroll may have put another ship in the place of the
    // one that the briefing first showed.
    const Ptr<ShipConfig> bonus = Patrol()->GetShipForPoint(1);
    ASSERT_TRUE(bonus);
    EXPECT_TRUE(briefing->ShipSlot(*bonus)->SlotItemData()->IsHot) << "the new bonus ship is marked";
}

// The shift ends while the briefing is open: the briefing closes and the patrol's notice says why.
TEST_F(PatrolFlight, TheShiftsEndClosesTheBriefingWithItsNotice) {
    Brief(1);
    const DateTime now = client.Clock.UtcNow();
    // The clock may only go forward. Set from noon, it lands on 23:00:05 of the same day, five
    // seconds past the shift's end; from 23:30 the same line would turn time back.
    ASSERT_LT(now.Hour(), 23) << "the shift runs until 23:00";
    client.Clock.Set(DateTime(now.Year(), now.Month(), now.Day(), 23, 0, 5, DateTimeKind::Utc));
    client.WaitUntil([] { return Briefing() == nullptr; }, 10);
    client.WaitUntil([&] { return client.Sees("The night shift is over. The next patrol begins at midnight."); }, 5);
}

// A reroll is paid once or not at all: a second tap before the answer sends nothing, one whose answer is lost is paid
// once and still rolls in its ship, and one that the server refuses takes nothing, changes no ship and leaves the
// button to be tapped again.
TEST_F(PatrolFlight, ARerollIsPaidOnceOrNotAtAll) {
    AddCurrency(client, "Crystals", 20);
    // Holds the balance that the server should show. It goes down by 5 after a reroll that is paid
    // and stays as it is after the refused one, so from a start of C the last check expects C -
    // 15.
    int32_t crystals = CurrencyOnServer(client, "Crystals");
    Brief(1);
    const Ref<PatrolBriefingView> briefing = Briefing();
    const Ref<SceneObject> reroll(&briefing->RerollButton()->Node());
    // Waits for one whole roll. The start gets 30 seconds because a lost answer delays it, and the
    // second after the end lets the button and the ships settle before they are read.
    const auto rolled = [&] {
        client.WaitUntil([&] { return briefing->Rolling(); }, 30);
        client.WaitUntil([&] { return !briefing->Rolling(); });
        client.Run(1);
    };

    // Keeps the first reroll unanswered, so that the second tap falls while it is still pending.
    // That is the moment in which a client that did not guard the button would send another.
    client.Server().Plan("RerollPointBonusShipsRequest", Fault::Hold);
    client.Tap(reroll);
    client.Run(0.3f);
    client.Tap(reroll);
    client.Run(1);
    EXPECT_FALSE(briefing->Rolling()) << "nothing rolls before the answer";
    client.Server().ReleaseHeld();
    rolled();
    // Gives a wrongly sent second reroll time to reach the server, where it would show as 10
    // crystals taken instead of 5.
    client.Run(2);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 5) << "two taps, one reroll";
    crystals -= 5;

    client.Server().Plan("RerollPointBonusShipsRequest", Fault::DropAnswer);
    client.Tap(reroll);
    rolled();
    // The tally runs on from one plan to the next: the held request is 1, the one with the lost
    // answer is 2, and the refused one below makes 3. What the client does to recover from the
    // lost answer is not counted.
    EXPECT_EQ(client.Server().FaultTally().Struck.at("RerollPointBonusShipsRequest"), 2);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 5) << "one reroll, though its answer was lost";
    crystals -= 5;
    EXPECT_TRUE(briefing->RerollButton()->ClickEnabled);
    EXPECT_FALSE(Find<LoadWindow>());
    // Kept past the refusal below, where the same ship must still be the point's bonus.
    const Ptr<ShipConfig> bonus = Patrol()->GetShipForPoint(1);
    ASSERT_TRUE(bonus);
    EXPECT_TRUE(briefing->ShipSlot(*bonus)->SlotItemData()->IsHot);

    client.Server().Plan("RerollPointBonusShipsRequest", Fault::Refuse);
    client.Tap(reroll);
    client.Run(2);
    EXPECT_EQ(client.Server().FaultTally().Struck.at("RerollPointBonusShipsRequest"), 3);
    EXPECT_FALSE(ServerErrorWindow::Top()) << "a refusal asks nothing";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals) << "a refused reroll takes nothing";
    // The same object, not just another briefing: one that had closed and opened anew would pass a
    // check for its type, and the taps below use the button of this one.
    ASSERT_EQ(Briefing(), briefing);
    EXPECT_EQ(Patrol()->GetShipForPoint(1), bonus) << "and changes no ship";
    EXPECT_TRUE(briefing->ShipSlot(*bonus)->SlotItemData()->IsHot);
    EXPECT_TRUE(briefing->RerollButton()->ClickEnabled);

    client.Tap(reroll);
    rolled();
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 5) << "the next tap rerolls";
}

// A key is spent once or not at all: a refused start spends none and leaves the briefing usable, and a start whose
// answer is lost is not paid twice.
TEST_F(PatrolFlight, AStartSpendsAKeyOnceOrNotAtAll) {
    Brief(2);
    client.Server().Plan("StartPveSoloRequest", Fault::Refuse);
    TapPlay();
    TapBoosterPlay();
    client.WaitUntil([&] { return !Find<LoadWindow>(); });
    // The extra second lets a late start show itself, since the load window may be absent simply
    // because it has already closed.
    client.Run(1);
    EXPECT_FALSE(Started());
    EXPECT_EQ(FreeKeysUsedOnServer(), 0) << "a refused start spends no key";
    // An assertion rather than an expectation, as the next try taps play in this same popup
    // without going through the briefing again.
    ASSERT_TRUE(Find<BoosterBuyPopup>()) << "the booster popup stays";
    EXPECT_FALSE(ServerErrorWindow::Top());

    client.Server().Plan("StartPveSoloRequest", Fault::DropAnswer);
    TapBoosterPlay();
    client.WaitUntil([&] { return Started(); }, 30);
    client.Run(1);
    // One refused start and one whose answer was lost. The key count below is the proof of a
    // single payment: the refusal left it at 0, and a start paid twice would bring it to 2.
    EXPECT_EQ(client.Server().FaultTally().Struck.at("StartPveSoloRequest"), 2);
    EXPECT_EQ(FreeKeysUsedOnServer(), 1) << "one key, though the answer was lost";
    AppController::Gameplay()->AbortGame();
}

// The whole way by taps: the lobby's patrol button, the window's first node, its briefing, a start with a power-up
// bought for coins whose answer is lost, the victory's debriefing, its rating and back to the window, a key less.
// The power-up is paid once, and when the coins run short before play nothing starts and nothing is spent.
TEST_F(PatrolFlight, FromTheLobbyANodeFlownWithAPowerUpPaysItOnceAndTheDebriefingLeadsToTheRatingAndBack) {
    // Adds the difference, so the purse holds exactly 1000 whatever a new pilot begins with. The
    // same form with 100 further down takes coins away.
    AddCurrency(client, "Coins", 1000 - CurrencyOnServer(client, "Coins"));
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    BriefFromLobby(1);
    EXPECT_EQ(TextOf(Briefing()->Title()), "Patrol sector 1");

    // The coins run short between the choice and play: a word to the player, and nothing starts or is spent.
    TapPlay();
    client.WaitUntil([&] { return Find<BoosterBuyPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap(BoosterOption(0, "Second"));
    client.Run(0.3f);
    AddCurrency(client, "Coins", 100 - CurrencyOnServer(client, "Coins"));
    // Waits until the client itself holds the lower sum. Otherwise play would be tapped with 1000
    // coins still in the client's purse, and the shortage would not be what is tested.
    client.WaitUntil([] { return HeldCurrency("Coins") == 100; });
    client.Tap(Ref<SceneObject>(Find<BoosterBuyPopup>()->Node().Find("Play")));
    client.Run(1);
    EXPECT_FALSE(Started());
    EXPECT_TRUE(Find<WarningWindow>()) << "the player is told that the coins are short";
    EXPECT_EQ(FreeKeysUsedOnServer(), 0);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 100);
    ASSERT_TRUE(Find<BoosterBuyPopup>()) << "the choice stays to be played";

    // Enough again, and the start's answer is lost: the key and the power-up are paid once.
    AddCurrency(client, "Coins", 900);
    client.WaitUntil([] { return HeldCurrency("Coins") == 1000; });
    client.Server().Plan("StartPveSoloRequest", Fault::DropAnswer);
    client.Tap(Ref<SceneObject>(Find<BoosterBuyPopup>()->Node().Find("Play")));
    client.WaitUntil([&] { return Started(); }, 30);
    client.Run(1);
    EXPECT_EQ(client.Server().FaultTally().Struck.at("StartPveSoloRequest"), 1);
    // 1000 less 300 is 700; a second payment after the lost answer would leave 400.
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 700) << "the shielded start's 300 coins, once";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);
    EXPECT_EQ(FreeKeysUsedOnServer(), 1);

    AppController::Gameplay()->DebugStopGame(true);
    client.WaitUntil([] { return Screen<PatrolDebriefingScreen>() != nullptr; }, 30);
    client.Run(1);
    client.Tap(Ref<SceneObject>(Screen<PatrolDebriefingScreen>()->Node().Find("Safe/Buttons/Rating")));
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(Find<LoadWindow>());
    client.Back();
    client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1);
    EXPECT_EQ(TextOf(Screen<PatrolWindow>()->CurrentKeyCount()), "2") << "a key less than the day's three";
}

// The collection of a watched video's key: only a purchase that happened spends the video.
TEST_F(PatrolFlight, ARefusedCollectionKeepsTheWatchedVideo) {
    // The shop's video button depends on an ad being ready, so the case waits for one before the
    // shop opens.
    client.WaitUntil([] { return AppController::Ad()->VideoAvailable(); });
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("patrol_flight_presenters/PatrolKeyShop")), false));
    client.WaitUntil([] { return Shop() != nullptr; });
    client.Run(0.5f);
    // The two buttons take turns in the shop: one starts the video, and once it has been watched
    // the other collects the key. Which of them is active tells whether a watched video is still
    // waiting.
    EXPECT_TRUE(Shop()->AdvButton()->Node().IsActive());
    EXPECT_FALSE(Shop()->AdvCollectButton()->Node().IsActive());
    EXPECT_EQ(TextOf(Shop()->CurrentKeyCount()), "3") << "the day's free keys count";

    client.Tap(Ref<SceneObject>(&Shop()->AdvButton()->Node()));
    client.WaitUntil([] { return Shop()->AdvCollectButton()->Node().IsActive(); });
    EXPECT_FALSE(Shop()->AdvButton()->Node().IsActive());

    client.Server().Plan("BuyRequest", Fault::Refuse);
    client.Tap(Ref<SceneObject>(&Shop()->AdvCollectButton()->Node()));
    // Lets the request put up its load window first. Without this the next wait could find no
    // window because none had opened yet, and the checks would run before the answer.
    client.Run(0.2f);
    client.WaitUntil([&] { return !Find<LoadWindow>(); });
    client.Run(1);
    EXPECT_EQ(client.Server().FaultTally().Struck.at("BuyRequest"), 1);
    EXPECT_FALSE(ServerErrorWindow::Top()) << "the shop's refusal asks nothing";
    EXPECT_EQ(CurrencyOnServer(client, "PatrolKeys"), 0);
    ASSERT_TRUE(Shop());
    EXPECT_TRUE(Shop()->AdvCollectButton()->Node().IsActive()) << "the watched video is kept";
    // Asks the limit's own record of the watched video, so that the button above is not the only
    // evidence that it was kept.
    EXPECT_TRUE(
        WatchVideoHelper(Ref<ILimitData>(AppController::Limit()->Limit(LimitNamed("PatrolKeyVideos")))).VideoWatched());

    client.Tap(Ref<SceneObject>(&Shop()->AdvCollectButton()->Node()));
    client.WaitUntil([&] { return CurrencyOnServer(client, "PatrolKeys") == 1; });
    client.WaitUntil([] { return Shop()->AdvButton()->Node().IsActive(); });
    EXPECT_FALSE(Shop()->AdvCollectButton()->Node().IsActive());
    // The shop adds the free keys that are left to those held as currency: 3 and 1 here, then 3
    // and 2 after the second video.
    EXPECT_EQ(TextOf(Shop()->CurrentKeyCount()), "4");

    // The day's second video, whose collection's answer is lost: one key, and the video is spent.
    client.Tap(Ref<SceneObject>(&Shop()->AdvButton()->Node()));
    client.WaitUntil([] { return Shop()->AdvCollectButton()->Node().IsActive(); });
    client.Server().Plan("BuyRequest", Fault::DropAnswer);
    client.Tap(Ref<SceneObject>(&Shop()->AdvCollectButton()->Node()));
    client.Run(0.2f);
    client.WaitUntil([&] { return !Find<LoadWindow>(); }, 30);
    client.Run(1);
    // The refusal and the lost answer each count once; the collection between them went through
    // with no fault planned.
    EXPECT_EQ(client.Server().FaultTally().Struck.at("BuyRequest"), 2);
    EXPECT_EQ(CurrencyOnServer(client, "PatrolKeys"), 2) << "one key, though the answer was lost";
    EXPECT_FALSE(ServerErrorWindow::Top());
    EXPECT_TRUE(Shop()->AdvButton()->Node().IsActive());
    EXPECT_EQ(TextOf(Shop()->CurrentKeyCount()), "5");
}

// The day's crystal packs bought: the crystal button is held with the plain plate, and a tap buys nothing.
TEST_F(PatrolFlight, TheCrystalPackIsHeldOnceTheDaysBuysAreUsed) {
    // With crystals to spare, the held button can only come from the used-up buys and not from a
    // purse that is too small.
    AddCurrency(client, "Crystals", 20);
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    client.Server().Change(
        Uid(), [](Turn& turn) { Limits::Raise(turn, ResourceId(LimitNamed("PatrolKeyCrystalBuys").Id), 3); });
    // The shop opens only once the client knows of the used buys, so it is drawn in that state
    // from the start.
    client.WaitUntil([] {
        const Ptr<ILimitData> buys = AppController::Limit()->Limit(LimitNamed("PatrolKeyCrystalBuys"));
        return buys && !buys->Available();
    });
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("patrol_flight_presenters/PatrolKeyShop")), false));
    client.WaitUntil([] { return Shop() != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(Shop()->CrystalButton()->ButtonController()->ClickEnabled);
    EXPECT_TRUE(client.Sees("Unlimited")) << testing::PrintToString(client.Texts());
    EXPECT_FALSE(client.Sees("Left: 0"));
    // The button is tapped although it is held, because its look alone does not prove that nothing
    // is sent. The unchanged crystals and keys on the server do.
    client.Tap(Ref<SceneObject>(&Shop()->CrystalButton()->Node()));
    client.Run(1);
    EXPECT_FALSE(Find<LoadWindow>());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);
    EXPECT_EQ(CurrencyOnServer(client, "PatrolKeys"), 0);
}

// The key counter's info tells what a key is for and counts the keys as the shop does.
TEST_F(PatrolFlight, TheKeyInfoTellsTheKeysHeld) {
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("patrol_flight_presenters/PatrolKeyShop")), false));
    client.WaitUntil([] { return Shop() != nullptr; });
    client.Run(0.5f);
    client.Tap("Info");
    client.Run(1);
    // Three free keys and no bought ones make 3, the same sum that the shop's counter gives before
    // a flight.
    EXPECT_TRUE(client.Sees("You have: 3")) << "the day's free keys count" << testing::PrintToString(client.Texts());
    EXPECT_TRUE(client.Sees("Each key flies one patrol sector once the day's three free keys are used."));
}

// The shop's pass, bought: the price gives way to the owned look, what it brought is shown, and buy asks nothing more.
TEST_F(PatrolFlight, TheShopsPassOnceBoughtShowsAsOwnedAndSellsNoMore) {
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("patrol_flight_presenters/PatrolKeyShop")), false));
    client.WaitUntil([] { return Shop() != nullptr; });
    client.Run(0.5f);
    const Ref<SceneObject> owned(Shop()->Node().Find("Safe/Body/Pass/Owned"));
    ASSERT_TRUE(owned);
    EXPECT_TRUE(Shop()->OfferGroup()->IsActive());
    EXPECT_TRUE(Shop()->OfferBuyButton()->Node().IsActive());
    EXPECT_FALSE(owned->IsActive());
    EXPECT_NE(TextOf(Shop()->PriceText()), "");
    EXPECT_FALSE(Patrol()->HasBattlePass());
    // Counts the labels that carry this wording. The shop shows it once by itself, so a second one
    // tells that the rewards popup stands over it with the same line.
    const auto shown = [&] { return std::ranges::count(client.Texts(), "Pass rewards for your league place"); };
    EXPECT_EQ(shown(), 1) << "the shop's own line";

    client.Tap(Ref<SceneObject>(&Shop()->OfferBuyButton()->Node()));
    client.Run(0.2f);
    client.WaitUntil([&] { return !Find<LoadWindow>(); }, 30);
    client.Run(1);
    EXPECT_TRUE(Patrol()->HasBattlePass());
    EXPECT_EQ(shown(), 2) << "and the rewards popup's, over it";
    // The current screen is still the shop, although the popup lies over it, so its buttons can be
    // read without closing anything.
    ASSERT_TRUE(Shop()) << "the shop stays";
    EXPECT_TRUE(Shop()->OfferGroup()->IsActive());
    EXPECT_FALSE(Shop()->OfferBuyButton()->Node().IsActive());
    EXPECT_TRUE(owned->IsActive());
}

// The pass popup lists what the pass brings. Without its offer among the active ones it shows no price and nothing
// it brings, and buy does nothing.
TEST_F(PatrolFlight, ThePassPopupShowsItsOfferAndWithoutItNothingToBuy) {
    // The config is loaded here because the case opens it twice: first without parameters, when it
    // comes up with its offer and a price, then with parameters that name the mode but no offer.
    const Ptr<PatrolBattlePassPresenterConfig> config = ResourceSystem::Load<PatrolBattlePassPresenterConfig>(
        ConfigUtils::IdOf("patrol_flight_presenters/PatrolBattlePass"));
    ASSERT_TRUE(config);
    ASSERT_TRUE(config->Open(false));
    client.WaitUntil([&] { return Find<PatrolBattlePassView>() != nullptr; });
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("Pass rewards for your league place")) << testing::PrintToString(client.Texts());
    EXPECT_NE(TextOf(Find<PatrolBattlePassView>()->Price()), "");
    client.Back();
    // The first popup has to be gone before the second opens, or the next wait would be met by the
    // old one, with its price.
    client.WaitUntil([&] { return !Find<PatrolBattlePassView>(); });

    const auto parameters = Make<PatrolBattlePassPresenterParameters>();
    parameters->ModeConfig = PatrolId();
    ASSERT_TRUE(config->Open(parameters, false));
    client.WaitUntil([&] { return Find<PatrolBattlePassView>() != nullptr; });
    client.Run(0.5f);
    const Ref<PatrolBattlePassView> popup = Find<PatrolBattlePassView>();
    EXPECT_EQ(TextOf(popup->Price()), "");
    for (const Ref<PatrolBattlePassItem>& item : popup->FeatureItems())
        EXPECT_FALSE(item->Node().IsActive());
    // Buy can still be tapped when there is no offer. That no load window appears and the popup
    // stays open shows that the tap led to nothing.
    client.Tap(Ref<SceneObject>(popup->Node().Find("Buy")));
    client.Run(1);
    EXPECT_FALSE(Find<LoadWindow>()) << "buy asked nothing";
    EXPECT_TRUE(Find<PatrolBattlePassView>());
}

} // namespace
} // namespace corvane
