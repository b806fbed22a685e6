#pragma once

#include "base/math/color.h"
#include "engine/graphics/material.h"
#include "game/engine_utils/animation/state_behaviour.h"

#include <utility>
#include <vector>

namespace corvane {

class AnimationPlayer;
class Body;
class MeshRenderer;
class SlotPoint;
class SpriteRenderer;
class TurretConfig;
struct WeaponParams;

// The weapon of a turret or a gun device: it binds the mounts of the instance that carries them. Outside a battle it
// only holds them silent.
class CarrierWeaponBehaviour final : public StateBehaviour {
public:
    static void Describe(Fields<CarrierWeaponBehaviour>& f);

    void InitTurret(Ref<SceneObject> turret, WeaponParams* weaponParams, int32_t level);
    // Respawns the mounts' weapons and configures them, in battle.
    void ResetState();
    void SetState(int state) override;
    // Pauses or releases every mount, counted.
    void SetPause(bool value) override;

    int32_t StateOffset() const { return _stateOffset; }
    bool Paused() const { return _paused; }

private:
    WeaponParams* _params = nullptr;
    int32_t _stateIndex = 0;
    int32_t _stateOffset = 0;
    std::vector<Ref<SlotPoint>> _slotPoints;
    int32_t _level = 0;
    float _maxShootAtOnceMult = 1;
    Ref<SceneObject> _weaponObject;
    Ref<Body> _currentBody;
    bool _paused = false;
};

// One turret position of a platform. In the lobby it shows the turret, a marker that lights up when the position is
// selected, an outline on demand, preview materials and a wreck on a destroyed platform.
class TurretSlot final : public Component {
public:
    Ptr<TurretConfig> Config;
    int32_t Level = 0;

    static void Describe(Fields<TurretSlot>& f);

    // Takes a turret instance into the slot.
    void InitTurret(Ref<SceneObject> turret, const Ptr<TurretConfig>& turretConfig, int32_t level);
    void ChangeActiveState(bool state);
    void ShowOutline(bool state);
    // With a material every renderer of the turret wears it; without one they get back what they wore before the
    // first preview.
    void SetTurretMaterial(const Ptr<Material>& material);
    void DestroyVisual(bool state);
    void Clear();

    const std::vector<Ref<SceneObject>>& ClickableObjects() const { return _clickableObjects; }
    const Ref<SceneObject>& Turret() const { return _turret; }
    const Ref<CarrierWeaponBehaviour>& Weapon() const { return _weapon; }
    const Ref<Body>& TurretBody() const { return _turretBody; }
    const Ref<SceneObject>& Wreck() const { return _destroyVisual; }

    void OnCreate() override;

private:
    bool _inverseRotation = true;
    std::vector<Ref<SceneObject>> _clickableObjects;
    Ref<SpriteRenderer> _sprite;
    Ref<SpriteRenderer> _blick;
    float _activeScale = 1;
    float _inactiveScale = 1;
    Color _activeColor = Color::White;
    Color _inactiveColor = Color::White;
    Ref<AnimationPlayer> _selectAnimation;
    Ref<SceneObject> _outline;
    Vector3 _activeVector3 = Vector3::One;
    Vector3 _inactiveVector3 = Vector3::One;
    Ref<SceneObject> _enrage;
    std::vector<std::pair<Ref<MeshRenderer>, Ptr<Material>>> _defaultMaterials;
    Ref<SceneObject> _destroyVisual;
    Ref<SceneObject> _turret;
    Ref<CarrierWeaponBehaviour> _weapon;
    Ref<Body> _turretBody;
};

} // namespace corvane
