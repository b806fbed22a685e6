#pragma once

#include "base/fields/enum_info.h"
#include "base/math/vector.h"
#include "base/routine.h"
#include "engine/scene/component.h"
#include "engine/tweens/ease.h"

namespace corvane {

class Camera;
class CameraPoint;
class CameraSpace;
class Tween;

enum class MoveState : int32_t { None, Drag, Moving, Return, Jump, Move, ReturnMoving };
CORVANE_ENUM(MoveState, None, Drag, Moving, Return, Jump, Move, ReturnMoving)

enum class InputState : int32_t { None, Down, Zoom };
CORVANE_ENUM(InputState, None, Down, Zoom)

// The lobby's one camera. It shows one camera space at a time and stands at or near one of its points; one finger drags
// the view, two zoom it, a quick swipe throws it on, and on release it springs back inside the space's lock bounds.
class CameraController final : public Component {
public:
    static void Describe(Fields<CameraController>& f);

    // Shared by every controller: the tutorial and the battleship's repair hold the camera still.
    static void SetMoveLocked(bool locked) { _moveLocked = locked; }
    static bool MoveLocked() { return _moveLocked; }

    Routine SetSpace(Ref<CameraSpace> space, bool forceMoveCamera);

    const Ref<CameraPoint>& Point() const { return _point; }
    MoveState State() const { return _moveState; }
    InputState GetInputState() const { return _inputState; }
    const Ref<Camera>& GetCamera() const { return _camera; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateTick() override;

private:
    struct ZoomInput {
        float Amount = 0;
        Vector2 Focus;
    };

    ZoomInput ReadZoom();
    // False when the state wants another step in the same frame.
    bool MoveStateUpdate(Vector3 w);
    void StartGlide(Vector3 target);
    void StopGlide();
    void Place(Vector3 position);
    Vector3 CameraPosition() const;
    void Store(Vector3 position) const;
    float DistanceToPlane() const;
    void ReleaseMovementLock();
    void ReleaseZoomLock();

    static inline bool _moveLocked = false;

    float _distanceTresshold = 0.25f;
    float _velocityTresshold = 0;
    float _deltaTimeTresshold = 0;
    float _smoothDumpAcceleration = 1;
    Ease _ease = Ease::OutQuad;
    float _zoomSpeed = 0.2f;
    bool _zoomInMax = false;
    bool _inertia = false;
    Ref<Camera> _camera;
    Ref<CameraPoint> _point;
    Ref<CameraSpace> _activating;
    MoveState _moveState = MoveState::None;
    InputState _inputState = InputState::None;
    bool _lockClick = false;
    Vector2 _inputOrigin;
    double _inputOriginTime = 0;
    Vector3 _inputOriginCameraPosition;
    float _inputDistance = 0;
    Vector2 _inputLastPosition;
    Vector3 _velocity;
    float _moveTime = 0;
    Vector3 _targetPosition;
    Ref<Tween> _tween;
    Vector2 _firstTouch;
    Vector2 _secondTouch;
};

} // namespace corvane
