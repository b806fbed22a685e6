#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/effects/effect_base.h"

namespace corvane {

// Speeds up or slows down the stage from its start to its end, either as a holder's multiplier (the largest in force
// counts) or as an extra factor on top of them.
class SpeedBoostEffectConfig final : public EffectConfig {
public:
    bool AdditionalMultiplier = false;
    float SpeedMultiplier = 1;
    // Seconds over which the stage moves to its new speed.
    float AccelerationTime = 0.5f;
    SoundEventsChainLink OnStartSound;
    SoundEventsChainLink OnFinishSound;

    Ptr<IEffect> MakeEffect() const override;
    // Not part of the record: every config made runs on mirrored bonuses too.
    bool AllowNetwork() const override { return _allowNetwork; }

    static void Describe(Fields<SpeedBoostEffectConfig>& f);

private:
    bool _allowNetwork = true;
};

class SpeedBoostEffect final : public EffectBase<SpeedBoostEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// Sets the speed of the scrolling background layers once, or back to normal; the change outlives the effect.
class LayerSpeedBoostEffectConfig final : public EffectConfig {
public:
    bool Reset = false;
    // Switches the players' ships into the hyperdrive look with a boost, out of it with a reset.
    bool Hyperdrive = false;
    float SpeedMultiplier = 1;
    float AccelerationTime = 0.5f;
    SoundEventsChainLink Sound;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<LayerSpeedBoostEffectConfig>& f);
};

class LayerSpeedBoostEffect final : public EffectBase<LayerSpeedBoostEffectConfig> {
public:
    using EffectBase::EffectBase;

    // The local ship, then the partner's, each when present.
    static void SetHyperDrive(bool enable);

protected:
    void OnStart() override;
};

} // namespace corvane
