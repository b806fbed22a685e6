/*
 * Feeds a battle's score object with ship parameters, deaths, coins, points and partner messages,
 * then checks its totals, events and outgoing syncs. The base fixture uses the score that belongs
 * to the battle context, while the patrol fixture builds its own and drives it by direct calls, so
 * Setup and Start must come first there. Enemy deaths enter through prepared ships, whose body
 * supplies the counts and whose spawn data supplies wave and points. Since totals accumulate
 * within a test, most expectations build on the calls before them.
 */
#include "game/model/battle/controller/gameplay_score.h"

#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_score_patrol.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "ships/ship_fixture.h"
#include "support/coop/recording_network.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

ParamValues Multipliers(float coins, float points) {
    ParamValues values = ParamValues::One;
    values.CoinsMultiplier = coins;
    values.PointsMultiplier = points;
    return values;
}

class GameplayScoreTest : public ShipFixture {
protected:
    GameplayScoreTest() {
        // The cap is set low so that one AddCombo can overshoot it.
        Mechanics->ComboBonusMax = 3;
        Score = Context->Score().As<GameplayScore>();
    }

    // An enemy ship whose body reports these counts when it dies.
    Ref<Ship> Enemy(int32_t kills, int32_t custom, Ptr<ShipData> data = nullptr, const ShipSpawnData& spawn = {}) {
        // The node is spawned inactive, so OnPrepare is called by hand, and before SetData.
        // Without data the ship brings only its body's counts, which is enough for the tests that
        // look at kills alone.
        const Made made = Spawn({.Inactive = true});
        made.Body->ReportKillCount = kills;
        made.Body->ReportCustomCount = custom;
        const Ref<Ship> ship = made.Node->AddComponent<Ship>();
        ship->OnPrepare();
        if (data) {
            ship->SetData(std::move(data), spawn, nullptr, nullptr);
        }
        return ship;
    }

    Ref<GameplayScore> Score;
    Object Listener;
};

TEST_F(GameplayScoreTest, CoinsKeepTheBestMultiplierWhilePointsFollowTheShip) {
    ASSERT_TRUE(Score);
    Score->OnPlayerShipParamValuesChanged(Multipliers(1.5f, 1));
    Score->AddCoins(7);
    EXPECT_EQ(Score->Coins(), 10) << "7 x 1.5, truncated";
    // ClearCoins gives the count without the multiplier and takes nothing away: Coins() still
    // yields 10 afterwards.
    EXPECT_EQ(Score->ClearCoins(), 7);
    Score->OnPlayerShipParamValuesChanged(Multipliers(1, 0.5f));
    // The best multiplier so far is kept, 1.5 against the new 1, whereas points use the current
    // 0.5.
    EXPECT_EQ(Score->Coins(), 10) << "a weaker ship does not lower the coins";

    std::vector<int32_t> shown;
    Score->ScoreChangedEvent.Add(&Listener, [&](int32_t score) { shown.push_back(score); });
    Score->AddScore(10);
    EXPECT_EQ(shown, (std::vector<int32_t>{5})) << "the new points at 0.5";

    // Zero and negative amounts must leave the count untouched; were -3 added, ClearCoins would
    // give 4.
    for (const int32_t ignored : {0, -3})
        Score->AddCoins(ignored);
    Score->AddDamage(-1);
    Score->AddDistance(0);
    EXPECT_EQ(Score->ClearCoins(), 7);
    EXPECT_EQ(Score->Damage(), 0);
    EXPECT_EQ(Score->Distance(), 0);
}

TEST_F(GameplayScoreTest, TheComboMultipliesUpToItsCapAndResetsUnlessLocked) {
    // The combo rests at 1, so adding 5 would make 6 without the cap of 3.
    Score->AddCombo(5);
    EXPECT_EQ(Score->Combo(), 3) << "the mechanic config's cap";
    Score->AddScore(10);
    EXPECT_EQ(Score->Score(), 30);

    // Locks are counted. One lock and two unlocks take the count from 1 to 0 to -1, and the reset
    // must be held back only while it is above zero; a test for "not zero" would leave the combo
    // stuck at 3.
    Score->LockResetCombo();
    Score->ResetCombo();
    EXPECT_EQ(Score->Combo(), 3) << "held";
    Score->UnlockResetCombo();
    Score->UnlockResetCombo();
    Score->ResetCombo();
    EXPECT_EQ(Score->Combo(), 1) << "an unmatched unlock leaves the locks below zero, which still resets";
}

TEST_F(GameplayScoreTest, KillsAndCountersCountByWhatTheBodyReports) {
    std::vector<int32_t> kills;
    Score->KillsChangeEvent.Add(&Listener, [&](int32_t count) { kills.push_back(count); });
    Score->OnEnemyShipDead(*Enemy(2, 1));
    // A body that reports zero kills raises no event, hence the single entry below.
    Score->OnEnemyShipDead(*Enemy(0, 0));
    EXPECT_EQ(kills, (std::vector<int32_t>{2}));
    EXPECT_TRUE(Score->NeedSendKillsSync());
    // The ship reported 1, but a local report cannot pass the goal, here 0. As the counter did not
    // move, there is nothing to send either.
    EXPECT_EQ(Score->CustomCounter(), 0) << "without a goal the counter stays at it";
    EXPECT_FALSE(Score->NeedCustomGoalSync());

    // Synced kills are merged by taking the larger value: 2 against 1 stays 2, then 5 replaces it.
    Score->OnKillSync(1);
    EXPECT_EQ(Score->Kills(), 2) << "a lower count from the partner is ignored";
    Score->OnKillSync(5);
    EXPECT_EQ(Score->Kills(), 5);
    EXPECT_EQ(kills.size(), 1u) << "a synced count raises nothing";

    Score->AddCustomCounter(77u, 3);
    Score->AddCustomCounter(77u, -1);
    EXPECT_EQ(Score->CustomCounters().at(77u), 2) << "the first report of a tag counts too";

    Score->OnPlayerShipDead();
    Score->SetPickupItemsCount(Score->PickupItemsCount() + 1);
    EXPECT_EQ(Score->Deaths(), 1);
    EXPECT_TRUE(Score->IsGoalsCompleted()) << "no goals";

    // Start clears the kills, deaths and tagged counters of the previous run but leaves the
    // picked-up items.
    Score->Start();
    EXPECT_EQ(Score->Kills(), 0);
    EXPECT_EQ(Score->Deaths(), 0);
    EXPECT_TRUE(Score->CustomCounters().empty());
    EXPECT_EQ(Score->PickupItemsCount(), 1) << "picked-up items stay";
}

TEST_F(GameplayScoreTest, ThePartnerHearsOfChangedCountersOnceAndTheLargerCounterWins) {
    RecordingNetwork partner;
    Score->OnSendCounterSync(partner);
    EXPECT_TRUE(partner.Heard.empty()) << "nothing changed";
    Score->OnEnemyShipDead(*Enemy(2, 0));
    Score->OnSendCounterSync(partner);
    // The first send settles the pending change, so the second adds no message.
    Score->OnSendCounterSync(partner);
    EXPECT_EQ(partner.Heard, std::vector<std::string>{"kills 2"});

    // Two counters that cross: neither side loses what it reached.
    Score->OnCustomCounterSync(4);
    // A synced value is not held to the goal as a local report is: 4 is accepted though no goal is
    // set, and the later 3 loses to it.
    Score->OnCustomCounterSync(3);
    EXPECT_EQ(Score->CustomCounter(), 4);
}

TEST_F(GameplayScoreTest, TheBattleSendsTheCountersEachFrameOnlyWhileItRuns) {
    const Ptr<RecordingNetwork> partner = Make<RecordingNetwork>();
    // The recorder has to be registered as the network service before the manager sends, as that
    // is where its messages go.
    AppController::Set(Service::Of<INetworkManager>(partner));
    const Ptr<GameplayData> data = Make<GameplayData>();
    Gameplay->SetData(data);
    Score->OnEnemyShipDead(*Enemy(2, 0));
    data->State = GameplayState::Starting;
    Gameplay->SendCountersSyncMessages();
    // The skipped send must not use up the pending change, or the first frame in Started would
    // have nothing to report.
    EXPECT_TRUE(partner->Heard.empty());
    data->State = GameplayState::Started;
    Gameplay->SendCountersSyncMessages();
    Gameplay->SendCountersSyncMessages();
    EXPECT_EQ(partner->Heard, std::vector<std::string>{"kills 2"});
}

class GameplayScorePatrolTest : public GameplayScoreTest {
protected:
    GameplayScorePatrolTest() {
        Config = ResourceSystem::Create<PatrolModeConfig>("Modes/Patrol", 7101);
        // A step applies once the series reaches its threshold: weight 1 from 0, weight 2 from 150
        // on.
        Config->ScoreSettings = {{.Multiplier = 2, .Threshold = 150, .Icon = SpriteLink(), .ResetIcon = SpriteLink()},
                                 {.Multiplier = 1, .Threshold = 0, .Icon = SpriteLink(), .ResetIcon = SpriteLink()}};
        Config->CoinsScoreMultiplier = 10;
        Config->WaveCleanScore = 50;
        Config->WaveEndScore = 5;
        // The 20 is the number of coins that may score and the 3 is the stage's ship count, which
        // the clean level bonus compares with the kills.
        Patrol.Setup(Config, 20, 3, false);
        Patrol.Start();
    }

    // A ship of a wave, as the stage spawns it.
    Ref<Ship> InWave(int32_t wave, int32_t size, int32_t score) {
        ShipSpawnData spawn;
        spawn.WaveId = wave;
        spawn.WaveSize = size;
        spawn.Score = score;
        return Enemy(1, 0, Make<ShipData>(ShipFixture::Config, false), spawn);
    }

    Ptr<PatrolModeConfig> Config;
    GameplayScorePatrol Patrol;
};

TEST_F(GameplayScorePatrolTest, TheSeriesClimbsTheStepsAndAResetKeepsTheTotal) {
    Patrol.AddScore(100);
    EXPECT_EQ(Patrol.Total(), 100);
    Patrol.AddScore(100);
    EXPECT_FLOAT_EQ(Patrol.SeriesScore(), 200) << "still counted at the first step";
    EXPECT_EQ(Patrol.Total(), 200);
    // The step is chosen from the series before the new points: 100 was below 150, so the second
    // hundred weighed 1; now 200 is above it, so the third adds 200.
    Patrol.AddScore(100);
    EXPECT_EQ(Patrol.Total(), 400) << "the second step weighs double";
    // Raw points per step, lowest step first, the reverse of the config's order: 200 x 1 + 100 x 2
    // gives the 400.
    EXPECT_EQ(*Patrol.Scores(), (std::vector<int32_t>{200, 100}));

    std::vector<bool> resets;
    Patrol.ModifierChangedEvent.Add(&Listener, [&](const SpriteLink&, bool reset) { resets.push_back(reset); });
    Patrol.ResetCombo();
    EXPECT_EQ(resets, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(Patrol.SeriesScore(), 0);
    EXPECT_EQ(Patrol.Total(), 400);
    Patrol.AddCombo(4);
    Patrol.AddScore(10);
    EXPECT_EQ(Patrol.Total(), 410) << "back at the first step; the combo plays no part";
}

TEST_F(GameplayScorePatrolTest, CoinsScoreUpToTheCapacityAndACleanWaveScoresOnce) {
    Patrol.AddCoins(15);
    // The first 15 coins score 15 x 10 = 150. These 10 would bring the count to 25, past 20, and
    // score nothing at all, not even for the 5 that would still fit; the coin count itself still
    // grows.
    Patrol.AddCoins(10);
    EXPECT_EQ(Patrol.ClearCoins(), 25);
    EXPECT_EQ(Patrol.Total(), 150) << "the coins past 20 give nothing";

    GameplayScorePatrol none;
    none.Setup(Config, 0, 0, false);
    none.AddCoins(1);
    EXPECT_EQ(none.Total(), 0) << "without a league's capacity no coin scores";

    Patrol.OnEnemyShipDead(*InWave(4, 2, 1));
    EXPECT_EQ(Patrol.Total(), 150 + 1 * 2) << "the series of 150 has reached the second step";
    // This kill adds 2, making 154, and completes the wave, whose 50 is also doubled.
    Patrol.OnEnemyShipDead(*InWave(4, 2, 1));
    EXPECT_EQ(Patrol.Total(), 154 + 50 * 2) << "the wave of two is clean";
    Patrol.OnEnemyShipDead(*InWave(4, 2, 1));
    EXPECT_EQ(Patrol.Total(), 254 + 1 * 2) << "a third kill of a wave of two gives no second clean score";
    // Wave id 0 means no wave, so two kills with a size of 2 earn their points but no clean score.
    Patrol.OnEnemyShipDead(*InWave(0, 2, 1));
    Patrol.OnEnemyShipDead(*InWave(0, 2, 1));
    EXPECT_EQ(Patrol.Total(), 256 + 2 * 2) << "a ship of no wave";
    Patrol.OnWaveEnd();
    EXPECT_EQ(Patrol.Total(), 260 + 5 * 2);
}

TEST_F(GameplayScorePatrolTest, TheRecordSplitsTheTotalIntoItsParts) {
    Config->VictoryScore = 0;
    Config->WithoutDeathMultiplier = 0.2f;
    Config->CleanLevelMultiplier = 0.5f;
    Config->BonusMultiplier = 0.5f;
    Patrol.Setup(Config, 20, 3, true);
    Patrol.AddScore(150);
    // 150 x 1 brings the series to the second step, then 425 x 2 = 850 makes the round 1000.
    Patrol.AddScore(425);
    ASSERT_EQ(Patrol.Total(), 1000);

    const Ptr<PatrolModeCompleteData> bonus = Patrol.MakeCompleteData(true, 77);
    EXPECT_EQ(bonus->Score, 1000);
    EXPECT_EQ(bonus->NoDeathScore, 200);
    EXPECT_EQ(bonus->CleanLevelScore, 0) << "no kills";
    // The bonus applies after the other parts: 1000 + 200 for no deaths is 1200, and half of that,
    // 600, is added on top.
    EXPECT_EQ(bonus->TotalScore, 1800);
    EXPECT_EQ(bonus->BonusScore, 600);
    EXPECT_EQ(bonus->PrevMaxScore, 77);

    for (int i = 0; i < 3; ++i)
        Patrol.OnEnemyShipDead(*Enemy(1, 0));
    // Three kills only equal the ship count given to Setup; the clean level needs more than that,
    // so the fourth kill tips it.
    EXPECT_EQ(Patrol.MakeCompleteData(true, 0)->CleanLevelScore, 0) << "kills equal to the stage's ships";
    Patrol.OnEnemyShipDead(*Enemy(1, 0));
    EXPECT_GT(Patrol.MakeCompleteData(true, 0)->CleanLevelScore, 0);

    Patrol.Setup(Config, 20, 3, false);
    Patrol.OnPlayerShipDead();
    // A defeat's record shows zero in the score fields checked here, yet still passes the previous
    // maximum through.
    const Ptr<PatrolModeCompleteData> defeat = Patrol.MakeCompleteData(false, 77);
    EXPECT_EQ(defeat->TotalScore, 0);
    EXPECT_EQ(defeat->Score, 0);
    EXPECT_EQ(defeat->NoDeathScore, 0);
    EXPECT_EQ(defeat->PrevMaxScore, 77);
}

} // namespace
} // namespace corvane
