#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/effects/effect_base.h"

#include <optional>
#include <vector>

namespace corvane {

// Grants one set of effects and bonuses as it starts and another as it ends; what it granted at the start runs its
// own course.
class BonusControlEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<EffectConfigLink>> InEffects;
    std::optional<std::vector<BonusConfigLink>> InBonuses;
    std::optional<std::vector<EffectConfigLink>> OutEffects;
    std::optional<std::vector<BonusConfigLink>> OutBonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<BonusControlEffectConfig>& f);
};

class BonusControlEffect final : public EffectBase<BonusControlEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// While it lives, bonuses made with one of its tags last (1 + the sum of such amounts) times their limit.
class BonusLimitEffectConfig final : public EffectConfig {
public:
    std::optional<std::vector<TagConfigLink>> BonusTags;
    float LimitMultiplier = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<BonusLimitEffectConfig>& f);
};

class BonusLimitEffect final : public EffectBase<BonusLimitEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void AddToTags(float amount);

    // The holder changed at the start, changed back at the end.
    Ref<BonusHolder> _bonusHolder;
};

// Removes the bonuses of a group and those of a config, once.
class RemoveBonusesEffectConfig final : public EffectConfig {
public:
    BonusGroupConfigLink BonusGroupConfig;
    BonusConfigLink BonusConfig;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<RemoveBonusesEffectConfig>& f);
};

class RemoveBonusesEffect final : public EffectBase<RemoveBonusesEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Restarts the time limits of the bonuses of each listed config, once.
class ResetBonusesEffectConfig final : public EffectConfig {
public:
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<ResetBonusesEffectConfig>& f);
};

class ResetBonusesEffect final : public EffectBase<ResetBonusesEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
