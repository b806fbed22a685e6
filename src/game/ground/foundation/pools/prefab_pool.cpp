/*
 * Hands out, parks and preloads the instances of one template. An instance moves between
 * _despawned, used as a stack, and _spawned, whose slot number the marker keeps in Index. Init has
 * to come first, since the other methods rely on the pool and template it stores.
 */
#include "game/ground/foundation/pools/prefab_pool.h"

#include "engine/scene/instantiate.h"
#include "game/ground/foundation/pools/pool_marker.h"

namespace corvane {

void PrefabPool::Init(Ref<corvane::Pool> pool, Ref<SceneObject> prefab) {
    _pool = pool;
    _prefab = prefab;
    _prefabName = prefab->Name();
    DoInitialize();
}

Ref<SceneObject> PrefabPool::SpawnInstance(Vector3 position, Quaternion rotation, const Ref<SceneObject>& parent,
                                           corvane::Pool::DespawnCallback despawnCallback) {
    Ref<PoolMarker> marker;
    // The pop runs before the condition is tested again, so the marker taken is already off the
    // stack. With A below a destroyed B, the first round drops B, the second takes A, and the loop
    // ends.
    for (; !_despawned.empty() && (!marker || marker->IsMarkedForDestruction()); _despawned.pop_back())
        marker = _despawned.back();
    // The stack may have run out on a destroyed marker, so the test is repeated.
    if (!marker || marker->IsMarkedForDestruction())
        marker = SpawnNew(false);
    if (!marker)
        return nullptr;

    const Ref<SceneObject> instance = &marker->Node();
    // Parent and placement are set before activation, so that enable hooks see the final ones.
    instance->SetParent(parent ? parent : &_pool->Node());
    instance->SetLocalPosition(position);
    instance->SetLocalRotation(rotation);
    instance->SetActive(true);
    // An enable hook may have destroyed it.
    if (marker) {
        marker->BeforeDespawnEvent.Add(std::move(despawnCallback));
        marker->OnSpawn(this, _spawned.Register(marker));
    }
    return instance;
}

Ref<PoolMarker> PrefabPool::SpawnNew(bool preloading) {
    // A spawn nested in a preload still counts as preloading: true || false stays true. The former
    // value is put back below, also after an exception.
    const bool wasPreload = std::exchange(corvane::Pool::IsPreload, corvane::Pool::IsPreload || preloading);
    Ref<PoolMarker> marker;
    try {
        const Ref<SceneObject> instance = Instantiate(_prefab);
        instance->SetActive(false);
        marker = instance->GetOrAddComponent<PoolMarker>();
        OnSpawnNew(*marker);
    } catch (const std::exception& error) {
        Log::Error("PrefabPool{0}.SpawnNew ({1}): Spawn new instance failed: '{2}'", _pool->PoolName, _prefabName,
                   error);
        if (const Ref<PoolMarker> broken = std::exchange(marker, nullptr))
            broken->Node().Destroy();
    }
    corvane::Pool::IsPreload = wasPreload;
    return marker;
}

void PrefabPool::DespawnInstance(PoolMarker& marker) {
    // Disable hooks may destroy the instance, and this reference then reads as null.
    const Ref<PoolMarker> parked = &marker;
    UnregisterInstance(marker);
    marker.Node().SetActive(false);
    if (!parked)
        return;
    if (!corvane::Pool::SceneUnload && _pool)
        marker.Node().SetParent(&_pool->Node());
    _despawned.push_back(parked);
}

void PrefabPool::UnregisterInstance(PoolMarker& marker) {
    // After SelfDestruct the slot may be gone, or another instance's.
    if (const int index = std::exchange(marker.Index, -1); _spawned[index] == &marker)
        _spawned.Unregister(index);
}

void PrefabPool::PreloadInstances(int amount, int limit) {
    // A limit of 0 or less means none: amount 20 with limit 5 gives 5, with limit 0 gives 20. A
    // later, smaller request does not lower the count.
    _preloadCount = std::max(_preloadCount, limit > 0 ? std::min(limit, amount) : amount);
    // Those preloaded are handed out in play without the registry growing.
    _spawned.Reserve(_preloadCount);
    if (TotalCount() == _preloadCount)
        return;
    if (!_prefab)
        return Log::Error("PrefabPool{0}.PreloadInstance: Prefab cannot be null.", _pool->PoolName);

    // Instances already out or parked count too: for 5 with 2 out and 1 parked, 2 are made.
    for (int missing = _preloadCount - TotalCount(); missing > 0; --missing) {
        const Ref<PoolMarker> marker = SpawnNew(true);
        if (!marker)
            break;
        marker->Node().SetParent(&_pool->Node());
        _despawned.push_back(marker);
    }
    OnPreload();
}

void PrefabPool::SelfDestruct() {
    // Both lists are emptied before anything is destroyed, since a marker's OnDestroy can lead
    // back to this pool during the walk.
    std::vector<Ref<PoolMarker>> instances = std::exchange(_despawned, {});
    for (int slot = 0; slot < _spawned.Count(); ++slot)
        instances.push_back(_spawned[slot]);
    _spawned.Clear();
    for (const Ref<PoolMarker>& marker : instances) {
        if (marker)
            marker->Node().Destroy();
    }
}

} // namespace corvane
