/*
 * Keeps one rule's state in step with the clock. Construction, a new record and the timer's tick
 * all lead to UpdateData, which has CalcActive work out the state, its period and the next
 * switches, and then sets a timer for the nearest switch ahead. That tick starts the round again.
 * HoldsAt stands apart: it judges an active interval with offsets and does not look at the stored
 * state.
 */
#include "game/model/mechanics/rules/rule_data.h"

#include "base/text.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/mechanics/rules/rule_config.h"

#include <algorithm>
#include <cmath>

namespace corvane {

using server_data::ServerRule;

namespace {

TimeSpan OffsetOf(float seconds) {
    // Content may hold any float; beyond the calendar's length an offset saturates, and no offset is nothing.
    constexpr double Limit =
        static_cast<double>(DatetimeExtentions::MaxTimespan.Ticks() / TimeSpan::TicksPerMillisecond);
    // NaN has to go first, since clamp would let it through and llround has no defined result for
    // it. An offset of 1.5 seconds becomes 1500 milliseconds; fractions of a millisecond are
    // rounded.
    const double milliseconds =
        std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds) * 1000, -Limit, Limit);
    return TimeSpan::FromTicks(static_cast<int64_t>(std::llround(milliseconds)) * TimeSpan::TicksPerMillisecond);
}

} // namespace

// Once a rule has ended its interval is at the maximum date-time, so the offsets saturate.
bool RuleData::HoldsAt(const DateTimeInterval& active, DateTime now, bool needActive, float startOffset,
                       float endOffset) {
    // With an active part from 10:00 to 12:00 and offsets of -600 and 300, the stretched part runs
    // from 9:50 to 12:05. At 12:03 the inner comparison is true, so the result equals needActive;
    // at 12:06 it is the reverse.
    if (DatetimeExtentions::SafeAdd(active.Start, OffsetOf(startOffset)) <= now)
        return needActive == (DatetimeExtentions::SafeAdd(active.End, OffsetOf(endOffset)) >= now);
    return !needActive;
}

RuleData::RuleData(Ptr<const ServerRule> config, Ref<ITimeManager> timeManager)
    : _config(std::move(config)), _timeManager(std::move(timeManager)) {
    // ScheduleCalculator() dereferences this pointer, so a rule without a record gets a calculator
    // on a default one. _config itself stays null, which keeps the rule inactive.
    if (_config)
        _scheduleCalculator = Make<corvane::ScheduleCalculator>(_config);
    else
        _scheduleCalculator = Make<corvane::ScheduleCalculator>(Make<DefaultServerRule>());
    // Sets the first state and timer without an event, as nobody can have subscribed yet.
    UpdateData(false);
}

// Gives the earliest stored switch among the states in the mask, or the maximum date-time if there
// is none. With Notify at 9:00 and Active at 10:00, a mask of both gives 9:00.
DateTime RuleData::GetNextSwitchTo(RuleStateMask mask) const {
    DateTime earliest = DateTime::MaxValue;
    for (const RuleState state : RuleStateExtensions::Values) {
        if (HasFlag(mask, RuleStateExtensions::MaskOf(state)) && _nextSwitchTo.HasSwitchTime(state))
            earliest = std::min(earliest, _nextSwitchTo[state]);
    }
    return earliest;
}

void RuleData::UpdateConfig(Ptr<const ServerRule> config) {
    _config = std::move(config);
    // The listing of active intervals follows the record in force.
    _scheduleCalculator = Make<corvane::ScheduleCalculator>(_config ? _config : Make<DefaultServerRule>());
    // The event is held back here and raised once below; passing true would raise it twice when
    // the state changes.
    UpdateData(false);
    ChangeEvent(*this);
}

void RuleData::Release() {
    // The timer's action calls back into this object, so it must go when the manager drops the
    // rule.
    _timer.Dispose();
}

std::string RuleData::ToString() const {
    std::string config = "null";
    std::string server = "null";
    if (_config) {
        if (const Ptr<RuleConfig> record = ResourceSystem::Load<RuleConfig>(_config->resourceId))
            config = record->ToString();
        if (!_config->IsDefault())
            server = _config->DebugText();
    }
    return Args("RuleConfig: {0}\nState: {1}\nRule: [\n{2}\n]\nServer data: [\n{3}\n]", config, _state,
                _period.ToString(), server);
}

RuleState RuleData::CalcActive(RuleSwitchTime& nextSwitchTo, RulePeriod& period, const ServerRule& config,
                               DateTime now) {
    const RulePeriod current = RuleSchedule::CalcPeriod(config, now);
    const RulePeriod next = RuleSchedule::NextPeriod(current, config);
    nextSwitchTo.Clear();
    // The moments at which a state begins belong to it.
    if (config.BeginTime() <= now && now < config.EndTime()) {
        // Start is inside and End is outside. For a part from 10:00 to 12:00, 10:00 is active and
        // 12:00 is not.
        if (current.ActiveInterval.Start <= now && now < current.ActiveInterval.End) {
            period = current;
            nextSwitchTo[RuleState::Notify] = next.NotificationStartTime;
            nextSwitchTo[RuleState::Active] = next.ActiveInterval.Start;
            nextSwitchTo[RuleState::Inactive] = current.ActiveInterval.End;
            return RuleState::Active;
        }
        // The current active part is over, so the period reported moves on to the next one. At
        // 13:00, after a daily part from 10:00 to 12:00, that is tomorrow's.
        if (now >= current.ActiveInterval.Start) {
            period = next;
            nextSwitchTo[RuleState::Active] = next.ActiveInterval.Start;
            nextSwitchTo[RuleState::Inactive] = next.ActiveInterval.End;
            if (now < next.ActiveInterval.Start && now >= next.NotificationStartTime) {
                // The notice of the next period is already running, so the next entry into Notify
                // belongs to the period after it.
                nextSwitchTo[RuleState::Notify] = RuleSchedule::NextPeriod(next, config).NotificationStartTime;
                return RuleState::Notify;
            }
            nextSwitchTo[RuleState::Notify] = next.NotificationStartTime;
            return RuleState::Inactive;
        }
    }
    // Reached before the current active part starts, or when now is outside BeginTime to EndTime.
    // The result here is never Active.
    period = current;
    const bool notify = now >= current.NotificationStartTime && now < current.ActiveInterval.Start;
    nextSwitchTo[RuleState::Notify] = notify ? next.NotificationStartTime : current.NotificationStartTime;
    nextSwitchTo[RuleState::Active] = current.ActiveInterval.Start;
    nextSwitchTo[RuleState::Inactive] = current.ActiveInterval.End;
    return notify ? RuleState::Notify : RuleState::Inactive;
}

void RuleData::UpdateData(bool sendEvent) {
    const RuleState previous = _state;
    if (!_config) {
        _realPeriod = _period = RulePeriod::CreateZero();
        _nextSwitchTo.Clear();
        _state = RuleState::Inactive;
    } else {
        const DateTime now = _timeManager->SystemTimeUTC();
        // The real period stays as calculated, while CalcActive may move _period on to the next
        // one.
        _realPeriod = RuleSchedule::CalcPeriod(*_config, now);
        _state = CalcActive(_nextSwitchTo, _period, *_config, now);
    }

    // The earliest switch that lies ahead. One that is already past (a notice that reaches back before now) would
    // otherwise leave the rule without a timer for good.
    const DateTime now = _timeManager->SystemTimeUTC();
    DateTime target = DateTime::MaxValue;
    for (const RuleState state : RuleStateExtensions::Values) {
        // A switch at exactly now is already part of the state just calculated, so only later ones
        // count.
        if (_nextSwitchTo.HasSwitchTime(state) && _nextSwitchTo[state] > now)
            target = std::min(target, _nextSwitchTo[state]);
    }
    _timer.Dispose();
    if (target != DateTime::MaxValue)
        _timer = _timeManager->AddTimer(target, Action(this, [this] { OnTick(); }));

    // The old state was saved before the recalculation, so a round that only moves the switch
    // times stays silent.
    if (sendEvent && _state != previous)
        ChangeEvent(*this);
}

void RuleData::OnTick() {
    UpdateData(true);
}

} // namespace corvane
