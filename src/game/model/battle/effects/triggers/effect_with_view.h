#pragma once

#include "game/model/battle/effects/effect_base.h"

namespace corvane {

// An effect that offers one more view than the limited one, such as a count. The view is a second way into IEffect,
// so every call through it is passed on to the base.
template <class TConfig, class TView>
class EffectWithView : public EffectBase<TConfig>, public TView {
    using Base = EffectBase<TConfig>;

public:
    explicit EffectWithView(Ptr<TConfig> config) : Base(std::move(config)) {}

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
    bool Active() const override { return Base::Active(); }
    bool Paused() const override { return Base::Paused(); }
    void SetPaused(bool value) override { Base::SetPaused(value); }
};

// A count shown on its bonus's icon; a change raises CountChangeEvent once with the new value.
template <class TConfig, class TView = IEffectCountable>
class CountedEffect : public EffectWithView<TConfig, TView> {
public:
    explicit CountedEffect(Ptr<TConfig> config, int count)
        : EffectWithView<TConfig, TView>(std::move(config)), _count(count) {}

    int Count() const override { return _count; }
    void SetCount(int value) {
        if (value == _count)
            return;
        _count = value;
        this->CountChangeEvent(value);
    }

private:
    int _count;
};

} // namespace corvane
