/*
 * Routes each template to its own PrefabPool, made on first use, which supplies the instances and
 * takes them back. A return passes through Despawn, which first notifies the marker and then parks
 * the instance, or queues it if another despawn is under way. The outermost despawn works off the
 * queue, which may hold instances of several pools. Once a pool is shut down, spawning makes plain
 * copies and returned instances are destroyed.
 */
#include "game/ground/foundation/pools/pool.h"

#include "engine/scene/instantiate.h"
#include "game/ground/foundation/list_pool.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/prefab_pool.h"

namespace corvane {
namespace {

// Shared by all pools. A despawn that another one sets off is parked after that one, since the tree is being changed.
int despawnLevel = 0;
// Either side may be gone when its turn comes, so Park checks both references before using them.
std::vector<std::pair<Ref<PoolMarker>, Ref<PrefabPool>>> despawnQueue;

struct DespawnScope {
    DespawnScope() { ++despawnLevel; }
    ~DespawnScope() { --despawnLevel; }
};

void Park(const Ref<PoolMarker>& marker, const Ref<PrefabPool>& prefabPool) {
    // Raises the level while the instance is parked, so that despawns this sets off are queued and
    // not run inside it.
    const DespawnScope scope;
    if (marker && prefabPool)
        Guarded([&] { prefabPool.Lock()->DespawnInstance(*marker); });
}

} // namespace

Pool::~Pool() = default;

Ref<SceneObject> Pool::Spawn(Ref<SceneObject> prefab, Vector3 position, Quaternion rotation, Ref<SceneObject> parent,
                             DespawnCallback despawnCallback) {
    if (!prefab)
        return nullptr;
    // Only a running pool may look up a sub-pool, since the lookup would create one again after
    // the shutdown.
    if (!_shutdown)
        return GetPrefabPool(prefab)->SpawnInstance(position, rotation, parent, std::move(despawnCallback));

    const Ref<SceneObject> copy = Instantiate(prefab, position, rotation);
    if (parent)
        copy->SetParent(parent);
    return copy;
}

Ref<SceneObject> SpawnOrInstantiate(const Ref<Pool>& pool, const Ref<SceneObject>& original,
                                    const Ref<SceneObject>& parent) {
    return pool ? pool->Spawn(original, parent) : Instantiate(original, parent);
}

void Pool::EnsurePrefabPool(Ref<SceneObject> prefab, int preloadAmount, int preloadLimit) {
    if (prefab)
        GetPrefabPool(prefab)->PreloadInstances(preloadAmount, preloadLimit);
}

Ptr<PrefabPool> Pool::GetPrefabPool(const Ref<SceneObject>& prefab) {
    const auto found = std::ranges::find(_prefabPools, prefab, [](const auto& pool) { return pool->Prefab(); });
    if (found != _prefabPools.end())
        return *found;

    // A template that was loaded again is another object, and its old sub-pool is of no more use.
    const auto stale = std::ranges::find_if(
        _prefabPools, [&](const auto& pool) { return !pool->Prefab() && pool->PrefabName() == prefab->Name(); });
    if (stale != _prefabPools.end()) {
        Log::Error("Pool({0}).EnsurePrefabPool: PrefabPool.Prefab is null ({1})", PoolName, (*stale)->PrefabName());
        (*stale)->SelfDestruct();
        ListExtensions::RemoveWithReplaceLast(_prefabPools, Ptr(*stale));
    }

    const Ptr<PrefabPool> created = CreatePrefabPool();
    // Init comes before the list entry, so if it throws, no half-made sub-pool stays behind.
    created->Init(this, prefab);
    return _prefabPools.emplace_back(created);
}

void Pool::ReleasePrefab(const Ref<SceneObject>& prefab) {
    std::erase_if(_prefabPools, [&](const Ptr<PrefabPool>& pool) {
        if (pool->Prefab() != prefab)
            return false;
        pool->SelfDestruct();
        return true;
    });
}

void Pool::ReleaseLost() {
    std::erase_if(_prefabPools, [](const Ptr<PrefabPool>& pool) {
        if (pool->Prefab())
            return false;
        pool->SelfDestruct();
        return true;
    });
}

void Pool::Clear() {
    // The member list is emptied first, so anything that SelfDestruct sets off finds no old
    // sub-pools and cannot disturb this walk.
    for (const Ptr<PrefabPool>& pool : std::exchange(_prefabPools, {}))
        pool->SelfDestruct();
}

void Pool::SetShutdown(bool shutdown) {
    // The flag is set before clearing, so an instance that comes back meanwhile is destroyed and
    // not parked in a dying sub-pool.
    _shutdown = shutdown;
    if (shutdown)
        Clear();
}

int Pool::Count() const {
    int count = 0;
    for (const Ptr<PrefabPool>& pool : _prefabPools)
        count += pool->Count();
    return count;
}

void Pool::Despawn(PoolMarker& marker, PrefabPool& prefabPool) {
    if (_shutdown)
        return marker.Node().Destroy();

    // Taken before the notification, which may destroy the marker or the sub-pool.
    const std::pair<Ref<PoolMarker>, Ref<PrefabPool>> instance(&marker, &prefabPool);
    {
        // The scope must close before the level is tested. If A's notification returns B, B still
        // sees level 1 and is queued; A then sees 0, parks itself and goes on to B.
        const DespawnScope scope;
        marker.OnBeforeDespawn();
    }
    if (despawnLevel > 0)
        return despawnQueue.push_back(instance);

    Park(instance.first, instance.second);
    // Parking can append to the queue, so the size is read again each round and the entry is
    // copied, as a reference could dangle.
    for (size_t i = 0; i < despawnQueue.size(); ++i) {
        const auto deferred = despawnQueue[i];
        Park(deferred.first, deferred.second);
    }
    despawnQueue.clear();
}

void Pool::Unregister(PoolMarker& marker, PrefabPool& prefabPool) {
    // After a shutdown the sub-pools have been cleared, so there is no record left to update.
    if (!_shutdown)
        prefabPool.UnregisterInstance(marker);
}

} // namespace corvane
