#pragma once

#include "engine/scene/scene_object.h"
#include "game/ground/foundation/pools/pool_manager_config.h"

namespace corvane {

class PoolMarker;
class PrefabPool;

// Hands out instances of templates and takes them back, instead of making and destroying them. It keeps one PrefabPool
// for each template, and parks returned instances under its own object.
class Pool : public Component {
public:
    // Is given the instance, once, when this use of it ends.
    using DespawnCallback = Callback<void(Ref<SceneObject>)>;

    // While a scene is being left, returned instances stay where they are in the tree.
    static inline bool SceneUnload = false;
    // Raised by the battle scene.
    static inline bool AssertSpawn = false;
    // An instance is being made ahead of use: its components join no loop, play no sound and start no effect.
    static inline bool IsPreload = false;

    std::string PoolName;
    PoolSettings Settings;

    ~Pool() override;

    // An active instance, placed relative to its parent. Null without a template, or if it cannot be copied.
    Ref<SceneObject> Spawn(Ref<SceneObject> prefab, Vector3 position, Quaternion rotation,
                           Ref<SceneObject> parent = nullptr, DespawnCallback despawnCallback = {});
    Ref<SceneObject> Spawn(Ref<SceneObject> prefab, Ref<SceneObject> parent = nullptr,
                           DespawnCallback despawnCallback = {}) {
        return Spawn(prefab, {}, {}, parent, std::move(despawnCallback));
    }

    // Has at least this many instances ready, but no more than a limit above 0.
    void EnsurePrefabPool(Ref<SceneObject> prefab, int preloadAmount, int preloadLimit = -1);
    // Destroy the instances of one template, or of all.
    void ReleasePrefab(const Ref<SceneObject>& prefab);
    // Destroys the instances of the templates that are gone, as those of a bundle that a scene change let go: the
    // bundle's next load brings other templates, which get sub-pools of their own.
    void ReleaseLost();
    void Clear();

    // A pool that is shut down spawns plain copies and destroys what comes back.
    bool Shutdown() const { return _shutdown; }
    void SetShutdown(bool shutdown);

    // The instances that are handed out.
    int Count() const;
    const std::vector<Ptr<PrefabPool>>& PrefabPools() const { return _prefabPools; }

protected:
    virtual Ptr<PrefabPool> CreatePrefabPool() const = 0;
    virtual void DoInitialize() {}
    virtual void DoDestroy() { Clear(); }

private:
    friend class PoolMarker;

    void OnCreate() final { DoInitialize(); }
    void OnDestroy() final { DoDestroy(); }

    Ptr<PrefabPool> GetPrefabPool(const Ref<SceneObject>& prefab);
    void Despawn(PoolMarker& marker, PrefabPool& prefabPool);
    void Unregister(PoolMarker& marker, PrefabPool& prefabPool);

    bool _shutdown = false;
    std::vector<Ptr<PrefabPool>> _prefabPools;
};

// A copy of the original under the parent: one of the pool's when there is a pool, and a new one otherwise.
Ref<SceneObject> SpawnOrInstantiate(const Ref<Pool>& pool, const Ref<SceneObject>& original,
                                    const Ref<SceneObject>& parent = nullptr);

} // namespace corvane
