/*
 * Drives a popup that shows one line of time left, taken from two game events of the active battle
 * pass. The factory resolves the pass, looks up its full and its active event and hands both to a
 * new presenter. The presenter works out a label and a time span on opening and again on each tick
 * of the time service, and the view writes them into its two labels. Nothing is kept between
 * ticks: the events are asked afresh, and closing drops the tick subscription.
 */
#include "game/presentation/screens/universal_event/universal_event_rules.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {
namespace {

const Registered<UniversalEventRulesPresenterConfig> registeredConfig;
const Registered<UniversalEventRulesView> registeredView;

// An event that can be activated but is not yet active counts as running too. The event is
// dereferenced without a test, so callers check it for null first.
bool Running(const Ref<IGameEventData>& event) {
    return event->Status() == GameEventStatus::Active || event->Status() == GameEventStatus::CanActivate;
}

} // namespace

void UniversalEventRulesPresenterConfig::Describe(Fields<UniversalEventRulesPresenterConfig>& f) {
    f.With(ConfigTypeId{468});
    f("EventEndsInText", &UniversalEventRulesPresenterConfig::EventEndsInText);
    f("RewardsAvailableText", &UniversalEventRulesPresenterConfig::RewardsAvailableText);
    DescribePrefab(f);
}

Ptr<UniversalEventRulesPresenterParameters> UniversalEventRulesPresenterConfig::Parameters() const {
    auto parameters = Make<UniversalEventRulesPresenterParameters>();
    parameters->EventEndsInText = EventEndsInText;
    parameters->RewardsAvailableText = RewardsAvailableText;
    return parameters;
}

void UniversalEventRulesPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_viewManager, "_viewManager");
}

bool UniversalEventRulesPresenterFactory::Open(PrefabId prefab,
                                               const Ptr<UniversalEventRulesPresenterParameters>& parameters, bool) {
    const Ptr<BattlePassConfig> pass = _battlePassManager->ActiveBattlePassConfig().Load();
    if (!pass)
        return false;
    // Null parameters are replaced by empty ones, because the presenter reads both texts from them
    // without a check.
    const auto presenter = Make<UniversalEventRulesPresenter>(
        _timeManager, parameters ? parameters : Make<UniversalEventRulesPresenterParameters>(),
        _gameEventManager->GameEvent(pass->GameEvent.Id()), _gameEventManager->GameEvent(pass->ActiveGameEvent.Id()));
    return _viewManager->OpenPopup(prefab, Ptr<IWindowPresenter<IUniversalEventRulesView>>(presenter), false) !=
           nullptr;
}

UniversalEventRulesPresenter::UniversalEventRulesPresenter(Ref<ITimeManager> time,
                                                           Ptr<UniversalEventRulesPresenterParameters> parameters,
                                                           Ref<IGameEventData> fullEvent,
                                                           Ref<IGameEventData> activeEvent)
    : _timeManager(std::move(time)),
      _parameters(std::move(parameters)),
      _fullGameEvent(std::move(fullEvent)),
      _activeGameEvent(std::move(activeEvent)) {}

void UniversalEventRulesPresenter::DoOpen(IUniversalEventRulesView&) {
    // Filled once by hand, since the first tick comes later and the line would show the template's
    // own content until then.
    OnSecond();
    _second = _timeManager->SecondEvent.Subscribe(this, [this] { OnSecond(); });
}

void UniversalEventRulesPresenter::DoClose(IUniversalEventRulesView&) {
    _second.Dispose();
}

void UniversalEventRulesPresenter::OnSecond() {
    IUniversalEventRulesView* view = View();
    if (!view)
        return;
    // The null tests stand before the calls they protect. The active event need only be available
    // here, not running: its end is what moves the line on to the second text.
    if (!_fullGameEvent || !_fullGameEvent->Available() || !Running(_fullGameEvent) || !_activeGameEvent ||
        !_activeGameEvent->Available()) {
        view->ActionClose();
        return;
    }
    // With the active event ending at 12:00 and the full one at 18:00, the line shows the first
    // text and one hour at 11:00. At 13:00, with the active event no longer running, it shows the
    // second text and five hours.
    const bool stage = Running(_activeGameEvent);
    const std::string label = LocalizedOrKey(stage ? _parameters->EventEndsInText : _parameters->RewardsAvailableText);
    const DateTime end = stage ? _activeGameEvent->EndTime() : _fullGameEvent->EndTime();
    view->SetRemaining(label, end - _timeManager->SystemTimeUTC());
}

void UniversalEventRulesView::Describe(Fields<UniversalEventRulesView>& f) {
    f.Base<PopupContentView<IUniversalEventRulesView>>();
    f("_timerLabel", &UniversalEventRulesView::_timerLabel);
    f("_timer", &UniversalEventRulesView::_timer);
}

// Either label may be absent from the template; the other one is still written.
void UniversalEventRulesView::SetRemaining(const std::string& label, TimeSpan remaining) {
    if (_timerLabel)
        _timerLabel->SetText(label);
    if (_timer)
        _timer->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
}

} // namespace corvane
