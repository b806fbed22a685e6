#include "game/ground/foundation/pools/pool_manager.h"

namespace corvane {
namespace {

OrderedMap<std::string, Ref<SpawnPool>> pools;
// Starts above the version of a name never looked up.
uint64_t registerVersion = 1;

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
    ++registerVersion;
}

Ref<SpawnPool> PoolManager::operator[](std::string_view poolName) {
    if (poolName.empty())
        return nullptr;
    const Ref<SpawnPool> pool = pools.GetOr(poolName);
    return pool ? pool : Create(poolName);
}

uint64_t PoolManager::RegisterVersion() const {
    return registerVersion;
}

Ref<SpawnPool> IPoolManager::Named(std::string_view poolName, NamedPool& known) {
    // While the register is as it was when the name was looked up, its entry still leads to the pool found, and while
    // that pool lives the lookup would give it again. The version is read before the lookup, so that a pool that the
    // lookup itself made is looked up once more, and is kept only once it is found in the register.
    const uint64_t version = RegisterVersion();
    if (known.Pool && known.Version == version)
        return known.Pool;
    known.Pool = (*this)[poolName];
    known.Version = version;
    return known.Pool;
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
    ++registerVersion;
    if (!pools.TryAdd(pool.PoolName, &pool))
        Log::Error("A pool '{0}' already exists.", pool.PoolName);
}

void PoolManager::Remove(SpawnPool& pool) {
    // By the pool itself, not by its name: one renamed since it entered would otherwise stay listed under the old name
    // after it is gone, and the next pool of that name would be turned away.
    ++registerVersion;
    pools.RemoveIf([&pool](const auto& entry) { return entry.second == &pool; });
}

} // namespace corvane
