/*
 * Drives an unlock tutorial from two sides: a window that shows one step at a time and carries out
 * its action, and a lobby object whose look follows the tutorial's progress. A step enters the
 * window through SetTutorial, which ends the earlier wait, redraws and then starts the action. It
 * leaves through CompleteStep, which reports to the tutorial manager and does not pick the next
 * step itself. The lobby object never calls the window; between OnEnable and OnDisable it listens
 * to the same manager. Closing goes through a routine that lets the animation finish before the
 * window is pooled or destroyed.
 */
#include "game/presentation/screens/tutorial/unlock_tutorial.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_data.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/system/popup_yes_no.h"

namespace corvane {
namespace {

const Registered<UnlockTutorialWindow, UnlockTutorialElement> registered;

// Gives an empty id when there is no window manager, current screen or window data, so StartAction
// can pass the result on without checks.
AssetId<SceneObject> CurrentScreenPrefab() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    return screen && screen->WindowData() ? screen->WindowData()->Prefab : AssetId<SceneObject>{};
}

} // namespace

void UnlockTutorialWindow::Describe(Fields<UnlockTutorialWindow>& f) {
    f("_mesh", &UnlockTutorialWindow::_mesh);
    f("_brobot", &UnlockTutorialWindow::_brobot);
    f("_exitPopupText", &UnlockTutorialWindow::_exitPopupText);
    f("_timePrint", &UnlockTutorialWindow::_timePrint);
    f("_textInvisible", &UnlockTutorialWindow::_textInvisible);
    f("_description", &UnlockTutorialWindow::_description);
    f("_completeSound", &UnlockTutorialWindow::_completeSound);
    f("_animation", &UnlockTutorialWindow::_animation);
    f("_openAnimationClip", &UnlockTutorialWindow::_openAnimationClip);
    f("_closeAnimationClip", &UnlockTutorialWindow::_closeAnimationClip);
    f("_textPanel", &UnlockTutorialWindow::_textPanel);
    f.Method("ActionComplete", &UnlockTutorialWindow::ActionComplete);
    f.Method("ActionQuitButtonClick", &UnlockTutorialWindow::ActionQuitButtonClick);
    f.Method("ActionChangeStep", &UnlockTutorialWindow::ActionChangeStep);
}

void UnlockTutorialWindow::SetTutorial(const UnlockTutorialStep& tutorial) {
    // The wait of the step before ends with it.
    EndWait();
    // A callback made for the last step keeps the old number: one that captured 3 finds 4 here and
    // does nothing.
    ++_stepSerial;
    // The step is copied in before the two calls below, because StartAction reads it without a
    // check.
    _currentTutorial = tutorial;
    UpdateView();
    StartAction();
}

// Redraws the stored step without starting its action again, so a wait that is under way goes on.
void UnlockTutorialWindow::ActionChangeStep() {
    UpdateView();
}

void UnlockTutorialWindow::UpdateView() {
    if (!_currentTutorial)
        return;
    const UnlockTutorialStep& step = *_currentTutorial;
    // Closed means that the step has no text, not that the window is gone; Close sets the same
    // flag at the end.
    _closed = step.DescriptionText.empty();
    if (_animation) {
        // A step with text plays the open clip and one without plays the close clip, even when the
        // step before had the same state.
        const Ptr<AnimationClip>& clip = _closed ? _closeAnimationClip : _openAnimationClip;
        if (clip)
            _animation->Play(clip);
    }
    if (_textPanel)
        _textPanel->SetActive(!_closed);
    // A step that brings no sprite or material leaves the earlier one in place.
    if (step.Sprite && _brobot)
        _brobot->SetSprite(step.Sprite.Config());
    if (step.Material && _mesh)
        _mesh->Material = step.Material.Config();
    const std::string text = _closed ? std::string() : Localized(step.DescriptionText);
    // This label gets the text whichever label shows it; _description is written only when there
    // is no _timePrint.
    if (_textInvisible)
        _textInvisible->SetText(text);
    if (_timePrint)
        _timePrint->SetData(text);
    else if (_description)
        _description->SetText(text);
    // A step may hold the lobby camera still while it shows; this window gives the hold back when it goes.
    const Ref<ISceneManager> scenes = AppController::Scene();
    if (scenes && scenes->Controller()) {
        // Set in both directions, so a step that does not lock the camera also ends the hold of
        // the step before. The flag follows the same value, so that ReleaseCamera knows whether
        // there is a hold to give back.
        CameraController::SetMoveLocked(step.LockAnotherUI);
        _holdsCamera = step.LockAnotherUI;
    }
}

void UnlockTutorialWindow::ReleaseCamera() {
    // The flag is cleared as it is read, so a second call does nothing, and a window that holds
    // nothing leaves the camera alone.
    if (std::exchange(_holdsCamera, false))
        CameraController::SetMoveLocked(false);
}

void UnlockTutorialWindow::StartAction() {
    const UnlockTutorialStep& step = *_currentTutorial;
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    switch (step.StepType) {
    case UnlockStepType::Window:
        if (const Ref<IWindowManager> windows = AppController::Window()) {
            // The handler stays on the event until EndWait; the flag below tells EndWait that
            // there is something to remove.
            windows->WindowOpened.Add(this, &UnlockTutorialWindow::OnWindowOpened);
            _waitingForWindow = true;
        }
        break;
    case UnlockStepType::LobbyMenu:
        if (manager) {
            // Captured by value, so that the callback can compare the step it was made for with
            // the step now showing.
            const uint32_t serial = _stepSerial;
            manager->ToPlayWindow(step.StepMenuType, CurrentScreenPrefab(), {this, [this, serial] {
                                                                                 if (serial == _stepSerial)
                                                                                     CompleteStep();
                                                                             }});
        }
        break;
    case UnlockStepType::OpenMenuType:
        // As a tap on that part of the carrier; the step then waits for its button or a target.
        BattleshipClickRouter::OpenByType(step.StepMenuType);
        break;
    case UnlockStepType::OpenPresenter:
        if (step.OpenPresenter)
            PresenterConfigExtensions::Open(step.OpenPresenter.Id(), true);
        break;
    // Other types start nothing in the window. An Animation step, for one, is played and watched
    // by UnlockTutorialElement.
    default: break;
    }
}

void UnlockTutorialWindow::EndWait() {
    if (std::exchange(_waitingForWindow, false))
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->WindowOpened.RemoveAll(this);
}

// Other windows may open during the wait; they are ignored, and the wait lasts until one with the
// awaited prefab opens.
void UnlockTutorialWindow::OnWindowOpened(WindowBase& window) {
    if (!_currentTutorial || !window.WindowData() ||
        window.WindowData()->Prefab != _currentTutorial->WindowForOpen.Id())
        return;
    // Ended before the step is reported: if the report leads straight to a new step that waits for
    // a window, removing the handler afterwards would drop the new wait.
    EndWait();
    CompleteStep();
}

// The common end of a step, reached from the button, from an opened window and from the lobby menu
// callback.
void UnlockTutorialWindow::CompleteStep() {
    if (_closing)
        return;
    // While the text is still printing, a call that SkipPrint accepts is spent on the text, and
    // the step completes on a later call.
    if (_timePrint && _timePrint->IsPrinting() && _timePrint->SkipPrint())
        return;
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    // The manager's own active tutorial and step are reported, not the copy kept in this window.
    if (manager && manager->ActiveConfig())
        manager->CompleteStep(manager->ActiveConfig(), manager->CurrentStep());
}

// The sound comes first and plays even when the call only skips the printing.
void UnlockTutorialWindow::ActionComplete() {
    if (_completeSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_completeSound.Config().Get(), nullptr);
    CompleteStep();
}

void UnlockTutorialWindow::ActionQuitButtonClick() {
    const Ptr<PopupYesNo::Data> question = Make<PopupYesNo::Data>();
    question->LocalizationData = _exitPopupText;
    question->YesState = false;
    // Leaving the game hangs on this callback alone; no callback is set here for the other answer.
    question->YesCallback = {this, [] { Runner::Exit(); }};
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenWindow(UIPrefabConfig::Instance()->Popup.Id(),
                            Make<Popup::Data>(PopupYesNo::Prefab().Id(), question), false, false);
}

// Only begins the closing; the window goes in CloseRoutine once the animation has ended. Further
// calls are ignored meanwhile.
void UnlockTutorialWindow::Close() {
    if (_closing)
        return;
    _closing = true;
    EndWait();
    // Must be tested before _closed is set below. After a step without text _closed is already
    // true, so the close clip is not played a second time.
    if (_animation && !_animation->IsPlaying() && !_closed && _closeAnimationClip)
        _animation->Play(_closeAnimationClip);
    if (_textPanel)
        _textPanel->SetActive(false);
    _closed = true;
    _closeRoutine = StartRoutine(CloseRoutine());
}

Routine UnlockTutorialWindow::CloseRoutine() {
    while (_animation && _animation->IsPlaying())
        co_yield NextFrame{};
    if (const Ref<PoolMarker> marker = Node().GetComponent<PoolMarker>()) {
        // The pool gives this window to the next tutorial as it is: it must not come closing, or showing this step.
        _currentTutorial.reset();
        _closing = false;
        _closed = false;
        // Makes callbacks from this tutorial stale, so they cannot complete a step of the next one
        // that uses the window.
        ++_stepSerial;
        marker->Despawn();
        co_return;
    }
    // Reached only by a window without a pool marker.
    Node().Destroy();
}

// The camera is given back here and not in Close, so the hold lasts while the closing animation
// runs.
void UnlockTutorialWindow::OnDisable() {
    EndWait();
    ReleaseCamera();
    SystemWindow::OnDisable();
}

// The unlocked object

void UnlockTutorialElement::Describe(Fields<UnlockTutorialElement>& f) {
    f("_animation", &UnlockTutorialElement::_animation);
    f("_defaultStateObject", &UnlockTutorialElement::_defaultStateObject);
    f("_buildingStateObject", &UnlockTutorialElement::_buildingStateObject);
    f("_disabledStateObject", &UnlockTutorialElement::_disabledStateObject);
    f("_newFx", &UnlockTutorialElement::_newFx);
    f("_unlockTutorial", &UnlockTutorialElement::_unlockTutorial);
}

// Picks one of three looks: completed gives the default object, active but not completed the
// building one, neither the disabled one. Completed wins when both are true.
void UnlockTutorialElement::OnEnable() {
    const Ptr<UnlockTutorial> tutorial = _unlockTutorial.Load();
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    if (!tutorial || !manager)
        return;
    const bool completed = manager->IsCompleted(*tutorial);
    const bool active = manager->CheckActiveCurrent(*tutorial);
    if (_defaultStateObject)
        _defaultStateObject->SetActive(completed);
    if (_disabledStateObject)
        _disabledStateObject->SetActive(!active && !completed);
    if (_buildingStateObject)
        _buildingStateObject->SetActive(active && !completed);
    manager->TutorialCompleted.Add(this, &UnlockTutorialElement::OnCompleted);
    manager->TutorialStepChanged.Add(this, &UnlockTutorialElement::OnStepChanged);
    // Catches up with a step that was announced before this object listened. A current step of -1
    // is taken as 0; a step at or past the count is not shown.
    if (active && !completed && manager->CurrentStep() < tutorial->StepCount())
        SetStep(tutorial, std::max(manager->CurrentStep(), 0));
}

void UnlockTutorialElement::OnDisable() {
    if (const Ref<ITutorialManager> manager = AppController::Tutorial()) {
        manager->TutorialCompleted.RemoveAll(this);
        manager->TutorialStepChanged.RemoveAll(this);
    }
    StopAnimationCheck();
}

void UnlockTutorialElement::SetStep(const Ptr<UnlockTutorial>& config, int32_t step) {
    // A repeat of the shown step is dropped, so it does not restart the animation. The initial -1
    // lets step 0 through.
    if (step == _currentStep || !config)
        return;
    const UnlockTutorialStep* shown = config->UnlockStep(step);
    _stepConfig = shown ? std::optional<UnlockTutorialStep>(*shown) : std::nullopt;
    _currentStep = step;
    // The first step turns the locked look into the building one for an object that was enabled
    // before the tutorial began.
    if (step == 0) {
        if (_disabledStateObject)
            _disabledStateObject->SetActive(false);
        if (_buildingStateObject)
            _buildingStateObject->SetActive(true);
    }
    if (!_stepConfig || _stepConfig->StepType != UnlockStepType::Animation)
        return;
    // Ends the earlier watch first, so that two routines do not both report to the manager.
    StopAnimationCheck();
    if (_animation && !_animation->IsPlaying())
        _animation->Play();
    _watch = StartRoutine(WatchAnimation());
}

Routine UnlockTutorialElement::WatchAnimation() {
    // Gives the animation a frame to start before it is first asked whether it plays. Without an
    // animation the report still goes out after this frame.
    co_yield NextFrame{};
    while (_animation && _animation->IsPlaying())
        co_yield NextFrame{};
    if (const Ref<ITutorialManager> manager = AppController::Tutorial())
        manager->UnlockAnimationCancel();
}

// Stops the watch without reporting the animation's end to the manager.
void UnlockTutorialElement::StopAnimationCheck() {
    StopRoutine(_watch);
}

// The manager's events carry the config of the tutorial concerned, so both handlers compare its id
// with this object's own.
void UnlockTutorialElement::OnStepChanged(const Ptr<TutorialConfig>& config, int32_t step) {
    if (config && config->ConfigId() == _unlockTutorial.ConfigId())
        SetStep(config.As<UnlockTutorial>(), step);
}

void UnlockTutorialElement::OnCompleted(const Ptr<TutorialConfig>& config) {
    if (!config || config->ConfigId() != _unlockTutorial.ConfigId())
        return;
    if (_newFx)
        _newFx->SetActive(false);
    if (_defaultStateObject)
        _defaultStateObject->SetActive(true);
    _stepConfig.reset();
    // Back to the initial value, so that SetStep would accept step 0 again.
    _currentStep = -1;
    StopAnimationCheck();
}

} // namespace corvane
