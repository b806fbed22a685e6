/*
 * Tests how the battle manager combines speed multipliers, how GameScene counts entries in a
 * window, and how a mission result is filled from the score. The speed tests start from a stage
 * speed of 2 and read BaseSpeed as that 2 times the largest held multiplier times the extra
 * factor. The window tests call a static function and need no battle. The result tests feed the
 * score system directly or through a damaged enemy, then compare it with what GetResult returns.
 */
#include "game/battle/ai/ai_base.h"
#include "game/battle/battle_fixture.h"
#include "game/battle/controller/i_gameplay_systems.h"
#include "game/battle/ships/ship.h"
#include "game/mechanics/mechanic_config.h"
#include "game/mechanics/stats/param_values.h"
#include "game/missions/mission_result.h"
#include "game/scenes/game_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// An AI that notes the steps it is given.
class NotingAI final : public AIBase {
public:
    std::vector<float> Steps;

protected:
    void OnUpdate(float deltaTime) override { Steps.push_back(deltaTime); }
};

// Object is a base so that the fixture itself can be passed as the owner of its SpeedChangeEvent
// handler.
class GameplaySpeeds : public BattleFixture, public Object {
protected:
    GameplaySpeeds() {
        Logs.Allow("the ship's life in battle, which the battle brings");
        Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
        Mechanics->StageBaseSpeed = 2;
        Mechanics->PlayerSpeed = 1;
        Mechanics->BackgroundSpeed = 0.8f;
        // Equal to StageBaseSpeed, so the data starts out as it should stand at a multiplier of 1.
        Data->SetBaseSpeed(2);
        Data->BackgroundSpeed->BaseValue = 0.8f;
        Data->State = GameplayState::Started;
        Gameplay->SetData(Data);
        // Keeps the first two of the event's four arguments, the factor and the resulting base
        // speed: a factor of 0.5 is reported as {0.5, 1}.
        Gameplay->SpeedChangeEvent.Add(
            this, [this](float factor, float base, float, float) { reported.push_back({factor, base}); });
    }

    Ptr<MechanicConfig> Mechanics;
    Ptr<GameplayData> Data = Make<GameplayData>(1);
    std::vector<std::pair<float, float>> reported;
    const Ptr<Object> slow = Make<Object>();
    const Ptr<Object> fast = Make<Object>();
};

// Multipliers are kept per holder and the largest one counts. The 1 that applies without holders
// does not compete: a lone 0.5 gives 2 * 0.5 = 1. When fast adds 2 the speed is 4, and slow's
// change to 0.7 leaves it there.
TEST_F(GameplaySpeeds, TheLargestHolderRulesAndTheExtraFactorsMultiply) {
    EXPECT_EQ(Gameplay->SpeedMultiplier(), 1);
    Gameplay->SetSpeedMultiplier(*slow, 0.5f, 0);
    EXPECT_EQ(Data->BaseSpeed(), 1);
    Gameplay->SetSpeedMultiplier(*fast, 2, 0);
    EXPECT_EQ(Data->BaseSpeed(), 4);
    Gameplay->SetSpeedMultiplier(*slow, 0.7f, 0);
    EXPECT_EQ(Data->BaseSpeed(), 4) << "a smaller holder leaves the speed";
    const size_t reports = reported.size();
    Gameplay->SetSpeedMultiplier(*slow, 2, 0);
    EXPECT_EQ(reported.size(), reports) << "the same largest value changes nothing";
    Gameplay->RemoveSpeedMultiplier(*fast, 0);
    // Setting a value again replaces the holder's earlier one. Had slow's 2 been kept beside the
    // 0.5, the speed would still be 4 instead of 1.
    Gameplay->SetSpeedMultiplier(*slow, 0.5f, 0);
    EXPECT_EQ(Data->BaseSpeed(), 1);
    EXPECT_EQ(reported.back(), (std::pair<float, float>{0.5f, 1}));

    Gameplay->AddExtraSpeedMultiplier(3, 0);
    // The extra factor works on top of the largest holder: 2 * 0.5 * 3 = 3.
    EXPECT_EQ(Data->BaseSpeed(), 3);
    Gameplay->AddExtraSpeedMultiplier(2, 0);
    // Clears the 3 and the 2 together, so the speed falls back to 2 * 0.5.
    Gameplay->RemoveExtraSpeedMultiplier(0, 0);
    EXPECT_EQ(Data->BaseSpeed(), 1) << "0 resets the extra factor to 1";
    Gameplay->RemoveSpeedMultiplier(*slow, 0);
    EXPECT_EQ(Data->BaseSpeed(), 2);
}

TEST_F(GameplaySpeeds, OutsidePlayOnlyTheMultipliersChangeAndTheSpeedCatchesUpLater) {
    for (const GameplayState state : {GameplayState::Starting, GameplayState::Completed, GameplayState::Failed}) {
        SCOPED_TRACE(ToString(state));
        Data->State = state;
        Gameplay->SetSpeedMultiplier(*fast, 3, 0);
        EXPECT_EQ(Data->BaseSpeed(), 2);
        EXPECT_EQ(Gameplay->SpeedMultiplier(), 3);
        // Leaves no holder behind, so the next state starts again from a multiplier of 1.
        Gameplay->RemoveSpeedMultiplier(*fast, 0);
    }
    Gameplay->SetSpeedMultiplier(*fast, 3, 0);
    Data->State = GameplayState::Started;
    // An extra factor of 1 alters nothing by itself; the call makes the manager work out the speed
    // now that the state is Started, and the multiplier kept from before gives 2 * 3 = 6.
    Gameplay->AddExtraSpeedMultiplier(1, 0);
    EXPECT_EQ(Data->BaseSpeed(), 6);
}

TEST_F(GameplaySpeeds, AStoppedStageStillGivesTheAIsTheFramesTime) {
    // As the sole holder, 0 is also the largest value, so the stage stands still.
    Gameplay->SetSpeedMultiplier(*slow, 0, 0);
    ASSERT_EQ(Data->BaseSpeed(), 0);
    Plan plan;
    plan.Radius = 0;
    const Made made = Spawn(plan);
    const Ref<Ship> ship = made.Node->AddComponent<Ship>();
    ship->OnPrepare();
    const Ref<NotingAI> ai = SceneObject::Create("ai")->AddComponent<NotingAI>();
    ai->Init(Make<AIData>(ship, StageLayer::Player));
    // The argument is 0, yet the AI is expected to note Time::Delta(): its step comes neither from
    // this argument nor from the stopped stage's speed.
    Gameplay->OnUpdate(0);
    ASSERT_EQ(ai->Steps.size(), 1u);
    EXPECT_FALSE(std::isnan(ai->Steps[0])) << "a zero speed divides nothing";
    EXPECT_EQ(ai->Steps[0], Time::Delta());
}

TEST(GameSceneWindows, TheMostEntriesInOneClosedWindow) {
    struct Case {
        std::vector<float> Positions;
        float Range;
        int Expected;
    };
    // The window includes both ends: with a range of 10 the entries at 0 and 10 count together,
    // with 9.5 they do not. A range of 0 still counts entries at the same position, and the
    // positions need not be sorted, as {30, 0, 20, 10} shows.
    const Case cases[] = {
        {{0, 10, 20, 30}, 10, 2}, {{0, 10, 20, 30}, 9.5f, 1}, {{5, 5, 5}, 0, 3}, {{}, 10, 0},
        {{30, 0, 20, 10}, 30, 4}, {{0, 1, 2, 50, 51}, 5, 3},
    };
    for (const Case& c : cases) {
        // The function takes a count and a lookup by index instead of a list, and the optional
        // lets an entry say that it has no position.
        const auto at = [&](int i) { return std::optional<float>(c.Positions[static_cast<size_t>(i)]); };
        EXPECT_EQ(GameScene::GetMaxPrefabsCount(static_cast<int>(c.Positions.size()), c.Range, at), c.Expected)
            << c.Range;
    }
    // Entries that give no position are left out.
    const auto some = [](int i) { return i % 2 ? std::optional<float>(0) : std::nullopt; };
    // Indices 1, 3 and 5 give position 0 and the even ones give none, so three of the six are
    // counted.
    EXPECT_EQ(GameScene::GetMaxPrefabsCount(6, 1, some), 3);
}

TEST(GameSceneWindows, ANegativeRangeIsLoggedAndCountsNothing) {
    LogWatch logs;
    logs.Expect("Wrong range -1");
    // Both entries share a position and would count as 2 even with a range of 0, so the result of
    // 0 comes from the range being refused.
    EXPECT_EQ(GameScene::GetMaxPrefabsCount(2, -1, [](int) { return std::optional<float>(0); }), 0);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

class GameplayResult : public BattleFixture {};

// The result carries what the battle's score counted.
TEST_F(GameplayResult, TakesTheScoresFiguresWithTheCoinsMultiplierAndItsTaggedCounters) {
    const Ptr<GameplayData> data = Make<GameplayData>(7);
    data->State = GameplayState::Completed;
    Gameplay->SetData(data);
    const Ref<IGameplayScoreSystem> score = Context->Score();
    // The coins are added before the multiplier is known and are still multiplied: 7 * 1.5 = 10.5,
    // cut down to 10.
    score->AddCoins(7);
    SecureParamValues values;
    values.CoinsMultiplier = 1.5f;
    values.PointsMultiplier = 1;
    score->OnPlayerShipParamValuesChanged(values);
    // Tech coins come after the coins multiplier has been set and stay at 2, so it does not apply
    // to them.
    score->AddTechCoins(2);
    score->AddDeath(2);
    score->AddHeal(3);
    score->AddCustomCounter(9u, 4);

    const Ptr<MissionResult> result = Gameplay->GetResult();
    EXPECT_TRUE(result->IsVictory());
    EXPECT_EQ(result->FlightId, 7u);
    EXPECT_EQ(result->Coins, 10) << "7 at 1.5, whole coins only";
    EXPECT_EQ(result->TechCoins, 2);
    EXPECT_EQ(result->Deaths, 2);
    EXPECT_EQ(result->Heal, 3);
    // Fatal, because the lines below dereference the counters.
    ASSERT_TRUE(result->CustomCounters);
    EXPECT_EQ(result->CustomCounters->size(), 1u);
    EXPECT_EQ((*result->CustomCounters)[ConfigId<TagConfig>(9)], 4);
    EXPECT_EQ(result->ToData().Coins, 10);
}

TEST_F(GameplayResult, AnEnemysHitsAndDeathReachTheScoreAndTheResult) {
    Logs.Allow("the ship's life in battle");
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    Gameplay->SetData(data);
    // The Ship is added and prepared in the Before hook, so the node already carries it when the
    // manager is told of the enemy.
    const Made enemy = Spawn({.Name = "enemy", .Hitpoints = 50, .Before = [](SceneObject& node, Body&) {
                                  node.AddComponent<Ship>()->OnPrepare();
                              }});
    Gameplay->OnObjectSpawned(enemy.Node);
    enemy.Body->ApplyDamage({DamageType::Base, 20}, {50, 50}, true, DamageReason::Damage, nullptr);
    enemy.Body->Kill(DamageReason::Damage);
    const Ref<IGameplayScoreSystem> score = Context->Score();
    EXPECT_EQ(score->Kills(), 1);
    // A lower bound, since the kill may add to the 20 dealt by the hit. The result further down
    // must match the score's figure exactly, whatever it is.
    EXPECT_GE(score->Damage(), 20);

    const Ptr<MissionResult> result = Gameplay->GetResult();
    EXPECT_EQ(result->Kills, 1);
    EXPECT_EQ(result->Damages, score->Damage());
}

} // namespace
} // namespace corvane
