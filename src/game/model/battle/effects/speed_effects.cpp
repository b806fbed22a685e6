/*
 * Changes the speed of the stage or of the background layers when an effect starts, through the
 * gameplay manager. The stage boost works as a pair: what OnStart puts on the manager, OnDestroy
 * takes off again from the same config, so the two must keep choosing the same branch. The
 * background boost writes its multiplier once and has no end step; a config with Reset set is what
 * undoes it. The manager is looked up anew at each call, and without one no speed changes.
 */
#include "game/model/battle/effects/speed_effects.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"

namespace corvane {
namespace {

void Play(const SoundEventsChainLink& sound, Object& scope) {
    if (!sound.Config())
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(&scope));
}

} // namespace

void SpeedBoostEffectConfig::Describe(Fields<SpeedBoostEffectConfig>& f) {
    f.With(ConfigTypeId{249});
    f.Base<EffectConfig>();
    f("AdditionalMultiplier", &SpeedBoostEffectConfig::AdditionalMultiplier);
    f("SpeedMultiplier", &SpeedBoostEffectConfig::SpeedMultiplier);
    f("AccelerationTime", &SpeedBoostEffectConfig::AccelerationTime);
    f("OnStartSound", &SpeedBoostEffectConfig::OnStartSound);
    f("OnFinishSound", &SpeedBoostEffectConfig::OnFinishSound);
}

Ptr<IEffect> SpeedBoostEffectConfig::MakeEffect() const {
    return MakeEffectOf<SpeedBoostEffect>(*this);
}

void SpeedBoostEffect::OnStart() {
    const SpeedBoostEffectConfig& config = KindConfig();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        // An extra multiplier is added without naming this effect, so its removal has to pass the
        // same factor again. The other kind is keyed by the effect itself, and its removal needs
        // no factor.
        if (config.AdditionalMultiplier)
            gameplay->AddExtraSpeedMultiplier(config.SpeedMultiplier, config.AccelerationTime);
        else
            gameplay->SetSpeedMultiplier(*this, config.SpeedMultiplier, config.AccelerationTime);
    }
    Play(config.OnStartSound, *this);
}

void SpeedBoostEffect::OnDestroy() {
    const SpeedBoostEffectConfig& config = KindConfig();
    // The manager may be gone by the time the effect ends; then only the finish sound is still
    // asked for.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        if (config.AdditionalMultiplier)
            gameplay->RemoveExtraSpeedMultiplier(config.SpeedMultiplier, config.AccelerationTime);
        else
            gameplay->RemoveSpeedMultiplier(*this, config.AccelerationTime);
    }
    Play(config.OnFinishSound, *this);
}

void LayerSpeedBoostEffectConfig::Describe(Fields<LayerSpeedBoostEffectConfig>& f) {
    f.With(ConfigTypeId{210});
    f.Base<EffectConfig>();
    f("Reset", &LayerSpeedBoostEffectConfig::Reset);
    f("Hyperdrive", &LayerSpeedBoostEffectConfig::Hyperdrive);
    f("SpeedMultiplier", &LayerSpeedBoostEffectConfig::SpeedMultiplier);
    f("AccelerationTime", &LayerSpeedBoostEffectConfig::AccelerationTime);
    f("Sound", &LayerSpeedBoostEffectConfig::Sound);
}

Ptr<IEffect> LayerSpeedBoostEffectConfig::MakeEffect() const {
    return MakeEffectOf<LayerSpeedBoostEffect>(*this);
}

void LayerSpeedBoostEffect::SetHyperDrive(bool enable) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay || !gameplay->Data())
        return;
    const GameplayData& data = *gameplay->Data();
    for (const Ref<Ship>& ship : {data.PlayerShip, data.RemotePlayerShip})
        if (ship)
            ship->SetTransition(Ship::HyperDriveId.Value, enable ? 1 : 0);
}

void LayerSpeedBoostEffect::OnStart() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<TransitionMultiplierValue> background =
        gameplay && gameplay->Data() ? gameplay->Data()->BackgroundSpeed : nullptr;
    // Without a background to act on, the ships' look and the sound are left alone too, so the
    // three stay in step.
    if (!background)
        return;
    const LayerSpeedBoostEffectConfig& config = KindConfig();
    // A reset does not read SpeedMultiplier, but AccelerationTime sets the pace in both
    // directions.
    if (config.Reset) {
        if (config.Hyperdrive)
            SetHyperDrive(false);
        background->ResetMultiplier(config.AccelerationTime);
    } else {
        if (config.Hyperdrive)
            SetHyperDrive(true);
        background->SetMultiplier(config.SpeedMultiplier, config.AccelerationTime);
    }
    Play(config.Sound, *this);
}

const Registered<SpeedBoostEffectConfig, LayerSpeedBoostEffectConfig> registered;

} // namespace corvane
