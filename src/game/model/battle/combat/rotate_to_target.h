#pragma once

#include "base/fields/enum_info.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/engine_utils/transform_provider.h"
#include "game/model/battle/ai/ai_movement_utils.h"
#include "game/model/battle/combat/target_type.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

class Body;
class SlotPoint;
class TargetSelectorBase;
class WeaponBase;

// Turns a part of a battle object, such as a turret head or a boss's gun arm, toward a target on the game plane. The
// target comes from its own selector, or with the aim and lead of the weapon on a slot point. It turns at a limited
// speed inside an optional constraint, may fire slots once it is aligned, turns back to rest without a target if
// asked, and plays a turning sound while it turns fast.
class RotateToTarget final : public GameplayBehaviour,
                             public ITransformProvider,
                             public IFixedUpdateListener,
                             public IUpdateListener {
public:
    enum class ProcessType : int32_t { PhysicsStep = 0, Frame = 1 };

    static void Describe(Fields<RotateToTarget>& f);

    // Degrees a second; about 0: the part never turns.
    float RotationSpeed = 360;

    corvane::TargetType SelectedTargetType() const { return _selectedTargetType; }
    bool Active() const { return _active; }
    void SetActive(bool value) { _active = value; }
    const Ref<corvane::Body>& Target() const { return _target; }
    const Ref<corvane::Body>& Body() const { return _body; }

    // One update, as the loop gives it.
    void UpdateRotation(float deltaTime);

    Vector3 Position() const override;
    void SetPosition(Vector3 position) override;
    Quaternion Rotation() const override;
    void SetRotation(Quaternion rotation) override;

    void OnPrepare() override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplayWeapon; }
    void OnUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The weapon on the predict slot, if any.
    Ref<WeaponBase> PredictWeapon() const;
    void UpdateTarget();
    // The angle turned.
    float HandleRotation(std::optional<Vector3> direction, float deltaTime);
    float Turn(Vector3 direction, Quaternion reference, float speed, float deltaTime);
    void CheckRotationTrigger(Vector3 direction);
    void StopRotationSound();

    // Authored.
    ProcessType _processType = ProcessType::PhysicsStep;
    bool _active = true;
    Ref<corvane::Body> _body;
    Ref<corvane::Body> _defaultBody;
    Ref<TargetSelectorBase> _targetSelector;
    Ref<TargetSelectorBase> _defaultTargetSelector;
    float _targetHoldTime = 0.2f;
    corvane::TargetType _selectedTargetType = corvane::TargetType::EnemyShip;
    bool _allowRotationReset = false;
    bool _resetLocalRotationOnDisable = false;
    Ref<SlotPoint> _predictWeaponSlot;
    float _rotationTriggerDelta = 1; // Degrees.
    bool _startFireOnRotationTrigger = false;
    std::vector<Ref<SlotPoint>> _startFireOnRotationTriggerSlots;
    float _pauseOnRotationTrigger = 0;
    bool _localRotation = false;
    std::optional<RotationConstraint> _constraint;
    SoundEventsChainLink _onRotationSound;
    float _startRotationSoundThreshold = 30; // Degrees turned in one update.
    float _stopRotationSoundThreshold = 1;

    // Run time.
    Quaternion _originRotation;
    Ref<corvane::Body> _target;
    float _targetHoldTimer = 0;
    float _rotationPauseTimer = 0;
    bool _rotationSoundPlaying = false;
};

CORVANE_ENUM(RotateToTarget::ProcessType, PhysicsStep, Frame)

} // namespace corvane
