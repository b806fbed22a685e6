/*
 * Runs the pawn's walk over the board and moves the camera point after it. Move starts
 * MoveRoutine, which locks clicks and then hands each target cell to WalkTo or JumpTo, while
 * OnUpdate follows the pawn and watches for taps. They share _current, the cell the pawn is on or
 * heading for, _move, which is true during a walk, and _callback, which is emptied as it is
 * called. SetCurrent has to place the pawn on an existing cell before Move can lead anywhere.
 * However a walk ends, Finish undoes the lock and makes the callback if it is still due.
 */
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/events/event_system.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/screens/dice_board/game_board_node.h"
#include "game/presentation/screens/dice_board/game_board_pawn.h"

namespace corvane {

void DedurazudGameBoardSubScene::Describe(Fields<DedurazudGameBoardSubScene>& f) {
    f.Base<SubScene>();
    f("_cameraPoint", &DedurazudGameBoardSubScene::_cameraPoint);
    f("_pawn", &DedurazudGameBoardSubScene::_pawn);
    f("_nodes", &DedurazudGameBoardSubScene::_nodes);
    f("_moveDelay", &DedurazudGameBoardSubScene::_moveDelay);
    f("_defaultCameraDistance", &DedurazudGameBoardSubScene::_defaultCameraDistance);
    f("_slowingRadius", &DedurazudGameBoardSubScene::_slowingRadius);
    f.Method("ActionOpenBattlePass", &DedurazudGameBoardSubScene::ActionOpenBattlePass);
}

const Registered<DedurazudGameBoardSubScene> registeredSubScene;

void DedurazudGameBoardSubScene::OnEnable() {
    LoopManager::Register(this);
}

// Leaving in the middle of a walk goes through StopMove, so the click lock is released and the
// waiting callback still runs.
void DedurazudGameBoardSubScene::OnDisable() {
    LoopManager::Unregister(this);
    StopMove();
}

Routine DedurazudGameBoardSubScene::DoActivate() {
    co_yield SubScene::DoActivate();
    for (const Ref<DedurazudGameBoardNode>& node : _nodes)
        if (node)
            node->Activate();
}

// Searches in list order, skipping empty entries; if two nodes share a number, the first is found.
Ref<DedurazudGameBoardNode> DedurazudGameBoardSubScene::Find(int32_t number) const {
    for (const Ref<DedurazudGameBoardNode>& node : _nodes)
        if (node && node->Number() == number)
            return node;
    return nullptr;
}

IDedurazudGameBoardNodeView* DedurazudGameBoardSubScene::GetNodeView(int32_t number) {
    const Ref<DedurazudGameBoardNode> node = Find(number);
    return node.Get();
}

// The number is stored before the lookup, so an unknown one stays in _current, and a later Move
// finds no start cell and ends with an error.
void DedurazudGameBoardSubScene::SetCurrent(int32_t value) {
    _current = value;
    const Ref<DedurazudGameBoardNode> node = Find(value);
    if (!node) {
        Log::Error("Can't find current node");
        return;
    }
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const Vector3 forward = camera ? camera->Node().Forward() : Vector3(0, 0, 1);
    if (_pawn)
        _pawn->Init(*node, forward, _defaultCameraDistance);
    // Has to follow Init, because the pawn's camera target is read after the pawn has been placed
    // on the new cell.
    if (_cameraPoint && _pawn)
        _cameraPoint->Node().SetPosition(_pawn->CameraTarget());
}

// StopMove comes before the new callback is stored: it calls whatever is in _callback, so in the
// other order the new walk would be reported finished before it began.
void DedurazudGameBoardSubScene::Move(std::vector<int32_t> moves, Action callback) {
    StopMove();
    _callback = std::move(callback);
    _moveRoutine = StartRoutine(MoveRoutine(std::move(moves)));
}

// A stopped routine does not get to its own Finish, so it is called here. With no walk running,
// both steps do nothing.
void DedurazudGameBoardSubScene::StopMove() {
    if (const Ref<RunningRoutine> running = std::exchange(_moveRoutine, nullptr))
        running->Stop();
    Finish();
}

void DedurazudGameBoardSubScene::Finish() {
    // _move is set after the lock is taken, so this branch gives back one lock for each one taken.
    // It is cleared before the callback, which therefore sees Moving() as false.
    if (_move) {
        if (_input)
            _input->UnlockClick(ClickLock::GameBoard);
        if (_cameraPoint)
            _cameraPoint->SetIsAnchor(false);
        _move = false;
        _inputDown = false;
    }
    // Once a walk: a jump back has called it already.
    if (const Action callback = std::exchange(_callback, {}))
        callback();
}

Routine DedurazudGameBoardSubScene::MoveRoutine(std::vector<int32_t> moves) {
    // Kept in the member so that Finish unlocks the same manager that is locked below.
    _input = AppController::Input();
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    float cameraDistance = _defaultCameraDistance;
    if (camera) {
        // Along the camera's view to the plane of the board, when it lies ahead.
        if (const float distance = MathUtils::GetDistanceToGamePlane(*camera); distance > 0)
            cameraDistance = distance;
        // Starts the point at the camera's present position, so that OnUpdate steers it from the
        // current view and not from where the last walk left it.
        if (_cameraPoint)
            _cameraPoint->Node().SetPosition(camera->Node().Position());
    }
    if (_pawn)
        _pawn->StartMove(cameraDistance);
    if (_input)
        _input->LockClick(ClickLock::GameBoard);
    if (_cameraPoint)
        _cameraPoint->SetIsAnchor(true);
    _move = true;
    _lost = false;

    // The walk already counts as running here, so a tap during the delay speeds the pawn up too.
    co_yield WaitSeconds{_moveDelay};
    Ref<DedurazudGameBoardNode> current = Find(_current);
    if (!current) {
        Log::Error("Can't find current node");
        Finish();
        co_return;
    }
    // The first move that leaves the start is walked; every later one is a jump from a cell that teleports.
    bool teleport = false;
    for (const int32_t move : moves) {
        current = Find(_current);
        // A move to the cell the pawn is already on is skipped, but still decides how the next one
        // goes. From cell 3 with moves 3, 7, 15, where only 7 teleports, 3 is skipped, 7 is walked
        // to and 15 is jumped to.
        if (current && current->Number() == move) {
            teleport = current->IsTeleport();
            continue;
        }
        if (teleport)
            co_yield JumpTo(move, cameraDistance);
        else
            co_yield WalkTo(move, cameraDistance);
        if (_lost)
            break;
        current = Find(_current);
        teleport = current && current->IsTeleport();
    }
    // Cleared before Finish, because the callback may start a new walk, whose StopMove would
    // otherwise stop this routine while it is still running.
    _moveRoutine = nullptr;
    Finish();
}

Routine DedurazudGameBoardSubScene::WalkTo(int32_t target, float cameraDistance) {
    // Each pass goes to the nearest cell towards the target. From 2 to 5 forwards, the first
    // match, 3, is taken at once; from 5 back to 2, cells 2, 3 and 4 match and the last, 4, stays.
    // Gaps in the numbers do no harm, but an unsorted list would make the pawn skip cells.
    while (_current != target) {
        const bool forward = _current < target;
        Ref<DedurazudGameBoardNode> next;
        // The nodes are in order of their numbers, so that the walk goes one cell at a time.
        for (const Ref<DedurazudGameBoardNode>& node : _nodes) {
            if (!node)
                continue;
            const int32_t number = node->Number();
            if (forward && _current < number && number <= target) {
                next = node;
                break;
            }
            if (!forward && target <= number && number < _current)
                next = node;
        }
        if (!next) {
            Log::Error("Can't find next node");
            _lost = true;
            co_return;
        }
        // Updated before the pawn moves, so a walk stopped between cells leaves _current at the
        // cell being entered, and the next one starts from there.
        _current = next->Number();
        if (_pawn)
            co_yield _pawn->Move(next, cameraDistance);
        if (!next)
            co_return;
        // Only the final cell is collected, and the routine waits for it. Cells crossed on the way
        // forward are passed; on the way back they return to normal.
        if (_current == target)
            co_yield next->Collect();
        else if (forward)
            next->Pass();
        else
            next->SetNormal();
    }
}

Routine DedurazudGameBoardSubScene::JumpTo(int32_t target, float cameraDistance) {
    const Ref<DedurazudGameBoardNode> to = Find(target);
    if (!to) {
        Log::Error("Can't find next node");
        _lost = true;
        co_return;
    }
    // Saved because _current is overwritten below, while the direction and the marking of cells
    // still need the old number.
    const int32_t from = _current;
    const Ref<DedurazudGameBoardNode> leaving = Find(from);
    const bool fly = leaving && leaving->FlyTeleport();
    _current = target;
    // Back to the start of the track: the board shows what was won while the pawn jumps.
    if (target < from)
        if (const Action callback = std::exchange(_callback, {}))
            callback();
    if (_pawn)
        co_yield fly ? _pawn->Move(to, cameraDistance) : _pawn->Teleport(to, cameraDistance);
    // Brings the cells in between into line without visiting them. Jumping from 5 to 9 marks 6, 7
    // and 8 as passed; jumping from 9 to 5 resets 6 to 9, including the cell just left. The target
    // itself is left to Collect.
    for (const Ref<DedurazudGameBoardNode>& node : _nodes) {
        if (!node)
            continue;
        const int32_t number = node->Number();
        if (from < target && from < number && number < target)
            node->SetPassed();
        else if (target < from && target < number && number <= from)
            node->SetNormal();
    }
    if (to)
        co_yield to->Collect();
}

// Looks at the first touch alone, and rejects it when it starts over the UI. The release is not
// tested for that, so a press begun on the board may end anywhere.
bool DedurazudGameBoardSubScene::PressBegan() const {
    const Ref<IInputManager> input = _input ? _input : AppController::Input();
    if (!input || !input->CanvasUIEnabled())
        return false;
    const auto touches = Input::Get().Touches();
    if (touches.empty() || touches.front().Phase != TouchPhase::Began)
        return false;
    return !CameraHelper::IsMouseOverUi(&EventSystem::Get(), touches.front().Position);
}

bool DedurazudGameBoardSubScene::PressEnded() const {
    const auto touches = Input::Get().Touches();
    return !touches.empty() && touches.front().IsOver();
}

void DedurazudGameBoardSubScene::OnUpdate(float deltaTime) {
    if (_move) {
        if (PressBegan()) {
            _inputDown = true;
        } else if (_inputDown && PressEnded()) {
            _inputDown = false;
            if (_pawn)
                _pawn->SpeedUp();
        }
        if (_cameraPoint && _pawn) {
            // The camera point steers after the pawn, slowing down within the radius.
            const Vector3 p = _cameraPoint->Node().Position();
            // Full speed is twice the pawn's, falling in proportion to the distance inside the
            // radius. With pawn speed 10, slowing radius 1 and acceleration 4, the point moves at
            // 20 from a distance of 8 and at 10 from a distance of 2. The zero-distance case is
            // kept apart to avoid dividing by zero.
            const Vector3 d = _pawn->CameraTarget() - p;
            const float maxSpeed = _pawn->Speed() * 2;
            const float radius = _slowingRadius * _pawn->CurrentAcceleration();
            const float distance = d.Length();
            const float wanted = distance < radius && radius > 0 ? maxSpeed * distance / radius : maxSpeed;
            const Vector3 velocity = distance > 0 ? d / distance * wanted : Vector3();
            _velocity = velocity;
            if (const float speed = _velocity.Length(); speed > maxSpeed)
                _velocity = _velocity * (maxSpeed / speed);
            _cameraPoint->Node().SetPosition(p + _velocity * deltaTime);
        }
    } else {
        _velocity = Vector3();
    }
    // Runs outside a walk as well, and after the camera point has moved.
    for (const Ref<DedurazudGameBoardNode>& node : _nodes)
        if (node)
            node->OnLateUpdate();
}

} // namespace corvane
