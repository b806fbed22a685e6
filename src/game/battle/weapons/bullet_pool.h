#pragma once

#include "game/content/configs/config_links.h"
#include "game/foundation/pools/prefab_pool_base.h"

#include <cstdint>
#include <vector>

namespace corvane {

class Body;
class HitBase;

// A pooled projectile.
class Bullet : public Component, public IPrefabPoolItem<Bullet> {
public:
    // Passes through what it hits, instead of being used up by it.
    bool IsEthereal() const { return _isEthereal; }
    void SetEthereal(bool value) { _isEthereal = value; }
    const std::vector<BonusConfigLink>& OnHitBonuses() const { return _onHitBonuses; }
    // What it shows where it strikes; may be empty.
    const Ref<HitBase>& Hit() const { return _hitEffect; }
    Vector3 Velocity() const;

    // The memory of a bullet that damages each body once; others remember nothing and answer false.
    void SaveDamagedBody(const Body& body);
    bool IsDamagedBodySaved(const Body& body) const;
    void ClearDamagedBodies() { _damagedBodyIds.clear(); }

protected:
    bool _isEthereal = false;
    bool _onceBodyDamaged = false;
    std::vector<BonusConfigLink> _onHitBonuses;
    Ref<HitBase> _hitEffect;

private:
    std::vector<uint32_t> _damagedBodyIds;
};

class BulletPool final : public PrefabPoolBase<Bullet, BulletPool> {
public:
    // The main loop calls it in each physics step.
    void OnFixedUpdate(float deltaTime) {
        if (ActiveCount() > 0)
            NotBuilt("stepping the bullets");
    }
};

} // namespace corvane
