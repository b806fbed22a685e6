#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/effects/effect_base.h"

namespace corvane {

// Grants, as it starts, one entry of a weighted list, drawn at random.
class RandomEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    struct Item {
        float Weight = 0;
        std::optional<std::vector<EffectConfigLink>> Effects;
        std::optional<std::vector<BonusConfigLink>> Bonuses;
        // Played when drawn.
        SoundEventsChainLink Sound;

        static void Describe(Fields<Item>& f);
    };

    std::optional<std::vector<std::optional<Item>>> RandomItems;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    // Every entry, not only the one that will be drawn.
    Routine PreloadEnumerator() const override;

    // The entry that a roll of `value` (from 0 to 1) draws; null when none is.
    const Item* Draw(float value) const;

    static void Describe(Fields<RandomEffectConfig>& f);
};

class RandomEffect final : public EffectBase<RandomEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Grants, as it starts, what is written for the game mode of the running battle, or else the defaults.
class ModeEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    struct Item {
        ModeConfigLink Mode;
        std::optional<std::vector<EffectConfigLink>> Effects;
        std::optional<std::vector<BonusConfigLink>> Bonuses;

        static void Describe(Fields<Item>& f);
    };

    std::optional<std::vector<std::optional<Item>>> ModeEffects;
    std::optional<std::vector<EffectConfigLink>> DefaultEffects;
    std::optional<std::vector<BonusConfigLink>> DefaultBonuses;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    // Only in a running battle, for its mode.
    Routine PreloadEnumerator() const override;

    // Those of the first entry for the mode, even when empty; the defaults for a mode without one.
    std::optional<std::vector<EffectConfigLink>> GetEffects(uint32_t modeId) const;
    std::optional<std::vector<BonusConfigLink>> GetBonuses(uint32_t modeId) const;

    static void Describe(Fields<ModeEffectConfig>& f);

private:
    const Item* Find(uint32_t modeId) const;
};

class ModeEffect final : public EffectBase<ModeEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
