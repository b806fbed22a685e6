#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/carrier/turrets/turret_stats.h"

#include <optional>
#include <utility>
#include <vector>

namespace corvane {

class Body;
class BonusHolder;
class CarrierBehaviour;
class IBonusData;
class EffectHolder;
class TurretClassConfig;
class TurretSlot;

// The turret modifiers of an effect added to a turret's, or taken from them, field by field.
TurretStats AddTurretStats(const std::optional<TurretStats>& current, const TurretStats& delta, float times);

// Gives effects to every turret of the holder's platform while it lasts, and others when it ends.
class TurretsDelegateEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    // Given at the start and taken back at the end.
    std::optional<std::vector<EffectConfigLink>> OnStartEffects;
    // Given at the end, and left with the turrets.
    std::optional<std::vector<EffectConfigLink>> OnStopEffects;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<TurretsDelegateEffectConfig>& f);
};

class TurretsDelegateEffect final : public EffectBase<TurretsDelegateEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    // The start effects by the holder that took them, in the order of the turrets.
    std::optional<std::vector<std::pair<Ref<EffectHolder>, std::vector<Ptr<IEffect>>>>> _effects;
};

// Hides the weapon mounts of the holder's platform's turrets while it lasts.
class TurretShutdownEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<TurretShutdownEffectConfig>& f);
};

class TurretShutdownEffect final : public EffectBase<TurretShutdownEffectConfig> {
public:
    using EffectBase::EffectBase;

    void TurretRateChange(bool enable);

protected:
    void OnStart() override { TurretRateChange(false); }
    void OnDestroy() override { TurretRateChange(true); }
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }
};

// Moves one turret's weapon, and the sequence guns under the holder, by some states, once.
class TurretStateOffsetEffectConfig final : public EffectConfig {
public:
    int32_t StateDelta = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<TurretStateOffsetEffectConfig>& f);
};

class TurretStateOffsetEffect final : public EffectBase<TurretStateOffsetEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Adds its modifiers to one turret of the listed classes while it lasts.
class TurretStatsEffectConfig final : public EffectConfig {
public:
    std::optional<corvane::TurretStats> TurretStats;
    // None or empty: every class.
    std::optional<std::vector<TurretClassConfigLink>> TurretClasses;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<TurretStatsEffectConfig>& f);
};

class TurretStatsEffect final : public EffectBase<TurretStatsEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool IsValidTurretClass(const TurretClassConfig* turretClass) const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<TurretSlot> _turretSlot;
    bool _isValid = false;
};

// Adds its modifiers to one turret again at every turret death, until the carrier moves on to its next stage.
class TurretStatsByDeathEffectConfig final : public EffectConfig {
public:
    std::optional<corvane::TurretStats> TurretStats;
    std::optional<std::vector<TurretClassConfigLink>> TurretClasses;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<TurretStatsByDeathEffectConfig>& f);
};

class TurretStatsByDeathEffect final : public EffectBase<TurretStatsByDeathEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool IsValidTurretClass(const TurretClassConfig* turretClass) const;
    void OnTurretDeath(Body& turret, DamageReason reason);
    void AddTurretStats();
    void ResetStats();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<TurretSlot> _turretSlot;
    bool _isValid = false;
    int32_t _addCount = 0;
};

// Rewards the player's ship with effects and bonuses for every destroyed turret of the carrier.
class TurretDeathDelegateEffectConfig final : public EffectConfig {
public:
    // The grants go again whenever the carrier moves on to its next stage.
    bool CleanAfterDestroyingPlatform = false;
    std::optional<std::vector<EffectConfigLinkSafe>> EffectsArray;
    std::optional<std::vector<BonusConfigLinkSafe>> BonusArray;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<TurretDeathDelegateEffectConfig>& f);
};

class TurretDeathDelegateEffect final : public EffectBase<TurretDeathDelegateEffectConfig> {
public:
    using EffectBase::EffectBase;

    void GameplayOnShowNeutralPosition(const Ref<CarrierBehaviour>& carrier);
    void TurretDeath(Body& body, DamageReason reason, bool local);
    void PlatformChanged();

    size_t GrantedEffects() const { return _currentEffects.size(); }
    size_t GrantedBonuses() const { return _currentBonuses.size(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<Ptr<IEffect>> _currentEffects;
    std::vector<Ref<IBonusData>> _currentBonuses;
    Ref<EffectHolder> _playerEffectsHolder;
    Ref<BonusHolder> _playerBonusHolder;
    std::vector<Ref<Body>> _turretBodies;
    bool _listensToStages = false;
};

} // namespace corvane
