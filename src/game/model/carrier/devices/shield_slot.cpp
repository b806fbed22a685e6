/*
 * Switches the layer of a group of bodies so that they can be hit only while their shield is down.
 * The slot gathers the bodies from the spawner's object and the generator from its own children,
 * and makes itself the generator's owner. Control then runs both ways: the slot passes pauses to
 * the generator, and the generator calls back into SetShield when its shield rises or falls. The
 * death of the generator or of a protected body ends in OnGeneratorDeath, which exposes the bodies
 * and destroys the generator component.
 */
#include "game/model/carrier/devices/shield_slot.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/animation/common_spawner.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/battle/combat/body.h"

namespace corvane {

// ShieldSlot

void ShieldSlot::Describe(Fields<ShieldSlot>& f) {
    f("Target", &ShieldSlot::_target);
    f("Layer", &ShieldSlot::_layer);
}

void ShieldSlot::OnEnable() {
    // The spawner may not have made its object yet; only then does the slot wait for the spawn
    // event.
    if (_target && _target->Created())
        GetColliders();
    else if (_target)
        _target->OnSpawnAction.Add(this, &ShieldSlot::GetColliders);
}

void ShieldSlot::OnDisable() {
    if (_target)
        _target->OnSpawnAction.Remove(this, &ShieldSlot::GetColliders);
}

void ShieldSlot::GetColliders() {
    if (!_target || !_target->Created())
        return;
    // This can run again, from the spawn event or from SetShield, so old handlers go first;
    // otherwise one death would be heard twice.
    for (const Ref<Body>& body : _bodies)
        if (body)
            body->DeathEvent.Remove(this, &ShieldSlot::OnBodyDeath);
    _bodies.clear();
    // The search covers inactive children too. If it finds no generator, the one already held
    // stays.
    if (const Ref<ShieldController> shield = Node().GetComponentInChildren<ShieldController>(Inactive::Include)) {
        _shield = shield;
        shield->SetOwner(Ref<ShieldSlot>(this));
    }
    for (const Ref<Body>& body : _target->Created()->GetComponentsInChildren<Body>(Inactive::Include)) {
        _bodies.push_back(body);
        body->DeathEvent.Add(this, &ShieldSlot::OnBodyDeath);
    }
}

void ShieldSlot::SetShield(bool active) {
    // Covers a call that comes before the bodies were gathered.
    if (_bodies.empty())
        GetColliders();
    for (const Ref<Body>& body : _bodies)
        if (body)
            body->SetBodyLayer(active ? _layer : BodyLayer::NoCollide, true);
}

void ShieldSlot::SetPause(bool value) {
    // Once the generator is gone the bodies stay exposed.
    if (const Ref<ShieldController> shield = _shield) {
        // The pause value fits SetShield as it is: true exposes. On resume the bodies are out of
        // reach at once, before the generator's start clip has played.
        SetShield(value);
        shield->SetPause(value);
    }
}

void ShieldSlot::OnBodyDeath(Body& body, DamageReason, bool) {
    body.DeathEvent.Remove(this, &ShieldSlot::OnBodyDeath);
    // The dead body leaves the list before the generator falls, because that fall walks the list
    // to set layers.
    std::erase_if(_bodies, [&body](const Ref<Body>& held) { return held.Get() == &body; });
    if (const Ref<ShieldController> shield = _shield)
        shield->OnGeneratorDeath();
}

// ShieldController

void ShieldController::Describe(Fields<ShieldController>& f) {
    f("Animation", &ShieldController::_animation);
    f("StartClip", &ShieldController::_startClip);
    f("Fx", &ShieldController::_fx);
    f("Shield", &ShieldController::_shield);
    f("ShieldCollider", &ShieldController::_shieldCollider);
    f.Method("ActionShieldEnable", &ShieldController::ActionShieldEnable);
}

void ShieldController::OnCreate() {
    _body = Node().GetComponent<Body>();
    if (_body)
        _body->DeathEvent.Add(this, &ShieldController::OnDeath);
}

void ShieldController::OnDestroy() {
    if (_body)
        _body->DeathEvent.Remove(this, &ShieldController::OnDeath);
}

void ShieldController::ActionShieldEnable(bool enable) {
    // GetColliders normally sets the owner; a call that comes earlier finds the slot among the
    // parents.
    if (!_owner)
        _owner = Node().GetComponentInParent<ShieldSlot>(Inactive::Include);
    // The shield standing means the bodies are out of reach.
    if (_owner)
        _owner->SetShield(!enable);
    if (_shieldCollider)
        _shieldCollider->SetActive(enable);
}

void ShieldController::SetPause(bool value) {
    if (_fx && _fx->IsActive() != value)
        _fx->SetActive(value);
    // The clip is noted before the stop so that Resume can return to it. While paused the effect
    // shows and the shield object is hidden.
    if (value && _animation) {
        _lastClip = _animation->Clip();
        _animation->Stop();
    }
    if (_shield)
        _shield->SetActive(!value);
    if (_animation)
        _animation->SetEnabled(!value);
    if (!value && _animation) {
        // Ends an earlier resume so that two routines do not drive one player.
        StopRoutine(_resume);
        _resume = StartRoutine(Resume());
    }
}

Routine ShieldController::Resume() {
    if (_startClip) {
        _animation->SetWrap(ClipWrap::Once);
        _animation->Play(_startClip);
        co_yield Make<WaitForAnimationEnd>(_animation);
    }
    _animation->SetWrap(ClipWrap::Loop);
    // Paused in clip B with start clip A, the player runs A once and then loops B. If B is A, or
    // no clip was noted, nothing more is played.
    if (_lastClip && _startClip != _lastClip)
        _animation->Play(_lastClip);
}

void ShieldController::OnDeath(Body&, DamageReason, bool) {
    // A generator put away with its object, as a pool does with each new copy, has not fallen: its shield stays for
    // the copy's use.
    if (!Node().IsActiveInHierarchy())
        return;
    OnGeneratorDeath();
}

// Lowers the shield first, while the owner can still be reached, and destroys the component last.
void ShieldController::OnGeneratorDeath() {
    ActionShieldEnable(false);
    if (_fx)
        _fx->SetActive(true);
    if (_animation) {
        _animation->Stop();
        _animation->SetEnabled(false);
    }
    if (_shield)
        _shield->SetActive(false);
    // A resume still waiting for its clip must not start another on the stopped player.
    StopRoutine(_resume);
    Destroy();
}

namespace {
const Registered<ShieldSlot, ShieldController> registered;
}

} // namespace corvane
