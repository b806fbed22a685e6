#pragma once

#include "game/foundation/pools/prefab_pool_base.h"

namespace corvane {

// A pooled projectile.
class Bullet : public Component, public IPrefabPoolItem<Bullet> {};

class BulletPool final : public PrefabPoolBase<Bullet, BulletPool> {
public:
    // The main loop calls it in each physics step.
    void OnFixedUpdate(float deltaTime) {
        if (ActiveCount() > 0)
            NotBuilt("stepping the bullets");
    }
};

} // namespace corvane
