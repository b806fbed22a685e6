/*
 * Binds a turret instance to its position on a platform and turns the turret's parameters into
 * settings on the guns or lasers below it. TurretSlot::InitTurret has to come first: it hands the
 * instance, parameters, level and stats to the weapon component and looks up the body, without
 * which UpdateProperties and ResetState do nothing. Changes of state, offset or stats end in
 * UpdateGunSettings, which picks a state mode and computes the settings anew from the stored
 * parameters, so repeated calls don't compound. The other slot methods handle the marker, the
 * preview materials and the wreck.
 */
#include "game/model/carrier/slots/turret_slot.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/battle/weapons/laser.h"
#include "game/model/battle/weapons/laser_sequence.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/turrets/turret_config.h"

#include <algorithm>

namespace corvane {

const Registered<CarrierWeaponBehaviour, TurretSlot> registered;

void CarrierWeaponBehaviour::Describe(Fields<CarrierWeaponBehaviour>& f) {
    f("_maxShootAtOnceMult", &CarrierWeaponBehaviour::_maxShootAtOnceMult);
}

void CarrierWeaponBehaviour::InitTurret(Ref<SceneObject> turret, const WeaponParams* weaponParams, int32_t level,
                                        std::optional<std::optional<TurretStats>> stats) {
    _weaponObject = std::move(turret);
    if (weaponParams)
        _params = *weaponParams;
    else
        _params.reset();
    // The outer optional tells whether stats were given, the inner one whether they hold anything.
    // Left out, the config's own stats stay; given but empty, they are cleared. TurretSlot passes
    // its stats in every case, so there an empty value clears them.
    if (_params && stats)
        _params->Stats = *stats;
    _level = level;
    _slotPoints = _weaponObject ? _weaponObject->GetComponentsInChildren<SlotPoint>(Inactive::Include)
                                : std::vector<Ref<SlotPoint>>{};
    _currentBody = _weaponObject ? _weaponObject->GetComponentInChildren<Body>() : nullptr;
}

void CarrierWeaponBehaviour::ResetState() {
    if (!_slotPoints.empty() && _currentBody) {
        WeaponData data;
        data.Level = _level;
        for (const Ref<SlotPoint>& mount : _slotPoints)
            if (mount)
                mount->ReSpawnWeapon(Rank::C, _level, _currentBody, data);
    }
    // This has to follow the respawn: the guns and lasers are looked up in the hierarchy, and
    // newly spawned ones would otherwise miss their settings. It also runs when there are no
    // mounts or no body.
    UpdateGunSettings();
}

void CarrierWeaponBehaviour::SetState(int state) {
    // The state is stored even while the weapon has no parameters; the next configuration after
    // InitTurret then uses it, because binding resets neither state nor offset.
    _stateIndex = state;
    UpdateGunSettings();
}

void CarrierWeaponBehaviour::SetStateOffset(int32_t value) {
    _stateOffset = value;
    UpdateGunSettings();
}

void CarrierWeaponBehaviour::SetStats(const std::optional<TurretStats>& stats) {
    if (_params)
        _params->Stats = stats;
    UpdateGunSettings();
}

void CarrierWeaponBehaviour::SetPause(bool value) {
    _paused = value;
    // The mounts of a turret that is gone are gone with it.
    for (const Ref<SlotPoint>& mount : _slotPoints)
        if (mount)
            mount->Pause(value, SlotPointMask::All, false);
}

const TurretStateMode* CarrierWeaponBehaviour::GetCurrentStateMode(const WeaponParams& weaponParams) const {
    if (!weaponParams.ModeTable || weaponParams.ModeTable->empty())
        return nullptr;
    const size_t last = weaponParams.ModeTable->size() - 1;
    // ActualState is never below 0, so the cast can't wrap to a huge index. With three modes,
    // state 1 and offset 4 give 5, which is cut to index 2; state 1 and offset -3 give 0.
    const std::optional<TurretStateMode>& mode =
        (*weaponParams.ModeTable)[std::min(last, static_cast<size_t>(ActualState()))];
    // An entry of the table may itself be empty; that counts as no mode, and the weapon keeps its
    // settings.
    return mode ? &*mode : nullptr;
}

void CarrierWeaponBehaviour::UpdateGunSettings() {
    if (!_params)
        return;
    const TurretStateMode* mode = GetCurrentStateMode(*_params);
    if (!mode) {
        Log::Warning("{0}: the weapon has no state mode {1} and stays as it is", Node().Name(), ActualState());
        return;
    }
    // A carrier's content may name bullets or damage that its state lacks: the weapon then keeps what it had.
    try {
        if (_params->GunTypeClass == GunType::Laser)
            ConfigureLaser(*mode);
        else
            ConfigureGuns(*mode);
    } catch (const Error& error) {
        // The error ends here, so SetState, SetStats and the other callers return normally.
        Log::Error("{0}: the weapon is not configured: {1}", Node().Name(), error.what());
    }
}

namespace {

const TurretFireMode& FireModeAt(const TurretStateMode& mode, size_t index) {
    // Static because a reference to it is returned and has to outlive the call.
    static const TurretFireMode none;
    if (!mode.FireModeTable || mode.FireModeTable->empty())
        return none;
    // Guns beyond the table start over: with two fire modes, guns 0 to 4 take modes 0, 1, 0, 1, 0.
    const std::optional<TurretFireMode>& fire = (*mode.FireModeTable)[index % mode.FireModeTable->size()];
    return fire ? *fire : none;
}

} // namespace

void CarrierWeaponBehaviour::ConfigureLaser(const TurretStateMode& mode) {
    // The search starts at this component's own object, not at the bound instance, so the instance
    // has to be placed below it to be configured.
    const Ref<LaserSequence> sequence = Node().GetComponentInChildren<LaserSequence>();
    if (!sequence)
        return;
    const TurretFireMode& fire = mode.LazerFireMode();
    const TurretStats* stats = _params->Stats ? &*_params->Stats : nullptr;
    sequence->SetFireInterval(stats ? stats->FireInterval(fire.FireInterval) : fire.FireInterval);
    // A laser's fire rate is the length of its burst.
    sequence->SetFireLength(stats ? stats->FireRate(fire.FireRate) : fire.FireRate);
    sequence->StartDelay = fire.StartDelay;
    const std::vector<Ref<Laser>> lasers = Node().GetComponentsInChildren<Laser>(Inactive::Include);
    for (size_t i = 0; i < lasers.size(); ++i)
        lasers[i]->Damage.Value = mode.CalcDamage(_params->DamageTable, stats, static_cast<int32_t>(i), _level);
    // Called last, once the timings and the damage of the lasers are in place.
    sequence->SetLaserSequence();
}

void CarrierWeaponBehaviour::ConfigureGuns(const TurretStateMode& mode) {
    // With no bullets for this level the guns are left entirely as they are, their damage and fire
    // rate included. It also keeps the modulo below from dividing by zero.
    const std::vector<BulletLinkSafe>& bullets = mode.GetBulletPrefabs(_level);
    if (bullets.empty())
        return;
    const TurretStats* stats = _params->Stats ? &*_params->Stats : nullptr;
    const std::vector<Ref<Gun>> guns = Node().GetComponentsInChildren<Gun>(Inactive::Include);
    for (size_t i = 0; i < guns.size(); ++i) {
        const Ref<Gun>& gun = guns[i];
        gun->SetCurrentBullet(bullets[i % bullets.size()].Config());
        const TurretFireMode& fire = FireModeAt(mode, i);
        GunParams params;
        params.FireRate = stats ? stats->FireRate(fire.FireRate) : fire.FireRate;
        params.Damage = mode.CalcDamage(_params->DamageTable, stats, static_cast<int32_t>(i), _level);
        params.BulletSpeedMultipier = stats ? stats->BulletSpeed(mode.BulletSpeedMultipler) : mode.BulletSpeedMultipler;
        gun->FireStartDelay = fire.StartDelay;
        gun->FireStartAddRandomDelay = 0;
        // The product is cut to a whole number: 3 shots with a factor of 1.5 give 4.
        gun->MaxShootsAtOnce = static_cast<int32_t>(fire.MaxShootsAtOnce * _maxShootAtOnceMult);
        const float interval = stats ? stats->FireInterval(fire.FireInterval) : fire.FireInterval;
        // The time of one shot is added to the pause: an interval of 2 at a rate of 4 gives 2.25.
        // A rate of 0 adds 1 instead of dividing by zero.
        gun->FireInterval = interval + (params.FireRate > 0 ? 1 / params.FireRate : 1);
        // The gun takes its interval from the parameters it is handed; a burst is bounded by its shots alone.
        params.FireInterval = gun->FireInterval;
        params.FireLength = 0;
        gun->SetNewParams(params);
        gun->SetTurretDamage(params.Damage);
        // Since the setters lead here, a change of state, offset or stats restarts the fire cycle
        // of the guns it configures.
        gun->RestartFireCycle();
    }
}

void TurretSlot::Describe(Fields<TurretSlot>& f) {
    f("_inverseRotation", &TurretSlot::_inverseRotation);
    f("_clickableObjects", &TurretSlot::_clickableObjects);
    f("_sprite", &TurretSlot::_sprite);
    f("_blick", &TurretSlot::_blick);
    f("_activeScale", &TurretSlot::_activeScale);
    f("_inactiveScale", &TurretSlot::_inactiveScale);
    f("_activeColor", &TurretSlot::_activeColor);
    f("_inactiveColor", &TurretSlot::_inactiveColor);
    f("_selectAnimation", &TurretSlot::_selectAnimation);
    f("_outline", &TurretSlot::_outline);
    f("_enrage", &TurretSlot::_enrage);
    f("_weapon", &TurretSlot::_weapon);
}

void TurretSlot::OnCreate() {
    _activeVector3 = {_activeScale, _activeScale, 1};
    _inactiveVector3 = {_inactiveScale, _inactiveScale, 1};
    // A weapon set in the authored data wins, then one found on this object; failing both, one is
    // added.
    if (!_weapon)
        _weapon = Node().GetComponent<CarrierWeaponBehaviour>();
    if (!_weapon)
        _weapon = Node().AddComponent<CarrierWeaponBehaviour>();
}

void TurretSlot::InitTurret(Ref<SceneObject> turret, const Ptr<TurretConfig>& turretConfig,
                            const std::optional<TurretStats>& stats, int32_t level) {
    _turret = std::move(turret);
    Config = turretConfig;
    _stats = stats;
    Level = level;
    // The stats go into the weapon's own copy: the config stays as authored.
    if (_weapon)
        _weapon->InitTurret(
            _turret, turretConfig && turretConfig->WeaponParams ? &*turretConfig->WeaponParams : nullptr, level, stats);
    // Cleared before the early return, so that an empty slot doesn't keep the body of its former
    // turret.
    _turretBody = nullptr;
    if (!_turret)
        return;
    // The half turn is applied when the flag is off. It is added to the rotation the instance
    // already has, so one at 90 degrees ends at 270, and passing the same instance twice turns it
    // back.
    if (!_inverseRotation)
        _turret->SetLocalRotation(_turret->LocalRotation() * Quaternion::Euler({0, 0, 180}));
    _turretBody = _turret->GetComponentInChildren<Body>();
    if (_turretBody)
        _turretBody->Turret = turretConfig;
    // The instance isn't attached here; it moves to the origin of whatever parent the caller gave
    // it.
    _turret->SetLocalPosition({});
}

void TurretSlot::UpdateProperties() {
    if (!Config || !_turretBody)
        return;
    // The maximum is set before the body is reset at the end, so that the reset works with the new
    // value. The weapon isn't touched; that takes ResetState.
    UpdateHitpoints();
    _turretBody->SetBodyLayerDefault(BodyLayer::NormalEnemy, true);
    _turretBody->SetDamage(DamageValue::Infinity, false);
    _turretBody->ResetState();
}

void TurretSlot::UpdateHitpoints() {
    if (!Config || !_turretBody)
        return;
    // Computed from the config each time, not from the body's current maximum, so applying the
    // same stats twice gives the same result.
    float hitpoints = Config->CurrentHitPoints(Level);
    if (_stats)
        hitpoints = _stats->Hitpoints(hitpoints);
    _turretBody->ChangeMaxHitpoints(std::max(0.0f, hitpoints));
}

void TurretSlot::ResetState() {
    if (!_turretBody)
        return;
    _turretBody->ResetState();
    if (_weapon)
        _weapon->ResetState();
}

void TurretSlot::SetStats(const std::optional<TurretStats>& stats) {
    // Stored first because UpdateHitpoints reads them from here. The weapon gets them even when
    // the body is dead.
    _stats = stats;
    if (_weapon)
        _weapon->SetStats(stats);
    // A destroyed turret stays destroyed: raising its maximum would give it hit points and a second death.
    if (_turretBody && _turretBody->IsDead())
        return;
    UpdateHitpoints();
}

void TurretSlot::ChangeActiveState(bool state) {
    if (!_sprite)
        return;
    const Color color = state ? _activeColor : _inactiveColor;
    const Vector3 scale = state ? _activeVector3 : _inactiveVector3;
    _sprite->Color = color;
    _sprite->Node().SetLocalScale(scale);
    if (_blick) {
        _blick->Color = color;
        _blick->Node().SetLocalScale(scale);
        _blick->Node().SetActive(state);
    }
    if (!_selectAnimation)
        return;
    const Ref<ClipState> clip = _selectAnimation->State();
    if (state) {
        _selectAnimation->Play();
        // Deselecting leaves the clip at speed 0, so the speed has to be set back to 1 for it to
        // run again.
        if (const Ref<ClipState> playing = _selectAnimation->State())
            playing->Speed = 1;
    } else if (clip) {
        // Rewinding and freezing holds the clip on its first frame instead of wherever it had got
        // to.
        clip->SetTime(0);
        clip->Speed = 0;
    }
}

void TurretSlot::ShowOutline(bool state) {
    if (_sprite && _outline)
        _outline->SetActive(state);
}

void TurretSlot::SetTurretMaterial(const Ptr<Material>& material) {
    if (!_turret)
        return;
    const std::vector<Ref<MeshRenderer>> renderers = _turret->GetComponentsInChildren<MeshRenderer>(Inactive::Include);
    if (material) {
        for (const Ref<MeshRenderer>& renderer : renderers) {
            // The first saved material has to stay: a renderer wearing A that previews X and then
            // Y must return to A, but saving again at the second preview would record X.
            const bool saved =
                std::ranges::any_of(_defaultMaterials, [&](const auto& entry) { return entry.first == renderer; });
            if (!saved)
                _defaultMaterials.emplace_back(renderer, renderer->Material);
            renderer->Material = material;
        }
        return;
    }
    // Renderers that a later preview has destroyed are passed over.
    for (const auto& [renderer, saved] : _defaultMaterials)
        if (renderer)
            renderer->Material = saved;
    _defaultMaterials.clear();
}

void TurretSlot::DestroyVisual(bool state) {
    Node().SetActive(!state);
    if (state) {
        const Ptr<CarrierMechanicsConfig> mechanics = CarrierMechanicsConfig::Instance();
        const Ref<SceneObject> prefab = mechanics ? mechanics->TurretDestroyPrefab.Config() : nullptr;
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        if (prefab && pool && !_destroyVisual) {
            // The wreck goes under the slot's parent because the slot itself has just been
            // deactivated and would hide a child. The check on the existing wreck keeps a repeated
            // call from spawning a second one.
            _destroyVisual = pool->Spawn(prefab, Node().Parent());
            if (_destroyVisual)
                _destroyVisual->SetLocalPosition(Node().LocalPosition());
        }
        return;
    }
    // The member is emptied before the wreck is released, so a repeated call releases nothing
    // twice.
    if (const Ref<SceneObject> wreck = std::exchange(_destroyVisual, nullptr))
        DestroyOrMoveToPool(wreck);
}

// Config, level, stats and a wreck stay. With the body gone, UpdateProperties and ResetState do
// nothing until InitTurret brings a new turret.
void TurretSlot::Clear() {
    if (const Ref<SceneObject> turret = std::exchange(_turret, nullptr))
        turret->Destroy();
    _turretBody = nullptr;
}

} // namespace corvane
