/*
 * Sets up a stage obstacle's body as an immortal, infinitely damaging one and drives its fixed
 * updates while the wall is enabled. A separate detector averages speed over a time window.
 */
#include "game/model/battle/combat/wall.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/combat/body.h"

namespace corvane {
namespace {

const Registered<Wall> registered;

} // namespace

void Wall::Describe(Fields<Wall>& f) {
    f("Rigidbody2D", &Wall::_rigidbody2D);
    f("Body", &Wall::_body);
}

void Wall::OnPrepare() {
    if (!_rigidbody2D)
        _rigidbody2D = Node().GetComponent<KinematicBody>();
    if (!_body)
        _body = Node().GetComponent<corvane::Body>();
}

void Wall::OnCreate() {
    // Our engine's bodies are all kinematic: nothing pushes a wall.
    OnPrepare();
}

void Wall::OnStart() {
    if (!_body)
        return;
    _body->ForceImmortal = true;
    _body->SetBodyLayerDefault(BodyLayer::Wall, true);
    _body->SetDamage(DamageValue::Infinity, false);
}

void Wall::OnEnable() {
    LoopManager::Register(this);
    // Paired with the decrement in OnDisable, which keeps the shared count in step with the walls
    // enabled.
    ++ActiveWallsCount;
}

void Wall::OnDisable() {
    LoopManager::Unregister(this);
    // Velocity is cleared so that a wall enabled again does not carry on with its old motion.
    if (_rigidbody2D)
        _rigidbody2D->Velocity = Vector2::Zero;
    --ActiveWallsCount;
}

void Wall::OnFixedUpdate(float) {
    if (_body)
        _body->OnFixedUpdate();
}

bool VelocityDetector::UpdateVelocity(float deltaTime, Vector3 position, float& velocity) {
    // Sums the path travelled, not the straight line: moving 1 forward and 1 back within 0.1
    // seconds gives 2 / 0.1 = 20.
    _distance += Vector3::Distance(_lastPosition, position);
    _lastPosition = position;
    _time += deltaTime;
    // The second test prevents a division by zero when the window is 0 and no time has passed.
    if (_time < _averageVelocityTime || Math::Approximately(_time, 0)) {
        velocity = 0;
        return false;
    }
    velocity = _distance / _time;
    _distance = 0;
    _time = 0;
    return true;
}

} // namespace corvane
