/*
 * Checks how a server rule's schedule is cut into periods, active parts and notices, and how a
 * live rule follows it over time. The helpers build ServerRule records from readable dates;
 * RuleSchedule and ScheduleCalculator answer questions about them without a clock. RuleData adds
 * state: it reads the clock when made, sets a timer for its next change and tells listeners as the
 * state moves on. The tests therefore set HandClock's Now first, then create the rule, then call
 * MoveTo to fire its timers. The last test checks that the named check types have a check
 * registered.
 */
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/check_rule_data.h"
#include "game/model/mechanics/hand_clock.h"
#include "game/model/mechanics/rules/rule_data.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using server_data::ServerRule;

// A date without a time means midnight, which is how the period bounds below are written.
DateTime At(std::string_view text) {
    return DateTime::Parse(text);
}

// The offsets are in seconds and point inwards: a positive begin offset starts the active part
// later, and a positive end offset finishes it earlier. The notification offset counts back from
// the active start. With 3600, 7200 and 1800 a day is active from 01:00 to 22:00 and announced at
// 00:30.
Ptr<ServerRule> Rule(TimeAccuracy kind, std::string_view begin, std::string_view end, int32_t beginOffset = 0,
                     int32_t endOffset = 0, int32_t notification = 0) {
    const auto rule = Make<ServerRule>();
    rule->resourceId = ResourceId(7);
    rule->period.period = kind;
    rule->interval = {TimeUtils::ToUnixTime(At(begin)), TimeUtils::ToUnixTime(At(end))};
    rule->offsets = {beginOffset, endOffset};
    rule->notificationOffset = notification;
    return rule;
}

// The May rule: every day from 01:00 to 22:00, announced from 00:30.
Ptr<ServerRule> Daily(int32_t notification = 1800) {
    return Rule(TimeAccuracy::Day, "2024-05-01", "2024-06-01", 3600, 7200, notification);
}

// The days are flags combined with |, and join decides whether neighbouring days merge into one
// period or stay separate. No offsets are given, so the active part equals the period.
Ptr<ServerRule> Weekly(WeekDays days, bool join, std::string_view begin = "2024-01-01",
                       std::string_view end = "2025-01-01") {
    Ptr<ServerRule> rule = Rule(TimeAccuracy::WeekDays, begin, end);
    rule->period.weekDays = server_data::Week{days, join};
    return rule;
}

// Puts period, active part and notice start into one string, so a single comparison covers five
// times. It shows whole minutes only, so the calendar's last moment reads 9999-12-31 23:59.
std::string Text(const RulePeriod& period) {
    const auto at = [](DateTime time) { return time.ToString("yyyy-MM-dd HH:mm"); };
    return at(period.Period.Start) + " " + at(period.Period.End) + " | " + at(period.ActiveInterval.Start) + " " +
           at(period.ActiveInterval.End) + " | " + at(period.NotificationStartTime);
}

// A moment before the span gets the first period, and one at the span's end gets the marker for no
// period, because that end is exclusive. A notification offset of 0 puts the notice at the active
// start.
TEST(RuleSchedule, FindsThePeriodOfAMoment) {
    const Ptr<ServerRule> custom = Rule(TimeAccuracy::Custom, "2024-05-01T06:00", "2024-05-02", 0, 3600, 600);
    // Periods of 14400 seconds are counted from the span's 06:00, so they start at 06:00, 10:00,
    // 14:00, 18:00 and 22:00. The last would run to 02:00 with its active part ending at 01:00;
    // both ends are then cut to the span's end at 00:00, which is why the hour of end offset
    // doesn't show there.
    custom->period.customPeriod = 14400;
    const struct {
        Ptr<ServerRule> Rule;
        const char* Moment;
        const char* Period;
    } cases[] = {
        {Daily(), "2024-05-10T12:00",
         "2024-05-10 00:00 2024-05-11 00:00 | 2024-05-10 01:00 2024-05-10 22:00 | "
         "2024-05-10 00:30"},
        {Daily(), "2024-04-30T12:00",
         "2024-05-01 00:00 2024-05-02 00:00 | 2024-05-01 01:00 2024-05-01 22:00 | "
         "2024-05-01 00:30"},
        {Daily(0), "2024-05-10T12:00",
         "2024-05-10 00:00 2024-05-11 00:00 | 2024-05-10 01:00 2024-05-10 22:00 | "
         "2024-05-10 01:00"},
        {Daily(), "2024-06-01",
         "9999-12-31 23:59 9999-12-31 23:59 | 9999-12-31 23:59 9999-12-31 23:59 | "
         "9999-12-31 23:59"},
        // The notice before the first period lies before the span, and stays there.
        {custom, "2024-05-01T07:00",
         "2024-05-01 06:00 2024-05-01 10:00 | 2024-05-01 06:00 2024-05-01 09:00 | "
         "2024-05-01 05:50"},
        {custom, "2024-05-01T21:00",
         "2024-05-01 18:00 2024-05-01 22:00 | 2024-05-01 18:00 2024-05-01 21:00 | "
         "2024-05-01 17:50"},
        {custom, "2024-05-01T23:00",
         "2024-05-01 22:00 2024-05-02 00:00 | 2024-05-01 22:00 2024-05-02 00:00 | "
         "2024-05-01 21:50"},
        // Monday's run ended before the span began on Tuesday, so the first period is Friday's two days.
        {Weekly(WeekDays::Monday | WeekDays::Friday | WeekDays::Saturday, true, "2024-05-07T12:00"), "2024-05-07T12:00",
         "2024-05-10 00:00 2024-05-12 00:00 | 2024-05-10 00:00 2024-05-12 00:00 | "
         "2024-05-10 00:00"},
    };
    for (const auto& [rule, moment, period] : cases)
        EXPECT_EQ(Text(RuleSchedule::CalcPeriod(*rule, At(moment))), period) << moment;
}

TEST(RuleSchedule, StepsToTheNextPeriod) {
    const Ptr<ServerRule> daily = Daily();
    // 31 May is the last day inside the span, whose end is exclusive, so stepping on yields
    // MaxZeroInterval instead of a day in June.
    const RulePeriod last = RuleSchedule::CalcPeriod(*daily, At("2024-05-31T12:00"));
    EXPECT_EQ(RuleSchedule::NextPeriod(last, *daily).Period, RuleSchedule::MaxZeroInterval);

    // Days that are not joined follow each other, the next beginning where the last ends.
    const Ptr<ServerRule> weekly = Weekly(WeekDays::Monday | WeekDays::Tuesday, false);
    // 13 May 2024 is a Monday. Tuesday follows as a period of its own, and the step after that
    // crosses the gap to Monday the 20th.
    const RulePeriod monday = RuleSchedule::CalcPeriod(*weekly, At("2024-05-13T09:00"));
    EXPECT_EQ(RuleSchedule::NextPeriod(monday, *weekly).Period.Start, At("2024-05-14"));
    EXPECT_EQ(RuleSchedule::NextPeriod(RuleSchedule::NextPeriod(monday, *weekly), *weekly).Period.Start,
              At("2024-05-20"));
}

TEST(RuleSchedule, ListsTheActiveIntervalsOfAWindow) {
    // The text keeps two outcomes apart: "null" when there is no list at all, and an empty string
    // when there is a list without intervals.
    const auto list = [](const Ptr<ServerRule>& rule, std::string_view from, std::string_view to) {
        const std::optional<std::vector<DateTimeInterval>> intervals =
            ScheduleCalculator(rule).CalcActiveIntervals(At(from), At(to));
        if (!intervals)
            return std::string("null");
        std::string text;
        for (const DateTimeInterval& interval : *intervals)
            text += interval.Start.ToString("MM-dd HH") + ".." + interval.End.ToString("MM-dd HH") + " ";
        return text;
    };
    // Intervals are clipped to the window. It opens at noon on the 10th, inside that day's active
    // part, and closes at noon on the 12th, so the first and last intervals are shortened and the
    // middle one is whole.
    EXPECT_EQ(list(Daily(), "2024-05-10T12:00", "2024-05-12T12:00"),
              "05-10 12..05-10 22 05-11 01..05-11 22 05-12 01..05-12 12 ");
    EXPECT_EQ(list(Daily(), "2024-05-31T12:00", "2024-06-03"), "05-31 12..05-31 22 ") << "it stops at the end";
    const auto midweek = WeekDays::Monday | WeekDays::Tuesday | WeekDays::Wednesday;
    EXPECT_EQ(list(Weekly(midweek, true), "2024-05-13", "2024-05-27"), "05-13 00..05-16 00 05-20 00..05-23 00 ");
    EXPECT_EQ(list(Weekly(midweek, false), "2024-05-13", "2024-05-27"),
              "05-13 00..05-14 00 05-14 00..05-15 00 05-15 00..05-16 00 05-20 00..05-21 00 05-21 00..05-22 00 "
              "05-22 00..05-23 00 ");

    EXPECT_EQ(list(Rule(TimeAccuracy::Zero, "2024-05-01", "2024-06-01"), "2024-05-10", "2024-05-12"), "null");
    EXPECT_EQ(list(Rule(TimeAccuracy::Infinity, "2024-05-01", "2024-06-01"), "2024-05-10", "2024-05-12"), "null");
    EXPECT_EQ(list(Daily(), "2024-06-01", "2024-06-03"), "null");
    // Periods without length are never active, and the listing still ends.
    EXPECT_EQ(list(Rule(TimeAccuracy::Second, "2024-05-01", "2024-06-01"), "2024-05-10", "2024-05-12"), "");
    // No customPeriod is set here, so the step has no length. A loop that only added the step
    // would never move on.
    EXPECT_EQ(list(Rule(TimeAccuracy::Custom, "2024-05-01", "2024-06-01"), "2024-05-10", "2024-05-12"), "");
}

// Near the end of the calendar, adding a period or an offset can leave the range DateTime can
// hold. These cases require the results to stop at the rule's end for the seven kinds tried.
TEST(RuleSchedule, RunsToTheLastMomentOfTheCalendar) {
    const DateTime last = DateTime::MaxValue;
    for (const TimeAccuracy kind : {TimeAccuracy::Hour, TimeAccuracy::Day, TimeAccuracy::Week, TimeAccuracy::Month,
                                    TimeAccuracy::Year, TimeAccuracy::Custom, TimeAccuracy::WeekDays}) {
        // The end offset of -60 pushes the active end a minute past the period's end, which here
        // lies beyond the calendar. The end date passed in is only a filler and is replaced on the
        // next line, before the rule is used.
        Ptr<ServerRule> rule = Rule(kind, "9999-01-01", "2024-01-01", 60, -60, 600);
        rule->interval.end = TimeUtils::ToUnixTime(last);
        rule->period.customPeriod = 14400;
        rule->period.weekDays = server_data::Week{WeekDays::Friday, false}; // 31 December 9999 is a Friday.
        const RulePeriod period = RuleSchedule::CalcPeriod(*rule, At("9999-12-31T23:00"));
        // The expected end is taken from the rule, after its trip through Unix time, and not from
        // the DateTime that was put in.
        EXPECT_EQ(period.Period.End, rule->EndTime()) << static_cast<int>(kind);
        EXPECT_EQ(period.ActiveInterval.End, rule->EndTime()) << static_cast<int>(kind);
        EXPECT_EQ(RuleSchedule::NextPeriod(period, *rule).Period, RuleSchedule::MaxZeroInterval);
        const std::optional<std::vector<DateTimeInterval>> intervals =
            ScheduleCalculator(rule).CalcActiveIntervals(At("9999-12-31T22:00"), last);
        ASSERT_TRUE(intervals);
        EXPECT_FALSE(intervals->empty()) << static_cast<int>(kind);
    }
}

// The dates are month and day, and with the flag set neighbouring ones join. 31 December and 1
// January are neighbours although they fall in different years, so a moment on 1 January 2025
// belongs to a period that started in 2024.
TEST(RuleSchedule, YearDatesFollowTheCalendar) {
    Ptr<ServerRule> rule = Rule(TimeAccuracy::YearDays, "2024-01-01", "2030-01-01");
    rule->period.yearDays = server_data::YearDays{std::vector<server_data::YearDate>{{12, 31}, {1, 1}, {2, 29}}, true};
    // A run across New Year is one period.
    EXPECT_EQ(RuleSchedule::CalcPeriod(*rule, At("2025-01-01T12:00")).Period,
              (DateTimeInterval{At("2024-12-31"), At("2025-01-02")}));
    // After the leap day of 2024 the next period is New Year's Eve.
    const RulePeriod leap = RuleSchedule::CalcPeriod(*rule, At("2024-02-29T12:00"));
    EXPECT_EQ(leap.Period, (DateTimeInterval{At("2024-02-29"), At("2024-03-01")}));
    // The remaining listed dates of 2024 are searched before the next year's, and 31 December is
    // the only one after February.
    EXPECT_EQ(RuleSchedule::NextPeriod(leap, *rule).Period.Start, At("2024-12-31"));
}

// An addition that would leave the range gives the nearest end of it; one that fits, as in the
// last line, is exact.
TEST(RuleSchedule, SafeAddStopsAtTheEndsOfTheRange) {
    using DatetimeExtentions::SafeAdd;
    EXPECT_EQ(SafeAdd(DateTime::MaxValue, TimeSpan::FromSeconds(1)), DateTime::MaxValue);
    EXPECT_EQ(SafeAdd(DateTime::MinValue, TimeSpan::FromSeconds(-1)), DateTime::MinValue);
    EXPECT_EQ(SafeAdd(At("2024-05-01"), TimeSpan::MaxValue), DateTime::MaxValue);
    EXPECT_EQ(SafeAdd(At("2024-05-01"), TimeSpan::FromHours(-1)), At("2024-04-30T23:00"));
}

// The boundaries are half open: the start of a notice or an active part belongs to it, the active
// end does not. The timer aims at the next change, so it goes from notice start to active start to
// active end.
TEST(RuleData, KnowsItsStateAndWhenItChangesNext) {
    const struct {
        const char* Moment;
        RuleState State;
        const char* PeriodStart;
        const char* Timer; // Empty for none.
    } cases[] = {
        {"2024-04-30T12:00", RuleState::Inactive, "2024-05-01", "2024-05-01T00:30"},
        {"2024-05-01T00:00", RuleState::Inactive, "2024-05-01", "2024-05-01T00:30"},
        {"2024-05-10T12:00", RuleState::Active, "2024-05-10", "2024-05-10T22:00"},
        {"2024-05-10T22:00", RuleState::Inactive, "2024-05-11", "2024-05-11T00:30"}, // The active end is out.
        {"2024-05-11T00:30", RuleState::Notify, "2024-05-11", "2024-05-11T01:00"},   // The notice start is in.
        {"2024-05-11T00:45", RuleState::Notify, "2024-05-11", "2024-05-11T01:00"},
        {"2024-05-11T01:00", RuleState::Active, "2024-05-11", "2024-05-11T22:00"}, // The active start is in.
        {"2024-05-31T23:00", RuleState::Inactive, "9999-12-31T23:59:59.9999999", ""},
    };
    for (const auto& [moment, state, periodStart, timer] : cases) {
        const auto clock = Make<HandClock>();
        // The rule works out its state and sets its timer while it is being made, so the clock
        // must already show the right moment.
        clock->Now = At(moment);
        const auto rule = Make<RuleData>(Daily(), clock);
        EXPECT_EQ(rule->State(), state) << moment;
        // From 22:00 the rule already reports the next day's period, although the calendar day
        // runs to midnight. Its period moves on as soon as the active part is over.
        EXPECT_EQ(rule->Period().Period.Start, At(periodStart)) << moment;
        // Pending() gives a time only if exactly one timer is set, so a rule that left an old
        // timer behind would fail here too.
        EXPECT_EQ(clock->Pending(), *timer ? std::optional(At(timer)) : std::nullopt) << moment;
    }

    const auto clock = Make<HandClock>();
    clock->Now = At("2024-05-10T12:00");
    const auto rule = Make<RuleData>(Daily(), clock);
    // The rule is active at noon, but the question is about the next change into that state, so
    // the answer is tomorrow's start and not now. A mask of two states gives the earlier change,
    // here leaving at 22:00.
    EXPECT_EQ(rule->GetNextSwitchTo(RuleStateMask::Active), At("2024-05-11T01:00"));
    EXPECT_EQ(rule->GetNextSwitchTo(RuleStateMask::Notify | RuleStateMask::Inactive), At("2024-05-10T22:00"));
}

TEST(RuleData, ARunOfDaysAcrossTheWeekEndIsOnePeriod) {
    const auto clock = Make<HandClock>();
    clock->Now = At("2024-05-15T12:00"); // A Wednesday, after the run of Saturday 11 to Monday 13 May.
    const auto rule = Make<RuleData>(Weekly(WeekDays::Saturday | WeekDays::Sunday | WeekDays::Monday, true), clock);
    EXPECT_EQ(rule->State(), RuleState::Inactive);
    EXPECT_EQ(rule->Period().Period, (DateTimeInterval{At("2024-05-18"), At("2024-05-21")}));
    // There is no notification offset, so the single timer goes straight to the active start and
    // no Notify state comes between.
    EXPECT_EQ(clock->Pending(), At("2024-05-18"));
    // The clock is set to the target before timers fire, so the timer due on the 18th sees Now as
    // the 20th at 23:59. The rule must work from Now and arm itself for the 21st.
    clock->MoveTo(At("2024-05-20T23:59"));
    EXPECT_EQ(rule->State(), RuleState::Active);
    EXPECT_EQ(clock->Pending(), At("2024-05-21"));
    clock->MoveTo(At("2024-05-21"));
    EXPECT_EQ(rule->State(), RuleState::Inactive);
    EXPECT_EQ(rule->Period().Period.Start, At("2024-05-25"));
}

TEST(RuleData, TheMomentARuleBeginsBelongsToIt) {
    const auto clock = Make<HandClock>();
    clock->Now = At("2024-05-01");
    EXPECT_EQ(Make<RuleData>(Rule(TimeAccuracy::Day, "2024-05-01", "2024-06-01"), clock)->State(), RuleState::Active);
    // The notice would have begun an hour before the rule's span. At the first moment of the span
    // the active part has begun as well, and it takes precedence.
    EXPECT_EQ(Make<RuleData>(Rule(TimeAccuracy::Day, "2024-05-01", "2024-06-01", 0, 0, 3600), clock)->State(),
              RuleState::Active);
}

TEST(RuleData, ARuleThatTheServerDidNotSendIsNeverActive) {
    const auto clock = Make<HandClock>();
    clock->Now = At("2024-05-10T12:00");
    const auto rule = Make<RuleData>(Make<DefaultServerRule>(ResourceId(7)), clock);
    EXPECT_EQ(rule->State(), RuleState::Inactive);
    // MaxValue stands for never: there is no change to wait for, so no timer is set either.
    EXPECT_EQ(rule->GetNextSwitchTo(RuleStateMask::Active), DateTime::MaxValue);
    EXPECT_FALSE(clock->Pending());
    EXPECT_TRUE(rule->Config()->IsDefault());
}

TEST(RuleData, FollowsTheClockAndTellsOnlyOfChanges) {
    // With 1800 the changes come at 22:00, 00:30 and 01:00. With 14400 the next notice opens at
    // 21:00, while the rule is still active, so at 22:00 it goes straight to Notify and 00:30
    // brings nothing new.
    for (const int32_t notification : {1800, 14400}) {
        const auto clock = Make<HandClock>();
        clock->Now = At("2024-05-10T12:00");
        const auto rule = Make<RuleData>(Daily(notification), clock);
        std::vector<RuleState> told;
        const Token listening =
            rule->ChangeEvent.Subscribe({Owner::None(), [&](const IRuleData& data) { told.push_back(data.State()); }});
        // At 21:59 the longer notice has already begun, yet nobody is told, because Active
        // outranks Notify until the active part ends.
        clock->MoveTo(At("2024-05-10T21:59"));
        EXPECT_TRUE(told.empty());
        // A notice of four hours reaches back into the active part; the rule still leaves it at 22:00.
        clock->MoveTo(At("2024-05-10T22:00"));
        clock->MoveTo(At("2024-05-11T00:30"));
        clock->MoveTo(At("2024-05-11T01:00"));
        const std::vector<RuleState> expected =
            notification == 1800 ? std::vector{RuleState::Inactive, RuleState::Notify, RuleState::Active}
                                 : std::vector{RuleState::Notify, RuleState::Active};
        EXPECT_EQ(told, expected) << notification;

        // A record that the server pushes is always told of, even when the state stays.
        rule->UpdateConfig(Daily(notification));
        EXPECT_EQ(told.size(), expected.size() + 1);
        // Releasing the rule must also take its timer off the clock, or a later move would still
        // call into it.
        rule->Release();
        EXPECT_FALSE(clock->Pending());
    }
}

// Each leaf's check registers itself in the model's rules, beside what it reads; a named kind left without
// one would quietly fail every rule that uses it.
TEST(CheckRuleKind, EveryNamedCheckTypeButNoneHasACheck) {
    // Walking the enum's own entries means a newly named type is covered without touching this
    // test. The entry with value 0 is the one that must have no check.
    for (const EnumInfo::Entry& entry : EnumInfoOf(VarType()).Entries())
        EXPECT_EQ(CheckRuleKind::Find(static_cast<VarType>(entry.Value)) != nullptr, entry.Value != 0) << entry.Name;
    // The loop above requires a check for named values other than 0, so 4 passes here only as long
    // as it has no name in the enum.
    EXPECT_EQ(CheckRuleKind::Find(static_cast<VarType>(4)), nullptr);
}

} // namespace
} // namespace corvane
