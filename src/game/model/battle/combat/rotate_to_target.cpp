/*
 * Picks a target, turns the node toward it and reacts to the result, once per physics step or per
 * frame. UpdateRotation drives it: the timers run down, UpdateTarget chooses the target,
 * HandleRotation turns the node toward it or back to rest, and the angle turned switches the
 * sound. CheckRotationTrigger may fire slots and start a pause, which holds back the following
 * updates. OnCreate must have run before the first update, since it stores the rest rotation and
 * fills in the body and the selector.
 */
#include "game/model/battle/combat/rotate_to_target.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/targeting/target_selector.h"
#include "game/model/battle/weapons/weapon_base.h"

#include <cmath>

namespace corvane {

void RotateToTarget::Describe(Fields<RotateToTarget>& f) {
    f("ProcessType", &RotateToTarget::_processType);
    f("Active", &RotateToTarget::_active);
    f("Body", &RotateToTarget::_body);
    f("DefaultBody", &RotateToTarget::_defaultBody);
    f("TargetSelector", &RotateToTarget::_targetSelector);
    f("DefaultTargetSelector", &RotateToTarget::_defaultTargetSelector);
    f("TargetHoldTime", &RotateToTarget::_targetHoldTime);
    f("SelectedTargetType", &RotateToTarget::_selectedTargetType);
    f("RotationSpeed", &RotateToTarget::RotationSpeed);
    f("AllowRotationReset", &RotateToTarget::_allowRotationReset);
    f("ResetLocalRotationOnDisable", &RotateToTarget::_resetLocalRotationOnDisable);
    f("PredictWeaponSlot", &RotateToTarget::_predictWeaponSlot);
    f("RotationTriggerDelta", &RotateToTarget::_rotationTriggerDelta);
    f("StartFireOnRotationTrigger", &RotateToTarget::_startFireOnRotationTrigger);
    f("StartFireOnRotationTriggerSlots", &RotateToTarget::_startFireOnRotationTriggerSlots);
    f("PauseOnRotationTrigger", &RotateToTarget::_pauseOnRotationTrigger);
    f("LocalRotation", &RotateToTarget::_localRotation);
    f("Constraint", &RotateToTarget::_constraint);
    f("OnRotationSound", &RotateToTarget::_onRotationSound);
    f("StartRotationSoundThreshold", &RotateToTarget::_startRotationSoundThreshold);
    f("StopRotationSoundThreshold", &RotateToTarget::_stopRotationSoundThreshold);
}

// Companions of the template

void RotateToTarget::OnPrepare() {
    SceneObject& node = Node();
    // The node's own component wins over one from its parents. Inactive parents are searched too,
    // because a template may be switched off while it is prepared.
    _defaultBody = node.GetComponent<corvane::Body>();
    if (!_defaultBody)
        _defaultBody = node.GetComponentInParent<corvane::Body>(Inactive::Include);
    _defaultTargetSelector = node.GetComponent<TargetSelectorBase>();
    if (!_defaultTargetSelector)
        _defaultTargetSelector = node.GetComponentInParent<TargetSelectorBase>(Inactive::Include);
}

// Lifecycle

void RotateToTarget::OnCreate() {
    // Taken before the part has turned at all: this is the rest pose for local rotation and for
    // the reset on disable.
    _originRotation = Node().LocalRotation();
    // One added at run time has no template to have found its companions in.
    if (!_defaultBody && !_defaultTargetSelector)
        OnPrepare();
    // An authored body or selector takes precedence, and the found default only fills a gap.
    if (!_body)
        _body = _defaultBody;
    if (!_targetSelector)
        _targetSelector = _defaultTargetSelector;
}

void RotateToTarget::OnEnable() {
    // A pooled part starts its new life without the target or the pause of its last one.
    _target = nullptr;
    _targetHoldTimer = 0;
    _rotationPauseTimer = 0;
    // Without a body, or with neither a weapon slot nor a selector, the part is not registered and
    // so gets no updates from the loop.
    if (_body && (_predictWeaponSlot || _targetSelector))
        LoopManager::Register(this);
}

void RotateToTarget::OnDisable() {
    LoopManager::Unregister(this);
    // No further update will come to see the turning slow down, so the sound has to be stopped
    // here.
    StopRotationSound();
    if (_resetLocalRotationOnDisable)
        Node().SetLocalRotation(_originRotation);
}

void RotateToTarget::OnFixedUpdate(float deltaTime) {
    if (_processType == ProcessType::PhysicsStep)
        UpdateRotation(deltaTime);
}

void RotateToTarget::OnUpdate(float deltaTime) {
    if (_processType == ProcessType::Frame)
        UpdateRotation(deltaTime);
}

// One update

Ref<WeaponBase> RotateToTarget::PredictWeapon() const {
    return _predictWeaponSlot ? _predictWeaponSlot->Weapon() : nullptr;
}

void RotateToTarget::UpdateTarget() {
    // The weapon's target is taken over anew in each update, so the hold time applies only to the
    // selector.
    if (const Ref<WeaponBase> weapon = PredictWeapon()) {
        _target = weapon->Target();
        return;
    }
    if (!_targetSelector)
        return;
    // A target is kept until its hold time runs out or the selector rejects it. With a hold of 0.2
    // and steps of 0.02 a valid target lasts about ten updates, while a hold of 0 searches in
    // every update.
    const bool renew =
        _targetHoldTime <= 0 || _targetHoldTimer <= 0 || !_targetSelector->ValidateTarget(_target.Get(), this);
    if (!renew)
        return;
    const BodyLayer layer = _body ? _body->BodyLayerDefault : BodyLayer::None;
    _target = _targetSelector->GetTarget(layer, _selectedTargetType, this);
    _targetHoldTimer = _targetHoldTime;
}

void RotateToTarget::UpdateRotation(float deltaTime) {
    _targetHoldTimer -= deltaTime;
    _rotationPauseTimer -= deltaTime;
    // During a pause nothing below runs, so target, rotation and sound stay as they are. The hold
    // timer has already been reduced, so a pause longer than the hold time leads to a new search.
    if (_rotationPauseTimer > 0)
        return;
    UpdateTarget();

    // Both points are projected to the same depth, so the direction between them lies in the game
    // plane.
    const Vector3 position = MathUtils::ProjectToCamera(Position(), 0);
    std::optional<Vector3> direction;
    if (TargetExtensions::IsValidTarget(_target.Get())) {
        if (const Ref<WeaponBase> weapon = PredictWeapon()) {
            direction = weapon->GetTargetDirection(_target.Get());
        } else {
            const Vector3 target = MathUtils::ProjectToCamera(_target->Node().Position(), 0);
            direction = (target - position).Normalized();
        }
    }

    // Without a valid target the direction is empty, and the part may then turn back to rest.
    const float turned = HandleRotation(direction, deltaTime);

    const Ref<ISoundManager> sounds = AppController::Sound();
    // Two thresholds keep the sound from flickering. With 30 and 1, an update that turns 30 starts
    // it, 10 leaves it as it is, and 1 stops it.
    if (turned >= _startRotationSoundThreshold && !_rotationSoundPlaying) {
        _rotationSoundPlaying = true;
        if (sounds && _onRotationSound)
            sounds->Execute(_onRotationSound.Config().Get(), SoundScope(this));
    } else if (turned <= _stopRotationSoundThreshold && _rotationSoundPlaying) {
        StopRotationSound();
    }
}

float RotateToTarget::HandleRotation(std::optional<Vector3> direction, float deltaTime) {
    // Such a part does not reach the trigger check either, so it never fires its slots from here.
    if (Math::Approximately(RotationSpeed, 0))
        return 0;
    const Ref<SceneObject> parent = Node().Parent();
    // Local rotation measures from the rest pose carried along by the parent. Otherwise, or
    // without a parent, the world's axes serve as the reference.
    const Quaternion reference = _localRotation && parent ? parent->Rotation() * _originRotation : Quaternion();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const float speed = RotationSpeed * (gameplay ? gameplay->SpeedMultiplier() : 1.0f);

    if (_active && direction) {
        const float turned = Turn(*direction, reference, speed, deltaTime);
        // Checked after the turn, so the part can fire in the same update in which it comes into
        // line.
        CheckRotationTrigger(*direction);
        return turned;
    }
    const Vector3 rest = reference * Vector3::Up;
    // Reached without a direction and also when the part is not active. The comparison ends the
    // turning once the part points along its rest direction.
    if (_allowRotationReset && !Vector3::Approximately(Rotation() * Vector3::Up, rest))
        return Turn(rest, reference, speed, deltaTime);
    return 0;
}

float RotateToTarget::Turn(Vector3 direction, Quaternion reference, float speed, float deltaTime) {
    float turned = 0;
    SetRotation(AIMovementUtils::RotateToVector(Rotation(), reference * Vector3::Back, reference * Vector3::Up,
                                                direction, speed, deltaTime, turned, _constraint));
    return turned;
}

void RotateToTarget::CheckRotationTrigger(Vector3 direction) {
    if (!_startFireOnRotationTrigger || _startFireOnRotationTriggerSlots.empty())
        return;
    const Vector3 facing = Rotation() * Vector3::Up;
    // The angle is measured in the XY plane and in either sense: with a delta of 1, being 0.8
    // degrees off on either side counts as aligned.
    if (std::abs(Vector2::SignedAngle(facing.XY(), direction.XY())) > _rotationTriggerDelta)
        return;
    // With no pause the slots are triggered again in each update in which the part stays aligned.
    // A pause of 0.5 holds the next trigger back for at least that long.
    if (_pauseOnRotationTrigger > 0)
        _rotationPauseTimer = _pauseOnRotationTrigger;
    for (const Ref<SlotPoint>& slot : _startFireOnRotationTriggerSlots)
        if (slot)
            slot->TriggerFire(false);
}

void RotateToTarget::StopRotationSound() {
    _rotationSoundPlaying = false;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Stop(SoundScope(this));
}

// Where selectors search from

Vector3 RotateToTarget::Position() const {
    return Node().Position();
}
void RotateToTarget::SetPosition(Vector3 position) {
    Node().SetPosition(position);
}
Quaternion RotateToTarget::Rotation() const {
    return Node().Rotation();
}
void RotateToTarget::SetRotation(Quaternion rotation) {
    Node().SetRotation(rotation);
}

const Registered<RotationConstraint, RotateToTarget> registered;

} // namespace corvane
