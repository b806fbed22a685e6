#pragma once

#include "game/ground/foundation/pools/pool.h"
#include "game/ground/foundation/registry.h"

namespace corvane {

// The instances of one template in one pool. It has no upper limit and never shrinks.
class PrefabPool : public Object {
public:
    void Init(Ref<corvane::Pool> pool, Ref<SceneObject> prefab);

    const Ref<corvane::Pool>& Pool() const { return _pool; }
    const Ref<SceneObject>& Prefab() const { return _prefab; }
    const std::string& PrefabName() const { return _prefabName; }
    int PreloadCount() const { return _preloadCount; }
    // Those handed out, and those together with the parked ones.
    int Count() const { return _spawned.Count() - _spawned.FreeCount(); }
    int TotalCount() const { return Count() + static_cast<int>(_despawned.size()); }
    // The parked instances, the one returned last at the back: the next spawn takes it.
    const std::vector<Ref<PoolMarker>>& Parked() const { return _despawned; }

    Ref<SceneObject> SpawnInstance(Vector3 position, Quaternion rotation, const Ref<SceneObject>& parent,
                                   corvane::Pool::DespawnCallback despawnCallback);
    void DespawnInstance(PoolMarker& marker);
    void UnregisterInstance(PoolMarker& marker);
    void PreloadInstances(int amount, int limit);
    // Destroys every instance.
    void SelfDestruct();

protected:
    virtual void DoInitialize() {}
    // The new instance is inactive by then.
    virtual void OnSpawnNew(PoolMarker& marker) = 0;
    virtual void OnPreload() = 0;

private:
    Ref<PoolMarker> SpawnNew(bool preloading);

    Ref<corvane::Pool> _pool;
    Ref<SceneObject> _prefab;
    std::string _prefabName;
    int _preloadCount = 0;
    std::vector<Ref<PoolMarker>> _despawned; // The one returned last is on top.
    Registry<Ref<PoolMarker>> _spawned;
};

} // namespace corvane
