#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/feature_storages.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/generated_patrol_stage.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/social/user_info.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

ConfigId<ModeConfig> PatrolId() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol"));
}

ConfigId<ShipConfig> Kestrel() {
    return ConfigId<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel"));
}

Ref<PatrolModeData> Patrol() {
    return AppController::Mode()->ModeAs<PatrolModeData>(PatrolId());
}

// The sample's night patrol, flown through the server's requests; a battle ends by sending its result, with the
// total that the battle's score system would have counted. The sample's steps score once, twice and three times,
// a victory adds 500, a flight without a death a tenth more and the bonus ship a quarter more.
class Patrols : public testing::Test {
protected:
    uint64_t Start(int32_t point) {
        std::optional<uint64_t> flight;
        AppController::Server()->StartMission(PatrolId().Load(), point, MissionComplexity::Easy, false, Kestrel(), {},
                                              {Owner::None(), [&](bool ok, uint64_t id) { flight = ok ? id : 0; }});
        client.WaitUntil([&] { return flight.has_value(); });
        EXPECT_NE(*flight, 0u);
        return *flight;
    }

    // What the point's stage would be if it started now.
    static GeneratedPatrolStage StageOf(int32_t point) {
        const Ref<PatrolModeData> patrol = Patrol();
        const Ptr<RiftStageConfig> rift = patrol->TypedConfig().GetRiftConfig(point, patrol->League());
        EXPECT_TRUE(rift);
        const DateTime start = patrol->GameEventData()->StartTime();
        return GeneratedPatrolStage(*rift, GeneratedPatrolStage::Seed(point, patrol->League(), start));
    }

    // A won flight with a death, so that its total is its points at the first step plus the victory's 500.
    void Fly(int32_t point, int32_t points, int32_t clientTotal, bool bonusShip = false) {
        MissionResultData result;
        result.IsVictory = true;
        result.Deaths = 1;
        result.Scores = {points};
        if (bonusShip)
            result.LocalShips = {ResourceId(Patrol()->GetShipForPoint(point)->ConfigId())};
        Fly(point, result, clientTotal);
    }

    void Fly(int32_t point, MissionResultData result, int32_t clientTotal) {
        const uint64_t flight = Start(point);
        result.Flight = flight;
        const auto complete = Make<GameplayCompleteHolder>(result);
        auto mission = Make<MissionResult>(flight);
        mission->SetPoint(Patrol()->GetPointData(point));
        complete->SetMission(mission);
        auto scores = Make<PatrolModeCompleteData>();
        scores->TotalScore = clientTotal;
        complete->AddData(scores);
        bool done = false;
        AppController::Server()->CompleteMission(complete, {Owner::None(), [&] { done = true; }});
        client.WaitUntil([&] { return done; });
        client.Run(1);
    }

    void FetchInfo() {
        bool done = false;
        Patrol()->GetPatrolInfo({Owner::None(), [&] { done = true; }});
        client.WaitUntil([&] { return done; });
    }

    ClientDriver client; // Wednesday noon, in the middle of a patrol shift.
};

TEST_F(Patrols, TwoStartsOfAPointInOneLeagueFlyTheSameWaves) {
    client.Boot();
    ASSERT_TRUE(Patrol());
    ASSERT_TRUE(Patrol()->GameEventData());
    EXPECT_EQ(Patrol()->GameEventData()->Status(), GameEventStatus::CanActivate);
    ASSERT_TRUE(Patrol()->Available());
    EXPECT_EQ(Patrol()->League(), PatrolLeagueType::Bronze) << "a new pilot's rank C ship and core";

    // Each start writes the point's generated script into its stage, which the battle then plays.
    const Ptr<MissionStageConfig> stage = Patrol()->GetPointData(1)->Mission()->StageConfig.Load();
    ASSERT_TRUE(stage);
    stage->Ships.reset();
    const uint64_t flight = Start(1);
    ASSERT_TRUE(AppController::Gameplay()->Options());
    EXPECT_EQ(AppController::Gameplay()->Options()->FlightId, flight) << "the pushed start began the battle";
    ASSERT_TRUE(stage->Ships);
    const std::vector<SpawnShipConfig> first = *stage->Ships;
    const int32_t firstCount = stage->ShipCount;
    const std::vector<SceneObjectLink> firstPrefabs = OrEmpty(stage->ShipPrefabs);
    const GeneratedPatrolStage expected = StageOf(1);
    stage->Ships.reset();
    AppController::Gameplay()->AbortGame(); // The first flight's battle gives way to the second.
    Start(1);
    ASSERT_TRUE(stage->Ships);
    const std::vector<SpawnShipConfig>& second = *stage->Ships;
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(second.size(), first.size());
    ASSERT_EQ(expected.Ships.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].Data.Position, first[i].Data.Position);
        EXPECT_EQ(second[i].Data.PrefabId, first[i].Data.PrefabId);
        EXPECT_EQ(second[i].WaveSize, first[i].WaveSize);
        EXPECT_EQ(expected.Ships[i].Data.PrefabId, first[i].Data.PrefabId) << "the run's seed for point 1, Bronze";
    }
    EXPECT_EQ(OrEmpty(stage->ShipPrefabs), firstPrefabs);
    EXPECT_EQ(firstPrefabs, expected.ShipPrefabs);
    EXPECT_EQ(stage->ShipCount, firstCount);
    EXPECT_EQ(OrEmpty(stage->TriggersBossVersus).size(), expected.BossVersus.size());
    EXPECT_EQ(firstCount, 2 + 5 + 3 + 3 + 1) << "each of the sample's Normal waves once, whatever their order";
}

// A point whose league has no rift stage cannot be generated: the start is accepted, but no battle begins.
TEST_F(Patrols, APointWithoutARiftStageStartsNoBattle) {
    client.Boot();
    // The database's own record, as the start reads it; put back before the mirror's restart.
    const Ptr<PatrolModeConfig> config = PatrolId().Load().As<PatrolModeConfig>();
    ASSERT_TRUE(config);
    const auto missions = config->Missions;
    config->Missions.reset();
    client.ExpectLog("Empty rift config in point: ");
    Start(1);
    config->Missions = missions;
    EXPECT_FALSE(AppController::Gameplay()->Options()) << "no battle was started";
}

TEST_F(Patrols, AStoredScoreCountsAfterARestartBeforeAnyLeagueInfo) {
    client.Boot();
    EXPECT_EQ(Patrol()->Score(), 0);
    Fly(2, 700, 1200);
    EXPECT_EQ(Patrol()->ScoreForPoint(2), 1200);
    EXPECT_EQ(Patrol()->Score(), 1200);
    EXPECT_EQ(Patrol()->RatingPercentForPoint(2), 0) << "no rating before the server's view";

    Runner::RestartApp("again");
    client.WaitForRestart();
    ASSERT_TRUE(Patrol());
    EXPECT_EQ(Patrol()->ScoreForPoint(2), 1200) << "from the device's record";
    EXPECT_EQ(Patrol()->Score(), 1200);
    EXPECT_EQ(Patrol()->ScoreForPoint(1), 0);

    Fly(2, 100, 600);
    EXPECT_EQ(Patrol()->ScoreForPoint(2), 1200) << "the server answers with the point's best, which is no better";
    EXPECT_EQ(Patrol()->Score(), 1200);
}

// The server keeps the total that the result screen shows, so that the map and the leaderboard read the same: 335
// points at the first step, 150 at the second, the victory's 500 and a tenth more without a death; more kills than
// the stage's ships add a fifth.
TEST_F(Patrols, ThePointsBestIsTheFlightsTotalAsTheResultShowsIt) {
    client.Boot();
    MissionResultData result;
    result.IsVictory = true;
    result.Scores = {335, 150, 0};
    Fly(1, result, 1248);
    FetchInfo();
    const Ref<PatrolModeData> patrol = Patrol();
    EXPECT_EQ(patrol->ServerScore(1), 1248);
    EXPECT_EQ(patrol->ScoreForPoint(1), 1248);
    const auto own = std::ranges::find(patrol->TopUsers(), AppController::Server()->Uid(),
                                       [](const PatrolUser& user) { return user.UserInfo->Uid(); });
    ASSERT_NE(own, patrol->TopUsers().end());
    EXPECT_EQ(own->Score, 1248);

    result.Spawns = 10;
    result.Kills = 11;
    Fly(1, result, 1476);
    EXPECT_EQ(patrol->ScoreForPoint(1), 1476) << "1135, its tenth and its fifth, the half rounded to even";
}

// A won point pays what its briefing lists for the league: the point's 100 coins the first time in the run, and its
// bonus crystals whenever the point's bonus ship flies before it is used up; the coins picked up come on top.
TEST_F(Patrols, AWonPointPaysWhatItsBriefingLists) {
    client.Boot();
    FetchInfo();
    const auto count = [](std::string_view currency) {
        return AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf(currency)));
    };
    const int32_t coins = count("currencies/Coins");
    const int32_t crystals = count("currencies/Crystals");
    MissionResultData result;
    result.IsVictory = true;
    result.Coins = 1;
    result.Scores = {100};
    Fly(1, result, 660);
    EXPECT_EQ(count("currencies/Coins"), coins + 101);
    EXPECT_EQ(count("currencies/Crystals"), crystals) << "no bonus ship flew";
    Fly(1, result, 660);
    EXPECT_EQ(count("currencies/Coins"), coins + 102) << "the point's rewards only once in the run";
    result.LocalShips = {ResourceId(Patrol()->GetShipForPoint(1)->ConfigId())};
    Fly(1, result, 825);
    EXPECT_EQ(count("currencies/Crystals"), crystals + 5);
    EXPECT_EQ(count("currencies/Coins"), coins + 103);
}

TEST_F(Patrols, TheLeagueInfoRanksThePlayerAmongTheRivalsAndBringsBonusShips) {
    client.Boot();
    // A second ship, so that a reroll has another to give.
    client.Server().Change(AppController::Server()->Uid().Id, [](Turn& turn) {
        Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("ships/Halcyon")), 1);
    });
    client.Run(0.5f);
    Fly(1, 2600, 3100);
    FetchInfo();
    const Ref<PatrolModeData> patrol = Patrol();
    EXPECT_EQ(patrol->League(), PatrolLeagueType::Bronze);
    EXPECT_EQ(patrol->ServerScore(1), 3100);
    EXPECT_EQ(patrol->RatingPercentForPoint(1), 25) << "above every rival on that point: the top quarter of four";
    // Rivals score 3000, 1500 and 800 on each of the three points.
    ASSERT_EQ(patrol->TopUsers().size(), 4u);
    EXPECT_EQ(patrol->TopUsers()[0].Score, 9000);
    EXPECT_EQ(patrol->TopUsers()[2].Score, 3100) << "above the third rival's 2400";
    EXPECT_EQ(patrol->TopUsers()[2].UserInfo->Uid(), AppController::Server()->Uid());
    EXPECT_EQ(patrol->Position(), 3);
    EXPECT_EQ(patrol->Score(), 3100);

    for (int32_t point = 1; point <= 3; ++point)
        ASSERT_TRUE(patrol->GetShipForPoint(point)) << "a bonus ship for point " << point;
    const Ptr<ShipConfig> bonus = patrol->GetShipForPoint(1);
    EXPECT_TRUE(patrol->IsBonusShip(1, ConfigId<ShipConfig>(bonus)));
    Fly(1, 2200, 3375, true);
    EXPECT_EQ(patrol->ScoreForPoint(1), 3375) << "2700 and the bonus ship's quarter: a new best";
    EXPECT_FALSE(patrol->IsBonusShip(1, ConfigId<ShipConfig>(bonus))) << "its bonus is used up";
    EXPECT_EQ(patrol->GetShipForPoint(1), bonus);

    // A paid reroll gives the point another of the player's ships, and leaves the others.
    const Ptr<ShipConfig> second = patrol->GetShipForPoint(2);
    const int32_t crystals =
        AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals")));
    bool rerolled = false;
    patrol->RerollBonusShipForPoint(1, {Owner::None(), [&](bool done) { rerolled = done; }});
    client.WaitUntil([&] { return rerolled; });
    EXPECT_NE(patrol->GetShipForPoint(1), bonus);
    EXPECT_TRUE(patrol->IsBonusShip(1, ConfigId<ShipConfig>(patrol->GetShipForPoint(1))));
    EXPECT_EQ(patrol->GetShipForPoint(2), second);
    EXPECT_EQ(AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals"))),
              crystals - 5);
}

// The league's wait chains three answers behind one another: the league itself, the top pilots' profiles, which go
// out on its way, and the bonus ships. Whichever the link loses or holds past its time-out, each is sent again and
// the wait ends with every pilot named; profiles that the server refuses leave the pilots unnamed, and the wait
// still ends.
TEST_F(Patrols, TheLeaguesWaitEndsWhicheverOfItsAnswersIsLost) {
    client.Boot();
    client.Server().Plan("GetPatrolLeagueInfoRequest", Fault::Hold);
    client.Server().Plan("GetShortPlayersInfoRequest", Fault::DropAnswer);
    client.Server().Plan("RerollBonusShipsRequest", Fault::DropRequest);
    bool done = false;
    Patrol()->GetPatrolInfo({Owner::None(), [&] { done = true; }});
    // The held answer waits out the request's time-out of thirty seconds.
    client.WaitUntil([&] { return done; }, 90);
    const Faults::Tally& tally = client.Server().FaultTally();
    for (const char* request : {"GetPatrolLeagueInfoRequest", "GetShortPlayersInfoRequest", "RerollBonusShipsRequest"})
        EXPECT_EQ(tally.Struck.count(request) ? tally.Struck.at(request) : 0, 1) << request;
    const std::vector<PatrolUser>& top = Patrol()->TopUsers();
    ASSERT_EQ(top.size(), 4u);
    client.WaitUntil(
        [&] { return std::ranges::all_of(top, [](const PatrolUser& user) { return user.UserInfo->Loaded(); }); });
    for (const PatrolUser& user : top)
        EXPECT_FALSE(user.UserInfo->Nickname().empty()) << user.UserInfo->Uid().Id;
    ASSERT_TRUE(Patrol()->GetShipForPoint(1)) << "the bonus ships came";
}

TEST_F(Patrols, RefusedProfilesLeaveTheLeaguesPilotsUnnamed) {
    client.Boot();
    client.Server().Plan("GetShortPlayersInfoRequest", Fault::Refuse);
    FetchInfo();
    const std::vector<PatrolUser>& top = Patrol()->TopUsers();
    ASSERT_EQ(top.size(), 4u);
    const PlayerId own = AppController::Server()->Uid();
    client.WaitUntil(
        [&] { return std::ranges::all_of(top, [](const PatrolUser& user) { return user.UserInfo->Loaded(); }); });
    for (const PatrolUser& user : top)
        EXPECT_EQ(user.UserInfo->Nickname().empty(), user.UserInfo->Uid() != own) << user.UserInfo->Uid().Id;
}

// A point's rating is the top percent that the player's best reaches among the league's four pilots: the smallest
// for the best, 100 for the last, a tie taking the better place; a new best pushes its new percent.
TEST_F(Patrols, APointsRatingIsTheTopPercentThatItsBestReaches) {
    client.Boot();
    // Rivals score 3000, 1500 and 800 on each point; a key for the fourth flight, past the three free ones.
    client.Server().Change(AppController::Server()->Uid().Id, [](Turn& turn) {
        Wallet::Change(turn, ResourceId(ConfigUtils::IdOf("currencies/PatrolKeys")), 1);
    });
    Fly(1, 2600, 3100);
    Fly(2, 1000, 1500);
    Fly(3, 100, 600);
    FetchInfo();
    const Ref<PatrolModeData> patrol = Patrol();
    EXPECT_EQ(patrol->RatingPercentForPoint(1), 25) << "first of four";
    EXPECT_EQ(patrol->RatingPercentForPoint(2), 50) << "level with the second";
    EXPECT_EQ(patrol->RatingPercentForPoint(3), 100) << "last of four";
    Fly(3, 600, 1100);
    EXPECT_EQ(patrol->RatingPercentForPoint(3), 75) << "pushed with the new best";
}

TEST_F(Patrols, APilotWhoFallsOffTheLeaderboardHasTheServersPlace) {
    client.Boot();
    // The database's own record, as the leaderboard reads it; put back before the mirror's restart.
    const Ptr<PatrolLeague> bronze = PatrolId().Load().As<PatrolModeConfig>()->GetLeague(PatrolLeagueType::Bronze);
    ASSERT_TRUE(bronze);
    const int32_t places = bronze->LeaderboardCount;
    bronze->LeaderboardCount = 2;
    Fly(1, 2000, 2500);
    EXPECT_EQ(Patrol()->Position(), 1) << "alone on the leaderboard before the server's view";
    FetchInfo();
    // Rivals total 9000 and 4500 ahead of the player, so the player's own better total keeps no place either.
    Fly(2, 100, 600);
    bronze->LeaderboardCount = places;
    ASSERT_GT(Patrol()->Score(), Patrol()->ServerScore(1) + Patrol()->ServerScore(2));
    EXPECT_EQ(Patrol()->TopUsers().size(), 2u);
    EXPECT_EQ(Patrol()->Position(), 3) << "the server's place, not the one held before the server's view";
}

TEST_F(Patrols, AScoreThatTheServerDiscardsEmptiesTheDevicesRecord) {
    client.Boot();
    Fly(3, 200, 700);
    ASSERT_EQ(Patrol()->Score(), 700);
    // The client counted 500 for a lost flight, the server none.
    MissionResultData lost;
    lost.Scores = {0};
    Fly(1, lost, 500);
    EXPECT_EQ(Patrol()->Score(), 0);
    ASSERT_EQ(Patrol()->TopUsers().size(), 1u);
    EXPECT_EQ(Patrol()->TopUsers()[0].Score, 0) << "the shown leaderboard drops the discarded total too";
    EXPECT_EQ(Patrol()->ScoreForPoint(3), 0);
    EXPECT_EQ(Patrol()->Position(), 1) << "the server's place, which it has not yet sent";
    FetchInfo();
    EXPECT_EQ(Patrol()->Score(), 700) << "the server's own record still counts";
}

TEST_F(Patrols, ANewShiftStartsTheDevicesRecordAfresh) {
    client.Boot();
    Fly(1, 200, 700);
    ASSERT_EQ(Patrol()->Score(), 700);
    client.Clock.Set(DateTime(2030, 3, 7, 1, 0, 0, DateTimeKind::Utc));
    client.Run(1);
    EXPECT_EQ(Patrol()->Score(), 0) << "the last shift's record belongs to that shift";
    Fly(2, 100, 600);
    EXPECT_EQ(Patrol()->Score(), 600) << "without the last shift's total";
    EXPECT_EQ(Patrol()->ScoreForPoint(1), 0);
    EXPECT_EQ(Patrol()->ScoreForPoint(2), 600);
    // The dawn's supply drive opened with the new shift; the next lobby switches it on, as it does here before the
    // state is compared with a fresh login's.
    LobbyScene::CheckLobbyGameEvents();
    client.Run(1);
}

TEST_F(Patrols, PositionsOfAnotherPilotLeaveNoGrowthTimeBehind) {
    client.Boot();
    Fly(1, 200, 700);
    const int32_t own = AppController::Server()->Uid().Id;
    ASSERT_NE(PatrolStorage::GetLastGrowTime(own), DateTime::MaxValue);
    Patrol()->SavePositions();
    ASSERT_TRUE(Patrol()->LoadPositions());
    EXPECT_TRUE(Patrol()->LoadPositions()->Find(own));

    InfinityGeneratedPeriod period;
    PatrolStorage::SetPositions({}, period, own + 1);
    EXPECT_EQ(PatrolStorage::GetLastGrowTime(own + 1), DateTime::MaxValue) << "the growth time was the other pilot's";
    EXPECT_EQ(PatrolStorage::GetScore(1, period, own + 1), 0);
    EXPECT_FALSE(Patrol()->LoadPositions());
}

TEST(PatrolContent, StagePartsThatCannotBeGeneratedAreRefused) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write("configs/ship_groups.yaml", R"(type: ShipGroupConfig
records:
  PirateScouts: {Links: [Raider]}
  PirateFlagship: {Links: [Warden]}
  Nobody: {Links: []}
)");
    content.Write("configs/rift_stages.yaml", R"(type: RiftStageConfig
records:
  PatrolBronze:
    WaveMap: [{Type: Starting}, {Type: Ending}]
    Waves: [{WaveType: Starting, Configs: [OpeningScouts]}, {WaveType: Starting, Configs: [ScoutSweep]}]
  PatrolSilver:
    WaveMap: [{Type: Event}]
    Waves: [{WaveType: Event, Configs: []}]
  PatrolGold: {}
)");
    content.Write("configs/waves.yaml", R"(type: WaveConfig
records:
  OpeningScouts: {Points: [{Point: [0, 1]}]}
  ScoutSweep: {}
  RockRun: {}
  AmbushEvent: {}
  FlagshipEnding: {}
)");
    content.Write("configs/rift_presets.yaml", R"(type: RiftPresetConfig
records:
  ScoutPair:
    Ships: [{Data: {PrefabId: 0}}]
  ScoutLine:
    ShipPrefabs: [scout]
    Ships: [{Data: {PrefabId: 1}}]
    Groups: [PirateScouts]
  RockField: {}
  WardenArrival: {}
)");
    const std::string errors = testing::PrintToString(content.Compile().Errors);
    using testing::HasSubstr;
    EXPECT_THAT(errors, HasSubstr("ship_groups.yaml:5: a ship group needs Links"));
    EXPECT_THAT(errors, HasSubstr("rift_stages.yaml:5: a second pool of Starting waves"));
    EXPECT_THAT(errors, HasSubstr("rift_stages.yaml:4: the wave map plays Ending waves, but Waves has no pool"));
    EXPECT_THAT(errors, HasSubstr("rift_stages.yaml:7: the wave map plays Event waves from an empty pool"));
    EXPECT_THAT(errors, HasSubstr("waves.yaml:3: a wave point needs Presets"));
    EXPECT_THAT(errors, HasSubstr("rift_presets.yaml:3: a preset with entries needs ShipPrefabs"));
    EXPECT_THAT(errors, HasSubstr("PrefabId 1 is outside ShipPrefabs, which has 1 templates"));
    EXPECT_THAT(errors, HasSubstr("1 Groups need as many GroupConfigs, not 0"));
}

TEST(PatrolContent, AGroupShipNeedsATemplate) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    // A hull of its own, since every sample ship has a template.
    content.Write("configs/probe_hulls.yaml", R"(type: ShipConfig
records:
  BareHull: {StatGroup: ShipEnemy, ControlType: Enemy, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}
)");
    content.Write("configs/ship_groups.yaml", R"(type: ShipGroupConfig
records:
  PirateScouts: {Links: [Raider]}
  PirateFlagship: {Links: [Warden, BareHull]}
)");
    EXPECT_THAT(
        testing::PrintToString(content.Compile().Errors),
        testing::HasSubstr("ship_groups.yaml:4: the group's ship configs/probe_hulls/BareHull has no ShipPrefab"));
}

} // namespace
} // namespace corvane
