/*
 * Turns an event's rule, condition and activation into one status and tells listeners when it may
 * have changed. A rule change, a condition change or the run-end timer leads to UpdateState, whose
 * ChangeEvent reaches GameEventData. That object activates the event if it should switch itself
 * on, then raises its own ChangeEvent. Dispose ends the subscriptions and the timer.
 */
#include "game/model/mechanics/game_events/game_event_data.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"

namespace corvane {

GameEventAvailability::GameEventAvailability(Ref<IRuleData> activeRule, Ptr<Condition> condition)
    : _activeRule(std::move(activeRule)), _condition(std::move(condition)) {
    if (_activeRule)
        _ruleToken = _activeRule->ChangeEvent.Subscribe(this, [this](const IRuleData&) { UpdateState(true); });
    _conditionCallback = Action(this, [this] { UpdateState(false); });
    _condition->AddChangeCallback(_conditionCallback);
    WatchRunEnd(State());
}

RuleState GameEventAvailability::State() const {
    return _activeRule && _condition->Check() ? _activeRule->State() : RuleState::Inactive;
}

DateTime GameEventAvailability::StartTime() const {
    return _activeRule ? _activeRule->Period().ActiveInterval.Start : DateTime::MinValue;
}

DateTime GameEventAvailability::NextStartTime() const {
    return _activeRule ? _activeRule->GetNextSwitchTo(RuleStateMask::Active) : DateTime::MinValue;
}

DateTime GameEventAvailability::EndTime() const {
    return _activeRule ? _activeRule->Period().ActiveInterval.End : DateTime::MinValue;
}

RulePeriod GameEventAvailability::RealPeriod() const {
    return _activeRule ? _activeRule->RealPeriod() : RulePeriod::CreateZero();
}

void GameEventAvailability::Dispose() {
    _ruleToken.Dispose();
    _runEndTimer.Dispose();
    if (_conditionCallback) {
        _condition->RemoveChangeCallback(_conditionCallback);
        _conditionCallback = {};
    }
}

void GameEventAvailability::UpdateState(bool forceEvent) {
    const RuleState state = State();
    const DateTime start = StartTime();
    // Done before the early return below, so that a check that finds nothing new still leaves a
    // timer for the current run.
    WatchRunEnd(state);
    // With runs from 10:00 to 11:00 and from 11:00 to 12:00 the state stays Active, but the start
    // moves from 10:00 to 11:00, so listeners are told. Outside Active the start is ignored.
    const bool sameRun = state != RuleState::Active || _lastStart == start;
    if (!forceEvent && _lastState == state && sameRun)
        return;
    // Stored before the event goes out, so that a listener that causes another check compares with
    // the new state.
    _lastState = state;
    _lastStart = start;
    ChangeEvent();
}

// The rule's own timer fires at the end of the active interval too, and raises nothing when the next run has begun
// by then. This one looks once the rule has moved on: at the end, or just after while the rule still holds the run
// that is over.
void GameEventAvailability::WatchRunEnd(RuleState state) {
    _runEndTimer.Dispose();
    const Ref<ITimeManager> time = AppController::Time();
    if (state != RuleState::Active || !time)
        return;
    const DateTime now = time->SystemTimeUTC();
    const DateTime end = EndTime();
    // With an end of 12:00:00.000, a check at 11:59:50 waits for the end, while one at
    // 12:00:00.000 looks again at 12:00:00.001.
    const DateTime at = end > now ? end : now + TimeSpan::FromMilliseconds(1);
    _runEndTimer = time->AddTimer(at, Action(this, [this] { UpdateState(false); }));
}

GameEventData::GameEventData(Ptr<AbstractGameEventConfig> config, Ptr<IGameEventAvailability> availability,
                             Ptr<IActivation> activation)
    : _config(std::move(config)), _availability(std::move(availability)), _activation(std::move(activation)) {
    _availabilityToken = _availability->ChangeEvent.Subscribe(this, [this] { OnAvailabilityChanged(); });
    if (_activation)
        _activationToken = _activation->ChangedEvent.Subscribe(this, [this] { OnActivationChanged(); });
    // Activates an automatic event whose run is already open. The ChangeEvent raised here reaches
    // nobody, as no one can have subscribed yet.
    OnAvailabilityChanged();
}

GameEventData::~GameEventData() {
    Dispose();
}

// A missing activation gives Inactive even in an open run, so CanActivate also means that
// _activation is set, which Activate and OnAvailabilityChanged rely on.
GameEventStatus GameEventData::Status() const {
    switch (_availability->State()) {
    case RuleState::Active:
        if (_activation && _activation->IsActive())
            return GameEventStatus::Active;
        return _activation && _activation->CanActivate() ? GameEventStatus::CanActivate : GameEventStatus::Inactive;
    case RuleState::Notify: return GameEventStatus::Wait;
    default: return GameEventStatus::Inactive;
    }
}

void GameEventData::Activate() {
    if (Status() == GameEventStatus::CanActivate)
        _activation->Activate();
}

bool GameEventData::Available() const {
    return _config->Condition->Check();
}

bool GameEventData::HasActivationMethod(ActivationMethod method) const {
    return _activation && _activation->HasMethod(method);
}

// Runs again from the destructor after GameEventManager::Release has called it. The availability
// clears its condition callback the first time, so that is removed only once.
void GameEventData::Dispose() {
    _availabilityToken.Dispose();
    _activationToken.Dispose();
    _availability->Dispose();
}

void GameEventData::OnAvailabilityChanged() {
    if (Status() == GameEventStatus::CanActivate && _activation->HasMethod(ActivationMethod::Auto))
        _activation->Activate();
    ChangeEvent(*this);
}

} // namespace corvane
