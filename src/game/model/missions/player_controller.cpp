/*
 * Turns finger drags into movement of the node it sits on. OnTouchMove measures the drag on the
 * game plane and hands it to MovePosition, which keeps the destination in the visible area and
 * either places the node at once or stores a target. MoveStep then flies toward that target, and
 * the sideways part of its step sets a roll that RotateStep carries out, first to a peak and then
 * back to level. MoveStep raises the shared roll fields and ReachRoll clears them, so the tick
 * runs movement before rotation.
 */
#include "game/model/missions/player_controller.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/constants.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/network_transform.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const AnimatorId SpeedId("speed");
const AnimatorId SpeedXId("speed_x");
const AnimatorId SpeedYId("speed_y");

// The point of the game plane under a screen pixel; the plane's origin when the ray misses it.
Vector3 PlanePoint(const CameraMapping& camera, Vector2 screen) {
    const Ray ray = camera.ScreenPointToRay(screen);
    const std::optional<float> distance = Constants::GamePlane.Raycast(ray);
    return distance ? ray.PointAt(*distance) : Vector3{};
}

// How long the world lengths along right and up at a point are on screen.
Vector2 ScreenLengths(const CameraMapping& camera, Vector3 point, Vector2 half) {
    // With a perspective camera the same world length covers more or fewer pixels depending on
    // depth, so it is measured at the given point.
    const Vector3 screen = camera.WorldToScreenPoint(point);
    return {(camera.WorldToScreenPoint(point + Vector3::Right * half.x) - screen).Length(),
            (camera.WorldToScreenPoint(point + Vector3::Up * half.y) - screen).Length()};
}

// Rectangles that merely touch still overlap, with zero width or height.
std::optional<Rect> Overlap(Rect a, Rect b) {
    const Vector2 min(std::max(a.XMin(), b.XMin()), std::max(a.YMin(), b.YMin()));
    const Vector2 max(std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax()));
    if (max.x < min.x || max.y < min.y)
        return std::nullopt;
    return Rect::FromMinMax(min, max);
}

// std::clamp needs a lower bound that is not above the upper one. A ship larger than the area
// gives an inverted range, such as 60 to 40; the max turns it into 60 to 60.
Vector2 ClampInto(Vector2 point, Rect area) {
    return {std::clamp(point.x, area.XMin(), std::max(area.XMin(), area.XMax())),
            std::clamp(point.y, area.YMin(), std::max(area.YMin(), area.YMax()))};
}

} // namespace

void PlayerController::Describe(Fields<PlayerController>& f) {
    f("Collider", &PlayerController::_collider);
    f("LimitMoveSpeed", &PlayerController::_limitMoveSpeed);
    f("ReportSpeedToAnimator", &PlayerController::_reportSpeedToAnimator);
    f("MaxRoll", &PlayerController::_maxRoll);
    f("RotatePower", &PlayerController::_rotatePower);
}

// If _moving stayed set, the next drag would start from the target of an earlier flight and not
// from the ship.
void PlayerController::OnEnable() {
    _moving = false;
    _targetPosition = {};
    if (const Ref<IInputManager> input = AppController::Input())
        _touchMove = input->TouchMoveEvent.Subscribe(this, &PlayerController::OnTouchMove);
}

void PlayerController::OnDisable() {
    _touchMove.Dispose();
}

void PlayerController::OnStart() {
    _ship = Node().GetComponent<Ship>();
    _net = Node().GetComponent<NetworkTransform>();
    _animator = Node().GetComponent<Animator>();
}

void PlayerController::OnTick() {
    MoveStep();
    RotateStep();
}

void PlayerController::OnTouchMove(Vector2 position, Vector2 deltaPosition) {
    // The partner's ship is built from the same template, and only the partner steers it: its place comes over the
    // network.
    if (_net && _net->IsRemote())
        return;
    if (_ship && _ship->Body() && _ship->Body()->IsDead())
        return;
    if (Math::Approximately(Time::Scale(), 0)) {
        // The partner hears of the ship again even though the paused clock keeps it in place.
        if (_ship && _ship->Sleep() && _net)
            _net->WakeUp();
        return;
    }
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!camera)
        return;
    const CameraMapping mapping = camera->Mapping();
    // Both ends of the drag go through one mapping, so camera movement between frames does not
    // count as a drag.
    MovePosition(PlanePoint(mapping, position) - PlanePoint(mapping, position - deltaPosition));
}

void PlayerController::MovePosition(Vector3 delta) {
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!camera)
        return;
    // During a flight, drags add up from the target: a ship at 0 heading for 3 that gets a drag of
    // 1 now heads for 4.
    const Vector3 base = _moving ? Vector3(_targetPosition) : Node().Position();
    Vector3 position = base + delta;
    if (!IsVisible(*camera, position)) {
        const auto [clamped, changed] = Clamp(*camera, position);
        // Unchanged means that the ship already stands at the clamped place or that no visible
        // area exists; the stored target is left alone.
        if (!changed)
            return;
        position = clamped;
    }
    _targetPosition = position.XY();
    if (_limitMoveSpeed <= 0) {
        Node().SetPosition(position);
        return;
    }
    _moving = true;
    MoveStep();
}

void PlayerController::MoveStep() {
    if (!_moving)
        return;
    const float frame = Time::Delta();
    const Vector3 current = Node().Position();
    const Vector2 offset = _targetPosition - current.XY();
    const float distance = offset.Length();
    const Vector2 direction = distance > 0 ? offset / distance : Vector2{};
    // Cut to the remaining distance, so the ship cannot overshoot: at speed 10 a frame of 0.02
    // moves it 0.2, or 0.05 when that is all that is left. On arrival the step is 0 and _moving
    // stays set.
    const float step = std::min(_limitMoveSpeed * frame, distance);

    const float bank = step * direction.x * _rotatePower;
    const float magnitude = std::min(std::abs(bank), _maxRoll);
    const bool left = -bank >= 0;
    // A step of 0.05 to the right at power 720 banks 36 degrees, so the target is -36; a step of
    // 0.1 would give 72 and is cut to a _maxRoll of 45. A weaker bank to the same side is ignored,
    // while a change of side takes over at once.
    if (!Math::Approximately(magnitude, 0) && (magnitude > std::abs(_targetRoll) || left != _rotateDirection)) {
        _rotating = true;
        _rotateDirection = left;
        _targetRoll = left ? magnitude : -magnitude;
        _targetPower = std::max(_targetPower, magnitude);
    }

    if (step > 0) {
        const Vector2 moved = current.XY() + direction * step;
        Node().SetPosition(Vector3(moved));
        // A positive step implies a positive frame time, so these divisions never see zero.
        ReportSpeed(step / frame, (moved - current.XY()) / frame);
    } else {
        ReportSpeed(0, {});
    }
}

void PlayerController::ReportSpeed(float speed, Vector2 velocity) {
    if (!_reportSpeedToAnimator || !_animator)
        return;
    _animator->SetFloat(SpeedId, speed);
    _animator->SetFloat(SpeedXId, velocity.x);
    _animator->SetFloat(SpeedYId, velocity.y);
}

void PlayerController::RotateStep() {
    if (!_rotating)
        return;
    // From -180 to 180, positive toward a left bank.
    float angle = Node().LocalEulerAngles().y;
    angle = std::fmod(angle, 360.0f);
    if (angle < 0)
        angle += 360;
    // An angle of 350 becomes -10, which can be compared with the signed target.
    const float signedAngle = angle > 180 ? angle - 360 : angle;
    const bool level = Math::Approximately(_targetRoll, 0);
    bool reached;
    if (level)
        reached = _rotateDirection ? signedAngle >= 0 : signedAngle <= 0;
    else
        reached = _rotateDirection ? signedAngle > _targetRoll : signedAngle < _targetRoll;
    if (!reached) {
        // The speed grows with the largest bank since the ship was last level, so a deep bank also
        // swings back faster.
        const float step = _rotatePower * _targetPower * 0.25f * Time::Delta();
        const float next = signedAngle + (_rotateDirection ? step : -step);
        // A step never carries the bank past its target, which then counts as reached.
        const bool passes = _rotateDirection ? next >= _targetRoll : next <= _targetRoll;
        Roll((passes ? _targetRoll : next) - signedAngle);
        if (!passes)
            return;
    }
    ReachRoll();
}

// Reached twice in a full swing: at the peak it turns the target to level and reverses the
// direction, and at level it ends the rotation. The identity rotation there removes rounding left
// by the added-up rolls.
void PlayerController::ReachRoll() {
    if (Math::Approximately(_targetRoll, 0)) {
        _targetPower = 0;
        Node().SetLocalRotation(Quaternion::Identity);
        _rotating = false;
        return;
    }
    _targetRoll = 0;
    _rotateDirection = !_rotateDirection;
}

void PlayerController::Roll(float degrees) {
    Node().SetLocalRotation(Node().LocalRotation() * Quaternion::AngleAxis(degrees, Vector3::Up));
}

bool PlayerController::IsVisible(const Camera& camera, Vector3 position) const {
    if (!_collider)
        return CameraHelper::InSafeArea(camera, position);
    const Bounds bounds = _collider->WorldBounds();
    // The collider's centre may lie off the node's position, so that offset is carried over to the
    // tested place.
    const Vector3 center = position + (bounds.Center - Node().Position());
    return CameraHelper::InSafeArea(camera, center, bounds.Extents.XY());
}

std::pair<Vector3, bool> PlayerController::Clamp(const Camera& camera, Vector3 position) const {
    const CameraMapping mapping = camera.Mapping();
    const Vector3 current = Node().Position();
    const std::optional<Rect> area = Overlap(mapping.Pixels, Constants::GetSafeCameraArea());
    if (!area)
        return {position, false};
    Vector3 clamped;
    if (_collider) {
        const Bounds bounds = _collider->WorldBounds();
        const Vector3 center = position + (bounds.Center - current);
        const Vector2 half = ScreenLengths(mapping, center, bounds.Extents.XY());
        // Shrunk by half the ship on each side, so a centre inside it keeps the whole bounds
        // inside: 0 to 100 with a half of 20 leaves 20 to 80.
        const Rect inner(area->Min() + half, area->Size() - half * 2);
        const Vector2 screen = ClampInto(mapping.WorldToScreenPoint(center).XY(), inner);
        clamped = PlanePoint(mapping, screen) + (current - bounds.Center);
    } else {
        clamped = PlanePoint(mapping, ClampInto(mapping.WorldToScreenPoint(position).XY(), *area));
    }
    // Compared with the ship's present place, not with the requested one; the squared limit equals
    // a distance of 0.00001.
    return {clamped, (clamped - current).LengthSquared() > 1e-10f};
}

const Registered<PlayerController> registered;

} // namespace corvane
