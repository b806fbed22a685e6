#pragma once

#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"
#include "game/ground/engine_utils/time_accuracy.h"

namespace corvane::server_data {

// The span in which a rule lives, in Unix seconds. Any number reads, even one that is no time.
struct Interval {
    int64_t begin = 0;
    int64_t end = 0;

    static void Describe(Fields<Interval>& f);
    std::string DebugText() const;
};

// The seconds by which each period begins later and ends earlier.
struct Offsets {
    int32_t beginOffset = 0;
    int32_t endOffset = 0;

    static void Describe(Fields<Offsets>& f);
    std::string DebugText() const;
};

// The days of the week on which a rule is active.
struct Week {
    WeekDays days = {};
    bool joinDays = false; // Days that follow each other make one period.

    static void Describe(Fields<Week>& f);
    void ReadJson(JsonView json);
    void WriteJson(JsonBuilder json) const;
};

// A date in any year.
struct YearDate {
    uint8_t month = 0;
    uint8_t day = 0;

    static void Describe(Fields<YearDate>& f);
};

// The dates on which a rule is active.
struct YearDays {
    WireArray<YearDate> days = std::vector<YearDate>();
    bool joinDays = false;

    static void Describe(Fields<YearDays>& f);
};

// How a rule's span is cut into periods. Of the last three fields, only the one that `period` asks for counts.
struct PeriodDescription {
    TimeAccuracy period = {};
    int32_t customPeriod = 0; // In seconds.
    std::optional<Week> weekDays;
    std::optional<YearDays> yearDays;

    static void Describe(Fields<PeriodDescription>& f);
    void ReadJson(JsonView json);
    void WriteJson(JsonBuilder json) const;
    std::string DebugText() const;

    // Throws NullError if the days that `period` asks for are absent.
    bool joinDays() const;
};

// The schedule of one piece of timed content.
struct ServerRule : Object {
    ResourceId resourceId;
    PeriodDescription period;
    Offsets offsets;
    int32_t notificationOffset = 0; // If 1 or more, a notification is due so many seconds before a period.
    Interval interval;

    static void Describe(Fields<ServerRule>& f);
    std::string DebugText() const;

    // Both throw if the interval holds no time.
    DateTime BeginTime() const;
    DateTime EndTime() const;
    virtual bool IsDefault() const { return false; }
};

} // namespace corvane::server_data

namespace corvane {

// Stands in for a rule that the server did not send. Its span is empty, so it is never active.
struct DefaultServerRule final : server_data::ServerRule {
    explicit DefaultServerRule(ResourceId id = {}) { resourceId = id; }

    bool IsDefault() const override { return true; }
};

} // namespace corvane
