#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/modes/mode_point_config.h"

namespace corvane {

// Adds a reward to those collected in the battle, once.
class AddRewardEffectConfig final : public EffectConfig {
public:
    IRewardObjectLink Reward;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<AddRewardEffectConfig>& f);
};

class AddRewardEffect final : public EffectBase<AddRewardEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Counts the collected rewards that carry a tag, as a box bonus shows them. It is inactive while none is counted, and
// so is every counter of a tag after the first in the same holder.
class RewardCounterEffectConfig final : public EffectConfig {
public:
    TagConfigLink RewardTag;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    // A bonus led by this counter is a reward box.
    bool IsRewardCounter() const override { return true; }

    static void Describe(Fields<RewardCounterEffectConfig>& f);
};

class RewardCounterEffect final : public EffectBase<RewardCounterEffectConfig> {
public:
    using EffectBase::EffectBase;

    int32_t RewardsCount = 0;

    bool Active() const override;
    void OnRewardsChanged();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool _forceKill = false;
    bool _listening = false;
};

// Adds collectable makers to every drop of their reasons for as long as it lives.
class AddGlobalCollectableSettingsEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<CollectableSettings>> GlobalCollectables;
    // Handed to each maker's preloader.
    int32_t PreloadCount = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddGlobalCollectableSettingsEffectConfig>& f);
};

class AddGlobalCollectableSettingsEffect final : public EffectBase<AddGlobalCollectableSettingsEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<IGameplayCollectableSystem> _collectables;
};

// Drops loot around the holder, once.
class MakeCollectablesEffectConfig final : public EffectConfig {
public:
    CollectableMakerLink Maker;
    float MinRadius = 0;
    float MaxRadius = 0;
    // Also picks the battle's global makers that join the drop.
    CollectableReason Reason = CollectableReason::Other;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<MakeCollectablesEffectConfig>& f);
};

class MakeCollectablesEffect final : public EffectBase<MakeCollectablesEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Sets the player's greed, which decides which loot can drop. An instant one sets it until the battle ends; another
// holds its entry while it lives, and the largest entry counts.
class SetCollectableGreedEffectConfig final : public EffectConfig {
public:
    float Value = 1;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<SetCollectableGreedEffectConfig>& f);
};

class SetCollectableGreedEffect final : public EffectBase<SetCollectableGreedEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

enum class EndType : int32_t { Fail = 0, Win = 1 };
CORVANE_ENUM(EndType, Fail, Win)

// Ends the battle as won or lost, once.
class EndMissionEffectConfig final : public EffectConfig {
public:
    EndType EndMissionType = EndType::Fail;
    bool ShowMessage = true;
    // The partner plays on instead of ending its battle too.
    bool DisableCoopSync = false;
    // Shown first when the battle is lost.
    MessageBubbleControllerLink ProtectionFailed;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<EndMissionEffectConfig>& f);
};

class EndMissionEffect final : public EffectBase<EndMissionEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
