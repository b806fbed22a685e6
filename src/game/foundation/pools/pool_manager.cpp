#include "game/foundation/pools/pool_manager.h"

namespace corvane {
namespace {

OrderedMap<std::string, Ref<SpawnPool>> pools;

} // namespace

void PoolManager::Init(IContainer&, Action ready) {
    Pool::SceneUnload = false;
    ready();
}

void PoolManager::OnShutdown() {
    Pool::SceneUnload = true;
    for (const Ref<SpawnPool>& pool : Pools())
        pool->Destroy();
    pools.Clear();
}

Ref<SpawnPool> PoolManager::operator[](std::string_view poolName) {
    if (poolName.empty())
        return nullptr;
    const Ref<SpawnPool> pool = pools.GetOr(poolName);
    return pool ? pool : Create(poolName);
}

std::vector<Ref<SpawnPool>> PoolManager::Pools() const {
    return pools.Values();
}

Ref<SpawnPool> PoolManager::Create(std::string_view poolName) {
    const PoolSettings settings = (*PoolManagerConfig::Instance())[poolName];
    const Ref<SceneObject> object = SceneObject::Create(std::string(poolName) + "Pool");
    // The pool enters the register when it is created, so it gets its name first.
    object->SetActive(false);
    const Ref<SpawnPool> pool = object->AddComponent<SpawnPool>();
    pool->PoolName = poolName;
    pool->Settings = settings;
    object->SetActive(true);
    return pool;
}

void PoolManager::Add(SpawnPool& pool) {
    if (!pools.TryAdd(pool.PoolName, &pool))
        Log::Error("A pool '{0}' already exists.", pool.PoolName);
}

void PoolManager::Remove(SpawnPool& pool) {
    // By the pool itself, not by its name: one renamed since it entered would otherwise stay listed under the old name
    // after it is gone, and the next pool of that name would be turned away.
    pools.RemoveIf([&pool](const auto& entry) { return entry.second == &pool; });
}

} // namespace corvane
