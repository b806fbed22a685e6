#pragma once

#include "game/ground/connection/data/model/rule_records.h"
#include "game/ground/engine_utils/date_time_interval.h"

#include <optional>
#include <vector>

namespace corvane {

// One period of a rule: the whole period clipped to the rule's span, its active part, and when the notice before it
// begins.
struct RulePeriod {
    DateTimeInterval Period;
    DateTimeInterval ActiveInterval;
    DateTime NotificationStartTime;

    RulePeriod() = default;
    RulePeriod(DateTime periodStart, DateTime periodEnd, DateTime activeStart, DateTime activeEnd,
               DateTime notificationStart)
        : Period{periodStart, periodEnd},
          ActiveInterval{activeStart, activeEnd},
          NotificationStartTime(notificationStart) {}

    static RulePeriod CreateZero() { return {{}, {}, {}, {}, DateTime::MinValue}; }
    bool operator==(const RulePeriod&) const = default;
    std::string ToString() const;
};

// Date-time sums that stop at the ends of the range instead of throwing.
namespace DatetimeExtentions {
inline constexpr TimeSpan MaxTimespan = DateTime::MaxValue - DateTime::MinValue;

DateTime Clamp(DateTime dateTime, DateTime from, DateTime to);
DateTime SafeAdd(DateTime dateTime, TimeSpan timespan);
} // namespace DatetimeExtentions

// Lists when a rule is active, for planning notices ahead.
class IScheduleCalculator {
public:
    virtual ~IScheduleCalculator() = default;
    // Nothing for a rule of one period or of none, and for a window that begins at or after the rule's end. The
    // listing stops at the rule's end.
    virtual std::optional<std::vector<DateTimeInterval>> CalcActiveIntervals(DateTime fromTime,
                                                                             DateTime toTime) const = 0;
};

class ScheduleCalculator final : public Object, public IScheduleCalculator {
public:
    explicit ScheduleCalculator(Ptr<const server_data::ServerRule> config) : _config(std::move(config)) {}

    std::optional<std::vector<DateTimeInterval>> CalcActiveIntervals(DateTime fromTime, DateTime toTime) const override;
    // The whole periods that meet the window, before the offsets cut them. A kind whose periods have no length lists
    // none.
    std::vector<DateTimeInterval> GetPeriodIntervals(DateTime fromTime, DateTime toTime) const;

private:
    Ptr<const server_data::ServerRule> _config;
};

// The schedule of a server rule record, as a pure function of the moment asked about.
namespace RuleSchedule {
// A period beyond the rule's span is made of it.
inline constexpr DateTimeInterval MaxZeroInterval{DateTime::MaxValue, DateTime::MaxValue};

// The period that `currentTime` belongs to; the first one before the span, and one made of MaxZeroInterval after it.
RulePeriod CalcPeriod(const server_data::ServerRule& config, DateTime currentTime);
// Where the search for the period after one that ends at `previousEnd` starts.
DateTime Next(DateTime previousEnd, const server_data::ServerRule& rule);
RulePeriod NextPeriod(const RulePeriod& currentPeriod, const server_data::ServerRule& config);
} // namespace RuleSchedule

} // namespace corvane
