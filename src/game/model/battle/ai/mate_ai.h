#pragma once

#include "base/math/curve.h"
#include "base/math/vector.h"
#include "game/model/battle/ai/ai_base.h"

#include <optional>
#include <vector>

namespace corvane {

// Movement of wingman drones, which keep formation about their mount on the master ship (AIData.AiPoint). A drone
// on a left mount mirrors the horizontal parts of its offsets and angles.

// Roams within a ring sector beside its mount: it picks a new spot from time to time, flying there along an arc, and
// goes straight back to its spot when the owner's move has carried that spot out of the sector. Angles are degrees
// from up, clockwise; 90 is to the right of the mount.
class MateAI : public AIBase {
public:
    static void Describe(Fields<MateAI>& f);

    float MinFollowDistance = 0.5f;
    float MaxFollowDistance = 1.5f;
    float MinFollowAngle = 45;
    float MaxFollowAngle = 135;
    // Seconds at one spot; 0 or less never picks a new one.
    float MaxStayTime = 3;
    // 0 or less: the base move speed.
    float IdleMoveSpeed = 0;

    // Whether the spot has left the ring sector about the mount.
    bool GetIsNeedToMove(Vector3 position) const;
    Vector3 GetNextPosition(bool moved);
    // An arc of 5-degree steps about the mount, ending at the point; none for an arc under a degree.
    std::optional<std::vector<Vector3>> GetPath(Vector3 nextPoint) const;
    void RunToNextPathPoint();
    // Uniform in [min, max] but at least minDistance from current whenever the range allows.
    static float GetRandomValue(float min, float max, float current, float minDistance);

protected:
    void DoInit() override;
    void OnUpdate(float deltaTime) override;

private:
    Vector3 SpotAt(float angle, float distance) const;
    float IdleSpeed();

    Token _pathStep;
};

// Circles about a point near its mount, counter-clockwise (clockwise on a left mount), starting straight above it.
class MateAroundAI : public AIBase {
public:
    static void Describe(Fields<MateAroundAI>& f);

    float Radius = 4;
    Vector2 Shift;
    // About the owner ship's own position instead of the mount.
    bool UseShipCenter = false;

    bool AllowApplyVectorWorldSpeed() const override { return false; }
    float Angle() const { return _angle; }

protected:
    void DoInit() override;
    void OnUpdate(float deltaTime) override;

private:
    Vector3 _shift;
    float _angle = 0;
    float _sign = -1;
    Ref<SceneObject> _anchor;
};

// Sits exactly on its mount.
class MateFixedAI : public AIBase {
public:
    static void Describe(Fields<MateFixedAI>& f);

protected:
    void OnUpdate(float deltaTime) override;
};

// Shuttles between two points in front of its mount; the drones of a pair move in mirror image and opposite phase.
class MateFrontAI : public AIBase {
public:
    static void Describe(Fields<MateFrontAI>& f);

    Vector2 Shift;
    bool UseShipCenter = false;
    Vector2 FirstPoint;
    Vector2 SecondPoint;
    Curve Easing = Curve::Linear(0, 0, 1, 1);

    bool AllowApplyVectorWorldSpeed() const override { return false; }

protected:
    void DoInit() override;
    void OnUpdate(float deltaTime) override;

private:
    Vector3 _shift;
    Vector2 _firstPoint;
    Vector2 _secondPoint;
    Ref<SceneObject> _anchor;
    float _t = 0;
    float _sign = 1;
    float _fullTime = 0;
};

// Follows a point near its mount with an eased motion and may slide sideways to face an enemy.
class SimpleMateAI : public AIBase {
public:
    static void Describe(Fields<SimpleMateAI>& f);

    Vector2 Shift;
    Curve SpeedEasingCurve = Curve::Linear(0, 0, 1, 1);
    bool AllowPositionTuning = false;
    float MaxLeftShift = 1;
    float MaxRightShift = 1;
    // Speed of moves while the mount stands still.
    float PositionTuningSpeed = 1;

    bool AllowApplyVectorWorldSpeed() const override { return false; }

protected:
    void DoInit() override;
    void OnUpdate(float deltaTime) override;

private:
    Vector3 _shift;
    Vector2 _startMovePosition;
    Vector2 _targetMovePosition;
    Vector2 _anchorPosition;
    float _fullTime = 0;
    float _timer = 0;
    float _lastT = 0;
    float _startT = 0;
    bool _moving = false;
};

} // namespace corvane
