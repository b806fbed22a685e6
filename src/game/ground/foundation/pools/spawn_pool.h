#pragma once

#include "game/ground/foundation/pools/prefab_pool.h"

namespace corvane {

// Counts the most instances that had to be made within one frame, for tuning how many are made ahead.
class FrameCreations {
public:
    void Count();
    int Max = 0;

private:
    int64_t _currentFrame = -1;
    int _frameInstantiatedCount = 0;
};

// A sub-pool that gives each new instance what it needs in order to be reused.
class PrefabSpawnPool final : public PrefabPool {
public:
    // Since the last preload.
    int MaxInstantiatedOnFrame() const { return _creations.Max; }

private:
    void DoInitialize() override;
    void OnSpawnNew(PoolMarker& marker) override;
    void OnPreload() override { _creations.Max = 0; }

    template <class Kind, class Controller>
    void CheckComponet();

    FrameCreations _creations;
    std::vector<const ClassInfo*> _requiredComponents;
};

// A pool that the pool manager knows by name.
class SpawnPool final : public Pool {
public:
    static void Describe(Fields<SpawnPool>& f);

    // Whether it outlives scene changes. Switching that off empties the pool and retires it.
    bool Singleton() const { return _singleton; }
    void SetSingleton(bool singleton);

private:
    Ptr<PrefabPool> CreatePrefabPool() const override { return Make<PrefabSpawnPool>(); }
    void DoInitialize() override;
    void DoDestroy() override;

    bool _singleton = false;
};

} // namespace corvane
