/*
 * Declares the manager that follows one touch and keeps three independent input locks: a canvas
 * switch joined with a flag of holders, a battleship switch, and a bit mask for clicks. The first
 * two also drive raycasters, while the mask only answers CanClick, so it is up to callers to ask.
 */
#pragma once

#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/flag.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/input/touch_detector.h"

namespace corvane {

// Reads the touches once a frame and raises begin, move and end for the one it follows; owns the input locks.
class InputManager final : public Object, public IInputManager, public IUpdateListener {
public:
    void Declare(Dependencies&) override {}
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    void LockUIInput(const Holder& holder) override;
    void UnLockUIInput(const Holder& holder) override;
    // Both parts must allow it: SetCanvasUIEnabled(true) does not open the canvas while a holder
    // still locks it.
    bool CanvasUIEnabled() const override { return !_oldLockUIInputFlag && !_lockUiInputFlags.IsSet(); }
    void SetCanvasUIEnabled(bool enabled) override;
    bool BattleshipUIEnabled() const override { return !_oldLockBattleInputFlag; }
    void SetBattleshipUIEnabled(bool enabled) override;

    bool CanClick() const override { return _lockClickMask == ClickLock::None; }
    void LockClick(ClickLock flag) override { _lockClickMask = _lockClickMask | flag; }
    // With CameraZoom and StartGame locked the mask is 2 | 4 = 6; unlocking StartGame leaves 2, so
    // CanClick stays false.
    void UnlockClick(ClickLock flag) override { _lockClickMask = _lockClickMask & ~flag; }

    const Touch& ActiveTouch() const { return _touchDetector.ActiveTouch(); }

    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Input; }

private:
    void UpdateGraphicsRayCaster();
    void UpdatePhysicsRayCaster();
    void Emit(const Touch& touch);

    Flag _lockUiInputFlags;
    // Stored inverted, so the initial false means enabled.
    bool _oldLockUIInputFlag = false;
    bool _oldLockBattleInputFlag = false;
    ClickLock _lockClickMask = ClickLock::None;
    TouchDetector _touchDetector;
};

} // namespace corvane
