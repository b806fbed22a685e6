/*
 * Drives the battle's manager as a running battle would: a test installs a GameplayData, announces
 * spawned bodies, then damages or kills them, or dispatches a turret's death or a platform change
 * itself. What happens ends up in two places, the score system held by Context and the fields of
 * the data, and GetResult gathers both into a MissionResult. Data is installed before bodies are
 * announced, so that there is a battle to count them in. The speed tests share a fixture that
 * starts in play at base speed 2, and the window tests call GameScene's static counters without a
 * fixture.
 */
#include "game/ground/app/storage/local_storage.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/combat/body_manager.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/param_values.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/missions/mission_result.h"
#include "game/presentation/scenes/game_scene.h"
#include "platform/device/desktop_device.h"
#include "support/paths.h"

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

// In these tests BaseSpeed comes out as 2 * the largest holder's multiplier * the extra factor.
// The fixture is an Object itself so that it can be the listener of SpeedChangeEvent, and it keeps
// the first two of the event's four values. State is Started because the manager leaves the speed
// alone in the other states tried here.
class GameplaySpeeds : public BattleFixture, public Object {
protected:
    GameplaySpeeds() {
        Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
        Mechanics->StageBaseSpeed = 2;
        Mechanics->PlayerSpeed = 1;
        Mechanics->BackgroundSpeed = 0.8f;
        Data->SetBaseSpeed(2);
        Data->BackgroundSpeed->BaseValue = 0.8f;
        Data->State = GameplayState::Started;
        Gameplay->SetData(Data);
        Gameplay->SpeedChangeEvent.Add(
            this, [this](float factor, float base, float, float) { reported.push_back({factor, base}); });
    }

    Ptr<MechanicConfig> Mechanics;
    Ptr<GameplayData> Data = Make<GameplayData>(1);
    std::vector<std::pair<float, float>> reported;
    // Two identities under which multipliers are held. The names do not bind the values: slow is
    // also given 2 and 0 below.
    const Ptr<Object> slow = Make<Object>();
    const Ptr<Object> fast = Make<Object>();
};

TEST_F(GameplaySpeeds, TheLargestHolderRulesAndTheExtraFactorsMultiply) {
    EXPECT_EQ(Gameplay->SpeedMultiplier(), 1);
    // The largest is taken among the holders alone. With none the factor is 1, but a single holder
    // at 0.5 does lower the speed, 2 * 0.5 = 1, so that 1 is no lower bound.
    Gameplay->SetSpeedMultiplier(*slow, 0.5f, 0);
    EXPECT_EQ(Data->BaseSpeed(), 1);
    Gameplay->SetSpeedMultiplier(*fast, 2, 0);
    EXPECT_EQ(Data->BaseSpeed(), 4);
    Gameplay->SetSpeedMultiplier(*slow, 0.7f, 0);
    EXPECT_EQ(Data->BaseSpeed(), 4) << "a smaller holder leaves the speed";
    const size_t reports = reported.size();
    // slow now ties with fast at 2. The maximum stays the same, so listeners must not hear of it.
    Gameplay->SetSpeedMultiplier(*slow, 2, 0);
    EXPECT_EQ(reported.size(), reports) << "the same largest value changes nothing";
    // slow still holds 2, so the speed has no reason to move until slow itself goes down to 0.5.
    Gameplay->RemoveSpeedMultiplier(*fast, 0);
    Gameplay->SetSpeedMultiplier(*slow, 0.5f, 0);
    EXPECT_EQ(Data->BaseSpeed(), 1);
    EXPECT_EQ(reported.back(), (std::pair<float, float>{0.5f, 1}));

    // The extra factor works on top of the holders: 2 * 0.5 * 3 = 3.
    Gameplay->AddExtraSpeedMultiplier(3, 0);
    EXPECT_EQ(Data->BaseSpeed(), 3);
    Gameplay->AddExtraSpeedMultiplier(2, 0);
    // The first argument names the factor to take out, and 0 clears whatever was built up by the
    // two adds. The speed is back to 2 * 0.5 = 1.
    Gameplay->RemoveExtraSpeedMultiplier(0, 0);
    EXPECT_EQ(Data->BaseSpeed(), 1) << "0 resets the extra factor to 1";
    // With the last holder gone the factor is 1 again, which gives the base speed of 2.
    Gameplay->RemoveSpeedMultiplier(*slow, 0);
    EXPECT_EQ(Data->BaseSpeed(), 2);
}

// A multiplier set outside play is remembered but not applied: SpeedMultiplier reads 3 while
// BaseSpeed stays at 2.
TEST_F(GameplaySpeeds, OutsidePlayOnlyTheMultipliersChangeAndTheSpeedCatchesUpLater) {
    for (const GameplayState state : {GameplayState::Starting, GameplayState::Completed, GameplayState::Failed}) {
        SCOPED_TRACE(ToString(state));
        Data->State = state;
        Gameplay->SetSpeedMultiplier(*fast, 3, 0);
        EXPECT_EQ(Data->BaseSpeed(), 2);
        EXPECT_EQ(Gameplay->SpeedMultiplier(), 3);
        // Removed within the loop so that the next state starts without a holder.
        Gameplay->RemoveSpeedMultiplier(*fast, 0);
    }
    Gameplay->SetSpeedMultiplier(*fast, 3, 0);
    Data->State = GameplayState::Started;
    // An extra factor of 1 changes no product. The call is there because it makes the manager work
    // out the speed again, now in play: 2 * 3 = 6. Changing State alone is not what the test
    // relies on.
    Gameplay->AddExtraSpeedMultiplier(1, 0);
    EXPECT_EQ(Data->BaseSpeed(), 6);
}

TEST_F(GameplaySpeeds, AStoppedStageStillGivesTheAIsTheFramesTime) {
    // A holder at 0 is a legal value and stops the stage, as it is the only holder.
    Gameplay->SetSpeedMultiplier(*slow, 0, 0);
    ASSERT_EQ(Data->BaseSpeed(), 0);
    Plan plan;
    plan.Radius = 0;
    const Made made = Spawn(plan);
    const Ref<Ship> ship = made.Node->AddComponent<Ship>();
    ship->OnPrepare();
    const Ref<NotingAI> ai = SceneObject::Create("ai")->AddComponent<NotingAI>();
    ai->Init(Make<AIData>(ship, StageLayer::Player));
    // The argument is 0, yet the AI's step has to equal Time::Delta(), so the step comes from the
    // frame's clock and not from this parameter.
    Gameplay->OnUpdate(0);
    ASSERT_EQ(ai->Steps.size(), 1u);
    // Scaling the step by a ratio of speeds could give 0 / 0 here. NaN is looked for on its own so
    // that the failure says what went wrong.
    EXPECT_FALSE(std::isnan(ai->Steps[0])) << "a zero speed divides nothing";
    EXPECT_EQ(ai->Steps[0], Time::Delta());
}

TEST(GameSceneWindows, TheMostEntriesInOneClosedWindow) {
    struct Case {
        std::vector<float> Positions;
        float Range;
        int Expected;
    };
    // The window includes both ends: steps of 10 put two entries into a range of 10 but one into
    // 9.5, and a range of 0 still holds three at the same place. The input may be in any order, as
    // {30, 0, 20, 10} shows, and an empty list gives 0.
    const Case cases[] = {
        {{0, 10, 20, 30}, 10, 2}, {{0, 10, 20, 30}, 9.5f, 1}, {{5, 5, 5}, 0, 3}, {{}, 10, 0},
        {{30, 0, 20, 10}, 30, 4}, {{0, 1, 2, 50, 51}, 5, 3},
    };
    for (const Case& c : cases) {
        const auto at = [&](int i) { return std::optional<float>(c.Positions[static_cast<size_t>(i)]); };
        EXPECT_EQ(GameScene::GetMaxPrefabsCount(static_cast<int>(c.Positions.size()), c.Range, at), c.Expected)
            << c.Range;
    }
    // Entries that give no position are left out.
    const auto some = [](int i) { return i % 2 ? std::optional<float>(0) : std::nullopt; };
    // Of the indices 0 to 5, the odd ones 1, 3 and 5 give position 0, so three entries share a
    // window.
    EXPECT_EQ(GameScene::GetMaxPrefabsCount(6, 1, some), 3);
}

// Ships that roam stay until they die: each one spawned so far is still there, beside those of the last window.
TEST(GameSceneWindows, ThoseThatStayAddUpWhileThoseThatLeaveCountByWindow) {
    struct Case {
        // The flag is true for a ship that stays and false for one that leaves.
        std::vector<GameScene::Alive> Spawns;
        float Range;
        int Expected;
    };
    // The count at a place is the stayers spawned up to there plus the leavers within the range.
    // In the third case that is 2 + 3 = 5 around 42, but 2 + 1 = 3 at 90, so the answer is 5. The
    // fourth holds the same spawns shuffled. In the last, the three leavers are out of range by
    // 50, where the count is 1, so the earlier 3 stands.
    const Case cases[] = {
        {{{0, true}, {50, true}, {100, true}}, 10, 3},
        {{{0, false}, {50, false}, {100, false}}, 10, 1},
        // Two roamers from early on, then a wave of three that leaves before the next.
        {{{0, true}, {5, true}, {40, false}, {41, false}, {42, false}, {90, false}}, 10, 5},
        {{{90, false}, {42, false}, {0, true}, {41, false}, {5, true}, {40, false}}, 10, 5},
        // A roamer after the busiest window counts from its own place on.
        {{{0, false}, {1, false}, {2, false}, {50, true}}, 5, 3},
    };
    for (const Case& c : cases) {
        const auto at = [&](int i) { return std::optional(c.Spawns[static_cast<size_t>(i)]); };
        // The message reads the first spawn, so a case added here needs at least one.
        EXPECT_EQ(GameScene::GetMostAlive(static_cast<int>(c.Spawns.size()), c.Range, at), c.Expected)
            << c.Spawns.size() << " spawns, the first at " << c.Spawns[0].At;
    }
}

TEST(GameSceneWindows, ANegativeRangeIsLoggedAndCountsNothing) {
    LogWatch logs;
    logs.Expect("Wrong range -1");
    // Both entries sit at 0 and would count as 2 in a valid range; the negative one is logged and
    // gives 0.
    EXPECT_EQ(GameScene::GetMaxPrefabsCount(2, -1, [](int) { return std::optional<float>(0); }), 0);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// A battle always has its mechanics, and a device whose settings a death of the player's ship reads.
class GameplayResult : public BattleFixture {
protected:
    // _deviceRoot is declared last but is still constructed before this body runs, so its path can
    // be used here.
    GameplayResult() { PlatformTools::SetDevice(Make<DesktopDevice>("", _deviceRoot.Path(), "1")); }
    ~GameplayResult() override {
        // This body runs before the members are destroyed, so the storage is unloaded and the
        // device dropped while the temporary directory still exists.
        LocalStorageBase::UnloadAll();
        PlatformTools::SetDevice(nullptr);
    }

    Ptr<MechanicConfig> Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();

private:
    TempDir _deviceRoot;
};

// The result carries what the battle's score counted.
TEST_F(GameplayResult, TakesTheScoresFiguresWithTheCoinsMultiplierAndItsTaggedCounters) {
    const Ptr<GameplayData> data = Make<GameplayData>(7);
    data->State = GameplayState::Completed;
    Gameplay->SetData(data);
    const Ref<IGameplayScoreSystem> score = Context->Score();
    score->AddCoins(7);
    SecureParamValues values;
    values.CoinsMultiplier = 1.5f;
    values.PointsMultiplier = 1;
    // The multiplier arrives after the coins were added and still applies to them, so it works on
    // the total and not on each add: 7 * 1.5 = 10.5, cut to 10. Applying it in AddCoins would give
    // 7 here.
    score->OnPlayerShipParamValuesChanged(values);
    score->AddTechCoins(2);
    score->AddDeath(2);
    score->AddHeal(3);
    // The counter's key is a tag's id; the result hands the same number back as a
    // ConfigId<TagConfig>.
    score->AddCustomCounter(9u, 4);

    const Ptr<MissionResult> result = Gameplay->GetResult();
    EXPECT_TRUE(result->IsVictory());
    EXPECT_EQ(result->FlightId, 7u);
    EXPECT_EQ(result->Coins, 10) << "7 at 1.5, whole coins only";
    EXPECT_EQ(result->TechCoins, 2);
    EXPECT_EQ(result->Deaths, 2);
    EXPECT_EQ(result->Heal, 3);
    ASSERT_TRUE(result->CustomCounters);
    EXPECT_EQ(result->CustomCounters->size(), 1u);
    EXPECT_EQ((*result->CustomCounters)[ConfigId<TagConfig>(9)], 4);
    EXPECT_EQ(result->ToData().Coins, 10);
}

TEST_F(GameplayResult, AnEnemysHitsAndDeathReachTheScoreAndTheResult) {
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    Gameplay->SetData(data);
    const Made enemy = Spawn({.Name = "enemy", .Hitpoints = 50, .Before = [](SceneObject& node, Body&) {
                                  node.AddComponent<Ship>()->OnPrepare();
                              }});
    // Announced before the first hit, so that the damage and the death that follow are counted.
    Gameplay->OnObjectSpawned(enemy.Node);
    enemy.Body->ApplyDamage({DamageType::Base, 20}, {50, 50}, true, DamageReason::Damage, nullptr);
    enemy.Body->Kill(DamageReason::Damage);
    const Ref<IGameplayScoreSystem> score = Context->Score();
    EXPECT_EQ(score->Kills(), 1);
    // A lower bound, as this test does not fix what the kill itself adds to the damage. The result
    // is then compared with whatever the score holds.
    EXPECT_GE(score->Damage(), 20);

    const Ptr<MissionResult> result = Gameplay->GetResult();
    EXPECT_EQ(result->Kills, 1);
    EXPECT_EQ(result->Damages, score->Damage());
}

// The local ship's heals reach the score, and its magnet area is the one that collectables are drawn into while it
// lives.
TEST_F(GameplayResult, TheLocalShipsHealsCountAndItsMagnetDrawsWhileItLives) {
    // The smallest set of stats for a player ship: the row and the hull below name the same
    // StatGroup, and each gets a single rank entry with default values.
    StatParam row;
    row.Group = StatGroup::ShipPlayer;
    row.StatBonuses = std::vector<StatParamRank>{StatParamRank{}};
    row.Base.Hitpoints = 100;
    Mechanics->StatParams = {row};
    const Ptr<ShipConfig> hull = Make<ShipConfig>();
    hull->StatGroup = StatGroup::ShipPlayer;
    hull->ItemRankInfo = std::vector<Ptr<ItemRankInfo>>{Make<ItemRankInfo>()};
    const Ptr<ShipData> ship = Make<ShipData>(hull, false);
    const Ptr<ShipPreset> preset =
        Make<ShipPreset>(ship, Make<SlotList>(), std::vector<Ptr<TechnologyData>>(), nullptr);
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    Gameplay->SetData(data);
    // Filled by the Before callback and kept out here, so that the collider it later owns can be
    // compared with PlayerMagnet.
    Ref<AuraHolder> auras;
    const Made player = Spawn({.Name = "player",
                               .Layer = BodyLayer::LocalPlayer,
                               .Before =
                                   [&](SceneObject& node, Body&) {
                                       const Ref<SceneObject> place = SceneObject::Create("auras", Ref(&node));
                                       auras = node.AddComponent<AuraHolder>();
                                       // The field is set by its name while the object is still
                                       // inactive, so the holder has its place by the time the
                                       // ship is activated.
                                       SetField(*auras, "Placeholder", place);
                                       node.AddComponent<EffectHolder>();
                                       node.AddComponent<Ship>()->OnPrepare();
                                   },
                               .Inactive = true});
    ShipSpawnData spawned;
    spawned.Layer = BodyLayer::LocalPlayer;
    spawned.SpeedMultiplier = 1;
    // The order matters: the ship is set up while inactive, then activated, and then reported as
    // spawned. OnPlayerSpawned takes data->PlayerShip as its argument, so that field must have
    // been filled by the steps before it; the test never assigns it.
    Gameplay->InitPlayerShip(player.Node, preset, spawned);
    Activate(player, BodyLayer::LocalPlayer);
    Gameplay->OnPlayerSpawned(data->PlayerShip, SpawnType::Normal);
    ASSERT_TRUE(data->PlayerShip);
    ASSERT_TRUE(auras->GetAuraCollider(AuraType::Magnet));
    EXPECT_EQ(data->PlayerMagnet, auras->GetAuraCollider(AuraType::Magnet));

    // The damage makes room for the heal, since a ship at full hit points may gain nothing. The
    // gain is measured on the body instead of being taken as 20, because the score and the result
    // must agree with what was really restored.
    player.Body->ApplyDamage({DamageType::Base, 30}, {50, 50}, true, DamageReason::Damage, nullptr);
    const float before = player.Body->Hitpoints();
    player.Body->Heal(20, DamageReason::Damage);
    const float healed = player.Body->Hitpoints() - before;
    EXPECT_GT(healed, 0);
    EXPECT_FLOAT_EQ(Context->Score()->Heal(), healed);
    EXPECT_FLOAT_EQ(Gameplay->GetResult()->Heal, healed);

    // The death alone has to clear both fields; the test makes no further call to the manager.
    player.Body->Kill(DamageReason::Damage);
    EXPECT_FALSE(data->PlayerShip);
    EXPECT_FALSE(data->PlayerMagnet) << "a dead ship draws nothing in";
}

// The battle's own systems outlive its end while the context is held, so that what reads a slot after the end finds
// a disposed system rather than none.
TEST_F(GameplayResult, ADisposedContextKeepsTheSystemsItMadeItself) {
    const Ref<IGameplayScoreSystem> score = Context->Score();
    ASSERT_TRUE(score);
    Context->Dispose();
    EXPECT_TRUE(score);
    EXPECT_EQ(Context->Score(), score);
    // Context keeps two records: the list of systems to dispose, which is now empty, and the score
    // slot, which still gives the same object.
    EXPECT_TRUE(Context->Systems().empty()) << "nothing is disposed twice";
}

// An aborted battle leaves no enemy alive to fly on into the next scene, and no bonus record for the next battle.
TEST_F(GameplayResult, AnAbortKillsTheBodiesLeftWithoutScoringThem) {
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    Gameplay->SetData(data);
    const Made enemy = Spawn({.Name = "enemy"});
    const Ref<BonusHolder> bonuses = enemy.Node->AddComponent<BonusHolder>();
    // An expired bonus leaves its record in a pool shared by all holders. Adding one and expiring
    // it fills the pool, and the check that it is above 0 gives meaning to the 0 expected after
    // the abort.
    bonuses->Add(std::vector<EffectConfigLink>{EffectConfigLink()}, SlotKind::None);
    bonuses->CheckExpired();
    ASSERT_GT(BonusHolder::PooledCount(), 0u);
    Gameplay->AbortGame();
    EXPECT_TRUE(enemy.Body->IsDead());
    // The enemy has to be dead and also gone from the manager's list of bodies.
    EXPECT_EQ(BodyManager::Instance().BodyCount(), 0);
    EXPECT_EQ(data->State, GameplayState::None);
    EXPECT_EQ(BonusHolder::PooledCount(), 0u);
}

// A carrier turret is no ship: its hits count as enemy damage also while the player has no ship, and its destruction
// gives the result its turret's enemy tags.
TEST_F(GameplayResult, ATurretsHitsAndDestructionCountAsAnEnemys) {
    const Ptr<TagConfig> turretTag = ResourceSystem::Create<TagConfig>("Tags/Turret", 4201);
    const Ptr<TagConfig> gunner = ResourceSystem::Create<TagConfig>("Tags/Gunner", 4202);
    // The body below carries this same tag and has no Ship component, so the tag and the Turret
    // config are what mark it as a turret.
    Mechanics->TurretTag = TagConfigLink(turretTag);
    const Ptr<TurretConfig> config = ResourceSystem::Create<TurretConfig>("Turrets/Gun", 4203);
    config->EnemyTags = std::vector<TagConfigLink>{TagConfigLink(gunner)};
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    Gameplay->SetData(data);
    const Made turret = Spawn({.Name = "turret", .Before = [&](SceneObject&, Body& body) {
                                   body.Tag = TagConfigLink(turretTag);
                                   body.Turret = config;
                               }});
    std::vector<std::string> dead;
    const Ptr<Object> listener = Make<Object>();
    Gameplay->TurretDeadEvent.Add(listener, [&](Body& body, DamageReason) { dead.push_back(body.Node().Name()); });
    Gameplay->OnObjectSpawned(turret.Node);
    turret.Body->ApplyDamage({DamageType::Base, 30}, {50, 50}, true, DamageReason::Damage, nullptr);
    // The data has no player ship at this point. The 30 must be filed as damage done to enemies,
    // with nothing under PlayerDamage.
    EXPECT_FLOAT_EQ(Context->Score()->Damage(), 30);
    EXPECT_FLOAT_EQ(Context->Score()->PlayerDamage(), 0);
    turret.Body->Kill(DamageReason::Damage);
    EXPECT_EQ(dead, std::vector<std::string>{"turret"});
    // The tag comes from the turret config's EnemyTags; the body's own turret tag is not in the
    // list.
    ASSERT_EQ(data->EnemyTags().size(), 1u);
    EXPECT_EQ(data->EnemyTags()[0].Tag.Id(), TagConfigLink(gunner).Id());
}

// In a tournament raid every turret kill is counted on its platform's record and scores its share of the platform's
// turret points; the shares of all its turrets add up to the whole.
TEST_F(GameplayResult, ATournamentTurretKillScoresItsShareOfThePlatformsPoints) {
    const Ptr<TournamentLeagueConfig> league = ResourceSystem::Create<TournamentLeagueConfig>("Leagues/Raid", 4211);
    const auto points = Make<TournamentLeagueConfig::DestroyTurretScores>();
    points->Scores = {100, 40};
    // The entry is chosen by the number of platforms: two use the second one, and the first is
    // null since it is not needed here. Within an entry, Scores has one value per platform, 100
    // for platform 0 and 40 for platform 1.
    league->DestroyTurretScoresInfo = {nullptr, points};
    GameplayOptions options;
    options.TournamentLeague = ConfigId<TournamentLeagueConfig>(4211);
    Gameplay->SetOptions(options);
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    data->PlatformData = {{.PlatformIndex = 0, .TurretCount = 3}, {.PlatformIndex = 1, .TurretCount = 2}};
    data->SetCurrentPlatformData(0);
    Gameplay->SetData(data);
    std::vector<int> shares;
    const Ptr<Object> listener = Make<Object>();
    Gameplay->TournamentTurretScoreEvent.Add(listener, [&](Body&, int score) { shares.push_back(score); });
    // 100 points over 3 turrets is 33 in whole numbers, which would lose a point. The last kill
    // takes the remainder, 34, so that the shares sum to 100.
    for (int i = 0; i < 3; ++i) {
        const Made turret = Spawn({.Name = "turret"});
        // The death is dispatched directly, so these bodies need neither the turret tag nor a
        // turret config.
        Gameplay->DispatchTurretDeath(*turret.Body, DamageReason::Damage);
    }
    EXPECT_EQ(shares, (std::vector<int>{33, 33, 34}));
    EXPECT_EQ(data->PlatformData[0].TurretKillCount, 3) << "counted on the platform's own record";
    EXPECT_EQ(Context->Score()->TournamentScore(), 100);

    // A carrier larger than the league's table scores nothing, and the turret's death still goes on.
    data->PlatformData.push_back({.PlatformIndex = 2, .TurretCount = 1});
    Logs.Expect("has no turret points for stage 0 of 3");
    std::vector<std::string> dead;
    Gameplay->TurretDeadEvent.Add(listener, [&](Body& body, DamageReason) { dead.push_back(body.Node().Name()); });
    const Made unlisted = Spawn({.Name = "unlisted"});
    Gameplay->DispatchTurretDeath(*unlisted.Body, DamageReason::Damage);
    // The score event is still raised, with a share of 0, so the list grows to four entries.
    EXPECT_EQ(shares.back(), 0);
    EXPECT_EQ(dead, std::vector<std::string>{"unlisted"});
    // Back to two platforms, so that the last kill differs from the first three by its options
    // alone.
    data->PlatformData.pop_back();

    Gameplay->SetOptions(GameplayOptions{});
    const Made outside = Spawn({.Name = "turret"});
    Gameplay->DispatchTurretDeath(*outside.Body, DamageReason::Damage);
    EXPECT_EQ(shares.size(), 4u) << "no scores outside a tournament";
    // Five turrets have died by now, but the record stands at 4 and the list of shares at four
    // entries.
    EXPECT_EQ(data->PlatformData[0].TurretKillCount, 4);
}

// Leaving a platform scores the time the raid had left for it, up to the tournament's cap; one without turrets also
// gives the turret points of its stage. Without a carrier there is no time left.
TEST_F(GameplayResult, LeavingATournamentPlatformScoresItsTimeAndATurretlessOnesTurretPoints) {
    const Ptr<TournamentManagerConfig> tournament = ResourceSystem::CreateSingleton<TournamentManagerConfig>();
    // The cap does not come into play in this test, because without a carrier the time left is 0.
    tournament->PlatformTimeMilliSec = 30000;
    const Ptr<TournamentLeagueConfig> league = ResourceSystem::Create<TournamentLeagueConfig>("Leagues/Raid", 4212);
    const auto points = Make<TournamentLeagueConfig::DestroyTurretScores>();
    points->Scores = {100, 40};
    league->DestroyTurretScoresInfo = {nullptr, points};
    GameplayOptions options;
    options.TournamentLeague = ConfigId<TournamentLeagueConfig>(4212);
    Gameplay->SetOptions(options);
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    // Completed and without turrets, so no kill could ever earn its points. Leaving it gives the
    // whole of Scores[0], 100, at once.
    data->PlatformData = {{.PlatformIndex = 0, .Completed = true, .TurretCount = 0},
                          {.PlatformIndex = 1, .TurretCount = 2}};
    data->SetCurrentPlatformData(0);
    Gameplay->SetData(data);
    std::vector<std::pair<int64_t, int>> platformScores;
    int changes = 0;
    const Ptr<Object> listener = Make<Object>();
    Gameplay->TournamentPlatformScoreEvent.Add(
        listener, [&](std::chrono::milliseconds time, int score) { platformScores.emplace_back(time.count(), score); });
    Gameplay->BattleshipStageChangedEvent.Add(listener, [&] { ++changes; });
    // One call has to do several things: raise the platform's score event with 0 ms and 100
    // points, add the 100 to the tournament score, store the time on the platform's record and
    // report the change of stage once.
    Gameplay->DispatchChangePlatform();
    EXPECT_EQ(platformScores, (std::vector<std::pair<int64_t, int>>{{0, 100}}));
    EXPECT_EQ(Context->Score()->TournamentScore(), 100);
    EXPECT_EQ(data->PlatformData[0].PlatformTime, 0);
    EXPECT_EQ(changes, 1);
}

// A boss's hit points, its damage and the tags of the enemies killed, as the progress bar and the result read them.
TEST_F(GameplayResult, ABossAddsItsPartsHitPointsAndItsDamageAndKilledEnemiesTheirTags) {
    const Ptr<TagConfig> boss = ResourceSystem::Create<TagConfig>("Tags/Boss", 4101);
    const Ptr<TagConfig> heavy = ResourceSystem::Create<TagConfig>("Tags/Heavy", 4102);
    // The ship counts as a boss because its config's Tags hold this tag, not because of the
    // object's name.
    Mechanics->BossTag = TagConfigLink(boss);
    const Ptr<ShipConfig> config = ResourceSystem::Create<ShipConfig>("Ships/Boss", 4103);
    config->Tags = std::vector<TagConfigLink>{TagConfigLink(boss), TagConfigLink(heavy)};
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->State = GameplayState::Started;
    Gameplay->SetData(data);

    const Made ship = Spawn({.Name = "boss",
                             .Hitpoints = 1000,
                             .Before =
                                 [&](SceneObject& node, Body&) {
                                     const Ref<Ship> own = node.AddComponent<Ship>();
                                     // The config goes in before OnPrepare, so that the ship is
                                     // prepared with its tags already known.
                                     SetField(*own, "Config", ShipConfigLink(config));
                                     own->OnPrepare();
                                 },
                             .Inactive = true});
    // Parts that cannot be touched still add their hit points to the boss.
    const auto part = [](SceneObject&, Body& body) { body.InTouchable = true; };
    const Made left = Spawn({.Name = "left", .Hitpoints = 100, .Parent = ship.Node, .Before = part});
    Spawn({.Name = "right", .Hitpoints = 200, .Parent = ship.Node, .Before = part});
    // The ship was spawned inactive so that both parts could be attached first. It is announced
    // with them in place, which gives 1000 + 100 + 200 = 1300.
    Activate(ship, BodyLayer::NormalEnemy);
    Gameplay->OnObjectSpawned(ship.Node);
    EXPECT_FLOAT_EQ(data->BossHitPoints, 1300);
    // Raising a part's maximum from 100 to 150 after the announcement must move the sum too, so
    // the total cannot be a figure taken once at the spawn.
    left.Body->SetHitpointsMax(150);
    EXPECT_FLOAT_EQ(data->BossHitPoints, 1350) << "a part's maximum raised by 50";

    ship.Body->ApplyDamage({DamageType::Base, 40}, {50, 50}, true, DamageReason::Damage, nullptr);
    EXPECT_FLOAT_EQ(data->BossDamage, 40);
    // The kill adds one entry for each of the config's two tags, in the config's order; the boss
    // tag is listed like any other.
    ship.Body->Kill(DamageReason::Damage);
    const std::vector<ResultTagItem>& tags = data->EnemyTags();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].Tag.Id(), TagConfigLink(boss).Id());
    EXPECT_EQ(tags[1].Tag.Id(), TagConfigLink(heavy).Id());
    EXPECT_EQ(tags[1].Count, 1);
    EXPECT_FLOAT_EQ(data->BossHitPoints, 1350) << "a dead boss keeps its share";
    ASSERT_TRUE(Gameplay->GetResult()->Enemies);
    // GetResult is called a second time and still gives two entries, so building a result does not
    // add to what the battle gathered.
    EXPECT_EQ(Gameplay->GetResult()->Enemies->size(), 2u);
}

} // namespace
} // namespace corvane
