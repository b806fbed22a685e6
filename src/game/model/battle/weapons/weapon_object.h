#pragma once

#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/max_flag.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/weapon_data.h"

namespace corvane {

class Body;
class SlotPoint;
class WeaponBase;

namespace IWeaponHolderExtension {

// False for none and for a holder that is a destroyed component.
bool IsActive(const IWeaponHolder* holder);

} // namespace IWeaponHolderExtension

// A weapon of its own in the scene: made from a template on first use, armed for an owner, kept for a lifetime, and
// showing the strongest power that anyone asks of it. It is pooled, and keeps its weapon from one use to the next.
class WeaponObject final : public Component, public IWeaponHolder, public IFixedUpdateListener {
public:
    static void Describe(Fields<WeaponObject>& f);

    void Init(const WeaponData& data, const Ref<Body>& owner, BodyLayer layer);
    void SetVisualPowerWeapons(const Holder& owner, int power) override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplayWeapon; }
    const Ref<WeaponBase>& Weapon() const { return _weapon; }

    Ref<WeaponBase> WeaponPrefab;
    float LifeTime = -1; // 0 or less: unlimited.
    bool SetWeaponData = true;
    bool SetOwner = true;
    bool RandomRotation = false;
    bool DestroyAfterOwnerDeath = false;

protected:
    void OnDisable() override;

private:
    void OnOwnerDeath(Body& body, DamageReason reason, bool local);
    void StopListening();

    MaxFlag _visualPower;
    Ref<WeaponBase> _weapon;
    Ref<Body> _listenedOwner;
    float _ttl = 0;
};

// Arms a weapon placed straight into a scene, without an owner.
class WeaponInitializer final : public Component {
public:
    static void Describe(Fields<WeaponInitializer>& f);

protected:
    void OnPrepare() override;
    void OnEnable() override;

private:
    BodyLayer _layer = BodyLayer::None;
    Ref<WeaponBase> _weapon;
};

// Fires the weapons of its slots, all of them in order or one at random, as local triggers.
class FireGunsBase : public Component {
public:
    static void Describe(Fields<FireGunsBase>& f);

    void FireGuns();

    std::vector<Ref<SlotPoint>> Slots;
    bool RandomGun = false;
};

// Fires each time its object has travelled a set distance, or only the first time.
class FireAfterDistance final : public FireGunsBase, public IFixedUpdateListener {
public:
    static void Describe(Fields<FireAfterDistance>& f);

    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplayWeapon; }

    float TargetDistance = 0;
    bool Repeat = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _distance = 0;
    Vector3 _prevPosition;
    bool _fired = false;
};

// Fires when its ship is shot down, not when the ship is merely taken away.
class FireOnDeath final : public FireGunsBase {
public:
    static void Describe(Fields<FireOnDeath>& f);

protected:
    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShipDeath(Body& body, DamageReason reason, bool local);

    Ref<Ship> _ship;
    Ref<Body> _listened;
};

// Passes on the start and the stop of fire of some slots, once or every time.
class WeaponTriggerListener final : public Component {
public:
    static void Describe(Fields<WeaponTriggerListener>& f);

    std::vector<Ref<SlotPoint>> FireSlots;
    Signal<> WeaponStartFireEvent;
    bool StartFireRepeat = false;
    std::vector<Ref<SlotPoint>> StopFireSlots;
    Signal<> WeaponStopFireEvent;
    bool StopFireRepeat = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFireStart(SlotPoint& slot);
    void OnFireStop(SlotPoint& slot);
    void StopListeningToStarts();
    void StopListeningToStops();
};

} // namespace corvane
