#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/effects/effect_base.h"

namespace corvane {

// Coins for the battle, once.
class AddCoinsEffectConfig final : public EffectConfig {
public:
    int32_t Value = 1;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<AddCoinsEffectConfig>& f);
};

class AddCoinsEffect final : public EffectBase<AddCoinsEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Combo steps, once; the value counts in whole steps.
class AddComboEffectConfig final : public EffectConfig {
public:
    float Value = 1;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<AddComboEffectConfig>& f);
};

class AddComboEffect final : public EffectBase<AddComboEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Score points before the combo and multipliers, once.
class AddScoreEffectConfig final : public EffectConfig {
public:
    int32_t Value = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<AddScoreEffectConfig>& f);
};

class AddScoreEffect final : public EffectBase<AddScoreEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

class ResetComboEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<ResetComboEffectConfig>& f);
};

class ResetComboEffect final : public EffectBase<ResetComboEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Keeps the combo from being reset while it lives; overlapping locks nest.
class LockResetComboEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<LockResetComboEffectConfig>& f);
};

class LockResetComboEffect final : public EffectBase<LockResetComboEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    // The score system that took the lock, given it back at the end.
    Ref<IGameplayScoreSystem> _locked;
};

// Steps of the mission's custom goal, once.
class CustomCounterChangeEffectConfig final : public EffectConfig {
public:
    int32_t Value = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<CustomCounterChangeEffectConfig>& f);
};

class CustomCounterChangeEffect final : public EffectBase<CustomCounterChangeEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Adds to the tagged counter that the mission result reports, once. The tag is passed on by its id alone.
class AddCustomCounterEffectConfig final : public EffectConfig {
public:
    TagConfigLinkSafe CounterTag;
    int32_t Count = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<AddCustomCounterEffectConfig>& f);
};

class AddCustomCounterEffect final : public EffectBase<AddCustomCounterEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
