#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/effects/effect_base.h"

namespace corvane {

class Body;
class Ship;

// On a player's ship: fires when the local player's ship dies. On any other ship: fires when any hostile ship dies by
// damage, anywhere in the battle.
class DeathTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<DeathTriggerEffectConfig>& f);
};

class DeathTriggerEffect final : public EffectTrigger<DeathTriggerEffectConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void OnPlayerShipDeath(const Ref<Ship>& ship, DamageReason reason);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool _isPlayer = false;
    bool _subscribed = false;
};

// Fires when its own body dies by damage or effect damage.
class SelfDeathTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<SelfDeathTriggerEffectConfig>& f);
};

class SelfDeathTriggerEffect final : public EffectTrigger<SelfDeathTriggerEffectConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void BodyOnDeathEvent(Body& body, DamageReason reason, bool local);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
};

// On a player's ship: counts the hostile ships and turrets killed, only tagged ones when tags are listed. On any other
// ship: counts the deaths of the local player's ship. Fires when the count reaches KillMax.
class KillTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    std::optional<std::vector<TagConfigLink>> Tags;
    int32_t KillMax = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<KillTriggerEffectConfig>& f);
};

class KillTriggerEffect final : public EffectTrigger<KillTriggerEffectConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void OnEnemyShipDead(const Ref<Ship>& ship, DamageReason reason);
    void OnTurretKill(Body& turret, DamageReason reason);
    void OnKill();
    int32_t KillCount() const { return _killCount; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool Listed(const TagConfigLink& tag) const;

    bool _isPlayer = false;
    bool _subscribed = false;
    int32_t _killCount = 0;
};

// One template whose ships' deaths grant.
struct TriggerEntry {
    SceneObjectLinkSafe EnemyPrefab;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    static void Describe(Fields<TriggerEntry>& f);
};

// Grants, each time a hostile ship made from a listed template dies by damage, what its entries list.
class EnemyDeathTriggerConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<TriggerEntry>> Triggers;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<EnemyDeathTriggerConfig>& f);
};

class EnemyDeathTriggerEffect final : public EffectBase<EnemyDeathTriggerConfig> {
public:
    using EffectBase::EffectBase;

    void OnEnemyShipDeath(const Ref<Ship>& ship, DamageReason reason);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<BonusHolder> _bonusHolder;
    bool _subscribed = false;
};

// Bodies that share a tag count their local deaths together, battle-wide; the death that brings the count to Count
// grants on the holder of the body that died, and the count starts again.
class DeathChainTriggerConfig final : public EffectConfig, public IEffectPreload {
public:
    std::string Tag;
    int32_t Count = 0;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<DeathChainTriggerConfig>& f);
};

class DeathChainTrigger final : public EffectBase<DeathChainTriggerConfig> {
public:
    using EffectBase::EffectBase;

    void OnDeathEvent(Body& body, DamageReason reason, bool local);
    void Apply();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
    Ref<BonusHolder> _bonusHolder;
};

} // namespace corvane
