#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/battle_logs/battle_logs_window.h"
#include "game/presentation/screens/battle_logs/pvp_logs.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "game/presentation/screens/raid_briefing/pvp_countdown.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "play/carrier/after_prologue.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A pilot past the prologue, who finds carriers to raid from the story map and avenges raids from the raids screen.
class RaidBriefing : public testing::Test {
protected:
    RaidBriefing() {
        client.Options.Package = client.ServerSetup.Package = game.Package();
        client.ServerSetup.AllowsCheats = true;
        PVPLogs::ResetLoaded();
        client.Boot();
        CloseGreetings(client);
    }

    static Ref<WindowManager> Windows() { return AppController::Window().As<WindowManager>(); }

    template <class T>
    static Ref<T> OpenScreen() {
        const Ref<T> screen = Windows()->CurrentScreen().As<T>();
        return screen && screen->State() == WindowState::Open ? screen : nullptr;
    }

    static std::string LabelAt(const Component& owner, std::string_view path) {
        const Ref<SceneObject> node = owner.Node().Find(path);
        const Ref<Label> label = node ? node->GetComponent<Label>() : nullptr;
        return label ? std::string(label->Text()) : "<none>";
    }

    static bool ShownAt(const Component& owner, std::string_view path) {
        const Ref<SceneObject> node = owner.Node().Find(path);
        return node && node->IsActiveInHierarchy();
    }

    int32_t Energy() {
        int32_t value = 0;
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(
            uid, [&](Turn& turn) { value = Wallet::Count(turn, ResourceId(ConfigUtils::IdOf("currencies/Energy"))); });
        return value;
    }

    // The story map's raid button, as the player taps it, up to the briefing of the carrier found.
    Ref<PVPBriefingWindow> FindFromTheStoryMap() {
        client.Tap("PLAY");
        client.WaitUntil([] { return bool(OpenScreen<StoryMapWindow>()); });
        client.Run(0.5f);
        client.Tap("Safe/Footer/PVP");
        client.WaitUntil([] { return bool(OpenScreen<PVPBriefingWindow>()); }, 20);
        client.Run(0.5f);
        return OpenScreen<PVPBriefingWindow>();
    }

    bool RaidStarted() {
        const Ref<GameplayManager> battle = AppController::Gameplay();
        return battle && battle->Data() && battle->Data()->State == GameplayState::Started;
    }

    const SampleVariant game = AfterPrologue();
    ClientDriver client;
};

// The briefing shows the owner, power and loot of the carrier found and counts its five minutes down; its stages
// list the platforms, and back returns to the same countdown and choice; play pays 5 energy and the raid starts.
TEST_F(RaidBriefing, TheStoryMapsButtonFindsACarrierWhoseBriefingWatchesItsStagesAndPlays) {
    const Ref<PVPBriefingWindow> briefing = FindFromTheStoryMap();
    ASSERT_TRUE(briefing);
    const Ptr<PVPBriefingWindow::Data> data = briefing->WindowData();
    ASSERT_TRUE(data && data->Carrier.CarrierDescriptor);
    const FindCarrierData& carrier = data->Carrier;
    EXPECT_FALSE(briefing->Revenge());
    EXPECT_EQ(LabelAt(*briefing, "Safe/Body/Enemy/Words/Name"), carrier.NickName.value_or(""));
    EXPECT_EQ(LabelAt(*briefing, "Safe/Body/Enemy/Words/Rating/Counter/Text"), std::to_string(carrier.CarrierRating));
    EXPECT_NE(LabelAt(*briefing, "Safe/Body/Enemy/Words/Complexity"), " ") << "how hard the carrier is";
    EXPECT_EQ(LabelAt(*briefing, "Safe/Body/Power/Text"),
              std::to_string(PlatformData::CalcPower(*carrier.CarrierDescriptor)));
    ASSERT_GT(carrier.Gold, 0);
    const size_t loot = (carrier.Gold > 0 ? 1u : 0u) + (carrier.TechPoint > 0 ? 1u : 0u);
    EXPECT_EQ(briefing->RewardSlots().size(), loot) << "the carrier point lists no rewards of its own";
    EXPECT_TRUE(ShownAt(*briefing, "Safe/Body/Rewards/Content"));
    EXPECT_TRUE(ShownAt(*briefing, "Safe/Footer/Buttons/Next"));
    // Five minutes from the search, of which the search and the opening took a few seconds.
    const auto left = static_cast<int64_t>(
        (TimeUtils::FromUnixTime(carrier.ExpireTime) - AppController::Time()->SystemTimeUTC()).TotalSeconds());
    EXPECT_GT(left, 290);
    // The text follows a tick of a tenth of a second, so it may still show the second before.
    const std::string shown = LabelAt(*briefing, "Safe/Body/Countdown/Panel/Row/Text");
    EXPECT_TRUE(shown == "Leaves in " + std::to_string(left) + " s" ||
                shown == "Leaves in " + std::to_string(left + 1) + " s")
        << shown << " with " << left << " s left";
    EXPECT_EQ(LabelAt(*briefing, "Safe/Footer/Row/Play/Content/Text"), "Play <size=17><sprite=2></size> 5");

    client.Tap("Safe/Body/Coop/Choice/World");
    client.Step(2);
    EXPECT_TRUE(data->IsCoop);

    client.Tap("Safe/Footer/Buttons/Watch");
    client.WaitUntil([] { return bool(OpenScreen<PVPBriefingStageWindow>()); });
    const Ref<PVPBriefingStageWindow> stages = OpenScreen<PVPBriefingStageWindow>();
    const std::vector<PlatformDescriptor>& platforms = *carrier.CarrierDescriptor->Platforms;
    ASSERT_FALSE(platforms.empty());
    EXPECT_EQ(stages->Items().size(), platforms.size());
    int16_t lowest = platforms.front().Index;
    for (const PlatformDescriptor& platform : platforms)
        lowest = std::min(lowest, platform.Index);
    EXPECT_EQ(stages->SelectedStage(), lowest);
    for (size_t i = 1; i < stages->Items().size(); ++i)
        EXPECT_LT(stages->Items()[i - 1].first, stages->Items()[i].first) << "in the order of the stages";
    EXPECT_TRUE(ShownAt(*stages, "Safe/Footer/Next"));
    EXPECT_NE(LabelAt(*stages, "Safe/Body/Countdown/Panel/Row/Text"), " ");
    EXPECT_EQ(LabelAt(*stages, "Safe/Header/Title"), "The carrier's stages");

    client.Tap("Header/Back");
    client.WaitUntil([] { return bool(OpenScreen<PVPBriefingWindow>()); });
    const Ref<PVPBriefingWindow> again = OpenScreen<PVPBriefingWindow>();
    EXPECT_EQ(again->WindowData(), data) << "the same carrier";
    const Ref<PVPCountdownBehaviour> timer =
        again->Node().Find("Safe/Body/Countdown")->GetComponent<PVPCountdownBehaviour>();
    EXPECT_EQ(timer->ExpireTime(), TimeUtils::FromUnixTime(carrier.ExpireTime)) << "the same countdown";
    EXPECT_TRUE(again->Node().Find("Safe/Body/Coop/Choice/World")->GetComponent<Toggle>()->IsOn()) << "the same choice";

    client.Tap("Safe/Body/Coop/Choice/Solo");
    client.Step(2);
    EXPECT_FALSE(data->IsCoop);
    const int32_t before = Energy();
    client.Tap("Safe/Footer/Row/Play");
    client.WaitUntil([&] { return RaidStarted(); }, 30);
    EXPECT_EQ(Energy(), before - 5);
    EXPECT_EQ(client.Lines.Count("the raid briefing"), 0);
}

// Play from the stage briefing brings the raid briefing back first, and starts the raid from there.
TEST_F(RaidBriefing, PlayFromTheStagesStartsTheRaid) {
    ASSERT_TRUE(FindFromTheStoryMap());
    client.Tap("Safe/Footer/Buttons/Watch");
    client.WaitUntil([] { return bool(OpenScreen<PVPBriefingStageWindow>()); });
    const int32_t before = Energy();
    client.Tap("Safe/Footer/Row/Play");
    client.WaitUntil([&] { return RaidStarted(); }, 30);
    EXPECT_EQ(Energy(), before - 5);
}

// Left to expire, the briefing closes with the expiry warning; so does its stage briefing, which goes back first.
TEST_F(RaidBriefing, ACarrierLeftToExpireClosesTheBriefingWithTheWarning) {
    ASSERT_TRUE(FindFromTheStoryMap());
    client.Tap("Safe/Footer/Buttons/Watch");
    client.WaitUntil([] { return bool(OpenScreen<PVPBriefingStageWindow>()); });
    client.Clock.Advance(TimeSpan::FromSeconds(301));
    client.WaitUntil([] { return Hands::Sees("The carrier has moved on"); }, 10);
    client.Run(1);
    EXPECT_FALSE(OpenScreen<PVPBriefingWindow>());
    EXPECT_FALSE(OpenScreen<PVPBriefingStageWindow>());
}

// The server takes the carrier when its raid starts. Back from the raid, lost here, the debriefing tells its result,
// and its way on leads to the map that the search began from, not to a briefing of a carrier that is gone.
TEST_F(RaidBriefing, BackFromTheRaidTheDebriefingTellsItsResultAndLeadsToTheMap) {
    ASSERT_TRUE(FindFromTheStoryMap());
    client.Tap("Safe/Footer/Row/Play");
    client.WaitUntil([&] { return RaidStarted(); }, 30);
    AppController::Gameplay()->DebugStopGame(false);
    client.WaitUntil([] { return bool(OpenScreen<DebriefingScreen>()); }, 30);
    client.Run(1);
    EXPECT_TRUE(Hands::Sees("Defeat"));
    EXPECT_FALSE(Hands::CanTap("Restart")) << "a raid is not flown again from its result";
    client.Tap("To the map");
    client.WaitUntil([] { return bool(OpenScreen<StoryMapWindow>()); }, 30);
    client.Run(1);
    EXPECT_FALSE(OpenScreen<PVPBriefingWindow>());
    EXPECT_TRUE(OpenScreen<StoryMapWindow>()) << "the screen that the search began from";
}

// A robbery's revenge: the raids screen's row opens the briefing of the raider's carrier without find-next, counting
// down to the revenge's end, and play flies the revenge, once.
TEST_F(RaidBriefing, ARevengeFromTheLogOpensTheBriefingWithoutFindNextAndFliesOnce) {
    client.Clock.Advance(TimeSpan::FromMinutes(1));
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        CheatRequestFactory::SendRobberyMessage({Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered && AppController::BattleLogs()->NewLogs().size() == 1; });
    client.WaitUntil([] { return Hands::CanTap("Frame/Body/Buttons/Revenge"); });
    client.Tap("Frame/Body/Buttons/Revenge");
    client.WaitUntil([] { return bool(OpenScreen<BattleLogsWindow>()); });
    const Ptr<PVPDefenceLogMission> raid = AppController::BattleLogs()->Defences().front();
    client.Tap(Ref<SceneObject>(OpenScreen<BattleLogsWindow>()->Items().at(0)->Node().Find("Side/Revenge")));
    client.WaitUntil([] { return bool(OpenScreen<PVPBriefingWindow>()); }, 20);
    client.Run(0.5f);
    const Ref<PVPBriefingWindow> briefing = OpenScreen<PVPBriefingWindow>();
    ASSERT_TRUE(briefing->Revenge());
    EXPECT_EQ(briefing->WindowData()->LogData, raid);
    EXPECT_FALSE(ShownAt(*briefing, "Safe/Footer/Buttons/Next")) << "a revenge has no other carrier";
    ASSERT_TRUE(raid->Enemy);
    EXPECT_EQ(LabelAt(*briefing, "Safe/Body/Enemy/Words/Name"), raid->Enemy->Nickname.value_or(""));
    const Ref<PVPCountdownBehaviour> timer =
        briefing->Node().Find("Safe/Body/Countdown")->GetComponent<PVPCountdownBehaviour>();
    EXPECT_EQ(timer->ExpireTime(), raid->MaxRevengeTime);

    const ConfigId<ModeConfig> revenge = briefing->WindowData()->RadarData->Mode;
    const int32_t before = Energy();
    client.Tap("Safe/Footer/Row/Play");
    client.WaitUntil([&] { return RaidStarted(); }, 30);
    EXPECT_EQ(Energy(), before - 5);
    std::optional<bool> second;
    AppController::Mode()->StartRevengeMission({.Mode = revenge, .Point = 0, .Complexity = MissionComplexity::Easy},
                                               static_cast<uint64_t>(raid->FlightId),
                                               {Owner::None(), [&](bool ok, uint64_t) { second = ok; }});
    client.WaitUntil([&] { return second.has_value(); });
    EXPECT_FALSE(*second) << "a revenge is flown once";
    EXPECT_EQ(client.Lines.Count("the raid briefing, which a revenge opens"), 0);
}

// The stage briefing of a carrier whose platforms stand on stages 2 and 0, opened by a presenter of the test's own.
class RaidStages : public RaidBriefing {
protected:
    static PlatformDescriptor Bastion(int16_t stage) {
        return {.Geometry = ResourceId(ConfigUtils::IdOf("platforms/BastionGeometry")),
                .Stats = ResourceId(ConfigUtils::IdOf("platform_stats/BastionStats")),
                .Index = stage,
                .Level = 1};
    }

    Ref<PVPBriefingStageWindow> Open(std::vector<PlatformDescriptor> platforms, DateTime expire) {
        CarrierDescriptor carrier;
        carrier.Platforms = std::move(platforms);
        PVPBriefingStageWindow::Open(Make<PvpStageController>(
            carrier, Action{}, Action{}, false, false, nullptr, 0, true, expire, nullptr, Action(Owner::None(), [this] {
                ++closes;
                openAtClose = bool(OpenScreen<PVPBriefingStageWindow>());
            })));
        client.WaitUntil([] { return bool(OpenScreen<PVPBriefingStageWindow>()); });
        client.Run(0.5f);
        return OpenScreen<PVPBriefingStageWindow>();
    }

    static Color SlotColour(const Component& stages, int stage) {
        return stages.Node().Find("Safe/Body/Slots/Stage" + std::to_string(stage))->GetComponent<Image>()->Color();
    }

    static float SlideAlpha(const Component& stages) {
        return stages.Node().Find("Safe/Body/Pages/Next")->GetComponent<CanvasGroup>()->Alpha;
    }

    int closes = 0;
    bool openAtClose = false; // The screen was open when it went back, so that the opener's screen can open.
};

// Stages 2 and 0 show in the order 0, 2 over clear frames, with stage 1's frame left white, and stage 0 chosen; a
// lone platform leaves the page buttons faded and off.
TEST_F(RaidStages, PlatformsShowInTheOrderOfTheirStagesAndALoneOneFadesThePageButtons) {
    const DateTime later = AppController::Time()->SystemTimeUTC() + TimeSpan::FromMinutes(5);
    Ref<PVPBriefingStageWindow> stages = Open({Bastion(2), Bastion(0)}, later);
    ASSERT_EQ(stages->Items().size(), 2u);
    EXPECT_EQ(stages->Items()[0].first, 0);
    EXPECT_EQ(stages->Items()[1].first, 2);
    EXPECT_EQ(stages->SelectedStage(), 0);
    EXPECT_EQ(SlotColour(*stages, 0), Color::Clear);
    EXPECT_EQ(SlotColour(*stages, 1), Color::White);
    EXPECT_EQ(SlotColour(*stages, 2), Color::Clear);
    EXPECT_EQ(SlideAlpha(*stages), 1.0f);
    stages->SelectPlatform(1);
    EXPECT_EQ(stages->SelectedStage(), 0) << "no platform stands on stage 1";
    client.Tap(Ref<SceneObject>(&stages->Items()[1].second->Node()));
    client.Step(2);
    EXPECT_EQ(stages->SelectedStage(), 2);

    client.Tap("Header/Back");
    client.WaitUntil([&] { return closes == 1; });
    stages->ActionClose();
    client.WaitUntil([] { return !OpenScreen<PVPBriefingStageWindow>(); });
    stages = Open({Bastion(1)}, later);
    EXPECT_EQ(stages->SelectedStage(), 1);
    EXPECT_FLOAT_EQ(SlideAlpha(*stages), 0.35f);
    EXPECT_EQ(SlotColour(*stages, 0), Color::White) << "the slots of the carrier before are cleared";
}

// A platform on a stage that the carrier cannot have shows neither an item nor a page, so each page shows the
// platform that is chosen with it: stage 0's first, and stage 1's once it is tapped.
TEST_F(RaidStages, APlatformOffTheStagesLeavesEachPageWithTheItemChosenWithIt) {
    PlatformDescriptor off = Bastion(-1);
    off.Level = 3;
    PlatformDescriptor second = Bastion(1);
    second.Level = 2;
    const Ref<PVPBriefingStageWindow> stages =
        Open({off, Bastion(0), second}, AppController::Time()->SystemTimeUTC() + TimeSpan::FromMinutes(5));
    const Ref<RoundPageScroll> pages = stages->Node().Find("Safe/Body/Pages")->GetComponent<RoundPageScroll>();
    const auto shownLevel = [&] {
        const Ptr<IPlatformData> shown = pages->GetDataByIndex(pages->CurrentIndex()).As<IPlatformData>();
        return shown ? shown->Level() : -1;
    };
    ASSERT_EQ(stages->Items().size(), 2u);
    EXPECT_EQ(pages->ItemCount(), 2);
    EXPECT_EQ(stages->SelectedStage(), 0);
    EXPECT_EQ(shownLevel(), 1) << "stage 0's platform";
    client.Tap(Ref<SceneObject>(&stages->Items()[1].second->Node()));
    client.Run(1);
    EXPECT_EQ(stages->SelectedStage(), 1);
    EXPECT_EQ(shownLevel(), 2) << "stage 1's platform";
}

// A carrier that has gone by the time its stages open goes back once the screen is open, and only once; an unknown
// platform at a stage past the frames opens a briefing that can be left all the same.
TEST_F(RaidStages, ACarrierGoneAsItsStagesOpenGoesBackOnceTheScreenIsOpen) {
    // The game's own report of a config it has not; the briefing goes on without it.
    client.AllowLog("5/4/12345.json");
    PlatformDescriptor unknown = Bastion(7);
    unknown.Geometry = ResourceId(12345);
    unknown.Level = -3;
    Open({unknown, Bastion(0)}, AppController::Time()->SystemTimeUTC() - TimeSpan::FromSeconds(1));
    client.Run(1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(openAtClose);
}

} // namespace
} // namespace corvane
