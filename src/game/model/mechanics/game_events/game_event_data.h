#pragma once

#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {

class Condition;

// Follows the event's rule and condition. A change of the rule is always passed on; a change of the condition only
// when it changes the state. A new run that follows the last without a state between them (the clock has passed the
// gap, or there was none) is passed on as well, since the rule tells only of changes of its state.
class GameEventAvailability final : public Object, public IGameEventAvailability {
public:
    // Without a rule the event is never open.
    GameEventAvailability(Ref<IRuleData> activeRule, Ptr<Condition> condition);

    RuleState State() const override;
    DateTime StartTime() const override;
    DateTime NextStartTime() const override;
    DateTime EndTime() const override;
    RulePeriod RealPeriod() const override;
    void Dispose() override;

private:
    void UpdateState(bool forceEvent);
    void WatchRunEnd(RuleState state);

    Ref<IRuleData> _activeRule;
    Ptr<Condition> _condition;
    std::optional<RuleState> _lastState;
    DateTime _lastStart;
    Token _ruleToken;
    Token _runEndTimer;
    Action _conditionCallback;
};

// One event: its availability and its activation together give its status.
class GameEventData final : public Object, public IGameEventData {
public:
    GameEventData(Ptr<AbstractGameEventConfig> config, Ptr<IGameEventAvailability> availability,
                  Ptr<IActivation> activation);
    ~GameEventData() override;

    const Ptr<AbstractGameEventConfig>& Config() const override { return _config; }
    GameEventStatus Status() const override;
    DateTime StartTime() const override { return _availability->StartTime(); }
    DateTime NextStartTime() const override { return _availability->NextStartTime(); }
    DateTime EndTime() const override { return _availability->EndTime(); }
    void Activate() override;
    bool Available() const override;
    bool HasActivationMethod(ActivationMethod method) const override;
    RulePeriod RealPeriod() const override { return _availability->RealPeriod(); }
    void Dispose() override;

private:
    void OnAvailabilityChanged();
    void OnActivationChanged() { ChangeEvent(*this); }

    Ptr<AbstractGameEventConfig> _config;
    Ptr<IGameEventAvailability> _availability;
    Ptr<IActivation> _activation;
    Token _availabilityToken;
    Token _activationToken;
};

} // namespace corvane
