/*
 * Checks loot from the roll to the pickup: a table of lines is rolled into planned items, these
 * are spawned out of the collectables pool, and the spawned loot flies, homes in on a magnet and
 * pays out. Tables are registered under numeric ids and name their nested tables by id, so a test
 * creates the tables it needs and hands the top one to the loot system. Spawned loot is tracked in
 * a static list that all tests share, which is why it is cleared after each of them. The last
 * tests cover preloading, where the size of the pool is the result, and the controller that books
 * coins and tags.
 */
#include "base/manual_wall_clock.h"
#include "base/math/random.h"
#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/foundation/pools/pool_manager_config.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/collectables/collectable_spawner.h"
#include "game/model/battle/collectables/gameplay_collectable_system.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/held_assets.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/laser.h"
#include "game/model/economy/rewards/reward_amulet.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_object.h"
#include "game/model/modes/mode_point_config.h"
#include "game/presentation/scenes/game_scene.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane {
namespace {

// A line that every stage level and greed allow.
CollectableMakerItem Line(uint32_t prefab, float chanceOrWeight = 1, int32_t minCount = 1, int32_t maxCount = 1,
                          uint32_t nested = 0) {
    // With no nested id a line plans its own prefab only. The defaults give exactly one copy:
    // minCount 1 and maxCount 1.
    CollectableMakerItem item;
    item.Prefab = SceneObjectLink(AssetId<SceneObject>(prefab));
    item.CollectableMaker = CollectableMakerLink(ConfigId<CollectableMaker>(nested));
    // The fixture's battle is at level 0, so a higher minimum would drop the line from every roll.
    item.LevelMin = 0;
    item.ChanceOrWeight = chanceOrWeight;
    item.MinCount = minCount;
    item.MaxCount = maxCount;
    return item;
}

// A battle whose loot system is the real one, with a coin template (id 1, a dynamic collectable with a collider) in
// memory and the collectables pool behind it.
class LootTest : public BattleFixture {
protected:
    // The base fixture has already started a context without the real loot system. It is disposed
    // and replaced here, before any test body runs. Loot, Assets and Pools are ready by now
    // because member initializers run before the constructor's body.
    LootTest() {
        Context->Dispose();
        Context = Make<GameplayContext>(GameplayOptions{},
                                        std::vector<Ptr<IGameplaySystem>>{
                                            Ptr<IGameplaySystem>(Loot.Get()),
                                            Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        Gameplay->SetData(Make<GameplayData>());
        Context->Start();
        const Ptr<PoolManagerConfig> pools = ResourceSystem::CreateSingleton<PoolManagerConfig>();
        // The field is reached by its name through reflection, so renaming it in the config is not
        // caught by the compiler but breaks here at run time.
        const FieldInfo* settings = ClassOf<PoolManagerConfig>().FindField("Default");
        static_cast<PoolSettings*>(settings->In(ClassOf<PoolManagerConfig>().AddressOf(*pools)))
            ->CheckVisibilityChecker = false;
        AppController::Set(Service::Of<IAssetManager>(Assets));
        AppController::Set(Service::Of<IPoolManager>(Pools));
        Coin = SceneObject::Create("coin");
        // Switched off before its components are added, so that the template is not itself counted
        // as active loot. The tests count active collectables exactly.
        Coin->SetActive(false);
        Coin->AddComponent<CircleCollider>()->SetRadius(0.5f);
        Coin->AddComponent<CollideItem>();
        Coin->AddComponent<CollectableDynamic>();
        // Only id 1 has a template. Lines with other ids may be planned, but a test that spawns
        // must stick to id 1.
        Assets->Templates = {{1, Coin}};
    }

    // The list of active collectables is static and outlives the fixture. Clearing it here happens
    // while the pools still exist, as members are destroyed after this body.
    ~LootTest() override { Collectable::ClearAll(); }

    // Registers the table under its id, so that links in other tables and in configs can find it,
    // and returns it for direct use. The lines are taken by value and moved in.
    Ptr<CollectableMaker> Maker(uint32_t id, std::vector<CollectableMakerItem> items,
                                CollectableMakerRule rule = CollectableMakerRule::Chance, uint32_t tag = 0) {
        const Ptr<CollectableMaker> maker = ResourceSystem::Create<CollectableMaker>("Loot/" + std::to_string(id), id);
        maker->Rule = rule;
        maker->Tag = CollectableTagConfigLink(ConfigId<CollectableTagConfig>(tag));
        maker->Items.emplace();
        for (CollectableMakerItem& item : items)
            maker->Items->emplace_back(std::move(item));
        return maker;
    }

    // Planned prefab ids, by id.
    std::map<uint32_t, int> Planned(const CollectableMaker& maker) {
        // Each call is a real roll: it draws random numbers and uses up the limit of a tagged
        // table. Adding or removing a call therefore shifts what later lines of a test see.
        std::map<uint32_t, int> planned;
        for (const CollectableItem& item : Loot->GeneratedItems({50, 50, 0}, 1, maker))
            ++planned[item.Prefab.Id().Id];
        return planned;
    }

    Ptr<GameplayCollectableSystem> Loot = Make<GameplayCollectableSystem>();
    Ptr<HeldAssets> Assets = Make<HeldAssets>();
    Ptr<PoolManager> Pools = Make<PoolManager>();
    Ref<SceneObject> Coin;
};

// In the weighted table the third line holds 2 of a total of 1 + 1 + 2 = 4, so it should come up
// in half of the rolls. The seed makes the outcome repeatable, and with 4000 rolls the deviation
// is about 0.008, well within the 0.03 allowed.
TEST_F(LootTest, AWeightedTablePicksOneLineByWeightAndAChanceTableEachLineByItsChance) {
    const ScopedRandom seeded(7);
    const Ptr<CollectableMaker> weighted =
        Maker(10, {Line(1, 1), Line(2, 1), Line(3, 2)}, CollectableMakerRule::Weight);
    int third = 0;
    constexpr int Rolls = 4000;
    for (int i = 0; i < Rolls; ++i) {
        const std::vector<const CollectableMakerItem*> picked = weighted->RandomItems();
        ASSERT_EQ(picked.size(), 1u);
        third += picked[0]->Prefab.Id().Id == 3;
    }
    EXPECT_NEAR(third / static_cast<double>(Rolls), 0.5, 0.03);
    EXPECT_FLOAT_EQ(weighted->GetItemChance(*weighted->ItemsCached()[2]), 0.5f);

    // Chances of 1 and 0 leave nothing to luck: the first two lines must come every time, both in
    // the same roll, and the third never.
    const Ptr<CollectableMaker> chances = Maker(11, {Line(1, 1), Line(2, 1), Line(3, 0)});
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Planned(*chances), (std::map<uint32_t, int>{{1, 1}, {2, 1}}));
}

// Counts come from the half-open range: 1 to 3 gives 1 or 2, and 0 to 1 gives only 0. When both
// ends are equal the minimum itself is used, so 2 to 2 gives 2 and not nothing.
TEST_F(LootTest, ALineSpawnsFromMinCountUpToButNotIncludingMaxCount) {
    const ScopedRandom seeded(3);
    struct Case {
        int32_t Min, Max;
        std::set<int> Counts;
    };
    for (const Case& c : {Case{1, 3, {1, 2}}, Case{2, 2, {2}}, Case{0, 1, {0}}}) {
        const Ptr<CollectableMaker> maker = Maker(20, {Line(1, 1, c.Min, c.Max)});
        // Collects the distinct counts of 200 rolls. The comparison then demands both that no
        // other count appears and that each allowed one does.
        std::set<int> counts;
        for (int i = 0; i < 200; ++i)
            counts.insert(static_cast<int>(Loot->GeneratedItems({}, 1, *maker).size()));
        EXPECT_EQ(counts, c.Counts) << c.Min << ".." << c.Max;
    }
}

// The chain runs 30, 31, 32, 33, each table planning its own prefab. Prefab 4 sits in the fourth
// table and is missing from the result, which is what shows the limit.
TEST_F(LootTest, NestedTablesAreRolledThreeDeep) {
    Maker(33, {Line(4)});
    Maker(32, {Line(3, 1, 1, 1, 33)});
    Maker(31, {Line(2, 1, 1, 1, 32)});
    const Ptr<CollectableMaker> first = Maker(30, {Line(1, 1, 1, 1, 31)});
    EXPECT_EQ(Planned(*first), (std::map<uint32_t, int>{{1, 1}, {2, 1}, {3, 1}}));
}

// Depth first: prefab 1 is followed by 3 and 4 from its nested table, and only then comes 2 with
// 5, 6 and two copies of 7. The map of Planned would lose this order, so the list is built here.
TEST_F(LootTest, EachLineIsPlannedWithItsNestedTableBeforeTheNextLine) {
    Maker(41, {Line(3), Line(4)});
    Maker(42, {Line(5), Line(6), Line(7, 1, 2, 2)});
    const Ptr<CollectableMaker> first = Maker(40, {Line(1, 1, 1, 1, 41), Line(2, 1, 1, 1, 42)});
    // Rolled twice to show that the first roll leaves nothing behind that would reorder or
    // lengthen the second.
    for (int roll = 0; roll < 2; ++roll) {
        std::vector<uint32_t> planned;
        for (const CollectableItem& item : Loot->GeneratedItems({50, 50, 0}, 1, *first))
            planned.push_back(item.Prefab.Id().Id);
        EXPECT_EQ(planned, (std::vector<uint32_t>{1, 3, 4, 2, 5, 6, 7, 7})) << "roll " << roll;
    }
}

TEST_F(LootTest, TaggedTablesDropOnlyWithinTheLimitOfTheirTag) {
    ResourceSystem::Create<CollectableTagConfig>("Tags/Crates", 90);
    const Ptr<CollectableMaker> crates = Maker(40, {Line(1), Line(2), Line(3)}, CollectableMakerRule::Chance, 90);
    const Ptr<CollectableMaker> nothing = Maker(41, {Line(1, 0)}, CollectableMakerRule::Chance, 90);
    EXPECT_TRUE(Planned(*crates).empty()) << "a mode that sets no limit for the tag";

    // The limit is keyed by the tag's id. A count of 2 pays for two rolls that pick something,
    // whatever the number of lines: it goes 2, 1, 0, and the next roll comes back empty.
    Loot->MutableLimits()[90] = {.Count = 2, .Delay = 0};
    EXPECT_TRUE(Planned(*nothing).empty());
    EXPECT_EQ(Loot->Limits().at(90).Count, 2) << "a roll that picks nothing costs nothing";
    EXPECT_EQ(Planned(*crates).size(), 3u);
    EXPECT_EQ(Loot->Limits().at(90).Count, 1) << "three lines in one roll cost one";
    EXPECT_EQ(Planned(*crates).size(), 3u);
    EXPECT_TRUE(Planned(*crates).empty());

    // The delay runs on the device's clock, paused battle or not: on the game's clock, not the process's.
    ManualWallClock clock(DateTime(2030, 3, 16, 9, 0, 0, DateTimeKind::Utc));
    // Started again once the manual clock is in place, so that the 30 seconds are counted from
    // 9:00:00 on that clock.
    Loot->Start();
    Loot->MutableLimits()[90] = {.Count = 5, .Delay = 30};
    // The edge is tested from both sides: at 29 seconds the table is refused and the count stays
    // at 5, and at exactly 30 it is allowed and the count drops to 4.
    clock.Advance(TimeSpan::FromSeconds(29));
    EXPECT_TRUE(Planned(*crates).empty()) << "within the first 30 seconds";
    EXPECT_EQ(Loot->Limits().at(90).Count, 5);
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Planned(*crates).size(), 3u) << "30 seconds after the start";
    EXPECT_EQ(Loot->Limits().at(90).Count, 4);
}

// The line from level 1 stays out throughout, as the battle is at level 0. The greedy one joins
// when greed reaches exactly 5, so the bound is inclusive.
TEST_F(LootTest, LinesFollowTheStageLevelAndTheGreedOfTheBattle) {
    CollectableMakerItem fromLevelOne = Line(1);
    fromLevelOne.LevelMin = 1;
    CollectableMakerItem greedy = Line(2);
    greedy.NeedGreed = 5;
    const Ptr<CollectableMaker> maker = Maker(50, {fromLevelOne, greedy, Line(3)});
    EXPECT_EQ(Planned(*maker), (std::map<uint32_t, int>{{3, 1}})) << "the fixture's battle is at level 0";
    Gameplay->Data()->CollectableGreed.SetValue(5);
    EXPECT_EQ(Planned(*maker), (std::map<uint32_t, int>{{2, 1}, {3, 1}}));
    // Two lines of weight 1 are open now. The total leaves out the line that the level forbids,
    // and it follows the change of greed although the table was rolled before.
    EXPECT_FLOAT_EQ(maker->TotalWeight(), 2);
}

// Table 61 names 60 before 60 exists, which works because links carry an id. The two then form a
// ring, and without a bound on the depth the preload would never finish.
TEST_F(LootTest, ThePreloadOfTwoTablesThatNameEachOtherEnds) {
    Maker(61, {Line(1, 1, 1, 1, 60)});
    const Ptr<CollectableMaker> first = Maker(60, {Line(1, 1, 1, 1, 61)});
    EXPECT_TRUE(RunToEnd(first->PreloadEnumerator(2)));
    // 1 × 1 × 2 × 1.5 = 3 copies for the first table; the nested ones ask for no more than that.
    const Ref<SpawnPool> pool = Pools->CollictablesPool();
    // Both tables name prefab 1, so there is a single pool for it.
    ASSERT_EQ(pool->PrefabPools().size(), 1u);
    EXPECT_EQ(pool->Count(), 0) << "all parked";
}

// The coin's table has no reward, so its spawn must write an empty one over the amulet that the
// pooled instance still holds from the crate.
TEST_F(LootTest, EverySpawnSetsTheRewardSoThatAPooledCoinDoesNotGrantAnOldOne) {
    const Ptr<RewardAmulet> amulet = ResourceSystem::Create<RewardAmulet>("Rewards/Amulet", 70);
    CollectableMakerItem rewarded = Line(1);
    rewarded.Reward = IRewardObjectLink(ConfigId<IRewardObject>(70));
    const Ptr<CollectableMaker> crate = Maker(71, {rewarded});
    const Ptr<CollectableMaker> coin = Maker(72, {Line(1)});

    Loot->GenerateAndSpawn({50, 50, 0}, *crate, CollectableReason::Death);
    ASSERT_EQ(Collectable::ActiveCollectableCount(), 1);
    const Ref<Collectable> first = Collectable::ActiveCollectables[0];
    // The amulet is cast to the interface so that both sides are pointers of the same type.
    EXPECT_EQ(first->Reward.Get(), static_cast<IRewardObject*>(amulet.Get()));
    // Sends the coin back to the pool, which lets the next spawn pick up the same instance.
    Collectable::ClearAll();
    EXPECT_EQ(Collectable::ActiveCollectableCount(), 0);

    Loot->GenerateAndSpawn({50, 50, 0}, *coin, CollectableReason::Death);
    ASSERT_EQ(Collectable::ActiveCollectableCount(), 1);
    EXPECT_EQ(Collectable::ActiveCollectables[0], first) << "the same instance, out of the pool";
    EXPECT_EQ(first->Reward, nullptr);
}

TEST_F(LootTest, LootStartsUpwardsAndAGlobalTableOfTheReasonDropsAsWell) {
    const ScopedRandom seeded(11);
    const Ptr<CollectableMaker> still = Maker(80, {Line(1)});
    // Without horizontal speed this table's loot starts at rest, so the upward speed checked
    // further down can only come from the global table.
    still->HSpeed = 0;
    const Ptr<CollectableMaker> flying = Maker(81, {Line(1)});
    // The global table is bound to the Damage reason: the spawn for Death yields one item, and the
    // one for Damage yields two, which makes three in all.
    Loot->AddGlobalSettings({CollectableReason::Damage, CollectableMakerLink(ConfigId<CollectableMaker>(81))});

    Loot->GenerateAndSpawn({50, 50, 0}, *still, CollectableReason::Death);
    ASSERT_EQ(Collectable::ActiveCollectableCount(), 1);
    EXPECT_EQ(Collectable::ActiveCollectables[0].As<CollectableDynamic>()->Velocity(), Vector2::Zero);

    Loot->GenerateAndSpawn({50, 50, 0}, *still, CollectableReason::Damage);
    ASSERT_EQ(Collectable::ActiveCollectableCount(), 3);
    // Index 2 is the newest item. The table handed to the call has spawned before the global one.
    const Vector2 launched = Collectable::ActiveCollectables[2].As<CollectableDynamic>()->Velocity();
    EXPECT_GT(launched.y, 0);

    // Built anew from the same reason and table, so removal goes by equal values and not by the
    // object that was added.
    Loot->RemoveGlobalSettings({CollectableReason::Damage, CollectableMakerLink(ConfigId<CollectableMaker>(81))});
    EXPECT_TRUE(Loot->GlobalCollectables().empty());
    Loot->Dispose();
    Loot->GenerateAndSpawn({50, 50, 0}, *flying, CollectableReason::Death);
    EXPECT_EQ(Collectable::ActiveCollectableCount(), 3) << "nothing once disposed";
}

// A share of 0.25 of 100 hit points means one drop for every 25 lost. The first 60 damage passes
// 25 and 50 and gives 2 drops. The second kills, and the drops still owed bring the total to 1 /
// 0.25 = 4.
TEST_F(LootTest, ASpawnerDropsForEachShareOfHitPointsLostAndTheRestOnDeath) {
    const Ptr<CollectableMaker> coin = Maker(90, {Line(1)});
    coin->HSpeed = 0;
    const Made enemy = Spawn({.Hitpoints = 100});
    const Ref<CollectableSpawner> spawner = enemy.Node->AddComponent<CollectableSpawner>();
    spawner->Setup(enemy.Body, CollectableMakerLink(ConfigId<CollectableMaker>(90)), 0.25f);
    enemy.Body->ApplyDamage({DamageType::Base, 60}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(spawner->DamageItemsSpawned(), 2);
    EXPECT_EQ(Collectable::ActiveCollectableCount(), 2);
    enemy.Body->ApplyDamage({DamageType::Base, 60}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(spawner->DamageItemsSpawned(), 4);
    EXPECT_EQ(Collectable::ActiveCollectableCount(), 4);

    // 99 damage leaves this body alive with 1 hit point, so the test is about losses alone and no
    // death is involved.
    const Made still = Spawn({.Hitpoints = 100});
    const Ref<CollectableSpawner> never = still.Node->AddComponent<CollectableSpawner>();
    never->Setup(still.Body, CollectableMakerLink(ConfigId<CollectableMaker>(90)), 0);
    still.Body->ApplyDamage({DamageType::Base, 99}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(never->DamageItemsSpawned(), 0) << "a delta of 0 never drops";
}

// Both reasons end the body, but only Damage counts as a death that pays. Destroy stands for a
// removal and drops nothing.
TEST_F(LootTest, ABodyDropsItsTableWhenItDiesButNotWhenItIsRemoved) {
    Maker(95, {Line(1)});
    for (const DamageReason reason : {DamageReason::Damage, DamageReason::Destroy}) {
        // Each reason starts from an empty list, so the count below is that of one body.
        Collectable::ClearAll();
        // The table is set in the Before callback, while the body is still being made.
        const Made enemy =
            Spawn({.Hitpoints = 10, .Before = [](SceneObject&, Body& body) {
                       SetField(body, "Collectables", CollectableMakerLink(ConfigId<CollectableMaker>(95)));
                   }});
        enemy.Body->Kill(reason);
        EXPECT_EQ(Collectable::ActiveCollectableCount(), reason == DamageReason::Damage ? 1 : 0)
            << static_cast<int>(reason);
    }
}

TEST_F(LootTest, TheMagnetDrawsCoinsInAndALostTargetLeavesThemFallingOnceTheirDelayIsOver) {
    const Ptr<CollectableMaker> coin = Maker(100, {Line(1)});
    coin->HSpeed = 0;
    // Set on the template, so it must happen before the spawn for the instance to have it.
    Coin->GetComponent<CollectableDynamic>()->MoveDelay = 0.1f;
    Loot->GenerateAndSpawn({50, 50, 0}, *coin, CollectableReason::Death);
    const Ref<CollectableDynamic> dynamic = Collectable::ActiveCollectables.at(0).As<CollectableDynamic>();
    const Ref<SceneObject> magnet = SceneObject::Create("magnet");
    // 10 units to the right at the same height, so homing shows purely along x and the y velocity
    // stays near 0.
    magnet->SetPosition({60, 50, 0});

    dynamic->StartMagnet(magnet);
    Steps();
    EXPECT_TRUE(dynamic->IsAutonome());
    EXPECT_GT(dynamic->Velocity().x, 10) << "homing speed grows from MagnetSpeed";
    EXPECT_NEAR(dynamic->Velocity().y, 0, 1e-4);
    const float x = dynamic->Node().Position().x;
    Steps(5);
    EXPECT_GT(dynamic->Node().Position().x, x);

    // Switching the magnet's node off is enough to lose the target; the node need not be
    // destroyed.
    magnet->SetActive(false);
    // Read before the next steps, as it is the yardstick for both phases: unchanged while the
    // delay lasts, then smaller along x.
    const Vector2 homing = dynamic->Velocity();
    Steps(2);
    EXPECT_FALSE(dynamic->IsAutonome());
    EXPECT_EQ(dynamic->CurrentTarget, nullptr);
    EXPECT_EQ(dynamic->Velocity(), homing) << "flies on while its delay lasts";
    Steps(20);
    EXPECT_LT(dynamic->Velocity().x, homing.x) << "then drags";
    EXPECT_LT(dynamic->Velocity().y, 0) << "and falls";
}

// The reach is the magnet's radius of 3 plus 0.7 of the collectable. At a distance of 4 it stays
// put, and at 3.5 it is within the 3.7 and is drawn in, but only at its next look.
TEST_F(LootTest, AStaticCollectableStartsHomingOnceThePlayersMagnetReachesItAndStopsScrollingUntilItLosesIt) {
    const Ref<SceneObject> ship = SceneObject::Create("ship");
    ship->SetPosition({50, 40, 0});
    const Ref<AuraCollider> magnet = AuraCollider::MakeAuraCollider(ship, AuraType::Magnet, nullptr);
    magnet->SetRadius(3);
    Gameplay->Data()->PlayerMagnet = magnet;
    const Ref<CollectableStatic> loot = Place<CollectableStatic>({50, 44, 0});
    const Ref<StageObject> onStage = loot->Node().AddComponent<StageObject>();
    Steps();
    EXPECT_EQ(loot->CurrentTarget, nullptr) << "4 is beyond 3 + 0.7";
    loot->Node().SetPosition({50, 43.5f, 0});
    // Three steps after the first look it has not looked again, although it is in reach by now.
    // The fourth step does it, so these counts depend on the length of a fixed step.
    Steps(3);
    EXPECT_EQ(loot->CurrentTarget, nullptr) << "it looks every 0.05 s only";
    EXPECT_TRUE(onStage->Shiftable());
    Steps();
    // The target is the node of the magnet, not the ship that carries it, and so the loot is
    // released when that node alone is switched off.
    EXPECT_EQ(loot->CurrentTarget.Get(), &magnet->Node());
    EXPECT_FALSE(onStage->Shiftable());

    magnet->Node().SetActive(false);
    Steps();
    EXPECT_EQ(loot->CurrentTarget, nullptr);
    EXPECT_TRUE(onStage->Shiftable()) << "it scrolls with the stage again";
}

// The ship needs a BonusHolder before the loot is applied, so it is added while the ship is being
// made. The second call must be refused, and the size of the holder shows that the bonus arrived
// once.
TEST_F(LootTest, ACollectableGivesItsBonusesOnceUntilItIsEnabledAgain) {
    const Ptr<BonusConfig> bonus = ResourceSystem::Create<BonusConfig>("Bonuses/Loot", 110);
    const Made ship = Spawn({.Name = "ship", .Layer = BodyLayer::LocalPlayer, .Before = [](SceneObject& node, Body&) {
                                 node.AddComponent<BonusHolder>();
                             }});
    const Ref<CollectableDynamic> loot = Place<CollectableDynamic>({20, 20, 0});
    loot->Bonuses = {BonusConfigLink(ConfigId<BonusConfig>(110))};
    EXPECT_TRUE(loot->Apply(ship.Body));
    EXPECT_FALSE(loot->Apply(ship.Body)) << "a second ship in the same step";
    EXPECT_EQ(ship.Node->GetComponent<BonusHolder>()->Bonuses().size(), 1u);
    EXPECT_TRUE(loot->Apply(nullptr) == false);
}

// The first two ships lie 10 apart and fit into one window, the third at 100 does not, so the
// busiest window needs the drop twice and not three times.
TEST_F(LootTest, TheBattleScenePreloadsAStageDropForItsBusiestWindowOnce) {
    const Ptr<CollectableMaker> drop = Maker(62, {Line(1)});
    const Ptr<MissionStageConfig> stage = ResourceSystem::Create<MissionStageConfig>("Stages/Drops", 7201);
    stage->Ships.emplace();
    // Two within one window of 28.44 stage units, the third far after them.
    for (const float at : {0.0f, 10.0f, 100.0f}) {
        SpawnShipConfig entry;
        entry.Data.Position = {0, at, 0};
        entry.Drop = CollectableMakerLink(drop);
        stage->Ships->push_back(entry);
    }
    const Ptr<GameMissionConfig> mission = ResourceSystem::Create<GameMissionConfig>("Missions/Drops", 7202);
    mission->StageConfig = MissionStageConfigLink(stage);
    GameplayOptions options;
    options.Mission = GameMissionConfigLink(mission);
    // The mission is an option of the context and is given when it is made, so the fixture's
    // context has to be replaced by one that knows the stage.
    Context->Dispose();
    Context = Make<GameplayContext>(
        options,
        std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(Loot.Get()),
                                          Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
    Gameplay->SetContext(Context);
    Context->Start();

    const Ref<GameScene> scene = SceneObject::Create("battle scene")->AddComponent<GameScene>();
    // The table is passed twice on purpose. Counting it for each mention would make 6 copies; the
    // expected 3 shows that a repeated table is preloaded once.
    EXPECT_TRUE(RunToEnd(
        scene->PreloadDrops({CollectableMakerLink(drop), CollectableMakerLink(drop)}, GameScene::WindowLength)));
    const Ref<SpawnPool> pool = Pools->CollictablesPool();
    ASSERT_EQ(pool->PrefabPools().size(), 1u);
    // As the table's own preload for two: 1 x 2 x 1.5.
    EXPECT_EQ(pool->PrefabPools().at(0)->TotalCount(), 3);
}

// One prefab per roll and a preload count of 2 give 1 × 2 × 1.5 = 3 copies, the same result as the
// stage drop above.
TEST_F(LootTest, ALaserPreloadsTheLootItDropsAsOftenAsItIsToldTo) {
    const Ptr<CollectableMaker> drop = Maker(63, {Line(1)});
    const Ref<Laser> laser = SceneObject::Create("laser")->AddComponent<Laser>();
    SetField(*laser, "OnHitCollectables", std::vector<CollectableMakerLink>{CollectableMakerLink(drop)});
    SetField(*laser, "CollectablePreloadCount", 2);
    EXPECT_TRUE(RunToEnd(laser->PreloadEnumerator(false)));
    const Ref<SpawnPool> pool = Pools->CollictablesPool();
    ASSERT_EQ(pool->PrefabPools().size(), 1u);
    // As the table's own preload for two.
    EXPECT_EQ(pool->PrefabPools().at(0)->TotalCount(), 3);
}

TEST_F(LootTest, TheControllerRecordsTheTagsOfLootTakenOnceAndPoolsItAgain) {
    // Coins and tags go on the template before anything is spawned, so both instances carry them.
    Coin->GetComponent<CollectableDynamic>()->Coins = 2;
    Coin->GetComponent<CollectableDynamic>()->Tags = {TagConfigLink(ConfigId<TagConfig>(41)),
                                                      TagConfigLink(ConfigId<TagConfig>(42))};
    const Ptr<CollectableMaker> coin = Maker(100, {Line(1)});
    coin->HSpeed = 0;
    const Made ship = Spawn({.Name = "ship", .Layer = BodyLayer::LocalPlayer});
    for (int i = 0; i < 2; ++i)
        Loot->GenerateAndSpawn({20, 20, 0}, *coin, CollectableReason::Death);
    ASSERT_EQ(Collectable::ActiveCollectableCount(), 2);
    const Ref<Collectable> first = Collectable::ActiveCollectables[0];
    const Ref<Collectable> second = Collectable::ActiveCollectables[1];

    // The second call for the same coin must neither pay nor record. Two coins of 2 make 4 in the
    // score; had the repeat counted, it would be 6.
    EXPECT_TRUE(Gameplay->ApplyCollectable(*first, ship.Body));
    EXPECT_FALSE(Gameplay->ApplyCollectable(*first, ship.Body)) << "taken already";
    EXPECT_TRUE(Gameplay->ApplyCollectable(*second, nullptr)) << "loot pays without a ship as well";
    // The reference still holds, so the taken loot was parked and not destroyed.
    EXPECT_TRUE(first) << "back in the pool";
    EXPECT_EQ(Collectable::ActiveCollectableCount(), 0);
    EXPECT_EQ(Context->Score()->Coins(), 4);
    const std::vector<ResultTagItem>& tags = Gameplay->Data()->CollectableTags();
    // Two tags and not four entries: the same tag from both coins is added up in one item, in the
    // order in which the tags were first met.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].Tag.Id().Id, 41u);
    EXPECT_EQ(tags[0].Count, 2);
    EXPECT_EQ(tags[1].Count, 2);
}

} // namespace
} // namespace corvane
