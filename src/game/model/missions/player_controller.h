#pragma once

#include "base/math/geometry.h"
#include "base/signal.h"
#include "engine/scene/component.h"

#include <utility>

namespace corvane {

class Animator;
class Camera;
class Collider;
class NetworkTransform;
class Ship;

// Moves the player's ship with the finger: a drag moves it by the same distance on the game plane, so that it keeps
// its offset from the finger, and never past the safe part of the screen. Without a speed limit the ship jumps to its
// target; with one it flies there, banking into sideways movement and swinging back to level.
class PlayerController final : public Component {
public:
    static void Describe(Fields<PlayerController>& f);

    bool Moving() const { return _moving; }
    bool Rotating() const { return _rotating; }
    float TargetRoll() const { return _targetRoll; }
    Vector2 TargetPosition() const { return _targetPosition; }

    // Screen pixels: where the finger is and how far it went since the last frame.
    void OnTouchMove(Vector2 position, Vector2 deltaPosition);
    // A movement on the game plane, from where the ship is or is heading.
    void MovePosition(Vector3 delta);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnTick() override;

private:
    void MoveStep();
    void RotateStep();
    // Turns the ship about its own up axis.
    void Roll(float degrees);
    void ReachRoll();
    void ReportSpeed(float speed, Vector2 velocity);

    bool IsVisible(const Camera& camera, Vector3 position) const;
    // The nearest position whose ship lies inside the screen, and whether it differs from where the ship is.
    std::pair<Vector3, bool> Clamp(const Camera& camera, Vector3 position) const;

    Ref<Collider> _collider;
    float _limitMoveSpeed = -1;
    bool _reportSpeedToAnimator = false;
    float _maxRoll = 45;
    float _rotatePower = 720;

    Ref<Ship> _ship;
    Ref<NetworkTransform> _net;
    Ref<Animator> _animator;
    Vector2 _targetPosition;
    // Positive: banking for a move to the left.
    float _targetRoll = 0;
    bool _moving = false;
    bool _rotating = false;
    // Toward positive angles.
    bool _rotateDirection = false;
    float _targetPower = 0;
    Token _touchMove;
};

} // namespace corvane
