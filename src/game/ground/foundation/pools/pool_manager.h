#pragma once

#include "game/ground/foundation/pools/i_pool_manager.h"

namespace corvane {

// The register itself is the process's, since a pool that is placed in a scene enters it without a manager.
class PoolManager final : public Object, public IPoolManager {
public:
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    Ref<SpawnPool> operator[](std::string_view poolName) override;
    std::vector<Ref<SpawnPool>> Pools() const override;
    uint64_t RegisterVersion() const override;

    // Refuses a name that is taken.
    static void Add(SpawnPool& pool);
    static void Remove(SpawnPool& pool);

private:
    static Ref<SpawnPool> Create(std::string_view poolName);
};

} // namespace corvane
