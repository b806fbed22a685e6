#pragma once

#include "base/block_pool.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "base/object.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/foundation/list_pool.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/slot_list.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace corvane {

// The common life of an effect: started on an object by its holder, it measures its progress on every fixed step
// against its limit in time or travelled distance, can be paused, and, when started with automatic removal, asks its
// holder to remove it once it is no longer active.
template <class TConfig>
class EffectBase : public Object, public IEffectLimited, public IFixedUpdateListener {
public:
    explicit EffectBase(Ptr<TConfig> config) : _config(std::move(config)) {}
    // Effects come and go with every hit that carries one; the memory of those that have gone is used again.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }
    ~EffectBase() override { LoopManager::Unregister(this); }

    IEffect* AsEffect() override { return this; }
    IEffectPersistent* AsPersistent() override { return this; }
    IEffectLimited* AsLimited() override { return this; }
    IEffectStackable* AsStackable() override {
        if constexpr (std::is_base_of_v<IEffectStackable, EffectBase>)
            return this;
        return dynamic_cast<IEffectStackable*>(static_cast<Object*>(this));
    }
    IEffectCountable* AsCountable() override { return dynamic_cast<IEffectCountable*>(static_cast<Object*>(this)); }

    const EffectConfig& Config() const override { return *_config; }
    const TConfig& KindConfig() const { return *_config; }

    void Start(IGameplayContext* context, const Ref<SceneObject>& target, corvane::SlotKind slotKind,
               const Ref<EffectHolder>& owner, bool autoRemove) override {
        _started = true;
        Context = context;
        _autoRemove = autoRemove;
        Target = target;
        SlotKind = slotKind;
        LastDistance = CurrentDistance();
        Owner = owner;
        // Listed before the kind starts, so that what its start sets off finds it in the loop as before; its answer
        // may change once it has started.
        RefreshStepListing();
        OnStart();
        RefreshStepListing();
    }

    void Destroy() override {
        OnDestroy();
        _started = false;
        LoopManager::Unregister(this);
        Context = nullptr;
    }

    bool Active() const override {
        switch (_config->Type()) {
        case EffectType::Instant: return false;
        case EffectType::Persistent: return true;
        default: return _progressValue < Limit();
        }
    }
    bool Paused() const override { return _paused; }
    void SetPaused(bool value) override {
        _paused = value;
        if (!value)
            LastDistance = CurrentDistance();
        RefreshStepListing();
    }
    float Progress() const override {
        const EffectType type = _config->Type();
        if (type == EffectType::Instant || type == EffectType::Persistent)
            return 1;
        const float limit = Limit();
        return Math::Approximately(limit, 0) ? 0 : _progressValue / limit;
    }
    bool ShowProgress() const override {
        const EffectType type = _config->Type();
        return type == EffectType::TimeLimited || type == EffectType::DistanceLimited;
    }
    float Limit() const override { return _config->Limit() * (LimitMultiplier + 1); }
    void SetLimitMultiplier(float value) final { LimitMultiplier = value; }
    void Reset() override { _progressValue = 0; }
    // One more whole limit to what remains; the progress may turn negative.
    void IncreaseLimit() final { _progressValue -= Limit(); }

    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplayEffect; }
    void OnFixedUpdate(float deltaTime) final {
        if (Paused())
            return;
        // The holder may let go of this effect from inside the step.
        const Ptr<Object> keep(static_cast<Object*>(this));
        if (Active()) {
            if (_config->Type() == EffectType::DistanceLimited) {
                const float distance = CurrentDistance();
                _progressValue = std::min(Limit(), _progressValue + distance - LastDistance);
                LastDistance = distance;
            } else if (_config->Type() == EffectType::TimeLimited) {
                _progressValue = std::min(Limit(), _progressValue + deltaTime);
            }
            DoFixedUpdate(deltaTime);
        } else if (_autoRemove) {
            if (const Ref<EffectHolder> owner = Owner)
                owner->Remove(Ptr<IEffect>(static_cast<IEffectLimited*>(this)));
        }
    }

protected:
    virtual void OnStart() {}
    virtual void OnDestroy() {}
    // Only while active and not paused, and only for a kind whose HasStepWork says so.
    virtual void DoFixedUpdate(float /*deltaTime*/) {}
    // Whether the kind has work on the coming steps: a DoFixedUpdate of its own, or a loop hook that it adds. An
    // effect is in the loop only while it, its limit in time or distance, or its automatic removal needs the steps;
    // one with none of them costs nothing a step. A kind whose answer changes calls RefreshStepListing.
    virtual bool HasStepWork() const { return false; }
    // Whether that work goes on while the effect is paused; the base's own step does nothing then.
    virtual bool HasStepWorkWhilePaused() const { return false; }

    // Takes the effect off every loop hook for good: its progress stops, the base no longer steps it, and neither a
    // pause and resume nor any later listing brings it back.
    void LeaveLoop() {
        _leftLoop = true;
        LoopManager::Unregister(this);
    }

    // Puts the effect into the loop or takes it out, as what it needs now says.
    void RefreshStepListing() {
        if (NeedsSteps())
            LoopManager::Register(this);
        else
            LoopManager::Unregister(this);
    }

    bool NeedsSteps() const {
        if (!_started || _leftLoop)
            return false;
        if (_paused)
            return HasStepWorkWhilePaused();
        const EffectType type = _config->Type();
        return _autoRemove || type == EffectType::TimeLimited || type == EffectType::DistanceLimited || HasStepWork();
    }

    float CurrentDistance() const {
        if (Context)
            if (const auto score = Context->Score())
                return score->Distance();
        return 0;
    }

    IGameplayContext* Context = nullptr;
    float LimitMultiplier = 0;
    Ref<SceneObject> Target;
    float LastDistance = 0;
    corvane::SlotKind SlotKind = corvane::SlotKind::None;
    Ref<EffectHolder> Owner;

private:
    Ptr<TConfig> _config;
    float _progressValue = 0;
    bool _autoRemove = false;
    bool _paused = false;
    bool _started = false;
    bool _leftLoop = false;
};

// An effect made for a config, seen as the IEffect of its limited view (a trigger has a second one).
template <class TEffect, class TConfig>
Ptr<IEffect> MakeEffectOf(const TConfig& config) {
    const Ptr<TEffect> made = Make<TEffect>(Ptr<TConfig>(const_cast<TConfig*>(&config)));
    return Ptr<IEffect>(static_cast<IEffectLimited*>(made.Get()));
}

// The base of the trigger kinds. A kind watches its event from OnStart to OnDestroy and calls ApplyEffects when it
// happens; a firing grants the config's effects and bonuses through the object's bonus holder, subject to a
// cool-down, a chance and a maximum number of firings.
template <class TConfig>
class EffectTrigger : public EffectBase<TConfig>, public IEffectTrigger {
    using Base = EffectBase<TConfig>;

public:
    explicit EffectTrigger(Ptr<TConfig> config) : Base(config), _dieAfterApplyMax(config->DieAfterApplyMax) {}

    bool Active() const override {
        return Base::Active() && (_dieAfterApplyMax < 1 || _applyCount < _dieAfterApplyMax);
    }
    bool Paused() const override { return Base::Paused(); }
    void SetPaused(bool value) override { Base::SetPaused(value); }
    void Reset() override {
        Base::Reset();
        _timer = this->KindConfig().MinTime;
        this->RefreshStepListing();
    }
    int DieAfterApplyMax() const override { return _dieAfterApplyMax; }
    void SetDieAfterApplyMax(int value) override { _dieAfterApplyMax = value; }
    int ApplyCount() const { return _applyCount; }

    // IEffect is reached through the limited view, which the base implements.
    const EffectConfig& Config() const override { return Base::Config(); }
    void Start(IGameplayContext* context, const Ref<SceneObject>& target, corvane::SlotKind slotKind,
               const Ref<EffectHolder>& owner, bool autoRemove) override {
        Base::Start(context, target, slotKind, owner, autoRemove);
    }
    void Destroy() override { Base::Destroy(); }
    IEffect* AsEffect() override { return Base::AsEffect(); }
    IEffectPersistent* AsPersistent() override { return Base::AsPersistent(); }
    IEffectLimited* AsLimited() override { return Base::AsLimited(); }
    IEffectStackable* AsStackable() override { return Base::AsStackable(); }
    IEffectCountable* AsCountable() override { return Base::AsCountable(); }

protected:
    void OnStart() override {
        const Ref<SceneObject> target = this->Target;
        _bonusHolder = target ? target->template GetComponent<BonusHolder>() : nullptr;
        if (!_bonusHolder && target)
            _bonusHolder = target->template GetComponentInChildren<BonusHolder>();
        _timer = this->KindConfig().MinTime;
        const auto& start = this->KindConfig().StartEffects;
        if (_bonusHolder && start && !start->empty())
            _startBonuses = _bonusHolder->Add(*start, corvane::SlotKind::None);
    }

    void OnDestroy() override {
        if (_bonusHolder && !_startBonuses.empty())
            _bonusHolder->Remove(_startBonuses);
        _startBonuses.clear();
        for (const Ref<IBonusData>& bonus : _bonuses)
            if (const auto held = bonus.Get())
                held->DestroyEvent.Remove(this, &EffectTrigger::OnBonusDestroy);
        _bonuses.clear();
    }

    void DoFixedUpdate(float deltaTime) override {
        _timer += deltaTime;
        if (!CoolingDown())
            this->RefreshStepListing();
    }
    // The cool-down counts on the steps; once it is over, the trigger waits for its event alone.
    bool HasStepWork() const override { return CoolingDown(); }
    bool CoolingDown() const { return _timer < this->KindConfig().MinTime; }

    // The firing. False when paused, cooling down, or once the firings have reached their maximum.
    bool ApplyEffects() {
        if (this->Paused() || _timer < this->KindConfig().MinTime)
            return false;
        if (_dieAfterApplyMax > 0 && _applyCount >= _dieAfterApplyMax)
            return false;
        _timer = 0;
        _applyCount += 1;
        this->RefreshStepListing();
        if (!_bonusHolder)
            return true;
        const float chance = this->KindConfig().Chance;
        if (chance < 1 && Random::Current().Value() >= chance)
            return true;
        if (this->KindConfig().ReplaceEffects)
            RemoveBonuses();
        AddBonuses();
        return true;
    }

    void AddBonuses() {
        const TConfig& config = this->KindConfig();
        PoolList<Ref<IBonusData>> granted = ListPool<Ref<IBonusData>>::Get();
        if (config.Effects)
            _bonusHolder->Add(*config.Effects, corvane::SlotKind::None, granted);
        if (config.Bonuses)
            _bonusHolder->Add(*config.Bonuses, corvane::SlotKind::None, granted);
        if (!config.ReplaceEffects)
            return;
        for (const Ref<IBonusData>& bonus : granted)
            if (const auto held = bonus.Get()) {
                held->DestroyEvent.Add(this, &EffectTrigger::OnBonusDestroy);
                _bonuses.push_back(bonus);
            }
    }

    void RemoveBonuses() {
        // Each removal tells OnBonusDestroy, which takes the bonus off the list being walked.
        const PoolList<Ref<IBonusData>> copy = ListPool<Ref<IBonusData>>::Get(_bonuses);
        if (_bonusHolder)
            _bonusHolder->Remove(copy);
        _bonuses.clear();
    }

    Ref<BonusHolder> _bonusHolder;

private:
    void OnBonusDestroy(IBonusData& bonus) {
        bonus.DestroyEvent.Remove(this, &EffectTrigger::OnBonusDestroy);
        std::erase_if(_bonuses, [&](const Ref<IBonusData>& held) { return held.Get() == &bonus || !held; });
    }

    std::vector<Ref<IBonusData>> _startBonuses;
    std::vector<Ref<IBonusData>> _bonuses;
    float _timer = 0;
    int _applyCount = 0;
    int _dieAfterApplyMax = -1;
};

} // namespace corvane
