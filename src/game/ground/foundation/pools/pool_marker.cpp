/*
 * Follows one use of a pooled instance, from OnSpawn until Despawn or OnDestroy ends it. Both ends
 * go through Leave, which empties _pool before any listener runs, so a listener that calls Despawn
 * again finds nothing left to end.
 */
#include "game/ground/foundation/pools/pool_marker.h"

#include "game/ground/foundation/pools/prefab_pool.h"

namespace corvane {

const Registered<PoolMarker> registered;

void PoolMarker::OnSpawn(Ref<PrefabPool> pool, int index) {
    _pool = pool;
    Index = index;
    const Ref<SceneObject> parent = Node().Parent();
    _parentMarker = parent ? parent->GetComponentInParent<PoolMarker>(Inactive::Include) : nullptr;
    if (_parentMarker)
        _parentMarker->BeforeDespawnEvent.Add(this, &PoolMarker::OnParentDespawn);
}

Ptr<PrefabPool> PoolMarker::Leave() {
    if (const Ref<PoolMarker> parent = std::exchange(_parentMarker, nullptr))
        parent->BeforeDespawnEvent.Remove(this, &PoolMarker::OnParentDespawn);
    const Ptr<PrefabPool> pool = std::exchange(_pool, nullptr).Lock();
    return pool && pool->Pool() ? pool : nullptr;
}

void PoolMarker::Despawn() {
    // An instance that is dying along with its parent leaves through OnDestroy.
    if (!_pool.WasSet() || Node().IsMarkedForDestruction())
        return;
    if (const Ptr<PrefabPool> pool = Leave())
        return pool->Pool()->Despawn(*this, *pool);
    // The sub-pool or its pool is gone, so nobody can park the instance: its listeners are still
    // told, then it is destroyed.
    OnBeforeDespawn();
    Node().Destroy();
}

void PoolMarker::OnBeforeDespawn() {
    // Keeps the marker alive should a listener let go of it, as the event is still cleared
    // afterwards.
    const Ptr<PoolMarker> held = this;
    BeforeDespawnEvent(&Node());
    BeforeDespawnEvent.Clear();
}

void PoolMarker::OnDestroy() {
    if (!_pool.WasSet())
        return;
    const Ptr<PrefabPool> pool = Leave();
    OnBeforeDespawn();
    // Asked again after Leave, because the listeners have run in between and may have ended the
    // pool.
    if (pool && pool->Pool())
        pool->Pool()->Unregister(*this, *pool);
}

} // namespace corvane
