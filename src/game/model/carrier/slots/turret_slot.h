#pragma once

#include "base/math/color.h"
#include "engine/graphics/material.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/carrier/turrets/turret_config.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

class AnimationPlayer;
class Body;
class MeshRenderer;
class SlotPoint;
class SpriteRenderer;

// The weapon of a turret or a gun device: it respawns the weapons on the mounts of the instance that carries them and
// configures every gun or laser under its own object from its parameters. The state that the platform's phases set,
// plus an offset from effects and turret classes, picks the state mode. Each weapon keeps its own copy of the
// parameters, so turrets of one config never see each other's stats.
class CarrierWeaponBehaviour final : public StateBehaviour {
public:
    static void Describe(Fields<CarrierWeaponBehaviour>& f);

    // Binds the weapon to an instance; the parameters are copied, with the stats given in place of theirs. None
    // leaves the weapon unconfigured. Nothing is configured yet.
    void InitTurret(Ref<SceneObject> turret, const WeaponParams* weaponParams, int32_t level,
                    std::optional<std::optional<TurretStats>> stats = std::nullopt);
    // Respawns the mounts' weapons and configures them.
    void ResetState();
    // Configures the guns or lasers from the parameters and the current state mode.
    void UpdateGunSettings();
    void SetState(int state) override;
    // Pauses or releases every mount, counted.
    void SetPause(bool value) override;

    const WeaponParams* Params() const { return _params ? &*_params : nullptr; }
    int32_t StateOffset() const { return _stateOffset; }
    void SetStateOffset(int32_t value);
    void SetStats(const std::optional<TurretStats>& stats);
    int32_t StateIndex() const { return _stateIndex; }
    int32_t Level() const { return _level; }
    bool Paused() const { return _paused; }

    // Without a mode table none; states beyond the table stay on its last mode.
    const TurretStateMode* GetCurrentStateMode(const WeaponParams& weaponParams) const;

private:
    int32_t ActualState() const { return std::max(0, _stateIndex + _stateOffset); }
    void ConfigureLaser(const TurretStateMode& mode);
    void ConfigureGuns(const TurretStateMode& mode);

    std::optional<WeaponParams> _params;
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

    // Takes a turret instance into the slot; the stats go to the slot's weapon, never into the config.
    void InitTurret(Ref<SceneObject> turret, const Ptr<TurretConfig>& turretConfig,
                    const std::optional<TurretStats>& stats, int32_t level);
    void InitTurret(Ref<SceneObject> turret, const Ptr<TurretConfig>& turretConfig, int32_t level) {
        InitTurret(std::move(turret), turretConfig, std::nullopt, level);
    }
    // Battle set-up of the turret's body: hit points, the enemy layer and a contact that destroys.
    void UpdateProperties();
    // Full hit points, then the weapon respawned and configured.
    void ResetState();
    const std::optional<TurretStats>& Stats() const { return _stats; }
    // Reconfigures the weapon and recomputes the hit points; a dead turret's body is left alone.
    void SetStats(const std::optional<TurretStats>& stats);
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
    void UpdateHitpoints();

    std::optional<TurretStats> _stats;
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
