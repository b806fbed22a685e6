/*
 * Shows the second-chance window and leaves the decisions to its presenter. BeforeOpen hands the
 * view to the presenter, which can fill it through the setters, then starts the countdown; that
 * plays two clips in turn and raises TimeOutEvent. Button clicks only raise events. Pausing works
 * by setting the clip speed, so the countdown routine waits along with it. Close stops the
 * routines first and, during opening, leaves _closeRequested for AfterOpen to act on.
 */
#include "game/presentation/screens/battle/resurrect_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/windows/button_state.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

constexpr float LabelSize = 25;
constexpr float IconSize = 17;

const Registered<ResurrectWindow> registered;

} // namespace

// The strings do not follow a rename of the C++ members, so whatever looks a field or method up by
// name depends on the text here.
void ResurrectWindow::Describe(Fields<ResurrectWindow>& f) {
    f.Base<WindowBehaviour>();
    f("_goldHeadGroup", &ResurrectWindow::_goldHeadGroup);
    f("_progressGroup", &ResurrectWindow::_progressGroup);
    f("_singleBoosterGroup", &ResurrectWindow::_singleBoosterGroup);
    f("_title", &ResurrectWindow::_title);
    f("_secondChanceKey", &ResurrectWindow::_secondChanceKey);
    f("_goodProgressKey", &ResurrectWindow::_goodProgressKey);
    f("_tickClip", &ResurrectWindow::_tickClip);
    f("_closeClip", &ResurrectWindow::_closeClip);
    f("_flyAnimation", &ResurrectWindow::_flyAnimation);
    f("_flyProgressClip", &ResurrectWindow::_flyProgressClip);
    f("_notEnoughCurrencyWarning", &ResurrectWindow::_notEnoughCurrencyWarning);
    f("_limit", &ResurrectWindow::_limit);
    f("_resurrectLimitColor", &ResurrectWindow::_resurrectLimitColor);
    f("_resurrectLimitKey", &ResurrectWindow::_resurrectLimitKey);
    f("_resurrectUnLimitKey", &ResurrectWindow::_resurrectUnLimitKey);
    f("_lifeRelay", &ResurrectWindow::_lifeRelay);
    f("_lifeRelayUnavailablePlaneTextKey", &ResurrectWindow::_lifeRelayUnavailablePlaneTextKey);
    f("_lifeRelayUnavailableLimitTextKey", &ResurrectWindow::_lifeRelayUnavailableLimitTextKey);
    f("_onShowSound", &ResurrectWindow::_onShowSound);
    f("_onCloseSound", &ResurrectWindow::_onCloseSound);
    f("_onCountSound", &ResurrectWindow::_onCountSound);
    f("_continueButtonKey", &ResurrectWindow::_continueButtonKey);
    f("_resurrectGroup", &ResurrectWindow::_resurrectGroup);
    f("_resurrectButton", &ResurrectWindow::_resurrectButton);
    f("_resurrectWithAttackBoosterGroup", &ResurrectWindow::_resurrectWithAttackBoosterGroup);
    f("_resurrectWithAttackBoosterButton", &ResurrectWindow::_resurrectWithAttackBoosterButton);
    f("_animation", &ResurrectWindow::_animation);
    f.Method("OnReviveClick", &ResurrectWindow::OnReviveClick);
    f.Method("OnReviveWithAttackBoosterClick", &ResurrectWindow::OnReviveWithAttackBoosterClick);
    f.Method("OnDigitSoundEvent", &ResurrectWindow::OnDigitSoundEvent);
}

void ResurrectWindow::SetActive(const Ref<SceneObject>& group, bool value) {
    if (group)
        group->SetActive(value);
}

void ResurrectWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // Cleared before OnOpen, since the presenter may call Close from there and set it again;
    // clearing it later would lose that request.
    _closeRequested = false;
    if (const Ptr<WindowViewData<IResurrectView>> data = Data(); data && data->Presenter)
        data->Presenter->OnOpen(*this);
    // The presenter may have given up at once, which closes the window before it has opened.
    if (_closeRequested)
        return;
    // Read only after OnOpen, where the presenter can still change _isAlmostWin through
    // SetAlmostWin. The fly clip runs beside the countdown and does not delay it.
    if (_isAlmostWin && _flyAnimation && _flyProgressClip)
        _flyRoutine = StartRoutine(PlayToEnd(_flyAnimation, _flyProgressClip));
    _animationRoutine = StartRoutine(Countdown(this));
    if (const Ref<ISoundManager> sounds = _onShowSound ? AppController::Sound() : nullptr)
        sounds->Execute(_onShowSound.Config().Get(), Ref<Object>(this));
}

void ResurrectWindow::AfterOpen() {
    WindowBehaviour::AfterOpen();
    // ActionClose is ignored while the window opens, so a close asked for then is carried out now.
    if (_closeRequested)
        _closeRoutine = StartRoutine(CloseNextFrame(this));
}

// Stops all three routines before the presenter hears of the closing, so a countdown cut short
// does not raise TimeOutEvent later.
void ResurrectWindow::AfterClose() {
    StopRoutine(_animationRoutine);
    StopRoutine(_flyRoutine);
    StopRoutine(_closeRoutine);
    if (const Ref<ISoundManager> sounds = _onCloseSound ? AppController::Sound() : nullptr)
        sounds->Execute(_onCloseSound.Config().Get(), Ref<Object>(this));
    if (const Ptr<WindowViewData<IResurrectView>> data = Data(); data && data->Presenter)
        data->Presenter->OnClose(*this);
    _closeRequested = false;
    WindowBehaviour::AfterClose();
}

Routine ResurrectWindow::CloseNextFrame(Ref<ResurrectWindow> window) {
    co_yield NextFrame{};
    if (window)
        window->ActionClose();
}

// Plays a clip and finishes when it ends. A missing player or clip, or a failed Play, finishes at
// once, so in Countdown a missing tick clip leads straight on to the close clip.
Routine ResurrectWindow::PlayToEnd(Ref<AnimationPlayer> animation, Ptr<AnimationClip> clip) {
    if (!animation || !clip || !animation->Play(clip))
        co_return;
    Ref<ClipState> state;
    for (const Ptr<ClipState>& each : animation->States())
        if (each->Clip() == clip)
            state = each;
    // A held state (speed 0) keeps playing, so the wait holds with it.
    while (animation && state && state->IsPlaying())
        co_yield NextFrame{};
}

Routine ResurrectWindow::Countdown(Ref<ResurrectWindow> window) {
    if (!window->_animation) {
        window->_animationRoutine = nullptr;
        window->TimeOutEvent();
        co_return;
    }
    // A window closed while paused can leave its states at speed 0, and a held clip would never
    // end, so the speed is restored before the first clip.
    window->SetSpeed(1);
    co_yield PlayToEnd(window->_animation, window->_tickClip);
    if (!window)
        co_return;
    co_yield PlayToEnd(window->_animation, window->_closeClip);
    if (!window)
        co_return;
    // The handle is dropped before the event, so CountingDown is already false for the listeners,
    // and a Close called from one does not try to stop the routine it is running in.
    window->_animationRoutine = nullptr;
    window->TimeOutEvent();
}

// Acts on the states of _animation only, so a fly clip on another player runs on through a pause.
void ResurrectWindow::SetSpeed(float speed) {
    if (!_animation)
        return;
    for (const Ptr<ClipState>& state : _animation->States())
        state->Speed = speed;
}

void ResurrectWindow::PauseTimeOut() {
    SetSpeed(0);
}

void ResurrectWindow::ResumeTimeOut() {
    SetSpeed(1);
}

// Stops the countdown whatever the state, so no time-out follows a close. An open window closes
// directly, an opening one keeps the request for BeforeOpen or AfterOpen, and in other states
// nothing more happens.
void ResurrectWindow::Close() {
    StopRoutine(_animationRoutine);
    StopRoutine(_flyRoutine);
    if (State() == WindowState::Open) {
        ActionClose();
        return;
    }
    if (State() == WindowState::Opening)
        _closeRequested = true;
}

// True shows the gold head and progress groups with the good-progress title; false hides both and
// shows the second-chance title. The value is kept for BeforeOpen, which plays the fly clip only
// when it is true.
void ResurrectWindow::SetAlmostWin(bool value) {
    _isAlmostWin = value;
    SetActive(_goldHeadGroup, value);
    SetActive(_progressGroup, value);
    if (_title)
        _title->SetText(Localized(value ? _goodProgressKey : _secondChanceKey));
}

void ResurrectWindow::SetLimitText(const std::string& text) {
    if (const Ref<SceneObject> panel = _limit.Panel())
        panel->SetActive(true);
    if (const Ref<Label>& label = _limit.Content())
        label->SetText(text);
}

void ResurrectWindow::SetResurrectUnLimit() {
    SetLimitText(Args("{0} <color={1}>{2}</color>", Localized(_resurrectLimitKey),
                      ColorUtility::ToRGBHex(_resurrectLimitColor), Localized(_resurrectUnLimitKey)));
}

// The numbers are shown as given, with no clamping: left 2 and max 3 put 2/3 inside the colour
// tag.
void ResurrectWindow::SetResurrectLimit(int32_t left, int32_t max) {
    SetLimitText(Args("{0} <color={1}>{2}/{3}</color>", Localized(_resurrectLimitKey),
                      ColorUtility::ToRGBHex(_resurrectLimitColor), left, max));
}

// The hint appears only if something is lacking. With allow and has both true the panel is hidden;
// allow false with has true gives the plane text; has false gives the limit text whatever allow
// is.
void ResurrectWindow::SetLifeRelay(bool allow, bool has) {
    const Ref<SceneObject> panel = _lifeRelay.Panel();
    if (allow && has) {
        if (panel)
            panel->SetActive(false);
        return;
    }
    if (panel)
        panel->SetActive(true);
    if (const Ref<Label>& text = _lifeRelay.Content())
        text->SetText(Localized(has ? _lifeRelayUnavailablePlaneTextKey : _lifeRelayUnavailableLimitTextKey));
}

void ResurrectWindow::SetPlainLabel(ButtonController& button) const {
    button.SetText(Localized(_continueButtonKey), LabelSize);
}

void ResurrectWindow::SetPricedLabel(ButtonController& button, CurrencyConfigLink currency, int32_t value) const {
    button.SetText(Localized(_continueButtonKey), currency.Load(), value, LabelSize, IconSize);
}

void ResurrectWindow::SetFreeResurrect() {
    SetActive(_resurrectGroup, true);
    SetActive(_resurrectWithAttackBoosterGroup, false);
    if (_resurrectButton)
        SetPlainLabel(*_resurrectButton);
}

void ResurrectWindow::SetFreeReinforcedResurrect(CurrencyConfigLink currency, int32_t reinforcedValue) {
    SetActive(_resurrectGroup, true);
    SetActive(_resurrectWithAttackBoosterGroup, true);
    SetActive(_singleBoosterGroup, true);
    if (_resurrectButton)
        SetPlainLabel(*_resurrectButton);
    if (_resurrectWithAttackBoosterButton) {
        _resurrectWithAttackBoosterButton->SetState(ButtonState::CallToAction);
        SetPricedLabel(*_resurrectWithAttackBoosterButton, currency, reinforcedValue);
    }
}

void ResurrectWindow::SetPaidResurrect(CurrencyConfigLink currency, int32_t value) {
    SetActive(_resurrectGroup, true);
    SetActive(_resurrectWithAttackBoosterGroup, false);
    SetActive(_singleBoosterGroup, false);
    if (!_resurrectButton)
        return;
    // A price below 1 counts as free: 0 gives the plain label, 50 gives the label with currency
    // and amount.
    if (value < 1)
        SetPlainLabel(*_resurrectButton);
    else
        SetPricedLabel(*_resurrectButton, currency, value);
}

// Only the first button treats a price below 1 as free; the booster button is priced as passed, so
// value 0 with reinforcedValue 30 gives one label without a price and one showing 30.
void ResurrectWindow::SetReinforcedResurrect(CurrencyConfigLink currency, int32_t value, int32_t reinforcedValue) {
    SetActive(_resurrectGroup, true);
    SetActive(_resurrectWithAttackBoosterGroup, true);
    SetActive(_singleBoosterGroup, true);
    if (_resurrectButton) {
        if (value < 1)
            SetPlainLabel(*_resurrectButton);
        else
            SetPricedLabel(*_resurrectButton, currency, value);
    }
    if (_resurrectWithAttackBoosterButton) {
        _resurrectWithAttackBoosterButton->SetState(ButtonState::CallToAction);
        SetPricedLabel(*_resurrectWithAttackBoosterButton, currency, reinforcedValue);
    }
}

// Sets up the groups and the label only; the button's state is not changed here but through
// SetResurrectButtonState.
void ResurrectWindow::SetDisabledResurrect() {
    SetActive(_resurrectGroup, true);
    SetActive(_resurrectWithAttackBoosterGroup, false);
    if (_resurrectButton)
        SetPlainLabel(*_resurrectButton);
}

void ResurrectWindow::ShowWarning() {
    WarningWindow::Show(Localized(_notEnoughCurrencyWarning), true);
}

void ResurrectWindow::SetResurrectButtonState(ButtonState state) {
    if (_resurrectButton)
        _resurrectButton->SetState(state);
}

// The click is only passed on: the window neither closes nor stops the countdown here, so both are
// up to whoever listens.
void ResurrectWindow::OnReviveClick() {
    ReviveEvent();
}

void ResurrectWindow::OnReviveWithAttackBoosterClick() {
    ReviveWithAttackBoosterEvent();
}

void ResurrectWindow::OnDigitSoundEvent() {
    // An unset sound link leaves this null without asking for the sound manager, and the digit
    // passes in silence.
    const Ref<ISoundManager> sounds = _onCountSound ? AppController::Sound() : nullptr;
    if (!sounds)
        return;
    sounds->Execute(SoundEvent(_onCountSound.Config(), SoundEventType::Play), Ref<Object>(this));
}

} // namespace corvane
