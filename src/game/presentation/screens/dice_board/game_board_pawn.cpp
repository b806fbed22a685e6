/*
 * Moves the pawn over the dice board, either along a segment or by teleport, and keeps a camera
 * target at a set distance behind it. Init has to come first, since it places the pawn and stores
 * the _forward that later camera targets use. StartMove then resets the pace to 1, SpeedUp may
 * raise it mid-walk, and Move and Teleport run as routines over several frames.
 */
#include "game/presentation/screens/dice_board/game_board_pawn.h"

#include "base/fields/fields.h"
#include "base/math/quaternion.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/constants.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/presentation/screens/dice_board/game_board_node.h"

namespace corvane {

void DedurazudGameBoardPawn::Describe(Fields<DedurazudGameBoardPawn>& f) {
    f("_animation", &DedurazudGameBoardPawn::_animation);
    f("_speed", &DedurazudGameBoardPawn::_speed);
    f("_angularSpeed", &DedurazudGameBoardPawn::_angularSpeed);
    f("_acceleration", &DedurazudGameBoardPawn::_acceleration);
    f("_idleClip", &DedurazudGameBoardPawn::_idleClip);
    f("_idleClipName", &DedurazudGameBoardPawn::_idleClipName);
    f("_startTeleportClip", &DedurazudGameBoardPawn::_startTeleportClip);
    f("_startTeleportClipName", &DedurazudGameBoardPawn::_startTeleportClipName);
    f("_endTeleportClip", &DedurazudGameBoardPawn::_endTeleportClip);
    f("_endTeleportClipName", &DedurazudGameBoardPawn::_endTeleportClipName);
}

const Registered<DedurazudGameBoardPawn> registeredPawn;

void DedurazudGameBoardPawn::OnCreate() {
    if (!_animation)
        return;
    for (const auto& [clip, name] :
         {std::pair{&_idleClip, &_idleClipName}, std::pair{&_startTeleportClip, &_startTeleportClipName},
          std::pair{&_endTeleportClip, &_endTeleportClipName}})
        if (*clip && !name->empty() && !_animation->State(*name))
            _animation->AddClip(*clip, *name);
}

void DedurazudGameBoardPawn::Play(const std::string& clip) {
    if (_animation && !clip.empty())
        _animation->Play(clip);
}

// The pawn is placed before the camera target is worked out, because the target is measured from
// its new position. At the origin, with forward (0, 0, 1) and distance 10, it is (0, 0, -10).
void DedurazudGameBoardPawn::Init(const DedurazudGameBoardNode& node, Vector3 forward, float distance) {
    Node().SetPosition(node.Node().Position());
    _forward = forward;
    _cameraTarget = Node().Position() - _forward * distance;
    Play(_idleClipName);
}

void DedurazudGameBoardPawn::StartMove(float cameraDistance) {
    _currentAcceleration = 1;
    _cameraTarget = Node().Position() - _forward * cameraDistance;
}

void DedurazudGameBoardPawn::SpeedUp() {
    // Taking the larger value means repeated calls do not add up, and a setting below 1 cannot
    // slow the pawn: with _acceleration 3, the first call gives 3 and the second leaves it there.
    _currentAcceleration = std::max(_currentAcceleration, _acceleration);
}

Routine DedurazudGameBoardPawn::Move(Ref<DedurazudGameBoardNode> node, float cameraDistance) {
    if (!node)
        co_return;
    const Vector3 a = Node().Position();
    const Vector3 b = node->Node().Position();
    // The pawn's nose is its local up, which the space's rotation turns into its forward.
    if (_angularSpeed > 0 && (b - a).LengthSquared() > 0) {
        const Quaternion from = Node().Rotation();
        const Quaternion to = Quaternion::LookRotation(b - a, Vector3(0, 0, -1)) * Constants::SpaceRotation;
        // An angle of 90 at an angular speed of 180 takes 0.5 seconds. If the pawn already faces
        // the node the total is 0, and the loop is skipped along with its division.
        const float total = Quaternion::Angle(from, to) / _angularSpeed;
        for (float t = 0; t < total;) {
            t += Time::Delta() * _currentAcceleration;
            Node().SetRotation(Quaternion::Slerp(from, to, t / total));
            co_yield NextFrame{};
        }
    }
    if (_speed > 0) {
        const float total = Vector3::Distance(a, b) / _speed;
        for (float t = 0; t < total;) {
            // The pace scales elapsed time and is read each frame, so SpeedUp works in the middle
            // of a step. A distance of 6 at speed 3 takes 2 seconds, or 1 at pace 2.
            t += Time::Delta() * _currentAcceleration;
            // The last frame usually overshoots, as 2.04 of 2 seconds would; the cap keeps the
            // pawn from passing the node.
            Node().SetPosition(Vector3::Lerp(a, b, std::min(t / total, 1.0f)));
            _cameraTarget = Node().Position() - _forward * cameraDistance;
            node->SetProgress(t / total);
            co_yield NextFrame{};
        }
    }
    // Lands exactly on the node, and is the whole move when _speed is not positive.
    Node().SetPosition(b);
    _cameraTarget = b - _forward * cameraDistance;
}

Routine DedurazudGameBoardPawn::Teleport(Ref<DedurazudGameBoardNode> node, float cameraDistance) {
    if (!node)
        co_return;
    if (_animation && !_startTeleportClipName.empty() && _animation->Play(_startTeleportClipName))
        co_yield Make<WaitForAnimationEnd>(_animation);
    // The jump sits between the two clips, so the first plays out at the old cell and the second
    // at the new one. A clip that does not start is not waited for.
    Node().SetPosition(node->Node().Position());
    _cameraTarget = Node().Position() - _forward * cameraDistance;
    if (_animation && !_endTeleportClipName.empty() && _animation->Play(_endTeleportClipName))
        co_yield Make<WaitForAnimationEnd>(_animation);
    if (_animation && !_idleClipName.empty())
        _animation->PlayQueued(_idleClipName);
}

} // namespace corvane
