#pragma once

#include "base/routine_runner.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Image;
class Label;
class MeshRenderer;
class TimePrint;
class WindowBase;

// The window of a running unlock tutorial, made by the tutorial canvas for its first step and closed at its end.
// It shows each step's guide picture and text, and carries out the step's action. Its text panel holds the backdrop
// that keeps taps from the screen below; a step without text hides the panel, and the screen can be used.
class UnlockTutorialWindow final : public SystemWindow {
public:
    static void Describe(Fields<UnlockTutorialWindow>& f);

    void SetTutorial(const UnlockTutorialStep& tutorial);
    void Close();

    void ActionComplete();
    void ActionQuitButtonClick();
    void ActionChangeStep();

    bool Closed() const { return _closed; }
    bool Closing() const { return _closing; }
    const std::optional<UnlockTutorialStep>& Step() const { return _currentTutorial; }

private:
    void OnDisable() override;

    void UpdateView();
    void StartAction();
    void EndWait();
    void ReleaseCamera();
    void CompleteStep();
    void OnWindowOpened(WindowBase& window);
    Routine CloseRoutine();

    Ref<MeshRenderer> _mesh;
    Ref<Image> _brobot;
    PopupYesNoLocalizationData _exitPopupText;
    Ref<TimePrint> _timePrint;
    Ref<Label> _textInvisible;
    Ref<Label> _description;
    SoundEventsChainLink _completeSound;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _openAnimationClip;
    Ptr<AnimationClip> _closeAnimationClip;
    Ref<SceneObject> _textPanel; // The text, the complete button and the backdrop; shown with the text.

    std::optional<UnlockTutorialStep> _currentTutorial;
    bool _closed = false;
    bool _closing = false;
    bool _holdsCamera = false; // The lobby camera is held still by a step of this window.
    bool _waitingForWindow = false;
    uint32_t _stepSerial = 0; // A wait that began in an earlier step completes nothing.
    RoutineHandle _closeRoutine;
};

// The lobby object that an unlock tutorial opens: shown locked, under construction or finished, and playing its
// unlock animation for a step of that type.
class UnlockTutorialElement final : public Component {
public:
    static void Describe(Fields<UnlockTutorialElement>& f);

    void SetStep(const Ptr<UnlockTutorial>& config, int32_t step);
    void StopAnimationCheck();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStepChanged(const Ptr<TutorialConfig>& config, int32_t step);
    void OnCompleted(const Ptr<TutorialConfig>& config);
    Routine WatchAnimation();

    Ref<AnimationPlayer> _animation;
    Ref<SceneObject> _defaultStateObject;
    Ref<SceneObject> _buildingStateObject;
    Ref<SceneObject> _disabledStateObject;
    Ref<SceneObject> _newFx;
    UnlockTutorialConfigLink _unlockTutorial;

    std::optional<UnlockTutorialStep> _stepConfig;
    int32_t _currentStep = -1;
    RoutineHandle _watch;
};

} // namespace corvane
