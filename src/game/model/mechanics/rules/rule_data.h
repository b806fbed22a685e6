#pragma once

#include "base/token.h"
#include "game/model/mechanics/rules/i_rule_manager.h"

#include <array>

namespace corvane {

class ITimeManager;

// The next moment of entering each state. DateTime::MinValue stands for none.
class RuleSwitchTime {
public:
    RuleSwitchTime() { Clear(); }

    void Clear() { _nextSwitch.fill(DateTime::MinValue); }
    bool HasSwitchTime(RuleState state) const { return (*this)[state] != DateTime::MinValue; }
    DateTime& operator[](RuleState state) { return _nextSwitch.at(static_cast<size_t>(state)); }
    DateTime operator[](RuleState state) const { return _nextSwitch.at(static_cast<size_t>(state)); }

private:
    std::array<DateTime, static_cast<size_t>(RuleStateExtensions::Max) + 1> _nextSwitch;
};

// One rule as it stands on the server's clock. It keeps one timer for its next change of state and says when the
// state has changed.
class RuleData final : public Object, public IRuleData {
public:
    // Without a record the rule is never active.
    RuleData(Ptr<const server_data::ServerRule> config, Ref<ITimeManager> timeManager);

    const Ptr<const server_data::ServerRule>& Config() const override { return _config; }
    const RulePeriod& Period() const override { return _period; }
    const RulePeriod& RealPeriod() const override { return _realPeriod; }
    RuleState State() const override { return _state; }
    const IScheduleCalculator& ScheduleCalculator() const override { return *_scheduleCalculator; }
    DateTime GetNextSwitchTo(RuleStateMask mask) const override;

    // Takes a record that the server pushed, and tells of it whether or not the state changed.
    void UpdateConfig(Ptr<const server_data::ServerRule> config);
    void Release();

    std::string ToString() const;

    // The state at `now`, with the period that it refers to and the next switch into each state.
    static RuleState CalcActive(RuleSwitchTime& nextSwitchTo, RulePeriod& period, const server_data::ServerRule& config,
                                DateTime now);
    // A rule condition's verdict at `now` for a rule whose period (the current one, or the next once the current
    // active part is over) has this active part. Both ends of the stretched active part count as inside.
    static bool HoldsAt(const DateTimeInterval& active, DateTime now, bool needActive, float startOffset,
                        float endOffset);

private:
    void UpdateData(bool sendEvent);
    void OnTick();

    Ptr<const server_data::ServerRule> _config;
    Ref<ITimeManager> _timeManager;
    Ptr<corvane::ScheduleCalculator> _scheduleCalculator;
    RulePeriod _period;
    RulePeriod _realPeriod;
    RuleState _state = RuleState::Inactive;
    RuleSwitchTime _nextSwitchTo;
    Token _timer;
};

} // namespace corvane
