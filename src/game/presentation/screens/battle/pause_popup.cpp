/*
 * Runs the battle's pause popup and the countdown that can follow it. Continuing opens the
 * countdown when the battle is neither co-op nor at a carrier point, then closes the popup;
 * leaving may ask first, then closes the popup and fails the mission. While enabled, the popup
 * listens for the mission's finish and then closes orphan and child windows. The two classes meet
 * in the static _current: opening a pause force-closes the countdown held there.
 */
#include "game/presentation/screens/battle/pause_popup.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/story_mode.h"
#include "game/presentation/screens/system/popup_yes_no.h"

#include <utility>

namespace corvane {
namespace {

const Registered<PausePopup> pauseRegistered;
const Registered<TimerAfterPausePopup> timerRegistered;

Ref<GameplayContext> BattleContext() {
    const Ref<GameplayManager> controller = AppController::Gameplay();
    return controller ? controller->Context() : nullptr;
}

// The story's state, when it is a story that the player can fly and that has a point behind it.
bool StoryHasLastPoint() {
    const Ref<IModeManager> modes = AppController::Mode();
    if (!modes)
        return false;
    // The id comes from the mechanic config, so the dynamic_cast in the next statement checks that
    // the mode found there really holds story data.
    const Ref<IModeData> mode = modes->Mode(ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id()));
    return mode && dynamic_cast<StoryModeData*>(mode.Get()) && mode->Available() && mode->LastPoint();
}

} // namespace

void PausePopup::Describe(Fields<PausePopup>& f) {
    f.Base<WindowBehaviour>();
    f("ExitButton", &PausePopup::ExitButton);
    f.Method("OnContinueClick", &PausePopup::OnContinueClick);
    f.Method("OnExitClick", &PausePopup::OnExitClick);
}

void PausePopup::OnEnable() {
    WindowBehaviour::OnEnable();
    if (ExitButton)
        ExitButton->SetActive(StoryHasLastPoint());
    if (const Ref<GameplayManager> controller = AppController::Gameplay())
        controller->MissionFinishEvent.Add(this, &PausePopup::OnMissionFinish);
}

// Mirrors OnEnable: the same object and method are removed, or the event would go on calling for a
// disabled popup.
void PausePopup::OnDisable() {
    if (const Ref<GameplayManager> controller = AppController::Gameplay())
        controller->MissionFinishEvent.Remove(this, &PausePopup::OnMissionFinish);
    WindowBehaviour::OnDisable();
}

void PausePopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _continueRequested = false;
    // A countdown still running from an earlier pause is dropped.
    TimerAfterPausePopup::ForceClose();
}

void PausePopup::AfterOpen() {
    WindowBehaviour::AfterOpen();
    // ActionClose is ignored while the window opens, so a continue pressed then is carried out now.
    if (std::exchange(_continueRequested, false))
        _continueRoutine = StartRoutine(ContinueNextFrame(this));
}

void PausePopup::AfterClose() {
    StopRoutine(_continueRoutine);
    _continueRequested = false;
    WindowBehaviour::AfterClose();
}

// Waits one frame, then goes through OnContinueClick as if it were pressed anew. The popup can be
// gone or already closing by then, so its state is tested after the wait.
Routine PausePopup::ContinueNextFrame(Ref<PausePopup> popup) {
    co_yield NextFrame{};
    if (popup && popup->State() == WindowState::Open)
        popup->OnContinueClick();
}

void PausePopup::OnContinueClick() {
    const Ref<GameplayContext> context = BattleContext();
    if (!context || _closing)
        return;
    if (State() == WindowState::Opening) {
        _continueRequested = true;
        return;
    }
    // Set while the window calls below run, so a nested call to this method returns at the top
    // instead of opening a second countdown.
    _closing = true;
    // Needs no null test: BattleContext has just got its context from this same manager.
    const Ref<GameplayManager> controller = AppController::Gameplay();
    const bool coop = controller->Data() && controller->Data()->Coop;
    const Ptr<ModePointData>& point = context->Options().Point;
    const bool carrier = point && point->Config() && point->Config()->PointType == ModePointType::Carrier;
    if (!coop && !carrier)
        AppController::Window()->OpenWindow(UIPrefabConfig::Instance()->TimerAfterPausePopup.Id(),
                                            Make<corvane::WindowData>(), true, false);
    ActionClose();
    _closing = false;
}

// Leaves at once when there is no mode or its confirmation is off; otherwise Exit is left to the
// question's yes callback.
void PausePopup::OnExitClick() {
    const Ref<GameplayContext> context = BattleContext();
    if (!context)
        return;
    const Ptr<ModeConfig> mode = context->Options().Mode();
    if (!mode || !mode->EnableExitConfirmation) {
        Exit();
        return;
    }
    const Ptr<PopupYesNo::Data> question = Make<PopupYesNo::Data>();
    if (mode->ExitConfirmationText)
        question->LocalizationData = *mode->ExitConfirmationText;
    question->YesCallback = {this, [this] { Exit(); }};
    question->NoButtonState = ButtonState::Normal;
    question->YesState = true;
    AppController::Window()->OpenWindow(UIPrefabConfig::Instance()->Popup.Id(),
                                        Make<Popup::Data>(PopupYesNo::Prefab().Id(), question), false, false);
}

// Closes the popup before failing the mission, so it is already dealt with should the failure
// raise MissionFinishEvent. Without Manager the close is skipped and the mission is still failed.
void PausePopup::Exit() {
    if (Manager)
        AppController::Window()->CloseWindow(*this, true);
    if (const Ref<GameplayManager> controller = AppController::Gameplay())
        controller->MissionFailWithoutDelay(true, false);
}

// Static, as it needs nothing from the popup: it clears the orphan windows, then the children of
// the current screen.
void PausePopup::OnMissionFinish() {
    const Ref<IWindowManager> windows = AppController::Window();
    if (!windows)
        return;
    windows->CloseAllOrphanWindows(false);
    const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
    windows->CloseAllChildWindows(screen.Get(), false);
}

void TimerAfterPausePopup::Describe(Fields<TimerAfterPausePopup>& f) {
    f.Base<WindowBehaviour>();
    f("_animation", &TimerAfterPausePopup::_animation);
    f.Method("OnCountdownEnd", &TimerAfterPausePopup::OnCountdownEnd);
}

void TimerAfterPausePopup::OnCreate() {
    WindowBehaviour::OnCreate();
    _current = this;
}

void TimerAfterPausePopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // A pooled window is made once and opened again.
    _current = this;
}

void TimerAfterPausePopup::AfterOpen() {
    WindowBehaviour::AfterOpen();
    _playing = StartRoutine(PlayOnce(_animation));
}

// Only starts the clip and waits for it; closing is left to the clip's event, OnCountdownEnd. The
// player is tested again after each frame, as it can vanish during the wait.
Routine TimerAfterPausePopup::PlayOnce(Ref<AnimationPlayer> animation) {
    if (!animation || !animation->Play())
        co_return;
    while (animation && animation->IsPlaying())
        co_yield NextFrame{};
}

void TimerAfterPausePopup::ForceClose() {
    // The shared reference is emptied before closing, so a nested ForceClose finds nothing and
    // returns. The local one keeps the window reachable for the calls below.
    const Ref<TimerAfterPausePopup> current = std::exchange(_current, nullptr);
    if (!current || current->State() == WindowState::Closed)
        return;
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->CloseWindow(*current, true);
}

} // namespace corvane
