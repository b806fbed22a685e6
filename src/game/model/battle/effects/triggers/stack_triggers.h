#pragma once

#include "game/model/battle/effects/triggers/effect_with_view.h"

namespace corvane {

class IBonusData;

// The common part of the stack counters: adding the same config again to the holder counts up and tests the firing;
// the count a new effect starts with (1) is never tested.
template <class TConfig>
class StackCounterEffect : public CountedEffect<TConfig, IEffectStackable> {
    using Base = CountedEffect<TConfig, IEffectStackable>;

public:
    explicit StackCounterEffect(Ptr<TConfig> config) : Base(std::move(config), 1) {}

    void IncrementCounter() override {
        const Ptr<Object> keep(this);
        this->SetCount(this->Count() + 1);
        Trigger();
    }
    void DecrementCounter() override { this->SetCount(this->Count() - 1); }
    void ResetCount() { this->SetCount(1); }
    virtual void Trigger() = 0;
    // An inactive counter still in its holder counts and fires all the same.
    bool Active() const override { return Base::Active() && _internalActive; }

protected:
    void OnStart() override;

    Ref<BonusHolder> _bonusHolder;
    bool _internalActive = true;
};

// Fires when an add brings the count to TriggerThreshold; the count then starts again at 1.
class StackableTriggerConfig final : public EffectStackableConfig, public IEffectPreload {
public:
    int32_t TriggerThreshold = 1;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<StackableTriggerConfig>& f);
};

class StackableTriggerEffect final : public StackCounterEffect<StackableTriggerConfig> {
public:
    using StackCounterEffect::StackCounterEffect;

    void Trigger() override;
};

// One target count of a countable trigger.
struct CountableTriggerItem {
    int32_t TargetCount = 5;
    // Fires at every add that leaves the count at or above the target, not only when it equals it.
    bool MultyRun = false;
    bool ResetCountAfterTrigger = false;
    // Gives the effect its whole time or distance limit again.
    bool ResetTimeAfterTrigger = true;
    bool RemoveAfterTrigger = false;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    static void Describe(Fields<CountableTriggerItem>& f);
};

// Fires, item by item, when an add brings the count to an item's target.
class CountableTriggerConfig final : public EffectStackableConfig, public IEffectPreload {
public:
    std::optional<std::vector<std::optional<CountableTriggerItem>>> Items;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<CountableTriggerConfig>& f);
};

class CountableTriggerEffect final : public StackCounterEffect<CountableTriggerConfig> {
public:
    using StackCounterEffect::StackCounterEffect;

    void Trigger() override;
};

// Marks the bonus that it belongs to, for the mark triggers; it does nothing of its own.
class MarkEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<MarkEffectConfig>& f);
};

class MarkEffect final : public EffectBase<MarkEffectConfig> {
public:
    using EffectBase::EffectBase;
};

// Grants its in lists when a bonus carrying the mark arrives on its object and its out lists when one goes; with the
// control flags, each side takes back what the other granted.
class MarkTriggerEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    MarkEffectConfigLink Mark;
    std::optional<std::vector<EffectConfigLink>> InEffects;
    std::optional<std::vector<BonusConfigLink>> InBonuses;
    bool ControlIn = false;
    std::optional<std::vector<EffectConfigLink>> OutEffects;
    std::optional<std::vector<BonusConfigLink>> OutBonuses;
    bool ControlOut = false;

    Ptr<IEffect> MakeEffect() const override;
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<MarkTriggerEffectConfig>& f);
};

class MarkTriggerEffect final : public EffectBase<MarkTriggerEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnAdded(IBonusData& bonus);
    void OnRemoved(IBonusData& bonus);
    bool Marked(const IBonusData& bonus) const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<BonusHolder> _holder;
    std::vector<Ref<IBonusData>> _bonusesIn;
    std::vector<Ref<IBonusData>> _bonusesOut;
    // A list that grants the mark itself would answer its own grant for ever: such grants are not answered.
    bool _granting = false;
};

} // namespace corvane
