/*
 * Runs one turret position and the weapon that holds its mounts. OnCreate makes sure a weapon is
 * there, InitTurret takes an instance and hands it on to the weapon, and Clear destroys the
 * instance again. Around that the slot switches its selection marker, its outline, preview
 * materials and a wreck. Mounts are collected only in the weapon's InitTurret, so SetPause reaches
 * the turret given there last.
 */
#include "game/carrier/slots/turret_slot.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/battle/combat/body.h"
#include "game/battle/ships/slot_point.h"
#include "game/carrier/carrier_mechanics_config.h"
#include "game/carrier/turrets/turret_config.h"
#include "game/foundation/pools/i_pool_manager.h"
#include "game/foundation/pools/pool_marker_extensions.h"
#include "game/foundation/pools/spawn_pool.h"

#include <algorithm>

namespace corvane {

const Registered<CarrierWeaponBehaviour, TurretSlot> registered;

void CarrierWeaponBehaviour::Describe(Fields<CarrierWeaponBehaviour>& f) {
    f("_maxShootAtOnceMult", &CarrierWeaponBehaviour::_maxShootAtOnceMult);
}

// The parameters are borrowed, not owned: what they point at must outlive their use here. A null
// turret empties the mount list and the body.
void CarrierWeaponBehaviour::InitTurret(Ref<SceneObject> turret, WeaponParams* weaponParams, int32_t level) {
    _weaponObject = std::move(turret);
    _params = weaponParams;
    _level = level;
    _slotPoints = _weaponObject ? _weaponObject->GetComponentsInChildren<SlotPoint>(Inactive::Include)
                                : std::vector<Ref<SlotPoint>>{};
    _currentBody = _weaponObject ? _weaponObject->GetComponentInChildren<Body>() : nullptr;
}

void CarrierWeaponBehaviour::ResetState() {
    NotBuilt("the carrier weapon's mounts and guns in a raid");
}

void CarrierWeaponBehaviour::SetState(int state) {
    _stateIndex = state;
    NotBuilt("the carrier weapon's state modes in a raid");
}

// A pause set earlier is not passed to mounts collected later, so it has to follow InitTurret.
void CarrierWeaponBehaviour::SetPause(bool value) {
    _paused = value;
    for (const Ref<SlotPoint>& mount : _slotPoints)
        if (mount)
            mount->Pause(value, SlotPointMask::All, false);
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
    // The marker is scaled in its plane only: a scale of 1.2 gives (1.2, 1.2, 1).
    _activeVector3 = {_activeScale, _activeScale, 1};
    _inactiveVector3 = {_inactiveScale, _inactiveScale, 1};
    // An assigned weapon wins, then one on the node, and a new one is added last.
    if (!_weapon)
        _weapon = Node().GetComponent<CarrierWeaponBehaviour>();
    if (!_weapon)
        _weapon = Node().AddComponent<CarrierWeaponBehaviour>();
}

void TurretSlot::InitTurret(Ref<SceneObject> turret, const Ptr<TurretConfig>& turretConfig, int32_t level) {
    _turret = std::move(turret);
    Config = turretConfig;
    Level = level;
    if (_weapon)
        _weapon->InitTurret(_turret,
                            turretConfig && turretConfig->WeaponParams ? &*turretConfig->WeaponParams : nullptr, level);
    if (!_turret)
        return;
    // The half turn is added when the flag is false, on top of the instance's own rotation: 30
    // degrees about Z becomes 210.
    if (!_inverseRotation)
        _turret->SetLocalRotation(_turret->LocalRotation() * Quaternion::Euler({0, 0, 180}));
    _turretBody = _turret->GetComponentInChildren<Body>();
    if (_turretBody)
        _turretBody->Turret = turretConfig;
    _turret->SetLocalPosition({});
}

void TurretSlot::ChangeActiveState(bool state) {
    // The sprite stands for the whole marker: without it the highlight and the animation are left
    // alone too.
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
        // The speed is set back to 1 because deselecting leaves the clip at 0. The state is read
        // afresh, as Play may have changed it.
        if (const Ref<ClipState> playing = _selectAnimation->State())
            playing->Speed = 1;
    } else if (clip) {
        // Rewinds and freezes the clip, so an unselected marker rests at the start of its
        // animation.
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
            // Only the first material of each renderer is saved. With M0 worn at first, previews A
            // and then B still keep M0, and a null material brings M0 back.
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
    // Switches off the slot with everything under it. The wreck therefore goes under the parent,
    // at the slot's own local position, where hiding the slot does not hide it.
    Node().SetActive(!state);
    if (state) {
        const Ptr<CarrierMechanicsConfig> mechanics = CarrierMechanicsConfig::Instance();
        const Ref<SceneObject> prefab = mechanics ? mechanics->TurretDestroyPrefab.Config() : nullptr;
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        // A wreck already in place is kept, so repeated calls with true do not stack a second one.
        if (prefab && pool && !_destroyVisual) {
            _destroyVisual = pool->Spawn(prefab, Node().Parent());
            if (_destroyVisual)
                _destroyVisual->SetLocalPosition(Node().LocalPosition());
        }
        return;
    }
    if (const Ref<SceneObject> wreck = std::exchange(_destroyVisual, nullptr))
        DestroyOrMoveToPool(wreck);
}

void TurretSlot::Clear() {
    if (const Ref<SceneObject> turret = std::exchange(_turret, nullptr))
        turret->Destroy();
    _turretBody = nullptr;
}

} // namespace corvane
