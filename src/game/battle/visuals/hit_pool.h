#pragma once

#include "game/foundation/pools/prefab_pool_base.h"

namespace corvane {

// What a bullet shows where it strikes.
class HitBase : public Component, public IPrefabPoolItem<HitBase> {};

class HitPool final : public PrefabPoolBase<HitBase, HitPool> {
public:
    // The main loop calls it in each physics step.
    void OnFixedUpdate(float deltaTime) {
        if (ActiveCount() > 0)
            NotBuilt("stepping the hit visuals");
    }
};

} // namespace corvane
