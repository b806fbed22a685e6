#pragma once

#include "base/signal.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class Body;
class CarrierWeaponBehaviour;
class ObstacleConfig;
class Renderer;
enum class DamageReason : int32_t;

// A part of a platform that can be destroyed or must follow the platform's phases: a device, or a turret that carries
// one. It binds its body, respawns the weapons on its mounts, switches colliders, targeting, immortality and its
// devices with the phase, shows the wreck when it dies and tells its listeners once.
class ObstacleSlot : public StateBehaviour, public IFixedUpdateListener {
public:
    static void Describe(Fields<ObstacleSlot>& f);

    Signal<ObstacleSlot&> DeathEvent;

    // Set-up by the platform with the config and the platform's obstacle level offset. A new obstacle starts off.
    virtual void InitSlot(const Ptr<ObstacleConfig>& config, int32_t levelOffset);
    // Switches the obstacle on or off for the platform's phase.
    void EnableSlot(bool enable);
    // Even an immortal obstacle dies.
    void Kill();
    // Starts the rail movers and sets up the hammers inside the obstacle; safe to repeat.
    void RailInit();
    void SetState(int i) override;
    void SetPause(bool value) override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

    const Ptr<ObstacleConfig>& Config() const { return _config; }
    const Ref<corvane::Body>& Body() const { return _body; }
    bool Dead() const { return _dead; }
    void SetDead(bool value) { _dead = value; }
    bool HideOnDestroyedPlatform() const { return _hideOnDestroyedPlatform; }
    // Switched on for the platform's phase.
    bool Enabled() const { return _enabled; }
    // Its phase is not on, so it holds this carrier weapon.
    bool Holds(const CarrierWeaponBehaviour& weapon) const;

protected:
    void OnDisable() override;

private:
    void OnDeathEvent(corvane::Body& body, DamageReason reason, bool local);
    void Unsubscribe();
    void Register();
    void Unregister();
    void PlayClip(const AnimationClipLink& clip);
    void HoldWeapons(bool hold);

    Ptr<ObstacleConfig> _config;
    Ref<corvane::Body> _body;
    SceneObjectLink _deadObject;
    std::vector<Ref<Renderer>> _liveRender;
    bool _visibleOnDeath = false;
    bool _hideOnDestroyedPlatform = false;
    Ref<AnimationPlayer> _animation;
    bool _dead = false;
    bool _registered = false;
    bool _enabled = false;
    // Switching off holds the carrier weapons once; switching on releases that hold, however often either runs.
    bool _weaponsHeld = false;
    std::vector<Ref<CarrierWeaponBehaviour>> _heldWeapons;
};

// A device with a carrier gun: the gun is configured from the device's config before the common set-up.
class GunDeviceSlot final : public ObstacleSlot {
public:
    static void Describe(Fields<GunDeviceSlot>& f);

    void InitSlot(const Ptr<ObstacleConfig>& config, int32_t levelOffset) override;
    const Ref<CarrierWeaponBehaviour>& Weapon() const { return _weapon; }

    void OnCreate() override;

private:
    Ref<CarrierWeaponBehaviour> _weapon;
};

// A hammer device: after the common set-up its body strikes with the hammer's damage at its level.
class HammerDeviceSlot final : public ObstacleSlot {
public:
    static void Describe(Fields<HammerDeviceSlot>& f);

    void InitSlot(const Ptr<ObstacleConfig>& config, int32_t levelOffset) override;
};

} // namespace corvane
