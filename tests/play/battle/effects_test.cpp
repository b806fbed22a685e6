/*
 * Checks where EffectHelper takes an effect from: the hit's own pool when a hit is given, the
 * effects pool when none is. The fixture boots a client and compiles two tiny prefabs, one
 * carrying a hit component and one bare, before a test loads either. The first test follows a hit
 * from its spawn to its return to the pool; the second preloads the bare prefab in a routine and
 * then spawns it.
 */
#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Spark final : public HitBase {
public:
    // The first test still holds a spawned hit when it asks for another, and expects nothing back.
    int PrespawnCount() const override { return 1; }
    float SpawnThreshold() const override { return 0.5f; }
    void OnPop() override {}
    void OnPush() override {}
};

// The fixture's YAML names this type as a component, so it has to be registered before that text
// is compiled and loaded.
const Registered<Spark> registered;

// As a scene's loading runs it.
Routine PreloadThenNote(Ref<SceneObject> prefab, bool* done) {
    // Yielding the nested enumerator holds the routine here until the preload has ended, so the
    // flag cannot turn true early.
    co_yield EffectHelper::PreloadFxEnumerator(prefab, nullptr, 3);
    *done = true;
}

class Effects : public testing::Test, public Object {
protected:
    Effects() {
        Client.Boot();
        Client.Compile({{"probes/probe_spark.yaml", "Spark: {}"}, {"probes/probe_smoke.yaml", "{}"}});
    }

    ClientDriver Client;
};

TEST_F(Effects, AHitVisualComesFirstAndAnExhaustedPoolGivesNothing) {
    const Ptr<SceneObject> smoke = Client.Load<SceneObject>("probe_smoke");
    const Ref<HitBase> spark = Client.Load<SceneObject>("probe_spark")->GetComponent<HitBase>();
    const Ref<SceneObject> parent = SceneObject::Create("Ship");
    parent->SetPosition({5, 0, 0});
    std::vector<Ref<SceneObject>> back;
    const Ref<SceneObject> hit = EffectHelper::Spawn(smoke, spark, {1, 2, 0}, Quaternion::Identity, parent,
                                                     {this, [&](Ref<SceneObject> object) { back.push_back(object); }});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->GetComponent<Spark>());
    EXPECT_EQ(hit->Parent(), parent);
    EXPECT_EQ(hit->Position(), Vector3(1, 2, 0));

    EXPECT_FALSE(EffectHelper::Spawn(smoke, spark, nullptr)); // Thinned out: no smoke in its place.

    const Ref<HitBase> used = hit->GetComponent<HitBase>();
    used->PushEvent(used);          // As a hit visual does when it has played,
    HitPool::Instance().Push(used); // and goes back.
    // One entry, the same object: a second callback or another object would make the lists differ.
    EXPECT_EQ(back, std::vector<Ref<SceneObject>>{hit});
}

TEST_F(Effects, ATemplateComesFromTheEffectsPoolAndIsPreloaded) {
    const Ptr<SceneObject> smoke = Client.Load<SceneObject>("probe_smoke");
    const Ref<SpawnPool> pool = AppController::Pool()->FxPool();
    bool preloaded = false;
    pool->StartRoutine(PreloadThenNote(smoke, &preloaded));
    Client.Step(2);
    EXPECT_TRUE(preloaded);
    // Three is the count that the routine passed to the preload.
    EXPECT_EQ(pool->PrefabPools().at(0)->TotalCount(), 3);

    // Outside a battle an effect without a parent stays where it is put.
    const Ref<SceneObject> effect = EffectHelper::Spawn(smoke, nullptr, {0, 3, 0}, Quaternion::Identity, nullptr);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Parent(), &pool->Node());
    // Three objects exist, yet one is counted: the figure covers what is spawned, not what waits.
    EXPECT_EQ(pool->Count(), 1);
}

} // namespace
} // namespace corvane
