#pragma once

#include "base/signal.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

class CameraPoint;
class DedurazudGameBoardNode;
class DedurazudGameBoardPawn;
class IDedurazudGameBoardNodeView;
class IInputManager;
class RunningRoutine;

// The dice board's map as its screen's presenter sees it.
class IDedurazudGameBoardMapView {
public:
    virtual ~IDedurazudGameBoardMapView() = default;

    Signal<> OpenBattlePassEvent;

    // Null for a number that no node has.
    virtual IDedurazudGameBoardNodeView* GetNodeView(int32_t number) = 0;
    // Walks the pawn over the cells that it lands on, in order, and calls back exactly once: when it stops, or, for a
    // jump back along the track, as that jump begins. A running walk is stopped first.
    virtual void Move(std::vector<int32_t> moves, Action callback) = 0;
    // Stands the pawn and the camera on the cell.
    virtual void SetCurrent(int32_t value) = 0;
};

// The sub-scene of the dice board: its cells in order of their numbers, the pawn, and the camera point that keeps the
// pawn in view. A tap on the board during a walk makes the rest of the walk faster.
class DedurazudGameBoardSubScene final : public SubScene, public IDedurazudGameBoardMapView, public IUpdateListener {
public:
    static void Describe(Fields<DedurazudGameBoardSubScene>& f);

    Ref<CameraPoint> SelectedPoint() const override { return _cameraPoint; }
    Ref<CameraPoint> DefaultPoint() const override { return _cameraPoint; }
    Routine DoActivate() override;

    IDedurazudGameBoardNodeView* GetNodeView(int32_t number) override;
    void Move(std::vector<int32_t> moves, Action callback) override;
    void SetCurrent(int32_t value) override;

    int32_t Current() const { return _current; }
    bool Moving() const { return _move; }
    const Ref<DedurazudGameBoardPawn>& Pawn() const { return _pawn; }

    void ActionOpenBattlePass() { OpenBattlePassEvent(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::UI; }

private:
    Ref<DedurazudGameBoardNode> Find(int32_t number) const;
    Routine MoveRoutine(std::vector<int32_t> moves);
    // Each sets _lost when no node leads on to the cell.
    Routine WalkTo(int32_t target, float cameraDistance);
    Routine JumpTo(int32_t target, float cameraDistance);
    // Ends a walk however it ends: at its end, after an error, or stopped by a new walk or by the sub-scene leaving.
    void Finish();
    void StopMove();
    bool PressBegan() const;
    bool PressEnded() const;

    Ref<CameraPoint> _cameraPoint;
    Ref<DedurazudGameBoardPawn> _pawn;
    std::vector<Ref<DedurazudGameBoardNode>> _nodes;
    float _moveDelay = 1;
    float _defaultCameraDistance = 60;
    float _slowingRadius = 1;

    Ref<RunningRoutine> _moveRoutine;
    Action _callback;
    Ref<IInputManager> _input;
    bool _move = false;
    bool _inputDown = false;
    bool _lost = false;
    int32_t _current = 0;
    Vector3 _velocity;
};

} // namespace corvane
