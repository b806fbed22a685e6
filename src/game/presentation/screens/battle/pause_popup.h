#pragma once

#include "base/routine.h"
#include "game/ground/windows/window_behaviour.h"

namespace corvane {

class AnimationPlayer;

// The battle's pause: continue, after a short countdown in a battle alone, or leave, which fails the mission. It
// closes with every other window when the mission finishes.
class PausePopup final : public WindowBehaviour {
public:
    Ref<SceneObject> ExitButton; // Shown once the story has a point behind it.

    static void Describe(Fields<PausePopup>& f);

    // Also the back key's.
    void OnContinueClick();
    void OnExitClick();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void AfterClose() override;

private:
    void Exit();
    static void OnMissionFinish();
    static Routine ContinueNextFrame(Ref<PausePopup> popup);

    bool _closing = false;
    // Continue was pressed while the window still opened, when it could not close yet.
    bool _continueRequested = false;
    RoutineHandle _continueRoutine;
};

// The countdown after a pause. The template's clip ends by closing it; only the one made last is kept.
class TimerAfterPausePopup final : public WindowBehaviour {
public:
    static void Describe(Fields<TimerAfterPausePopup>& f);

    // Closes the current one at once, if there is one, and forgets it.
    static void ForceClose();
    static Ref<TimerAfterPausePopup> Current() { return _current; }

    // The clip's last event.
    void OnCountdownEnd() { ActionClose(); }

protected:
    void OnCreate() override;
    void BeforeOpen() override;
    void AfterOpen() override;

private:
    static Routine PlayOnce(Ref<AnimationPlayer> animation);

    static inline Ref<TimerAfterPausePopup> _current;
    Ref<AnimationPlayer> _animation;
    RoutineHandle _playing;
};

} // namespace corvane
