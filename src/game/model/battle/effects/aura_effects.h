#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/effect_base.h"

#include <map>
#include <optional>
#include <vector>

namespace corvane {

class Body;

// What a granting aura gave each bonus holder inside it: every entry grants again, and the holder's first exit takes
// back all that it was granted.
class AuraGrants {
public:
    void Enter(Object& aura, const Ref<SceneObject>& target,
               const std::optional<std::vector<EffectConfigLink>>& effects,
               const std::optional<std::vector<BonusConfigLink>>& bonuses);
    void Exit(const Ref<SceneObject>& target);
    // Takes back everything; what is granted afterwards is taken back at once.
    void End();

private:
    std::map<const BonusHolder*, std::pair<Ref<BonusHolder>, std::vector<Ref<IBonusData>>>> _bonuses;
    bool _ended = false;
};

// Grants effects and bonuses to every bonus holder inside its circle, and takes them back as the holder leaves.
class BonusAuraEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    float Radius = 1;
    float RadiusMultiplier = 0;
    corvane::AuraType AuraType = corvane::AuraType::Normal;
    AuraTargetType TargetType = AuraTargetType::Player;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<BonusAuraEffectConfig>& f);
};

class BonusAuraEffect final : public EffectBase<BonusAuraEffectConfig>, public IEffectAuraProcessor {
public:
    using EffectBase::EffectBase;

    corvane::AuraType AuraType() const override { return KindConfig().AuraType; }
    float Radius() const override { return KindConfig().Radius; }
    float RadiusMultiplier() const override { return KindConfig().RadiusMultiplier; }
    corvane::AuraTargetType AuraTargetType() const override { return KindConfig().TargetType; }
    // Every entry grants again; the first exit takes back all that its holder was granted.
    void EnterObject(const Ref<SceneObject>& target) override;
    void ExitObject(const Ref<SceneObject>& target) override;

protected:
    void OnDestroy() override;

private:
    AuraGrants _grants;
};

// Grants like a bonus aura through a circle of its own, whose physics layer alone decides what it meets.
class AddCustomAuraEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    // Only names the circle.
    corvane::AuraType AuraType = corvane::AuraType::Normal;
    float Radius = 3;
    BodyLayer Layer = BodyLayer::LocalPlayerAura;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddCustomAuraEffectConfig>& f);
};

class AddCustomAuraEffect final : public EffectBase<AddCustomAuraEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnAuraEnter(AuraCollider& aura, const Ref<SceneObject>& target);
    void OnAuraExit(AuraCollider& aura, const Ref<SceneObject>& target);
    const Ref<AuraCollider>& Aura() const { return _aura; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    AuraGrants _grants;
    Ref<AuraCollider> _aura;
};

// Damages the enemy bodies inside as they enter and then at every tick of its own timer.
class DamageAuraEffectConfig final : public EffectConfig {
public:
    float Radius = 1;
    float RadiusMultiplier = 0;
    DamageValue Damage;
    DamageReason Reason = DamageReason::EffectDamage;
    // Seconds between ticks.
    float Period = 1;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<DamageAuraEffectConfig>& f);
};

class DamageAuraEffect final : public EffectBase<DamageAuraEffectConfig>, public IEffectAuraProcessor {
public:
    using EffectBase::EffectBase;

    corvane::AuraType AuraType() const override { return corvane::AuraType::Killer; }
    float Radius() const override { return KindConfig().Radius; }
    float RadiusMultiplier() const override { return KindConfig().RadiusMultiplier; }
    corvane::AuraTargetType AuraTargetType() const override { return corvane::AuraTargetType::Enemy; }
    void EnterObject(const Ref<SceneObject>& target) override;
    void ExitObject(const Ref<SceneObject>& target) override;

    void DamageBody(const Ref<Body>& body);
    void OnBodyDead(Body& body, DamageReason reason, bool local);

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    void Forget(Body& body);

    // A body with several colliders inside is listed once for each.
    std::vector<Ref<Body>> _bodies;
    float _timer = 0;
};

// Damages each enemy body once as it enters the killer circle, bullets too unless told otherwise; lasers pass.
class KillAuraEffectConfig final : public EffectConfig {
public:
    float Radius = 1;
    float RadiusMultiplier = 0;
    DamageValue Damage;
    DamageReason Reason = DamageReason::EffectDamage;
    bool IncludeBullets = true;
    // Scales the damage by the ship's drone-ability damage multiplier.
    bool BaseDamageMultiplier = false;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<KillAuraEffectConfig>& f);
};

class KillAuraEffect final : public EffectBase<KillAuraEffectConfig>, public IEffectAuraProcessor {
public:
    using EffectBase::EffectBase;

    corvane::AuraType AuraType() const override { return corvane::AuraType::Killer; }
    float Radius() const override { return KindConfig().Radius; }
    float RadiusMultiplier() const override { return KindConfig().RadiusMultiplier; }
    corvane::AuraTargetType AuraTargetType() const override { return corvane::AuraTargetType::Enemy; }
    void EnterObject(const Ref<SceneObject>& target) override;
    void ExitObject(const Ref<SceneObject>&) override {}
};

// Draws the collectables that come within its circle towards the ship.
class MagnetAuraEffectConfig final : public EffectConfig {
public:
    float Radius = 1;
    float RadiusMultiplier = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<MagnetAuraEffectConfig>& f);
};

class MagnetAuraEffect final : public EffectBase<MagnetAuraEffectConfig>, public IEffectAuraProcessor {
public:
    using EffectBase::EffectBase;

    corvane::AuraType AuraType() const override { return corvane::AuraType::Magnet; }
    float Radius() const override { return KindConfig().Radius; }
    float RadiusMultiplier() const override { return KindConfig().RadiusMultiplier; }
    corvane::AuraTargetType AuraTargetType() const override { return corvane::AuraTargetType::Player; }
    // A collectable that already homes on something keeps its target.
    void EnterObject(const Ref<SceneObject>& target) override;
    void ExitObject(const Ref<SceneObject>&) override {}

protected:
    void OnStart() override;

private:
    Ref<AuraCollider> _auraCollider;
};

} // namespace corvane
