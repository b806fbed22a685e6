#pragma once

#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/effects/effect_base.h"

#include <optional>
#include <vector>

namespace corvane {

class Body;
class MessageBase;
class DamageBlocker;
class PoolMarker;
struct BodyDamageInfo;

// Spawns a blocker object at an effect point of the holder and keeps it while it lives; its death adds effects.
class AddDamageBlockerEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    SceneObjectLinkSafe Prefab;
    bool ToFxPoint = true;
    int32_t FxPointIndex = 0;
    bool SetLayer = false;
    BodyLayer Layer = BodyLayer::None;
    bool SetDamage = false;
    DamageValue Damage;
    // Added to the holder when the blocker dies while the effect holds it.
    std::optional<std::vector<EffectConfigLink>> DestroyEffects;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddDamageBlockerEffectConfig>& f);
};

class AddDamageBlockerEffect final : public EffectBase<AddDamageBlockerEffectConfig> {
public:
    using EffectBase::EffectBase;

    // Only while its blocker lives.
    bool Active() const override;
    void OnDeath(Body& body, DamageReason reason, bool local);
    // The state that the partner's controller reports for this blocker.
    void OnMessageReceived(const MessageBase& message);
    const Ref<corvane::DamageBlocker>& Blocker() const { return _damageBlocker; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnDespawned(Ref<SceneObject> object);
    void StopListening();

    Ref<SceneObject> _point;
    Ref<corvane::DamageBlocker> _damageBlocker;
    Ref<corvane::BonusHolder> _bonusHolder;
};

// The rules of a blocker: it comes up Period seconds after the start or after the last one went, takes HitCount
// counted hits, advancing its look with each, and breaks on the frame after the last; with Restore, Period seconds
// without a counted hit bring it back to its first look.
class DamageBlockerControllerEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    int32_t HitCount = 0;
    // 0 or less: no blocker ever comes up.
    float Period = 0;
    DamageValue Damage;
    // Its effects are expected to spawn the blocker under the holder.
    BonusConfigLink Bonus;
    bool Restore = false;
    // Hits do not count while the protected body is on the no-collide layer, is fully filtered, or is immortal.
    bool ImmortalWithNoCollide = false;
    bool ImmortalWithDamageFilter = false;
    bool ImmortalWithForceImmortal = false;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<DamageBlockerControllerEffectConfig>& f);
};

class DamageBlockerControllerEffect final : public EffectBase<DamageBlockerControllerEffectConfig> {
public:
    using EffectBase::EffectBase;

    void SpawnDamageBlocker();
    void DeSpawnDamageBlocker(DamageReason reason);
    void ResetDamageBlocker();
    void SyncState();

    void OnDamage(Body& body, const BodyDamageInfo& info);
    void OnBlockerDeath(Body& body, DamageReason reason, bool local);
    void OnTargetDeath(Body& body, DamageReason reason, bool local);
    void OnBlockerDespawned(Ref<SceneObject> object);

    const Ref<corvane::DamageBlocker>& Blocker() const { return _damageBlocker; }
    int HitCount() const { return _hitCount; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    void Unbind(const Ref<corvane::DamageBlocker>& blocker);

    float _time = 0;
    int32_t _hitCount = 0;
    Ref<Body> _targetBody;
    Ref<corvane::BonusHolder> _bonusHolder;
    Ref<IBonusData> _bonusData;
    Ref<corvane::DamageBlocker> _damageBlocker;
    Ref<PoolMarker> _blockerPoolMarker;
    // The break waiting for the next frame, held until it has fired; hits past the count in the meantime wait for
    // the same one.
    Token _break;
};

} // namespace corvane
