/*
 * Moves the lobby camera: SetSpace waits for a space's activation and picks the point to stand at,
 * and OnLateTick turns touches into drags, inertia, pinch zoom and glides within that point's
 * bounds. Two states run side by side: _inputState follows the fingers, _moveState the camera, and
 * the input code sets a move state that MoveStateUpdate carries out. Settled views go into the
 * scene manager's store by sub-scene, for a later return. The click locks taken in a drag or a
 * pinch must be given back however the gesture ends.
 */
#include "game/presentation/lobby/camera_controller.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/lobby/camera_space.h"
#include "game/presentation/lobby/map_space.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/map/map_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

const Registered<CameraController> registered;

namespace {

// Below this squared distance or speed the camera counts as arrived.
constexpr float RestTolerance = 0.02f;
// Lower limit for _smoothDumpAcceleration, which the inertia divides by; zero there would give an
// endless move time.
constexpr float MinAcceleration = 0.02f;

// A hit counts as interface when its object has a RectTransform; other objects under the finger do
// not keep a drag from starting.
bool OverInterface(Vector2 position) {
    const Ref<SceneObject> hit = EventSystem::Get().HitAt(position);
    return hit && hit->GetComponent<RectTransform>();
}

// Where the camera stands in a space with no point selected: its default point, or, on a map whose chapter has no
// available point yet and so no default, the map's first node, or it would stand nowhere and take no drag.
Ref<CameraPoint> HomePoint(const CameraSpace& space) {
    if (Ref<CameraPoint> point = space.DefaultPoint())
        return point;
    if (const auto* map = dynamic_cast<const MapSpace*>(&space))
        for (const Ref<MapNode>& node : map->Nodes())
            if (node)
                return node;
    return nullptr;
}

} // namespace

void CameraController::Describe(Fields<CameraController>& f) {
    f("_distanceTresshold", &CameraController::_distanceTresshold);
    f("_velocityTresshold", &CameraController::_velocityTresshold);
    f("_deltaTimeTresshold", &CameraController::_deltaTimeTresshold);
    f("_smoothDumpAcceleration", &CameraController::_smoothDumpAcceleration);
    f("_ease", &CameraController::_ease);
    f("_zoomSpeed", &CameraController::_zoomSpeed);
    f("_zoomInMax", &CameraController::_zoomInMax);
    f("_inertia", &CameraController::_inertia);
    f("_camera", &CameraController::_camera);
    f("_point", &CameraController::_point);
}

void CameraController::OnCreate() {
    // The camera set in the fields wins, then one on this node, then the main camera.
    if (!_camera)
        _camera = Node().GetComponent<Camera>();
    if (!_camera)
        _camera = Camera::Main();
}

void CameraController::OnEnable() {
    // Puts the camera at its point at once instead of gliding there from wherever it was left.
    _moveState = MoveState::Jump;
}

// A gesture under way is not followed to its end, so its locks are given back here.
void CameraController::OnDisable() {
    StopGlide();
    ReleaseMovementLock();
    if (_inputState == InputState::Zoom) {
        _inputState = InputState::None;
        ReleaseZoomLock();
    }
}

Routine CameraController::SetSpace(Ref<CameraSpace> space, bool forceMoveCamera) {
    bool sameSpace = false;
    // A repeated space counts as the same only while the tutorial reports HardStarted; otherwise
    // it is activated again and the camera jumps.
    if (_point && space && _point->Space() == space) {
        const Ref<ITutorialManager> tutorials = AppController::Tutorial();
        sameSpace = tutorials && tutorials->HardStarted();
    }
    // The camera shows the space while its activation runs, such as the carrier's intro.
    _activating = space;
    if (!sameSpace && space)
        co_yield space->OnSpaceActivate();
    _activating = nullptr;
    Ref<CameraPoint> point = space ? space->SelectedPoint() : nullptr;
    bool usedStored = false;
    if (!point && space) {
        point = HomePoint(*space);
        const Ref<ISceneManager> scenes = AppController::Scene();
        // A stored view is used only when no point is selected and the space really changes.
        if (!sameSpace && scenes && space->GetSubScene()) {
            const auto& store = scenes->CameraPointStore();
            if (const auto found = store.find(space->GetSubScene()->SceneId().Id); found != store.end()) {
                Place(found->second);
                usedStored = true;
            }
        }
    }
    // An old glide would keep pulling toward the former point, and its end would set None over the
    // state chosen below.
    StopGlide();
    _point = point;
    // The order matters: a forced move glides even from a stored view just placed, while a stored
    // view without force stays put, as a Jump would overwrite it.
    _moveState = forceMoveCamera ? MoveState::Move
                 : usedStored    ? MoveState::None
                 : sameSpace     ? MoveState::Move
                                 : MoveState::Jump;
    // A pinch cut short by the switch gives its click lock back, or the lobby would ignore taps from now on.
    if (_inputState == InputState::Zoom)
        ReleaseZoomLock();
    _inputState = InputState::None;
}

// Returns the change in finger distance since the last tick: 200 pixels apart, then 230, gives 30,
// and closing fingers give a negative amount. The first tick with two fingers only records them
// and returns zero.
CameraController::ZoomInput CameraController::ReadZoom() {
    // Only the fingers that still touch count; a lifted or cancelled one is still listed in its last frame.
    Vector2 fingers[2];
    int down = 0;
    for (const TouchPoint& touch : Input::Get().Touches())
        if (!touch.IsOver()) {
            // The array holds two positions; further fingers are counted but not stored, and a
            // count of three then fails the test for two.
            if (down < 2)
                fingers[down] = touch.Position;
            ++down;
        }
    // A pinch ends when the last finger is up, not the first, so the finger that remains cannot
    // start a drag.
    if (_inputState == InputState::Zoom && down == 0) {
        ReleaseZoomLock();
        _moveState = MoveState::Return;
        _inputState = InputState::None;
        return {};
    }
    if (down != 2)
        return {};
    const Vector2 first = fingers[0];
    const Vector2 second = fingers[1];
    if (_inputState == InputState::Zoom) {
        ZoomInput zoom;
        zoom.Amount = Vector2::Distance(first, second) - Vector2::Distance(_firstTouch, _secondTouch);
        zoom.Focus = (_firstTouch + _secondTouch) / 2;
        _firstTouch = first;
        _secondTouch = second;
        return zoom;
    }
    if (const Ref<IInputManager> input = AppController::Input())
        input->LockClick(ClickLock::CameraZoom);
    _firstTouch = first;
    _secondTouch = second;
    // Overwrites Down as well, so a drag that gains a second finger ends here, without inertia.
    _inputState = InputState::Zoom;
    return {};
}

void CameraController::OnLateTick() {
    // The camera draws only while the space that it stands in is shown, so that nothing else is seen twice.
    const Ref<CameraSpace> shown = _activating ? _activating : _point ? _point->Space() : nullptr;
    const bool showing = shown && shown->Node().IsActiveInHierarchy();
    if (_camera && _camera->Enabled() != showing)
        _camera->SetEnabled(showing);
    if (!_camera || !_point)
        return;
    const Input& input = Input::Get();
    const std::span<const TouchPoint> touches = input.Touches();
    Vector2 position = touches.empty() ? input.PointerPosition() : touches[0].Position;
    position = {std::clamp(position.x, 0.0f, static_cast<float>(Screen::Width())),
                std::clamp(position.y, 0.0f, static_cast<float>(Screen::Height()))};

    // Read before the test for the interface, so that lifted fingers end a pinch and give its lock
    // back wherever they are.
    const ZoomInput zoom = ReadZoom();
    const Ref<IInputManager> inputManager = AppController::Input();
    // Gates the zoom and the start of a drag; a drag already under way goes on across the
    // interface.
    const bool enabled = (!inputManager || inputManager->CanvasUIEnabled()) && !_moveLocked && !OverInterface(position);

    if (enabled && !_point->IsAnchor() && _inputState == InputState::Zoom) {
        const Vector3 p = CameraPosition();
        const Vector3 focus = MathUtils::ScreenProject(*_camera, zoom.Focus);
        // Moves along the line from the camera to the focus: 30 pixels at a _zoomSpeed of 0.01 is
        // 0.3 units toward it, and a negative amount backs away.
        Vector3 next = p + (focus - p).Normalized() * (zoom.Amount * _zoomSpeed);
        next = _zoomInMax ? _point->ClampMax(next) : _point->Clamp(next);
        // At the depth limit the clamped step would only slide the camera sideways, so a step that
        // leaves the depth unchanged is dropped.
        if (!Math::Approximately(next.z, p.z))
            Place(next);
        return;
    }

    const Vector3 w = MathUtils::ScreenProject(*_camera, position);
    const bool pressBegan = !touches.empty() && touches[0].Phase == TouchPhase::Began;
    const bool pressEnded = !touches.empty() && touches[0].IsOver();
    const Ref<CameraSpace> space = _point->Space();

    // Jump is left out so that the camera is placed at its point before a press can start a drag.
    if (pressBegan && _moveState != MoveState::Jump && space && space->Node().IsActiveInHierarchy() && !_moveLocked) {
        if (!_point->IsAnchor())
            Store(CameraPosition());
        _moveState = MoveState::None;
        if (enabled && _inputState == InputState::None) {
            _inputState = InputState::Down;
            _inputOrigin = position;
            _inputOriginTime = Time::Unscaled();
            _inputDistance = 0;
            _inputLastPosition = position;
            _inputOriginCameraPosition = CameraPosition();
        }
    }

    if (pressEnded && _inputState == InputState::Down) {
        _inputState = InputState::None;
        // Both screen points are projected through the camera as it stands now, so its own travel
        // in the drag cancels out. Origin minus finger makes the camera go against the finger.
        const Vector3 delta = MathUtils::ScreenProject(*_camera, _inputOrigin) - w;
        const float dt = static_cast<float>(Time::Unscaled() - _inputOriginTime);
        // A press that begins and ends at the same time gets zero velocity instead of a division
        // by zero.
        const Vector3 velocity = dt > 0 ? delta / dt : Vector3();
        const float distance = DistanceToPlane();
        // The speed is taken relative to the distance from the plane, so one threshold serves near
        // and far views: speed 10 counts as 0.5 at distance 20 and as 2 at distance 5. Distance is
        // tested first because it divides.
        const bool inertia = _inertia && delta.Length() >= _distanceTresshold && dt < _deltaTimeTresshold &&
                             distance > 0 && velocity.Length() / distance >= _velocityTresshold;
        if (!inertia) {
            _moveState = MoveState::Return;
        } else {
            const float speed = velocity.Length();
            const float acc = std::max(MinAcceleration, _smoothDumpAcceleration);
            // Speed 10 at distance 5 with an acceleration of 2 gives a move time of 1.
            _moveTime = speed / distance / acc;
            const float travel = _moveTime * (speed + acc * 0.5f * _moveTime);
            _targetPosition = _point->ClampMax(CameraPosition() + velocity.Normalized() * travel);
            // Aimed again after the clamp, which may have shifted the target off the line of the
            // flick; the speed stays.
            _velocity = (_targetPosition - CameraPosition()).Normalized() * speed;
            _moveState = MoveState::Moving;
        }
    } else if (_inputState == InputState::Down) {
        // Adds up the path in inches, not the distance from the origin: 80 pixels at 160 dpi add
        // 0.5, and moving back adds as well.
        _inputDistance += Vector2::Distance(position, _inputLastPosition) / Screen::Dpi();
        _inputLastPosition = position;
        StopGlide();
        _moveState = MoveState::Drag;
        // A short press stays a click, since the lock waits for the threshold; _lockClick keeps it
        // to one lock per drag.
        if (_inputDistance > _distanceTresshold && !_lockClick) {
            _lockClick = true;
            if (inputManager)
                inputManager->LockClick(ClickLock::CameraMovement);
        }
    }

    if (_point->IsAnchor()) {
        Place(_point->Clamp(_point->Position()));
        _moveState = MoveState::None;
    } else {
        // False means that the state has changed and the new one must run in this tick. Moving can
        // hand over to Return, which returns true, so there are at most two passes.
        while (!MoveStateUpdate(w)) {
        }
        // Clicks stay locked through the inertia and the glide back, not just until the finger is
        // up.
        if (_moveState != MoveState::None)
            return;
    }
    if (_inputState == InputState::None)
        ReleaseMovementLock();
}

bool CameraController::MoveStateUpdate(Vector3 w) {
    switch (_moveState) {
    case MoveState::None:
    // The glide's tween moves the camera here, and its end sets None.
    case MoveState::ReturnMoving: return true;
    case MoveState::Drag: {
        // Measured from the press rather than from the last tick, so a finger back at its origin
        // brings the camera back too. An offset of 10 at distance 20 moves it 10.5; at distance 0
        // the extra part is left out.
        const Vector3 d = MathUtils::ScreenProject(*_camera, _inputOrigin) - w;
        const float distance = DistanceToPlane();
        Place(_point->ClampMax(_inputOriginCameraPosition + d + (distance != 0 ? d / distance : Vector3())));
        return true;
    }
    case MoveState::Moving: {
        // A squared speed of 0.02 is a speed of about 0.14. SmoothDamp updates _velocity in place,
        // so this reads the result of the tick before.
        if (_velocity.LengthSquared() < RestTolerance) {
            _moveState = MoveState::Return;
            return false;
        }
        const Vector3 next = Vector3::SmoothDamp(CameraPosition(), _targetPosition, _velocity, _moveTime,
                                                 std::numeric_limits<float>::infinity(), Time::UnscaledDelta());
        if (_point->ContainsMax(next)) {
            Place(_point->ClampMax(next));
            return true;
        }
        _moveState = MoveState::Return;
        return false;
    }
    case MoveState::Return: {
        const Vector3 target = _point->Clamp(CameraPosition());
        // Stored before the glide arrives, so a space left halfway comes back to the settled view.
        Store(target);
        if (Vector3::DistanceSquared(CameraPosition(), target) >= RestTolerance) {
            // StartGlide overwrites _tween, after which an older glide could no longer be killed.
            StopGlide();
            StartGlide(target);
        } else {
            Place(target);
            _moveState = MoveState::None;
        }
        return true;
    }
    case MoveState::Jump: {
        const Vector3 target = _point->Clamp(_point->Position());
        Store(target);
        Place(target);
        // The next tick's Return finds the camera on its target and settles to None.
        _moveState = MoveState::Return;
        return true;
    }
    case MoveState::Move: {
        const Vector3 target = _point->Clamp(_point->Position());
        Store(target);
        StopGlide();
        StartGlide(target);
        return true;
    }
    }
    // Reached by a state without a case above; a new state needs one that returns.
    throw std::out_of_range("Unknown camera move state");
}

// Needs a camera and a point, which OnLateTick checks. The point's ReturnTime is the whole
// duration, however far the target is.
void CameraController::StartGlide(Vector3 target) {
    _moveState = MoveState::ReturnMoving;
    _tween = Tweens::Move(Ref<SceneObject>(&_camera->Node()), target, _point->ReturnTime())
                 ->SetEase(_ease)
                 ->OnComplete({this, [this] { _moveState = MoveState::None; }});
}

// Leaves _moveState alone: after a killed glide the caller must set the next state, or
// ReturnMoving would wait for an end that does not come.
void CameraController::StopGlide() {
    Tweens::Kill(_tween);
}

void CameraController::Place(Vector3 position) {
    if (_camera)
        _camera->Node().SetPosition(position);
}

Vector3 CameraController::CameraPosition() const {
    return _camera ? _camera->Node().Position() : Vector3();
}

// Only the view at the point where a space with no point selected stands is kept: that is where such a space comes
// back to, and the view of a point that a menu chose (an editor's stage, close over the carrier) is no place to come
// back to.
void CameraController::Store(Vector3 position) const {
    const Ref<CameraSpace> space = _point ? _point->Space() : nullptr;
    if (!space || HomePoint(*space) != _point)
        return;
    const Ref<ISceneManager> scenes = AppController::Scene();
    if (space && space->GetSubScene() && scenes)
        scenes->CameraPointStore()[space->GetSubScene()->SceneId().Id] = position;
}

// Zero without a camera, so callers test it before dividing by it.
float CameraController::DistanceToPlane() const {
    return _camera ? MathUtils::GetDistanceToGamePlane(*_camera) : 0;
}

void CameraController::ReleaseMovementLock() {
    // Called on each idle tick, so the flag makes sure that one lock gets one unlock.
    if (!std::exchange(_lockClick, false))
        return;
    if (const Ref<IInputManager> input = AppController::Input())
        input->UnlockClick(ClickLock::CameraMovement);
}

// Has no flag of its own: call it only while _inputState is Zoom, and change that state along with
// it.
void CameraController::ReleaseZoomLock() {
    if (const Ref<IInputManager> input = AppController::Input())
        input->UnlockClick(ClickLock::CameraZoom);
}

} // namespace corvane
