#pragma once

#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/combat/wall.h"
#include "game/model/battle/effects/triggers/effect_grants.h"
#include "game/model/battle/effects/triggers/effect_with_view.h"

#include <functional>
#include <memory>

namespace corvane {

class Body;
class IBonusData;
class Ship;
struct BodyDamageInfo;

// Holds its start bonuses for a number of hits: each accepted hit, and each DecrementDelay seconds without one, takes
// one off the count, and the effect ends at 0.
class HitTimeCounterEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<BonusConfigLink>> StartBonuses;
    int32_t StartCount = 0;
    // Whole seconds; below 1 the count does not decay.
    int32_t DecrementDelay = 0;
    bool OnlyWithDamage = false;
    // Seconds after an accepted hit before the next one counts.
    float MinDamageTime = 0;

    Ptr<IEffect> MakeEffect() const override;
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<HitTimeCounterEffectConfig>& f);
};

class HitTimeCounterEffect final : public CountedEffect<HitTimeCounterEffectConfig> {
public:
    explicit HitTimeCounterEffect(Ptr<HitTimeCounterEffectConfig> config) : CountedEffect(std::move(config), 0) {}

    bool Active() const override;
    float Progress() const override;
    float Limit() const override;
    bool ShowProgress() const override;
    void Reset() override;

    void OnDamage(Body& body, const BodyDamageInfo& info);
    void OnFakeDamage(Body& body, DamageType type);
    void DispatchDamage();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    Ref<BonusHolder> _bonusHolder;
    HeldBonuses _startBonuses;
    Ref<Body> _body;
    float _timer = 0;
    float _damageTimer = 0;
};

class TimeStackEffectConfig;

// The rules of a time stack, apart from any effect: stay bonuses while the ship stands still, a periodic bonus for
// each period it keeps standing, and the trigger bonuses in place of the stack once it is full.
class TimeStackEffectMechanic {
public:
    TimeStackEffectMechanic(Ref<IBonusHolder> bonusHolder, const TimeStackEffectConfig& config, Vector3 position,
                            std::function<void()> countChangeCallback);

    void Update(float step, Vector3 position);
    float Progress() const;
    int Count() const { return _count; }
    bool Still() const { return _active; }
    void Apply(const std::optional<std::vector<BonusConfigLink>>& bonuses,
               const std::optional<std::vector<EffectConfigLink>>& effects, HeldBonuses& list);
    void RemoveBonuses(HeldBonuses& list);
    // After this, nothing more is held.
    void Stop();
    bool Stopped() const { return _periodicBonuses.Closed(); }

private:
    HeldBonuses _periodicBonuses;
    HeldBonuses _stayBonuses;
    Ref<IBonusHolder> _bonusHolder;
    const TimeStackEffectConfig& _config;
    VelocityDetector _velocityDetector;
    std::function<void()> _countChangeCallback;
    float _timer;
    bool _active = false;
    int _count = 0;
};

// Rewards its ship for standing still, by the rules of TimeStackEffectMechanic.
class TimeStackEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    float Period = 0;
    std::optional<std::vector<BonusConfigLink>> PeriodicBonuses;
    std::optional<std::vector<EffectConfigLink>> PeriodicEffects;
    std::optional<std::vector<BonusConfigLink>> StayBonuses;
    std::optional<std::vector<EffectConfigLink>> StayEffects;
    int32_t TriggerCount = 0;
    std::optional<std::vector<BonusConfigLink>> TriggerBonuses;
    std::optional<std::vector<EffectConfigLink>> TriggerEffects;

    Ptr<IEffect> MakeEffect() const override;
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<TimeStackEffectConfig>& f);
};

class TimeStackEffect final : public EffectWithView<TimeStackEffectConfig, IEffectCountable> {
public:
    using EffectWithView::EffectWithView;

    int Count() const override { return _mechanic ? _mechanic->Count() : 0; }
    float Progress() const override { return _mechanic ? _mechanic->Progress() : 0; }
    bool ShowProgress() const override { return true; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    Ref<Ship> _ship;
    // Shared with a step under way, which a grant of the mechanic's may end.
    std::shared_ptr<TimeStackEffectMechanic> _mechanic;
};

namespace configs {

// Gives its holder a trigger, or more firings to the one that it has when that one's firings are limited.
class StackDieAfterApplyProxyEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    EffectConfigLinkSafe Effect;
    int32_t Stack = 0;

    Ptr<IEffect> MakeEffect() const override;
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<StackDieAfterApplyProxyEffectConfig>& f);
};

class StackDieAfterApplyProxyEffect final : public EffectBase<StackDieAfterApplyProxyEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace configs

} // namespace corvane
