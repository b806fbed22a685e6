#include "base/log.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/loop/profiler_samplers.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/battle/weapons/bullet_pool.h"

// The battle's bullets and hits are pooled by the battle itself, not by pool markers: the ground's loop steps these
// pools, and its way of getting rid of an object gives them theirs back.

namespace corvane {
namespace {

bool TakeBack(const Ref<SceneObject>& object) {
    if (const auto bullet = FindPooledComponent<Bullet>(*object))
        BulletPool::Instance().Push(bullet);
    else if (const auto hit = FindPooledComponent<HitBase>(*object))
        HitPool::Instance().Push(hit);
    else
        return false;
    return true;
}

void FixedUpdate(float deltaTime) {
    Guarded([&] {
        if (!ProfilerSamplers::Enabled())
            return BulletPool::Instance().OnFixedUpdate(deltaTime);
        const SamplerScope sampled(BulletPool::Sampler);
        BulletPool::Instance().OnFixedUpdate(deltaTime);
    });
    Guarded([&] { HitPool::Instance().OnFixedUpdate(deltaTime); });
}

const bool plugged = [] {
    MarkerlessPools::TakeBack = &TakeBack;
    LoopManager::PoolsFixedUpdate = &FixedUpdate;
    return true;
}();

} // namespace
} // namespace corvane
