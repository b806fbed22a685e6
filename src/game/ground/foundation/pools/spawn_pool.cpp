/*
 * Works out which helper components a pooled prefab lacks and adds them to its new instances, and
 * ties a named pool's lifetime to the pool manager. DoInitialize collects the list once from the
 * prefab, and OnSpawnNew applies it to each instance it is handed, so the list must be complete
 * before the first instance is made. SpawnPool enters the manager when it is initialized and
 * leaves it when it is destroyed or stops being a singleton.
 */
#include "game/ground/foundation/pools/spawn_pool.h"

#include "engine/scene/time.h"
#include "game/ground/engine_utils/camera/default_visibility_checker.h"
#include "game/ground/foundation/pools/i_self_controlled_effect.h"
#include "game/ground/foundation/pools/pool_controllers.h"
#include "game/ground/foundation/pools/pool_manager.h"

namespace corvane {

void FrameCreations::Count() {
    // The exchange stores the current frame and yields the previous one, so a difference means the
    // first creation of a new frame. Three creations in frame 10 and one in frame 11 count 1, 2,
    // 3, 1 and leave Max at 3.
    if (std::exchange(_currentFrame, Time::Frame()) != Time::Frame())
        _frameInstantiatedCount = 0;
    Max = std::max(Max, ++_frameInstantiatedCount);
}

template <class Kind, class Controller>
void PrefabSpawnPool::CheckComponet() {
    // A controller that the prefab already carries itself is not added a second time.
    if (!Prefab()->GetComponent<Controller>() && Prefab()->GetComponentInChildren<Kind>())
        _requiredComponents.push_back(&ClassOf<Controller>());
}

void PrefabSpawnPool::DoInitialize() {
    // An effect runs its own particles and animations.
    if (!Prefab()->GetComponent<ISelfControlledEffect>()) {
        CheckComponet<ParticleEmitter, PoolParticleSystemController>();
        CheckComponet<AnimationPlayer, PoolAnimationController>();
    }
    CheckComponet<Animator, PoolAnimatorController>();
    CheckComponet<TrailRenderer, PoolTrailRendererController>();
    if (Pool()->Settings.CheckVisibilityChecker && !Prefab()->GetComponent<IVisibilityCheckerItem>())
        _requiredComponents.push_back(&ClassOf<DefaultVisibilityChecker>());
}

void PrefabSpawnPool::OnSpawnNew(PoolMarker& marker) {
    _creations.Count();
    for (const ClassInfo* required : _requiredComponents) {
        const Ref<Component> added = marker.Node().AddComponent(*required);
        // Its list has room for the instance's renderers while the pool fills, not at the instance's first spawn.
        if (auto* const checker = dynamic_cast<DefaultVisibilityChecker*>(added.Get()))
            checker->Reserve();
    }
}

void SpawnPool::Describe(Fields<SpawnPool>& f) {
    f("PoolName", &SpawnPool::PoolName).Required();
    f("Settings", &SpawnPool::Settings);
    f("Singleton", &SpawnPool::_singleton);
}

const Registered<SpawnPool> registered;

void SpawnPool::SetSingleton(bool singleton) {
    _singleton = singleton;
    Node().KeepAcrossScenes();
    // Leaving singleton mode runs the same teardown as the pool's own end, which also takes it out
    // of the manager.
    if (!singleton)
        DoDestroy();
}

void SpawnPool::DoInitialize() {
    if (_singleton)
        Node().KeepAcrossScenes();
    PoolManager::Add(*this);
}

void SpawnPool::DoDestroy() {
    Pool::DoDestroy();
    PoolManager::Remove(*this);
}

} // namespace corvane
