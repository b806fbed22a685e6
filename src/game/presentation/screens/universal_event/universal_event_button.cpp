/*
 * Turns the state of two game events into the look of one map button and into what a tap does. The
 * active event's status and times choose the look and the countdown; the full event's status, read
 * on a tap, decides whether the pass opens, is activated first or is refused with a warning. The
 * presenter holds the logic and the view turns its choice into objects, sprites, colours and a
 * timer. Opening subscribes to the clock, the events and the tap, and closing has to release the
 * same set.
 */
#include "game/presentation/screens/universal_event/universal_event_button.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/universal_event_item_source.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <string_view>

namespace corvane {
namespace {

const Registered<UniversalEventButtonView> registered;

// A missing condition counts as not met. A pass without an available condition is therefore shown
// locked, and a tap on it goes down the banner path.
bool Holds(const Ptr<Condition>& condition) {
    return condition && condition->Check();
}

// Told on a tap that leads nowhere: while another pass runs, or before the survey's stage opens.
constexpr std::string_view ClosedKey = "ue_banner_unavailable";
// Told once the survey's run is over and the map still shows its button.
constexpr std::string_view EndedKey = "events_ended";

void SayClosed(std::string_view key = ClosedKey) {
    if (ISystemWindows::Current)
        ISystemWindows::Current->ShowWarningKey(key, false);
}

} // namespace

UniversalEventButtonPresenter::UniversalEventButtonPresenter(Ref<ITimeManager> time, Ref<IViewManager> views,
                                                             Ref<IGameEventManager> gameEvents,
                                                             Ref<IBattlePassManager> battlePasses)
    : _timeManager(std::move(time)),
      _viewManager(std::move(views)),
      _gameEventManager(std::move(gameEvents)),
      _battlePassManager(std::move(battlePasses)) {}

// With a pass the button goes live at once. Without one it is hidden and takes no taps: ClickEvent
// gets its handler in Subscribe, once a pass is found.
void UniversalEventButtonPresenter::OnOpen(IUniversalEventButtonView& view) {
    _view = &view;
    _battlePassConfig = _battlePassManager ? _battlePassManager->ActiveBattlePassConfig().Load() : nullptr;
    if (!_battlePassConfig) {
        if (_gameEventManager)
            _managerChanged =
                _gameEventManager->ChangeEvent.Subscribe(this, [this](IGameEventData&) { OnChangeEvent(); });
        view.Hide();
        return;
    }
    Subscribe(view);
    Refresh();
}

// Runs on changes of the game events while there is no pass yet, and asks the pass manager again
// each time.
void UniversalEventButtonPresenter::OnChangeEvent() {
    if (!_view)
        return;
    _battlePassConfig = _battlePassManager->ActiveBattlePassConfig().Load();
    if (!_battlePassConfig)
        return;
    // The wait for a pass ends before Subscribe, so a later change cannot come back here and add a
    // second set of handlers.
    _managerChanged.Dispose();
    Subscribe(*_view);
    Refresh();
}

// Needs _battlePassConfig to be set. Refresh and OnClick work from the fields copied here and do
// not ask the manager again, so a pass that replaces this one is picked up at the next OnOpen.
void UniversalEventButtonPresenter::Subscribe(IUniversalEventButtonView& view) {
    _availableCondition = _battlePassConfig->AvailablePresenterCondition;
    _battlePassPresenter = _battlePassConfig->BattlePassPresenter.Id();
    _notAvailablePresenter = _battlePassConfig->NotAvailablePresenter.Id();
    _notAvailablePresenterCondition = _battlePassConfig->NotAvailablePresenterCondition;
    _fullGameEvent = _gameEventManager->GameEvent(_battlePassConfig->GameEvent.Id());
    _activeGameEvent = _gameEventManager->GameEvent(_battlePassConfig->ActiveGameEvent.Id());
    if (_timeManager)
        _second = _timeManager->SecondEvent.Subscribe(this, [this] { Refresh(); });
    // OnClose removes this callback by naming the same object and method, so the two places have
    // to change together.
    if (_availableCondition)
        _availableCondition->AddChangeCallback({this, &UniversalEventButtonPresenter::Refresh});
    if (_fullGameEvent)
        _fullChanged = _fullGameEvent->ChangeEvent.Subscribe(this, [this](IGameEventData&) { Refresh(); });
    if (_activeGameEvent)
        _activeChanged = _activeGameEvent->ChangeEvent.Subscribe(this, [this](IGameEventData&) { Refresh(); });
    _clicked = view.ClickEvent.Subscribe(this, [this] { OnClick(); });
}

// The manager's token is released in both cases; the rest exists only if a pass was found.
// Clearing _view last makes a late Refresh or OnChangeEvent return at its first check.
void UniversalEventButtonPresenter::OnClose(IUniversalEventButtonView&) {
    _managerChanged.Dispose();
    if (_battlePassConfig) {
        _second.Dispose();
        if (_availableCondition)
            _availableCondition->RemoveChangeCallback({this, &UniversalEventButtonPresenter::Refresh});
        _fullChanged.Dispose();
        _activeChanged.Dispose();
        _clicked.Dispose();
        EndActivationWait();
    }
    _view = nullptr;
}

bool UniversalEventButtonPresenter::PassCanOpen() const {
    return PresenterConfigExtensions::CanOpen(_battlePassPresenter);
}

// Chooses one look from the active event's status, then sets the countdown. It runs every second
// and on changes of either event or of the condition, so it has to be repeatable and keeps nothing
// between calls.
void UniversalEventButtonPresenter::Refresh() {
    IUniversalEventButtonView* view = _view;
    if (!view)
        return;
    const Ref<IGameEventData>& active = _activeGameEvent;
    if (!active || !active->Available()) {
        view->Hide();
        return;
    }
    DateTime end;
    switch (active->Status()) {
    // Both statuses look the same to the player: activation happens on the tap, in OnClick.
    case GameEventStatus::CanActivate:
    case GameEventStatus::Active:
        if (Holds(_availableCondition))
            view->Started();
        else
            view->Locked();
        end = active->EndTime();
        break;
    case GameEventStatus::Wait:
        // The countdown runs to the start here, not to the end as in the running stage.
        view->Wait();
        end = active->StartTime();
        break;
    case GameEventStatus::Inactive:
        // Either condition is enough to keep the button after the stage, as long as the pass's
        // screen can open. The return skips the countdown, since the stage has no time left to
        // show.
        if ((Holds(_availableCondition) || Holds(_notAvailablePresenterCondition)) && PassCanOpen())
            view->Passed();
        else
            view->Hide();
        return;
    }
    // With an end at 12:30 and the clock at 12:10 the timer gets 20 minutes. At 12:30 nothing
    // remains and the button hides, even if the event has not changed its status yet.
    const TimeSpan remaining = end - _timeManager->SystemTimeUTC();
    if (remaining > TimeSpan::Zero)
        view->SetRemaining(remaining);
    else
        view->Hide();
}

void UniversalEventButtonPresenter::ShowBattlePass() const {
    PresenterConfigExtensions::Open(_battlePassPresenter, true);
}

// A player who meets the condition is served by the full event's status and leaves at the return
// below. The banner is for the others, and needs a condition of its own.
void UniversalEventButtonPresenter::OnClick() {
    if (Holds(_availableCondition) && PassCanOpen()) {
        if (!_fullGameEvent)
            return;
        if (_fullGameEvent->Status() == GameEventStatus::Active) {
            ShowBattlePass();
        } else if (_fullGameEvent->Status() == GameEventStatus::CanActivate && !_activation) {
            // Subscribed before Activate is called, so that a change raised during that call is
            // not lost. A token that is already set means that a wait is running.
            _activation =
                _fullGameEvent->ChangeEvent.Subscribe(this, [this](IGameEventData& e) { OnGameEventActivated(e); });
            // The server does not tell of a refused activation: the wait ends by itself, and an activation that
            // arrives later opens nothing.
            ISystemWindows::Current->ShowSingleLoad(UniversalEventItemSource::ActivationWait,
                                                    {this, [this] { _activation.Dispose(); }});
            _fullGameEvent->Activate();
        } else if (_fullGameEvent->Status() == GameEventStatus::Inactive) {
            SayClosed(EndedKey);
        } else if (_fullGameEvent->Status() != GameEventStatus::CanActivate) {
            // Of the statuses known to Refresh, Wait ends here. A second tap during an activation
            // still finds CanActivate, matches no branch and stays silent.
            SayClosed();
        }
        return;
    }
    if (!Holds(_notAvailablePresenterCondition)) {
        SayClosed();
        return;
    }
    // The config decides both the presenter, through MakePresenter, and the prefab of the banner.
    // If it does not load, the tap does nothing.
    const Ptr<AbstractGameEventPresenterConfig> config =
        ConfigLink<AbstractGameEventPresenterConfig>(_notAvailablePresenter).Load();
    if (!config || !_viewManager)
        return;
    if (const Ptr<IGameEventPresenter> presenter = config->MakePresenter(_activeGameEvent))
        _viewManager->OpenWindow<IGameEventBannerView>(config->BannerPrefab.Id(),
                                                       Ptr<IWindowPresenter<IGameEventBannerView>>(presenter), false);
}

// Any change of the full event ends the wait, not just a successful activation. The status then
// decides: if it is not Active, the loading window goes and no screen opens.
void UniversalEventButtonPresenter::OnGameEventActivated(IGameEventData& changed) {
    _activation.Dispose();
    ISystemWindows::Current->HideSingleLoad();
    if (changed.Status() == GameEventStatus::Active)
        ShowBattlePass();
}

// A wait that the button began ends with it, and takes down the loading window that it showed.
void UniversalEventButtonPresenter::EndActivationWait() {
    // The timeout disposes the token too. Without this check, closing the button could hide a
    // loading window that something else has shown.
    if (!_activation)
        return;
    _activation.Dispose();
    ISystemWindows::Current->HideSingleLoad();
}

// The view.

void UniversalEventButtonView::Describe(Fields<UniversalEventButtonView>& f) {
    f.Base<Component>();
    f("_activeObjects", &UniversalEventButtonView::_activeObjects);
    f("_disabledObjects", &UniversalEventButtonView::_disabledObjects);
    f("_button", &UniversalEventButtonView::_button);
    f("_timer", &UniversalEventButtonView::_timer);
    f("_timerImage", &UniversalEventButtonView::_timerImage);
    f("_timerActiveSprite", &UniversalEventButtonView::_timerActiveSprite);
    f("_timerInactiveSprite", &UniversalEventButtonView::_timerInactiveSprite);
    f("_titleText", &UniversalEventButtonView::_titleText);
    f("_titleActiveColor", &UniversalEventButtonView::_titleActiveColor);
    f("_titleDisabledColor", &UniversalEventButtonView::_titleDisabledColor);
    f.Method("ActionClick", &UniversalEventButtonView::ActionClick);
}

// Every visible state goes through here and sets all the parts, so nothing is left over from the
// state before. The exception is the timer's sprite: null keeps the old one.
void UniversalEventButtonView::Show(bool active, const Ptr<Sprite>& timerSprite, bool titleActive, ButtonState state,
                                    bool timer) {
    // Undoes Hide, which switches off the button's node.
    if (_button)
        _button->Node().SetActive(true);
    for (const Ref<SceneObject>& item : _activeObjects)
        if (item)
            item->SetActive(active);
    for (const Ref<SceneObject>& item : _disabledObjects)
        if (item)
            item->SetActive(!active);
    if (_timerImage && timerSprite)
        _timerImage->SetSprite(timerSprite);
    if (_titleText)
        _titleText->SetColor(titleActive ? _titleActiveColor : _titleDisabledColor);
    if (_button) {
        // The look alone: the button takes every click, and the presenter decides.
        _button->SetEnabledVisual(state != ButtonState::Disabled);
        _button->SetState(state);
    }
    if (timer)
        PanelExtensions::Show(&_timer);
    else
        PanelExtensions::Hide(&_timer);
}

void UniversalEventButtonView::Locked() {
    Show(false, _timerActiveSprite, false, ButtonState::Disabled, true);
}

void UniversalEventButtonView::Wait() {
    Show(false, _timerInactiveSprite, false, ButtonState::Disabled, true);
}

void UniversalEventButtonView::Started() {
    Show(true, _timerActiveSprite, true, ButtonState::CallToAction, true);
}

// Unlit objects, but a title in its active colour and a normal button, because a tap can still
// open something. The timer is off, so no sprite is needed.
void UniversalEventButtonView::Passed() {
    Show(false, nullptr, true, ButtonState::Normal, false);
}

// Leaves the lit and dim objects as they are: the next visible state sets them again through Show.
void UniversalEventButtonView::Hide() {
    if (_button)
        _button->Node().SetActive(false);
    PanelExtensions::Hide(&_timer);
}

void UniversalEventButtonView::SetRemaining(TimeSpan remaining) {
    _timer.Content().Set(remaining);
}

} // namespace corvane
