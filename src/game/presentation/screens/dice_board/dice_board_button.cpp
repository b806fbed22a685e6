/*
 * Drives a map button from the state of two game events: the active one sets the look and usually
 * the countdown, the full one is what a tap switches on. Refresh recomputes everything from the
 * current status, once on opening, then every second and on each change of either event, so no
 * earlier look has to be remembered. A tap opens the board, falls back to another window when the
 * board cannot open, or first activates the full event and waits for its change. The view's four
 * visible states are argument sets for one SetLook, and Hide is the fifth.
 */
#include "game/presentation/screens/dice_board/dice_board_button.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/dice_board/game_board_presenter.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

DedurazudButtonPresenter::DedurazudButtonPresenter(Ref<IGameEventManager> gameEvents, Ref<ITimeManager> timeManager,
                                                   ConfigId<AbstractPresenterConfig> gameBoardPresenter)
    : _timeManager(std::move(timeManager)), _gameBoardPresenter(gameBoardPresenter) {
    PresenterConfigExtensions::TryGetParameters(gameBoardPresenter, _parameters);
    // Without a manager both events stay null, and Refresh then keeps the button hidden.
    if (gameEvents) {
        _activeGameEvent = gameEvents->GameEvent(_parameters->ActiveGameEvent);
        _fullGameEvent = gameEvents->GameEvent(_parameters->FullGameEvent);
    }
}

void DedurazudButtonPresenter::OnOpen(IDedurazudButtonView& view) {
    _view = &view;
    view.ClickEvent.Add(this, &DedurazudButtonPresenter::OnClick);
    // Sets the look at once instead of leaving the button stale until the first tick.
    Refresh();
    _tokens.push_back(_timeManager->SecondEvent.Subscribe(this, [this] { Refresh(); }));
    for (const Ref<IGameEventData>& event : {_fullGameEvent, _activeGameEvent})
        if (event)
            _tokens.push_back(event->ChangeEvent.Subscribe(this, [this](IGameEventData&) { Refresh(); }));
}

// Closing during an activation also ends the wait, so a late answer cannot open the board from a
// closed button. The view is cleared last, and Refresh does nothing once it is null.
void DedurazudButtonPresenter::OnClose(IDedurazudButtonView& view) {
    view.ClickEvent.RemoveAll(this);
    for (Token& token : _tokens)
        token.Dispose();
    _tokens.clear();
    EndActivationWait();
    _view = nullptr;
}

void DedurazudButtonPresenter::Refresh() {
    IDedurazudButtonView* view = _view.Get();
    if (!view)
        return;
    if (!_activeGameEvent || !_activeGameEvent->Available()) {
        view->Hide();
        return;
    }
    // The target of the countdown depends on the status: the active event's end while it runs, its
    // start while it waits, the full event's end once it is over.
    DateTime end;
    switch (_activeGameEvent->Status()) {
    case GameEventStatus::Active:
    case GameEventStatus::CanActivate:
        end = _activeGameEvent->EndTime();
        if (PresenterConfigExtensions::CanOpen(_gameBoardPresenter))
            view->Started();
        else
            view->Locked();
        break;
    case GameEventStatus::Wait:
        end = _activeGameEvent->StartTime();
        view->Wait();
        break;
    case GameEventStatus::Inactive:
        // Both are needed here: a screen that a tap can still open, and the full event, whose end
        // is counted down to.
        if (!PresenterConfigExtensions::CanOpen(_parameters->NotAvailablePresenter) || !_fullGameEvent) {
            view->Hide();
            return;
        }
        view->Passed();
        end = _fullGameEvent->EndTime();
        break;
    }
    // With an end at 10:00:00 and a time of 09:58:30 the button shows 90 seconds. At exactly zero
    // it is hidden, even though a look was set just above.
    const TimeSpan remaining = end - _timeManager->SystemTimeUTC();
    if (remaining > TimeSpan())
        view->SetRemaining(remaining);
    else
        view->Hide();
}

// The fallback is tried in order: the not-available screen opens only if the event's own window
// did not. Past that check the full event's status decides, not the active one's that Refresh
// shows, and statuses other than the two handled do nothing.
void DedurazudButtonPresenter::OnClick() {
    if (!PresenterConfigExtensions::CanOpen(_gameBoardPresenter)) {
        if (!PresenterConfigExtensions::Open(_parameters->GameEventPresenter, false))
            PresenterConfigExtensions::Open(_parameters->NotAvailablePresenter, false);
        return;
    }
    if (!_fullGameEvent)
        return;
    switch (_fullGameEvent->Status()) {
    case GameEventStatus::Active: OpenBoard(); break;
    case GameEventStatus::CanActivate:
        // A second tap while the first activation waits starts no second one.
        if (_activation)
            return;
        // A refused activation is never announced: the wait ends after ActivationWait and drops its handler, so
        // that an activation that comes later opens nothing.
        LoadWindow::ShowSingle(ActivationWait, Action(this, [this] { _activation.Dispose(); }));
        // Subscribed before Activate, with the loading window already up, so that a change raised
        // within the call itself is still caught and finds a window to hide.
        _activation = _fullGameEvent->ChangeEvent.Subscribe(this, [this](IGameEventData&) { OnGameEventActivated(); });
        _fullGameEvent->Activate();
        break;
    default: break;
    }
}

// Any change of the full event is taken as the answer.
void DedurazudButtonPresenter::OnGameEventActivated() {
    // The wait ends first, so the loading window is gone before the board opens and further
    // changes of the event do not open it again. If the change left the event not active, the
    // player stays on the map and can tap again.
    EndActivationWait();
    if (_fullGameEvent && _fullGameEvent->Status() == GameEventStatus::Active)
        OpenBoard();
}

// Without a pending activation the loading window is left alone, so that closing the button does
// not hide one it did not show.
void DedurazudButtonPresenter::EndActivationWait() {
    if (!_activation)
        return;
    _activation.Dispose();
    LoadWindow::HideSingle();
}

void DedurazudButtonPresenter::OpenBoard() {
    PresenterConfigExtensions::Open(_gameBoardPresenter, true);
}

// The view

void DedurazudButtonView::Describe(Fields<DedurazudButtonView>& f) {
    f("_activeObjects", &DedurazudButtonView::_activeObjects);
    f("_disabledObjects", &DedurazudButtonView::_disabledObjects);
    f("_button", &DedurazudButtonView::_button);
    f("_buttonImage", &DedurazudButtonView::_buttonImage);
    f("_activeBlickMaterial", &DedurazudButtonView::_activeBlickMaterial);
    f("_timer", &DedurazudButtonView::_timer);
    f("_timerImage", &DedurazudButtonView::_timerImage);
    f("_timerActiveSprite", &DedurazudButtonView::_timerActiveSprite);
    f("_timerInactiveSprite", &DedurazudButtonView::_timerInactiveSprite);
    f("_titleText", &DedurazudButtonView::_titleText);
    f("_titleActiveColor", &DedurazudButtonView::_titleActiveColor);
    f("_titleDisabledColor", &DedurazudButtonView::_titleDisabledColor);
    f.Method("ActionClick", &DedurazudButtonView::ActionClick);
}

const Registered<DedurazudButtonView> registeredButton;

void DedurazudButtonView::SetRemaining(TimeSpan remaining) {
    _timer.Content().Set(remaining);
}

// Turns off the button's node and the timer, not the view's own node. SetLook shows both again.
void DedurazudButtonView::Hide() {
    if (_button)
        _button->Node().SetActive(false);
    PanelExtensions::Hide(&_timer);
}

// Applies one whole state, so each call also undoes what the previous state switched. The
// exceptions are the timer sprite, kept when the link is null or has no valid id, and the title
// colour, kept when its alpha is 0.
void DedurazudButtonView::SetLook(bool active, const SpriteLink* timerSprite, Color titleColor, bool enabled,
                                  ButtonState state, bool blick) {
    if (_button)
        _button->Node().SetActive(true);
    PanelExtensions::Show(&_timer);
    for (const Ref<SceneObject>& object : _activeObjects)
        if (object)
            object->SetActive(active);
    for (const Ref<SceneObject>& object : _disabledObjects)
        if (object)
            object->SetActive(!active);
    if (_buttonImage)
        _buttonImage->Material = blick ? _activeBlickMaterial : nullptr;
    if (timerSprite && _timerImage && timerSprite->Id().Valid())
        PanelExtensions::Show(_timerImage, timerSprite->Id());
    if (_titleText && titleColor.a > 0)
        _titleText->SetColor(titleColor);
    if (_button) {
        _button->SetEnabledVisual(enabled, true, true);
        _button->SetState(state);
    }
}

void DedurazudButtonView::Started() {
    SetLook(true, &_timerActiveSprite, _titleActiveColor, true, ButtonState::CallToAction, true);
}

void DedurazudButtonView::Locked() {
    SetLook(false, &_timerActiveSprite, _titleDisabledColor, false, ButtonState::Disabled, false);
}

// Differs from Locked in the timer's sprite alone.
void DedurazudButtonView::Wait() {
    SetLook(false, &_timerInactiveSprite, _titleDisabledColor, false, ButtonState::Disabled, false);
}

// Shows the disabled objects but keeps the button enabled and the title in its active colour,
// because a tap can still open a window. The null sprite leaves the timer image as the state
// before it had set it.
void DedurazudButtonView::Passed() {
    SetLook(false, nullptr, _titleActiveColor, true, ButtonState::Normal, false);
}

} // namespace corvane
