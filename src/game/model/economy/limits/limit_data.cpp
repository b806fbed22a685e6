/*
 * Holds one limit's count and expiry and answers what is left of it. The state comes either from a
 * server record or from the config's defaults; both ways replace the override, the expiry and the
 * count together and raise the change event last, so listeners see the finished state. Separately,
 * a static method lists the periods that begin within a span of time, using boundary functions
 * that each step to the next calendar start.
 */
#include "game/model/economy/limits/limit_data.h"

#include "game/ground/app/time/i_time_manager.h"

namespace corvane {
namespace {

// The first boundary of a calendar period after t.
using NextBoundary = DateTime (*)(DateTime t);

DateTime NextDayStart(DateTime t) {
    return t.Date().AddDays(1);
}

// A Monday midnight gives the Monday after it, not itself; the loop over boundaries relies on this
// to move forward.
DateTime NextWeekStart(DateTime t) {
    const int back = (static_cast<int>(t.DayOfWeek()) + 6) % 7;
    return t.Date().AddDays(7 - back);
}

DateTime NextMonthStart(DateTime t) {
    return DateTime(t.Year(), t.Month(), 1, 0, 0, 0, t.Kind()).AddMonths(1);
}

NextBoundary BoundaryOf(LimitType type) {
    switch (type) {
    case LimitType::Day: return NextDayStart;
    case LimitType::Week: return NextWeekStart;
    case LimitType::Month: return NextMonthStart;
    // Null marks a type without calendar boundaries, which ResetIntervals turns into an empty
    // optional.
    default: return nullptr;
    }
}

// std::clamp needs from to be no later than to. The callers keep this by passing only starts that
// lie after from and before to.
void AddClamped(std::vector<DateTimeInterval>& intervals, DateTime start, DateTime end, DateTime from, DateTime to) {
    start = std::clamp(start, from, to);
    end = std::clamp(end, start, to);
    if (start < end)
        intervals.push_back({start, end});
}

} // namespace

LimitData::LimitData(Ptr<LimitConfig> config, Ref<ITimeManager> timeManager)
    : _config(std::move(config)), _timeManager(std::move(timeManager)), _value(_config->Start) {}

bool LimitData::Available() const {
    return Available(_timeManager->SystemTimeUTC());
}

bool LimitData::Available(DateTime date) const {
    if (BaseType() == LimitType::None)
        return false;
    // The moment of expiry itself still counts as inside the period.
    return _value < Max() && date <= _expireDate;
}

int32_t LimitData::Max() const {
    return Config()->Max;
}

int32_t LimitData::Value() const {
    if (BaseType() != LimitType::None)
        return _value;
    // A limit of base type None reports its whole maximum as used: with a maximum of 5 the value
    // is 5.
    return Max() < 1 ? LimitConfig::Unlimited : Max();
}

int32_t LimitData::ValueLeft() const {
    switch (BaseType()) {
    case LimitType::None: return 0;
    case LimitType::Forever: return Max() > 0 ? Max() : LimitConfig::Unlimited;
    default: return Max() <= 0 ? LimitConfig::Unlimited : Max() - Value();
    }
}

int32_t LimitData::ValueClearLeft() const {
    // Uses are subtracted for Forever too: of 5 with 2 used this gives 3, where ValueLeft gives 5.
    return Max() < 1 ? LimitConfig::Unlimited : Max() - Value();
}

DateTime LimitData::ExpireDate() const {
    if (BaseType() == LimitType::None || BaseType() == LimitType::Forever)
        return DateTime::MinValue;
    return _expireDate;
}

// Compares the stored count, not Value(), which would answer the maximum for base type None.
bool LimitData::Check(EqualType equalType, int32_t value) const {
    switch (equalType) {
    case EqualType::Less: return _value < value;
    case EqualType::LessOrEqual: return _value <= value;
    case EqualType::Equal: return _value == value;
    case EqualType::MoreOrEqual: return _value >= value;
    case EqualType::More: return _value > value;
    default: return false;
    }
}

void LimitData::SetData(const ServerData::Limit& record) {
    // A record for another limit changes nothing and raises no event.
    if (record.config != _config->ToResourceId())
        return;
    // Cleared first, so a record that names no override, or names the limit itself, ends an
    // earlier one.
    _overridden = nullptr;
    if (record.overridenBy.Id != 0 && record.overridenBy != _config->ToResourceId())
        _overridden = ConfigId<LimitConfig>(record.overridenBy.Id).Load();
    _expireDate = record.expire;
    _value = record.count;
    ChangeEvent(*this);
}

void LimitData::SetDefaultData(DateTime expire) {
    _overridden = nullptr;
    _expireDate = expire;
    // The start count comes from the limit's own config, as the override has just been dropped.
    _value = _config->Start;
    ChangeEvent(*this);
}

std::optional<std::vector<DateTimeInterval>> LimitData::ResetIntervals(DateTime from, DateTime to,
                                                                       const LimitConfig& config) {
    std::vector<DateTimeInterval> intervals;
    if (config.Type == LimitType::WeekDays) {
        // Starts on the day after from, so a period already running is left out. From Monday noon
        // to Thursday noon with Monday and Wednesday selected, only Wednesday is listed.
        // Neighbouring days stay separate intervals.
        for (DateTime day = from.Date().AddDays(1); day < to; day = day.AddDays(1))
            if ((config.WeekDays & WeekDayFlags::Of(day.DayOfWeek())) != 0)
                AddClamped(intervals, day, day.AddDays(1), from, to);
        return intervals;
    }
    const NextBoundary next = BoundaryOf(config.Type);
    if (!next)
        return std::nullopt;
    // For a daily limit from Monday 10:00 to Wednesday 06:00 this gives all of Tuesday, then
    // Wednesday from 00:00 to 06:00. No boundary in the span gives an empty list, which differs
    // from nullopt.
    for (DateTime boundary = next(from); boundary < to;) {
        const DateTime following = next(boundary);
        AddClamped(intervals, boundary, following, from, to);
        boundary = following;
    }
    return intervals;
}

} // namespace corvane
