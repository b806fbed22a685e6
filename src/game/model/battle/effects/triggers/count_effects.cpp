/*
 * Runs three effects that keep or extend a count. The hit counter grants bonuses at its start and
 * counts down on hits and on elapsed time. The time stack effect feeds its ship's position to a
 * mechanic on each fixed step; the mechanic decides whether the ship stands still, grants and
 * takes back bonuses, and reports count changes through a callback. The proxy effect does its work
 * once at start, on the effects already in its target's holder. Grants can end the very effect
 * that makes them, so the code after a grant checks for a closed list or holds a reference of its
 * own.
 */
#include "game/model/battle/effects/triggers/count_effects.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/triggers/effect_grants.h"
#include "game/model/battle/ships/ship.h"

#include <algorithm>

namespace corvane {
namespace {

template <class T>
std::vector<T> Or(const std::optional<std::vector<T>>& list) {
    return list.value_or(std::vector<T>{});
}

// The lists are taken by value because a coroutine keeps its parameters in its own frame: a
// reference to the caller's temporary would dangle once the routine is resumed later.
Routine PreloadStack(std::vector<BonusConfigLink> periodicBonuses, std::vector<EffectConfigLink> periodicEffects,
                     std::vector<BonusConfigLink> triggerBonuses, std::vector<EffectConfigLink> triggerEffects,
                     std::vector<BonusConfigLink> stayBonuses, std::vector<EffectConfigLink> stayEffects) {
    co_yield PreloadBonuses(std::move(periodicBonuses));
    co_yield PreloadEffects(std::move(periodicEffects));
    co_yield PreloadBonuses(std::move(triggerBonuses));
    co_yield PreloadEffects(std::move(triggerEffects));
    co_yield PreloadBonuses(std::move(stayBonuses));
    co_yield PreloadEffects(std::move(stayEffects));
}

Routine PreloadOne(Ptr<EffectConfig> config) {
    // The cast gives null both for a missing config and for one with nothing to preload, and the
    // routine then ends without a yield.
    if (const auto* preload = dynamic_cast<const IEffectPreload*>(config.Get()))
        co_yield preload->PreloadEnumerator();
}

} // namespace

void HitTimeCounterEffectConfig::Describe(Fields<HitTimeCounterEffectConfig>& f) {
    f.With(ConfigTypeId{201});
    f.Base<EffectConfig>();
    f("StartBonuses", &HitTimeCounterEffectConfig::StartBonuses);
    f("StartCount", &HitTimeCounterEffectConfig::StartCount);
    f("DecrementDelay", &HitTimeCounterEffectConfig::DecrementDelay);
    f("OnlyWithDamage", &HitTimeCounterEffectConfig::OnlyWithDamage);
    f("MinDamageTime", &HitTimeCounterEffectConfig::MinDamageTime);
}

Ptr<IEffect> HitTimeCounterEffectConfig::MakeEffect() const {
    return MakeEffectOf<HitTimeCounterEffect>(*this);
}

Routine HitTimeCounterEffectConfig::PreloadEnumerator() const {
    return PreloadBonuses(Or(StartBonuses));
}

void HitTimeCounterEffect::OnStart() {
    _damageTimer = 0;
    // The count is set before the grant, since Active is false while it is 0.
    SetCount(KindConfig().StartCount);
    _bonusHolder = EffectGrants::BonusHolderBelow(Target);
    _body = EffectGrants::OwnBody(Target);
    _startBonuses.Grant(_bonusHolder, KindConfig().StartBonuses);
    if (_startBonuses.Closed())
        return; // A start bonus ended this effect.
    // Without a body no hits arrive, but the bonuses stay granted and the count can still decay
    // with time.
    if (!_body)
        return;
    _body->DamageEvent.Add(this, &HitTimeCounterEffect::OnDamage);
    if (!KindConfig().OnlyWithDamage)
        _body->FakeDamageEvent.Add(this, &HitTimeCounterEffect::OnFakeDamage);
}

bool HitTimeCounterEffect::Active() const {
    return CountedEffect::Active() && Count() > 0;
}

float HitTimeCounterEffect::Progress() const {
    const int32_t delay = KindConfig().DecrementDelay;
    // A delay of 4 with the timer at 1 gives 0.25. A delay below 1 means no decay, and returning
    // early also avoids a division by 0.
    return delay < 1 ? 0 : std::clamp(_timer / static_cast<float>(delay), 0.0f, 1.0f);
}

float HitTimeCounterEffect::Limit() const {
    return static_cast<float>(KindConfig().DecrementDelay);
}

bool HitTimeCounterEffect::ShowProgress() const {
    return KindConfig().DecrementDelay > 0;
}

void HitTimeCounterEffect::Reset() {
    CountedEffect::Reset();
    // The damage timer is not restarted here, so the wait after the last accepted hit runs on
    // through a reset.
    _timer = 0;
    SetCount(KindConfig().StartCount);
}

void HitTimeCounterEffect::DoFixedUpdate(float deltaTime) {
    // Advanced before the early return, because the wait between hits applies even when the count
    // does not decay.
    _damageTimer += deltaTime;
    const int32_t delay = KindConfig().DecrementDelay;
    if (delay < 1)
        return;
    _timer += deltaTime;
    if (_timer >= static_cast<float>(delay)) {
        SetCount(std::max(0, Count() - 1));
        _timer = 0;
    }
}

void HitTimeCounterEffect::OnDamage(Body&, const BodyDamageInfo&) {
    DispatchDamage();
}

void HitTimeCounterEffect::OnFakeDamage(Body&, DamageType) {
    DispatchDamage();
}

void HitTimeCounterEffect::DispatchDamage() {
    // The timer starts at 0, so the wait also covers the start of the effect. With MinDamageTime
    // 0.5, hits at 0.3, 0.6 and 0.8 seconds take off one in all: the first is too early, the
    // second counts, the third comes 0.2 after it.
    if (_damageTimer < KindConfig().MinDamageTime || Paused())
        return;
    // An accepted hit restarts the decay period too, so a hit and a decay do not fall right after
    // each other.
    _timer = 0;
    _damageTimer = 0;
    SetCount(std::max(0, Count() - 1));
}

void HitTimeCounterEffect::OnDestroy() {
    _startBonuses.Close(_bonusHolder);
    if (const Ref<Body> body = std::exchange(_body, nullptr)) {
        body->DamageEvent.Remove(this, &HitTimeCounterEffect::OnDamage);
        body->FakeDamageEvent.Remove(this, &HitTimeCounterEffect::OnFakeDamage);
    }
}

// The config is kept by reference and must outlive the mechanic. The detector is given the
// starting position, so the first step is measured from there.
TimeStackEffectMechanic::TimeStackEffectMechanic(Ref<IBonusHolder> bonusHolder, const TimeStackEffectConfig& config,
                                                 Vector3 position, std::function<void()> countChangeCallback)
    : _bonusHolder(std::move(bonusHolder)),
      _config(config),
      _velocityDetector(0, position),
      _countChangeCallback(std::move(countChangeCallback)),
      _timer(config.Period) {}

float TimeStackEffectMechanic::Progress() const {
    // Runs from 1 down to 0 as the timer counts down: a period of 4 with 1 second left gives 0.25.
    return _config.Period == 0 ? 0 : std::clamp(_timer / _config.Period, 0.0f, 1.0f);
}

void TimeStackEffectMechanic::Update(float step, Vector3 position) {
    float velocity = 0;
    // When the detector gives no new reading, the ship keeps its last state and the period goes
    // on.
    if (_velocityDetector.UpdateVelocity(step, position, velocity)) {
        // Any move at all during the step counts as moving.
        const bool still = velocity == 0;
        if (still != _active) {
            _active = still;
            // Starting or stopping restarts the period, so standing time is not added up across
            // moves. The count and the periodic bonuses survive a move; only the stay bonuses are
            // taken back.
            _timer = _config.Period;
            if (still)
                Apply(_config.StayBonuses, _config.StayEffects, _stayBonuses);
            else
                RemoveBonuses(_stayBonuses);
        }
    }
    // Checked after the stay grant above, which may have ended the owner and closed the lists.
    if (!_active || Stopped())
        return;
    _timer -= step;
    if (_timer > 0)
        return;
    _timer = _config.Period;
    // With TriggerCount 3, the first two periods grant the periodic bonuses and raise the count to
    // 1 and 2; the third goes on to the trigger below and sets the count back to 0. A TriggerCount
    // of 1 or less triggers at each period.
    if (_count < _config.TriggerCount - 1) {
        Apply(_config.PeriodicBonuses, _config.PeriodicEffects, _periodicBonuses);
        _count += 1;
        if (_countChangeCallback)
            _countChangeCallback();
        return;
    }
    RemoveBonuses(_periodicBonuses);
    // Trigger bonuses go into the periodic list, so they last until the next full stack clears
    // that list or the mechanic stops.
    Apply(_config.TriggerBonuses, _config.TriggerEffects, _periodicBonuses);
    if (_count > 0) {
        _count = 0;
        if (_countChangeCallback)
            _countChangeCallback();
    }
}

void TimeStackEffectMechanic::Apply(const std::optional<std::vector<BonusConfigLink>>& bonuses,
                                    const std::optional<std::vector<EffectConfigLink>>& effects, HeldBonuses& list) {
    list.Grant(_bonusHolder, bonuses);
    list.Grant(_bonusHolder, effects);
}

void TimeStackEffectMechanic::RemoveBonuses(HeldBonuses& list) {
    list.TakeBack(_bonusHolder);
}

void TimeStackEffectMechanic::Stop() {
    // The periodic list is closed first because Stopped reads it: anything that comes back here
    // while the stay list closes already finds the mechanic stopped.
    _periodicBonuses.Close(_bonusHolder);
    _stayBonuses.Close(_bonusHolder);
}

void TimeStackEffectConfig::Describe(Fields<TimeStackEffectConfig>& f) {
    f.With(ConfigTypeId{253});
    f.Base<EffectConfig>();
    f("Period", &TimeStackEffectConfig::Period);
    f("PeriodicBonuses", &TimeStackEffectConfig::PeriodicBonuses);
    f("PeriodicEffects", &TimeStackEffectConfig::PeriodicEffects);
    f("StayBonuses", &TimeStackEffectConfig::StayBonuses);
    f("StayEffects", &TimeStackEffectConfig::StayEffects);
    f("TriggerCount", &TimeStackEffectConfig::TriggerCount);
    f("TriggerBonuses", &TimeStackEffectConfig::TriggerBonuses);
    f("TriggerEffects", &TimeStackEffectConfig::TriggerEffects);
}

Ptr<IEffect> TimeStackEffectConfig::MakeEffect() const {
    return MakeEffectOf<TimeStackEffect>(*this);
}

Routine TimeStackEffectConfig::PreloadEnumerator() const {
    return PreloadStack(Or(PeriodicBonuses), Or(PeriodicEffects), Or(TriggerBonuses), Or(TriggerEffects),
                        Or(StayBonuses), Or(StayEffects));
}

void TimeStackEffect::OnStart() {
    _ship = EffectGrants::OwnShip(Target);
    if (!_ship)
        return;
    _mechanic = std::make_shared<TimeStackEffectMechanic>(EffectGrants::OwnBonusHolder(Target), KindConfig(),
                                                          _ship->Position(), [this] {
                                                              // OnDestroy empties the member before it stops the
                                                              // mechanic, so a count change after that is not
                                                              // announced.
                                                              if (_mechanic)
                                                                  CountChangeEvent(_mechanic->Count());
                                                          });
}

void TimeStackEffect::DoFixedUpdate(float deltaTime) {
    const std::shared_ptr<TimeStackEffectMechanic> mechanic = _mechanic;
    if (!_ship || !mechanic)
        return;
    // The callback holds a bare pointer to this effect, so the effect has to live until Update
    // returns, even if a grant removes it.
    const Ptr<Object> keep(this);
    mechanic->Update(deltaTime, _ship->Position());
}

void TimeStackEffect::OnDestroy() {
    // Taken out first: a removal that comes back here finds nothing to stop.
    if (const std::shared_ptr<TimeStackEffectMechanic> mechanic = std::exchange(_mechanic, nullptr))
        mechanic->Stop();
    _ship = nullptr;
}

namespace configs {

void StackDieAfterApplyProxyEffectConfig::Describe(Fields<StackDieAfterApplyProxyEffectConfig>& f) {
    f.With(ConfigTypeId{252});
    f.Base<EffectConfig>();
    f("Effect", &StackDieAfterApplyProxyEffectConfig::Effect);
    f("Stack", &StackDieAfterApplyProxyEffectConfig::Stack);
}

Ptr<IEffect> StackDieAfterApplyProxyEffectConfig::MakeEffect() const {
    return MakeEffectOf<StackDieAfterApplyProxyEffect>(*this);
}

Routine StackDieAfterApplyProxyEffectConfig::PreloadEnumerator() const {
    return PreloadOne(Effect.Load());
}

void StackDieAfterApplyProxyEffect::OnStart() {
    const Ptr<EffectConfig> config = KindConfig().Effect.Config();
    if (!dynamic_cast<const ITriggerEffectConfig*>(config.Get()) || !Target)
        return;
    const Ref<EffectHolder> holder = Target->GetComponent<EffectHolder>();
    if (!holder)
        return;
    // Looks for the first effect whose config equals the linked one by value, and stops there. A
    // trigger limited to 3 firings with Stack 2 ends up with a limit of 5; one whose limit is 0 or
    // less is left as it is, and no second copy is added.
    for (const Ptr<IEffect>& effect : holder->Effects()) {
        if (!(effect->Config() == *config))
            continue;
        if (auto* trigger = dynamic_cast<IEffectTrigger*>(effect.Get()); trigger && trigger->DieAfterApplyMax() > 0)
            trigger->SetDieAfterApplyMax(trigger->DieAfterApplyMax() + KindConfig().Stack);
        return;
    }
    // Reached only when no effect matched. The new trigger starts with its own limit, without
    // Stack.
    holder->Add(config, SlotKind::None, true);
}

} // namespace configs

const Registered<HitTimeCounterEffectConfig, TimeStackEffectConfig, configs::StackDieAfterApplyProxyEffectConfig>
    registered;

} // namespace corvane
