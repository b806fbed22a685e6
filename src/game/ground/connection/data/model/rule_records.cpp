/*
 * Reads, writes and prints the schedule rules of timed content: an interval in Unix seconds, the
 * way it is cut into periods, and the offsets at their edges. The records have two kinds of form.
 * Fields marked GeneratedOnly stay out of the plain JSON form, where Week and PeriodDescription
 * handle them in their own ReadJson() and WriteJson(). PeriodDescription::ReadJson() chooses by
 * period, so the described fields must be read before it runs.
 */
#include "game/ground/connection/data/model/rule_records.h"

#include "base/text.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane::server_data {
namespace {

// The number of bits in the flags of a Week. It must stay a power of two, because ReadJson() uses
// FlagBits - 1, which is 31, as a bit mask.
constexpr int FlagBits = 32;

// A log line must not fail over a number that is no time.
std::string TimeText(int64_t unixTime) {
    return TimeUtils::IsUnixTime(unixTime) ? TimeUtils::FromUnixTime(unixTime).ToString() : ToText(unixTime);
}

template <class Days>
bool JoinsDays(const std::optional<Days>& days) {
    // Absent days are an error here, not a false: the caller has already found that the period
    // asks for them. Without the check, the access below would be undefined behaviour.
    if (!days)
        ThrowNull(typeid(Days));
    return days->joinDays;
}

} // namespace

void Interval::Describe(Fields<Interval>& f) {
    f("begin", &Interval::begin);
    f("end", &Interval::end);
}

void Offsets::Describe(Fields<Offsets>& f) {
    f("beginOffset", &Offsets::beginOffset);
    f("endOffset", &Offsets::endOffset);
}

void Week::Describe(Fields<Week>& f) {
    // The generated forms carry the flags as one value. Plain JSON has a list of numbers under the
    // same name, which ReadJson() and WriteJson() convert.
    f("days", &Week::days).With(GeneratedOnly());
    f("joinDays", &Week::joinDays);
}

void YearDate::Describe(Fields<YearDate>& f) {
    f("month", &YearDate::month);
    f("day", &YearDate::day);
    f.With(TextForm{"Month: $month, Day: $day"});
}

void YearDays::Describe(Fields<YearDays>& f) {
    f("days", &YearDays::days).With(JsonMode::AsArray);
    f("joinDays", &YearDays::joinDays);
}

void PeriodDescription::Describe(Fields<PeriodDescription>& f) {
    f("period", &PeriodDescription::period);
    // The generated forms carry all three of these fields, whatever the period is. Plain JSON
    // carries at most the one that the period selects.
    f("customPeriod", &PeriodDescription::customPeriod).With(GeneratedOnly());
    f("weekDays", &PeriodDescription::weekDays).With(GeneratedOnly());
    f("yearDays", &PeriodDescription::yearDays).With(GeneratedOnly());
}

void ServerRule::Describe(Fields<ServerRule>& f) {
    f("resourceId", &ServerRule::resourceId);
    f("period", &ServerRule::period).With(JsonMode::Always);
    f("offsets", &ServerRule::offsets).With(JsonMode::Always);
    f("notificationOffset", &ServerRule::notificationOffset);
    f("interval", &ServerRule::interval).With(JsonMode::Always);
    // The generated forms hold these twice, and the later one counts.
    f("period", &ServerRule::period).With(SortedAs{"_period"}).With(GeneratedOnly());
    // As with period, this second entry must stay below the first one to win. SortedAs gives it a
    // place of its own in the sorted order, apart from the plain "offsets".
    f("offsets", &ServerRule::offsets).With(SortedAs{"_offsets"}).With(GeneratedOnly());
    f("interval", &ServerRule::interval).With(SortedAs{"_interval"}).With(GeneratedOnly());
}

std::string Interval::DebugText() const {
    return Args("Begin: {0}, End: {1}", TimeText(begin), TimeText(end));
}

std::string Offsets::DebugText() const {
    return Args("BeginOffset: {0}, EndOffset: {1}", TimeSpan::FromSeconds(beginOffset),
                TimeSpan::FromSeconds(endOffset));
}

// The plain JSON form lists the days by number, from 0 for Sunday.
void Week::ReadJson(JsonView json) {
    const JsonView numbers = json["days"];
    // A missing list is let through and leaves no day set, while a value such as a text or a
    // number throws.
    if (!numbers.IsMissing() && !numbers.IsArray())
        throw FormatError(Args("Expected an array of week days, got {0}", numbers.KindName()));
    // The loop only adds flags, so days from an earlier read would stay without this reset.
    days = {};
    // The mask keeps the shift within 0 to 31, as a shift by a negative number or by 32 and more
    // is undefined. The list [0, 6] gives 1 | 64 = 65, and 33 counts as 1, since 33 & 31 = 1. A
    // day that is listed twice changes nothing.
    for (size_t i = 0; i < numbers.Size(); ++i)
        days |= static_cast<WeekDays>(1u << (numbers.At(i).AsInt32() & (FlagBits - 1)));
}

void Week::WriteJson(JsonBuilder json) const {
    const JsonBuilder numbers = json["days"];
    // Made before the loop, so that a week without days is written as an empty array.
    numbers.MakeArray();
    // Runs over all 32 bits and not just seven, because ReadJson() can set any of them and they
    // should survive being written. The days come out in rising order and once each: [6, 0, 0] is
    // written back as [0, 6].
    for (int day = 0; day < FlagBits; ++day)
        if (HasFlag(days, static_cast<WeekDays>(1u << day)))
            numbers.Append().SetInteger(day);
}

// Reads only the field that the period selects; the others keep what they held. Always makes the
// days present even if their key is missing, so joinDays() does not throw after such a read.
void PeriodDescription::ReadJson(JsonView json) {
    switch (period) {
    case TimeAccuracy::Custom: return json["customPeriod"].Read(customPeriod);
    case TimeAccuracy::WeekDays: return json["weekDays"].Read(weekDays, JsonMode::Always);
    case TimeAccuracy::YearDays: return json["yearDays"].Read(yearDays, JsonMode::Always);
    default: return;
    }
}

// Must choose the same keys and modes as ReadJson(), or a rule would not read back as it was
// written.
void PeriodDescription::WriteJson(JsonBuilder json) const {
    switch (period) {
    case TimeAccuracy::Custom: return json["customPeriod"].Write(customPeriod);
    case TimeAccuracy::WeekDays: return json["weekDays"].Write(weekDays, JsonMode::Always);
    case TimeAccuracy::YearDays: return json["yearDays"].Write(yearDays, JsonMode::Always);
    default: return;
    }
}

std::string PeriodDescription::DebugText() const {
    std::vector<std::string> dates;
    // The inner OrEmpty covers an absent yearDays, the outer one an absent list inside it.
    for (const YearDate& date : OrEmpty(OrEmpty(yearDays).days))
        dates.push_back(Args("[{0}]", TextOf(date)));
    // Repeats the choice made in joinDays() but takes absent days as false, because joinDays()
    // would throw and a debug text should not.
    const bool joins = (period == TimeAccuracy::WeekDays && OrEmpty(weekDays).joinDays) ||
                       (period == TimeAccuracy::YearDays && OrEmpty(yearDays).joinDays);
    return Args("Period: {0}, CustomPeriod: {1}, WeekDays: {2}, YearDays: [{3}], JoinDays: {4}", period, customPeriod,
                WeekDaysExtensions::ToString(OrEmpty(weekDays).days), Text::Join(", ", dates), joins);
}

bool PeriodDescription::joinDays() const {
    switch (period) {
    case TimeAccuracy::WeekDays: return JoinsDays(weekDays);
    case TimeAccuracy::YearDays: return JoinsDays(yearDays);
    default: return false;
    }
}

// IsDefault() is virtual, so a DefaultServerRule prints true here through the same code.
std::string ServerRule::DebugText() const {
    return Args("ResourceId: {0}, Period: {1}, Offsets: {2}, NotificationOffset: {3}, Interval: {4}, IsDefault: {5}",
                resourceId, TextOf(period), TextOf(offsets), TimeSpan::FromSeconds(notificationOffset),
                TextOf(interval), IsDefault());
}

DateTime ServerRule::BeginTime() const {
    return TimeUtils::FromUnixTime(interval.begin);
}

DateTime ServerRule::EndTime() const {
    return TimeUtils::FromUnixTime(interval.end);
}

namespace {

const WireTypes types = {
    WireScope::InServerData,
    Wire<Interval>(3303961589),
    Wire<Offsets>(2807629743),
    Wire<Week>(3783895595),
    Wire<YearDate>(756144442),
    Wire<YearDays>(3644039877),
    Wire<PeriodDescription>(706139588),
    Wire<ServerRule>(4082270057),
};

// Registered apart from the others because a WireTypes list has one scope, and this type belongs
// to Data. It has no Describe() of its own and uses the one it inherits from ServerRule.
const WireTypes defaultRule = {WireScope::Data, Wire<DefaultServerRule>(593033625)};

} // namespace
} // namespace corvane::server_data
