#include "base/class_cast.h"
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

// As GetComponent, with the casts that fail learnt once: most objects given back are bullets, which carry other
// components before their Bullet.
template <class T>
Ref<T> Find(const SceneObject& object) {
    for (const Ptr<Component>& component : object.Components()) {
        if (T* const found = ClassCast<T>(component.Get()))
            return Ref<T>::Within(*component, found);
    }
    return nullptr;
}

bool TakeBack(const Ref<SceneObject>& object) {
    if (const auto bullet = Find<Bullet>(*object))
        BulletPool::Instance().Push(bullet);
    else if (const auto hit = Find<HitBase>(*object))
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
