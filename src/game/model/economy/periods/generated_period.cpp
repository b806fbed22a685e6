/*
 * Tells whether something generated at a given time is still current, either by the UTC calendar
 * day or by the active interval of a rule. Each query reads the clock afresh, so no stored flag
 * can go stale. ChangeEvent tells listeners to ask again: the day period raises it from a timer
 * that it rearms, the rule period when its state differs from the last one recorded.
 */
#include "game/model/economy/periods/generated_period.h"

#include "game/ground/app/time/i_time_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/rules/rule_period.h"

namespace corvane {

DayGeneratedPeriod::DayGeneratedPeriod(DateTime generateTime, Ref<ITimeManager> timeManager)
    : _timeManager(std::move(timeManager)), _generateTime(generateTime) {
    ArmMidnight();
}

void DayGeneratedPeriod::ArmMidnight() {
    // At 23:50 on the 5th this gives 00:00 on the 6th. Each firing arms the following midnight, so
    // the chain goes on until the token is disposed of.
    const DateTime midnight = _timeManager->SystemTimeUTC().Date().AddDays(1);
    _timer = _timeManager->AddTimer(midnight, Action{this, [this] {
                                                         ChangeEvent();
                                                         ArmMidnight();
                                                     }});
}

void DayGeneratedPeriod::SetGenerateTime(DateTime time) {
    // Replacing one time of today with another leaves the state alone and raises nothing.
    const bool before = IsActive();
    _generateTime = time;
    if (IsActive() != before)
        ChangeEvent();
}

bool DayGeneratedPeriod::IsActive() const {
    return _timeManager->SystemTimeUTC().Date() == _generateTime.Date();
}

TimeSpan DayGeneratedPeriod::Remaining() const {
    const DateTime now = _timeManager->SystemTimeUTC();
    // Counts to the end of today whatever the generation time, so an inactive period also has time
    // remaining.
    return now.Date().AddDays(1) - now;
}

RuleGeneratedPeriod::RuleGeneratedPeriod(DateTime generateTime, Ref<IRuleData> rule, Ref<ITimeManager> timeManager)
    : _rule(std::move(rule)), _timeManager(std::move(timeManager)), _generateTime(generateTime) {
    // Taken before subscribing, so that the first rule change is compared with the real starting
    // state.
    _oldActive = IsActive();
    // A rule that the server did not send leaves the period inactive for good.
    if (_rule)
        _ruleChanged = _rule->ChangeEvent.Subscribe(this, [this](const IRuleData&) { Compare(); });
}

void RuleGeneratedPeriod::SetGenerateTime(DateTime time) {
    _generateTime = time;
    Compare();
}

bool RuleGeneratedPeriod::IsActive() const {
    const Ptr<IRuleData> rule = _rule.Lock();
    if (!rule)
        return false;
    const DateTimeInterval& active = rule->Period().ActiveInterval;
    const DateTime now = _timeManager->SystemTimeUTC();
    // The generation and the present must share one interval, whose end is excluded. With an
    // interval from 10:00 to 20:00 and generation at 12:00, the period is active at 15:00 but not
    // at 20:00.
    return active.Start <= _generateTime && _generateTime < active.End && active.Start <= now && now < active.End;
}

TimeSpan RuleGeneratedPeriod::Remaining() const {
    const Ptr<IRuleData> rule = _rule.Lock();
    // Negative once the interval has ended, and zero without a rule.
    return rule ? rule->Period().ActiveInterval.End - _timeManager->SystemTimeUTC() : TimeSpan::Zero;
}

// The new state is recorded before anyone hears of it.
void RuleGeneratedPeriod::Compare() {
    const bool active = IsActive();
    if (active == _oldActive)
        return;
    _oldActive = active;
    ChangeEvent();
}

} // namespace corvane
