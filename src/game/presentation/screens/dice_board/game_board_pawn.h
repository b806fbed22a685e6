#pragma once

#include "base/math/vector.h"
#include "base/routine.h"
#include "engine/scene/component.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class DedurazudGameBoardNode;

// The pawn of the dice board: it turns on the spot, then goes in a straight line from cell to cell, or teleports with a
// clip at each end. It tells the board where the camera should stand to keep it in view.
class DedurazudGameBoardPawn final : public Component {
public:
    static void Describe(Fields<DedurazudGameBoardPawn>& f);

    void OnCreate() override;

    Vector3 CameraTarget() const { return _cameraTarget; }
    float Speed() const { return _speed * _currentAcceleration; }
    float BaseSpeed() const { return _speed; }
    float CurrentAcceleration() const { return _currentAcceleration; }

    // Stands the pawn on the node, with the camera `distance` back along `forward`.
    void Init(const DedurazudGameBoardNode& node, Vector3 forward, float distance);
    void StartMove(float cameraDistance);
    // Nothing for no node.
    Routine Move(Ref<DedurazudGameBoardNode> node, float cameraDistance);
    Routine Teleport(Ref<DedurazudGameBoardNode> node, float cameraDistance);
    // The rest of this walk runs `_acceleration` times as fast.
    void SpeedUp();

private:
    void Play(const std::string& clip);

    Ref<AnimationPlayer> _animation;
    float _speed = 5;        // Units a second.
    float _angularSpeed = 5; // Degrees a second.
    float _acceleration = 5;
    // Each clip plays under its name; a clip that the player lacks is added to it when the pawn wakes.
    Ptr<AnimationClip> _idleClip;
    std::string _idleClipName;
    Ptr<AnimationClip> _startTeleportClip;
    std::string _startTeleportClipName;
    Ptr<AnimationClip> _endTeleportClip;
    std::string _endTeleportClipName;

    Vector3 _forward = Vector3::Forward;
    Vector3 _cameraTarget;
    float _currentAcceleration = 1;
};

} // namespace corvane
