#pragma once

#include "base/math/vector.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/effects/effect_base.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Body;
class Pool;
class Ship;
class SplineData;

// A mesh scale and rotation for the decoys of one ship kind.
class SpecialCase {
public:
    ShipConfigLinkSafe Ship;
    // Euler angles in degrees.
    Vector3 Rotation;
    Vector3 Scale = Vector3::One;

    static void Describe(Fields<SpecialCase>& f);
};

// Spawns friendly copies of the holder's ship that fly along splines and draw the enemies' aim while they live.
class HoloShieldEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    // Absent or empty: the player ships pool; any other name makes its pool.
    std::optional<std::string> PoolName;
    SceneObjectLinkSafe ShieldObject;
    // One decoy per entry.
    std::optional<std::vector<SplineDataLink>> Splines;
    float HitpointsMultiplier = 0;
    std::optional<std::vector<std::optional<corvane::SpecialCase>>> SpecialCases;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;
    Ref<corvane::Pool> ChoosePool() const;

    static void Describe(Fields<HoloShieldEffectConfig>& f);
};

class HoloShieldEffect final : public EffectBase<HoloShieldEffectConfig> {
public:
    using EffectBase::EffectBase;

    void CreateShield(const SceneObjectLinkSafe& prefab, Vector3 position, float multiplier,
                      const SplineDataLink& spline, const Ref<corvane::Pool>& pool, const Ref<Ship>& target);
    static void InitShield(const Ref<SceneObject>& shield, const Bytes& spawnData, float multiplier,
                           const Ref<Ship>& target);
    void CheckSpecial(const Ref<SceneObject>& shield, const Ref<Ship>& target) const;

protected:
    void OnStart() override;
};

// Moves the holder's body to the no-collide layer while it is held; with several, until the last one ends.
class NoCollideEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<NoCollideEffectConfig>& f);
};

class NoCollideEffect final : public EffectBase<NoCollideEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
};

// One pair of physics layers, and whether they stop meeting.
class CollisionInfo {
public:
    BodyLayer Layer1 = BodyLayer::None;
    BodyLayer Layer2 = BodyLayer::None;
    // True: the two layers stop meeting; false: they meet.
    bool IgnoreCollision = false;

    static void Describe(Fields<CollisionInfo>& f);
};

// Switches battle-wide contacts between pairs of layers off or on, and switches back the pairs that it changed. The
// pairs are not counted: an effect that finds a pair already as it wants it leaves it alone at its end too.
class ChangeCollisionMatrixEffectConfig final : public EffectConfig {
public:
    std::optional<std::vector<std::optional<CollisionInfo>>> Items;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<ChangeCollisionMatrixEffectConfig>& f);
};

class ChangeCollisionMatrixEffect final : public EffectBase<ChangeCollisionMatrixEffectConfig> {
public:
    using EffectBase::EffectBase;

    const std::vector<CollisionInfo>& Changed() const { return _changedCollisions; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<CollisionInfo> _changedCollisions;
};

} // namespace corvane
