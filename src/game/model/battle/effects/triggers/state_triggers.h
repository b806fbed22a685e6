#pragma once

#include "game/model/battle/combat/wall.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/battle/effects/triggers/effect_grants.h"
#include "game/model/battle/ships/slot_point.h"

#include <memory>
#include <string>

namespace corvane {

class Ship;

// Fires every TriggerTime seconds of active, unpaused time; with FirstNow also at the first step.
class TimeTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    float TriggerTime = 5;
    bool FirstNow = true;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<TimeTriggerEffectConfig>& f);
};

class TimeTriggerEffect final : public EffectTrigger<TimeTriggerEffectConfig> {
public:
    explicit TimeTriggerEffect(Ptr<TimeTriggerEffectConfig> config);

    void Reset() override;

protected:
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    float _triggerTimer = 0;
};

// One speed band: its bonuses are held while the measured speed lies in [VelocityMin, VelocityMax).
struct VelocityItem {
    std::optional<std::vector<BonusConfigLink>> Bonuses;
    float VelocityMin = 0;
    float VelocityMax = 0;

    static void Describe(Fields<VelocityItem>& f);
};

// Holds, for each band that its ship's averaged speed lies in, the band's bonuses.
class VelocityTriggerEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<std::optional<VelocityItem>>> Items;
    // Seconds over which the speed is averaged; 0 measures at every step.
    float AverageVelocityTime = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<VelocityTriggerEffectConfig>& f);
};

class VelocityTriggerEffect final : public EffectBase<VelocityTriggerEffectConfig> {
public:
    using EffectBase::EffectBase;

    // What each band holds now, in band order.
    const std::vector<HeldBonuses>& Held() const { return _bonuses; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    Ref<Ship> _ship;
    std::unique_ptr<VelocityDetector> _velocityDetector;
    std::vector<HeldBonuses> _bonuses;
};

// Fires when one of its ship's mounts of a type (and kind) starts or stops firing.
class WeaponSlotTriggerConfig final : public ITriggerEffectConfig {
public:
    SlotPointType SlotType = SlotPointType::BaseWeapon;
    bool FilterByKind = false;
    corvane::SlotKind SlotKind = corvane::SlotKind::Left;
    bool TriggerOnStart = true;
    bool TriggerOnEnd = false;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<WeaponSlotTriggerConfig>& f);
};

class WeaponSlotTrigger final : public EffectTrigger<WeaponSlotTriggerConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void OnFireStartEvent(SlotPoint& slot);
    void OnFireStopEvent(SlotPoint& slot);
    const std::vector<Ref<SlotPoint>>& Slots() const { return _slots; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<Ref<SlotPoint>> _slots;
};

// Grants each time a living ship whose body tag is listed leaves the screen.
class ShipInvisibleTriggerConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<std::string>> Tags;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<ShipInvisibleTriggerConfig>& f);
};

class ShipInvisibleTrigger final : public EffectBase<ShipInvisibleTriggerConfig> {
public:
    using EffectBase::EffectBase;

    void OnShipBecameOffscreen(const Ship& ship);
    // Listed, whatever the letter case.
    bool ConfigContainsTag(const std::string& tag) const;
    void Apply();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<BonusHolder> _bonusHolder;
    bool _subscribed = false;
};

} // namespace corvane
