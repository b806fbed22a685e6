/*
 * Runs a booted client through its object pools and checks which instance a spawn returns, where
 * it sits in the scene, and what state it carries. Two small components stand in the compiled
 * prefabs as probes: one counts its joins to the update loop, the other its returns to the bullet
 * pool. The fixture boots the client, compiles the prefabs and clears the static join count before
 * a test body runs. Scene pools are reached by name through the pool manager, while bullets go
 * through a single shared pool with its own pop and push.
 */
#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/engine_utils/camera/default_visibility_checker.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/list_pool.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_controllers.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Joined grows only when an instance is enabled and its registration takes, so a test can tell a
// preloaded instance from one that has really gone live.
class LoopJoiner final : public Component, public IUpdateListener {
public:
    static inline int Joined = 0;

    void OnEnable() override {
        LoopManager::Register(this);
        Joined += LoopToken.Subscribed;
    }
    void OnDisable() override { LoopManager::Unregister(this); }
    void OnUpdate(float) override {}
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Debug; }
};

// The count of 10 and the threshold of 1 fix where the bullet pool starts to refuse shots, so the
// pattern expected in the last test depends on both.
class TestShot final : public Bullet {
public:
    int PrespawnCount() const override { return 10; }
    float SpawnThreshold() const override { return 1; }
    void OnPop() override {}
    void OnPush() override { ++Pushes; }

    int Pushes = 0;
};

const Registered<LoopJoiner> joiner;
const Registered<TestShot> shot;

class Pools : public testing::Test {
protected:
    Pools() {
        client.Boot();
        client.Compile(
            {{"pooled/moods.yaml", "{type: AnimatorController, Parameters: [[Angry, Bool]], States: [{Name: Calm}]}"},
             {"pooled/raider.yaml", "{LoopJoiner: {}, Animator: {Controller: moods}, TrailRenderer: {Lifetime: 9}}"},
             {"pooled/burst.yaml", "ParticleEmitter: {Bursts: [3], Lifetime: 0.2, Duration: 0.1}"},
             {"pooled/shot.yaml", "TestShot: {}"}});
        // The counter is static and outlives a fixture, so without this reset one test would start
        // with the joins of another.
        LoopJoiner::Joined = 0;
    }

    Ptr<SceneObject> Template(std::string_view name) { return client.Load<SceneObject>(name); }

    ClientDriver client;
};

TEST_F(Pools, APoolIsMadeOnRequestWithTheSettingsOfItsName) {
    const Ref<SceneObject> effect = AppController::Pool()->FxPool()->Spawn(Template("burst"));
    const Ref<SceneObject> enemy = AppController::Pool()->EnemyShipsPool()->Spawn(Template("raider"));
    EXPECT_EQ(effect->Parent(), client.Find("FXPool"));
    EXPECT_FALSE(effect->GetComponent<DefaultVisibilityChecker>());
    EXPECT_TRUE(enemy->GetComponent<DefaultVisibilityChecker>());

    // An effect goes back by itself, and plays again when it is reused.
    client.WaitUntil([&] { return AppController::Pool()->FxPool()->Count() == 0; });
    // The count has just dropped to zero, so getting the same object shows that the finished
    // effect was reused and not replaced by a new one.
    EXPECT_EQ(AppController::Pool()->FxPool()->Spawn(Template("burst")), effect);
    EXPECT_TRUE(effect->GetComponent<ParticleEmitter>()->IsPlaying());
}

TEST_F(Pools, AnInstanceTakesItsChildBackAndIsLikeNewTheNextTime) {
    const Ref<SpawnPool> pool = AppController::Pool()->EnemyShipsPool();
    // Five instances are made ahead of use: they show in the prefab pool's total, but not in the
    // count of spawned ones, and none has joined the loop.
    pool->EnsurePrefabPool(Template("raider"), 5, -1);
    EXPECT_EQ(pool->PrefabPools().at(0)->TotalCount(), 5);
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(LoopJoiner::Joined, 0);

    // The first round leaves its instances with Angry set and a long trail; the checks at the top
    // of the second fail if a spawn hands either back.
    for (int use = 0; use < 2; ++use) {
        const Ref<SceneObject> parent = pool->Spawn(Template("raider"));
        const Ref<SceneObject> child = pool->Spawn(Template("raider"), parent);
        for (const Ref<SceneObject>& raider : {parent, child}) {
            EXPECT_FALSE(raider->GetComponent<Animator>()->GetBool("Angry"));
            EXPECT_LE(raider->GetComponent<TrailRenderer>()->PointCount(), 1u);
            raider->GetComponent<Animator>()->SetBool("Angry", true);
        }
        // Four steps at x = 1 to 4 draw a trail of more than two points, so there is something for
        // the return to clear.
        for (float x = 1; x < 5; ++x) {
            parent->SetLocalPosition({x, 0, 0});
            client.Step();
        }
        EXPECT_GT(parent->GetComponent<TrailRenderer>()->PointCount(), 2u);

        // Only the parent is handed back. The child must leave it and hang under the pool's own
        // node, or the next user of the parent would get the child too.
        DestroyOrMoveToPool(parent);
        EXPECT_EQ(pool->Count(), 0);
        EXPECT_EQ(child->Parent(), &pool->Node());
    }
    // Two rounds of two spawns were served from the five made at the start, so the total has not
    // grown.
    EXPECT_EQ(pool->PrefabPools().at(0)->TotalCount(), 5);
}

TEST_F(Pools, TheyAndTheTimersThePostsAndTheLoopAllocateNothingOnceWarm) {
    Object owner;
    // One counter for each way of being called: 0 the period timer, 1 the time manager's timer, 2
    // the second event, 3 the posts to the main thread.
    std::array<int, 4> calls = {};
    const auto count = [&](size_t kind) { return Action(&owner, [&calls, kind] { ++calls[kind]; }); };
    const Ref<ITimeManager> time = AppController::Time();
    ObservableUtils::PeriodTimer(0.1f, count(0));
    time->AddTimer(time->SystemTimeUTC(), TimeSpan::FromSeconds(0.1), count(1));
    time->SecondEvent.Add(count(2));

    const Ptr<SceneObject> raider = Template("raider");
    const Ref<Bullet> bullet = Template("shot")->GetComponent<Bullet>();
    const auto play = [&] {
        for (int frame = 0; frame < 150; ++frame) {
            const Ref<SpawnPool> pool = AppController::Pool()->FxPool();
            const Ref<SceneObject> parent = pool->Spawn(raider);
            pool->Spawn(raider, parent, {&owner, [](Ref<SceneObject>) {}});
            BulletPool::Instance().Push(BulletPool::Instance().Pop(bullet));
            ListPool<int>::Get().push_back(frame);
            // A new Action is built each frame, so the measured run covers the making of the
            // callback as well as its posting.
            MainThread::Post(count(3));
            // Not the driver's step, whose own work would be counted.
            client.Clock.Advance(TimeSpan::FromSeconds(Driver::FrameTime));
            client.GetWorld().Step(Driver::FrameTime);
            DestroyOrMoveToPool(parent);
        }
    };
    // The first run fills the pools, and its count above zero also shows that allocations are
    // being noticed at all.
    EXPECT_GT(AllocationsOf(play), 0u);
    // Cleared so that the last check speaks of the second run alone: a timer that fired only
    // during the first would fail it.
    calls = {};
    EXPECT_EQ(AllocationsOf(play), 0u);
    // The smallest counter is above zero, so the run without allocations was not merely one in
    // which some callback stayed idle.
    EXPECT_GT(std::ranges::min(calls), 0);
}

TEST_F(Pools, ARefusedPoolDoesNotTakeTheLiveOneWithIt) {
    const Ref<SpawnPool> live = AppController::Pool()->FxPool();
    client.Compile({{"pooled/twin.yaml", "SpawnPool: {PoolName: FX}"}});
    client.AllowLog("FX");
    // The twin bears the name of the live pool, and its destruction must not remove the listing
    // that belongs to the other.
    client.Spawn("twin")->DestroyNow();
    EXPECT_EQ(AppController::Pool()->FxPool(), live);
}

// A pool that was named only once it had been listed, as a scene's script may do, takes its listing with it when it
// goes: the next pool under either name is listed, and asking for one twice gives the same pool.
TEST_F(Pools, APoolRenamedOnceListedLeavesNoListingBehind) {
    for (const char* before : {"", "Drifters"}) {
        SCOPED_TRACE(before);
        const Ref<SceneObject> object = SceneObject::Create("renamed");
        // Switched off while the component is added, so that the pool already has its first name
        // when it wakes.
        object->SetActive(false);
        object->AddComponent<SpawnPool>()->PoolName = before;
        object->SetActive(true);
        object->GetComponent<SpawnPool>()->PoolName = "Wrecks";
        object->DestroyNow();
        // Listed under the empty name, as the first one was.
        const Ref<SceneObject> next = SceneObject::Create("next");
        next->AddComponent<SpawnPool>()->PoolName = "Spare";
        next->DestroyNow();
        const Ref<SpawnPool> drifters = (*AppController::Pool())["Drifters"];
        ASSERT_TRUE(drifters);
        EXPECT_EQ((*AppController::Pool())["Drifters"], drifters);
        // Removed so that the second round also begins without a pool of this name.
        drifters->Node().DestroyNow();
    }
}

// A name gives the pool listed under it now: one retired while its object lives, or destroyed, is not handed out again.
TEST_F(Pools, ANamedPoolIsTheOneListedNow) {
    const Ref<SpawnPool> first = AppController::Pool()->StageObjectsPool();
    ASSERT_TRUE(first);
    EXPECT_EQ(AppController::Pool()->StageObjectsPool(), first);
    first->SetSingleton(false);
    // The first pool is still alive here, so the new one below comes from the lost listing and not
    // from a dead reference.
    ASSERT_TRUE(first);
    const Ref<SpawnPool> second = AppController::Pool()->StageObjectsPool();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ((*AppController::Pool())[IPoolManager::StageObjectsPoolName], second);
    second->Node().DestroyNow();
    const Ref<SpawnPool> third = AppController::Pool()->StageObjectsPool();
    ASSERT_TRUE(third);
    EXPECT_NE(third, second);
    EXPECT_EQ(AppController::Pool()->StageObjectsPool(), third);
    first->Node().DestroyNow();
}

TEST_F(Pools, ShotsAreThinnedOutPastTheThresholdAndCountedOnce) {
    BulletPool& pool = BulletPool::Instance();
    const Ref<Bullet> prefab = Template("shot")->GetComponent<Bullet>();
    std::vector<Ref<Bullet>> shots;
    std::string given;
    for (int i = 0; i < 13; ++i)
        given += shots.emplace_back(pool.Pop(prefab)) ? '+' : '-';
    // Thirteen requests: the first eleven are granted, the twelfth gives null and the thirteenth
    // is granted again, which makes twelve live shots.
    EXPECT_EQ(given, "+++++++++++-+");

    client.ExpectLog("already in pool");
    pool.Push(shots[0]);
    pool.Push(shots[0]);
    // Twelve live shots less one returned: the second push of the same shot is logged and changes
    // neither this count nor the shot's own.
    EXPECT_EQ(pool.ActiveCount(), 11);
    EXPECT_EQ(shots[0].As<TestShot>()->Pushes, 1);

    // A shot destroyed while still out must not stop the others from being returned, down to the
    // last one, nor stay in the active count.
    shots[1]->Node().DestroyNow();
    pool.PushAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_TRUE(shots[12]->InPool);
}

} // namespace
} // namespace corvane
