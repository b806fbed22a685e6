/*
 * Checks how push notifications get their moments: first the search for a start inside a daily
 * window, then the shift of that window from local time to UTC, and last the choice among pushes
 * that meet on a time line. The helpers count time in hours from one fixed UTC midnight, so each
 * case reads as plain numbers. In the selection tests pushes are added to a line, the plan sorts
 * them into chosen and discarded, and the chosen ones are compared as short strings.
 */
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/social/notifications/notification_helper.h"
#include "game/model/social/notifications/pushes_state.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Midnight, so an hour count is also the time of day; counts from 24 on fall on later days, 30
// being 06:00 on the next one.
const DateTime Day(2030, 3, 6, 0, 0, 0, DateTimeKind::Utc);

DateTime At(double hours) {
    return Day.AddHours(hours);
}

TimeSpan Hours(double hours) {
    return TimeSpan::FromHours(hours);
}

std::shared_ptr<PushNotifyInfo> Push(NotificationType type, double from, double to, bool moves = false,
                                     int period = 60) {
    const auto push = std::make_shared<PushNotifyInfo>();
    push->Type = type;
    push->TimeInterval = {At(from), At(to)};
    push->MoveOnConflict = moves;
    push->NotifyPeriodSec = period;
    // The message is the type's name, which lets the selection tests recognise a push by its text.
    push->Message = Args("{0}", type);
    return push;
}

TEST(PushTimeLine, FindsTheFirstRoundedMomentInsideTheDailyWindow) {
    // All times are hours from Day, and the period is in seconds. No expected value means that no
    // moment fits. For example, 23 to 34 misses the window that closes at 22, so the answer is 33,
    // which is 09:00 on the next day.
    struct Case {
        double windowStart, windowEnd, from, to;
        int period;
        std::optional<double> expected;
    };
    // A window from 22:00 to 02:00 runs past midnight.
    const Case cases[] = {
        {22, 26, 23.5, 23.75, 60, 23.5},
        {22, 26, 3, 8, 60, std::nullopt},
        {22, 26, 1, 3, 60, 1},             // the previous day's window, after midnight
        {9, 22, 6, 30, 60, 9},             // waits for the window to open
        {9, 22, 23, 34, 60, 33},           // and for the next day's
        {9, 12, 10.01, 11, 3600, 11},      // rounded up to whole hours
        {9, 12, 11.5, 11.9, 3600, 12},     // kept, though rounding passes the stretch's end
        {9, 22, 12, 12, 60, std::nullopt}, // an empty interval
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> time =
            PushTimeLine::CalcPushStart({At(c.from), At(c.to)}, Hours(c.windowStart), Hours(c.windowEnd), c.period);
        const std::optional<DateTime> expected = c.expected ? std::optional(At(*c.expected)) : std::nullopt;
        EXPECT_EQ(time, expected) << c.windowStart << "-" << c.windowEnd << " for " << c.from << "-" << c.to;
    }
}

TEST(PushTimeLine, KeepsTheWindowOnTheRightDayOnEitherSideOfUtc) {
    // Start and end are minutes of the local day, the UTC results are hours. With 540 at UTC+10,
    // 09:00 becomes 23:00 of the day before, so the window is 23 to 36. An end below the start, as
    // in 1320 to 120, lies on the next day and gives 26.
    struct Case {
        int start, end;
        double offsetHours;
        double utcStart, utcEnd;
    };
    const Case cases[] = {
        {540, 1320, 0, 9, 22},  {540, 1320, 3, 6, 19}, {540, 1320, 10, 23, 36}, // begins the day before in UTC
        {1200, 1380, -8, 4, 7}, // 20:00 to 23:00 at UTC-8 is 04:00 to 07:00, not 28:00 onwards
        {1320, 120, 0, 22, 26}, // past midnight
    };
    for (const Case& c : cases) {
        const auto [start, end] = NotificationHelper::NotifyIntervalUtc(c.start, c.end, Hours(c.offsetHours));
        EXPECT_EQ(start, Hours(c.utcStart)) << c.start << " at " << c.offsetHours;
        EXPECT_EQ(end, Hours(c.utcEnd)) << c.start << " at " << c.offsetHours;
    }
}

// Flattens the chosen nodes in their order into texts such as "Events@12:10", so one comparison
// covers which pushes were taken, when, and in what order.
std::vector<std::string> Chosen(const PushesState::Selection& selection) {
    std::vector<std::string> chosen;
    for (const PushTimeLine::Node& node : selection.Chosen)
        for (const std::shared_ptr<PushNotifyInfo>& push : node.Pushes)
            chosen.push_back(Args("{0}@{1:00}:{2:00}", push->Message, node.Time.Hour(), node.Time.Minute()));
    return chosen;
}

NotificationManagerConfig Limits(std::vector<std::pair<NotificationType, int32_t>> limits) {
    NotificationManagerConfig config;
    // The list is made present even when no limits are passed, so Limits({}) gives an empty list
    // and not an absent one.
    config.PushCountLimits.emplace();
    for (const auto& [type, limit] : limits)
        config.PushCountLimits->push_back(NotificationManagerConfig::InputOutputData{type, limit});
    return config;
}

TEST(PushesState, OnePushAMomentByPriorityAndTheOthersMoveByTheirOwnPeriod) {
    const PushesState plan(1, Limits({}));
    PushTimeLine line(Hours(9), Hours(22));
    const auto events = Push(NotificationType::Events, 12, 13, true, 600);
    const auto tournaments = Push(NotificationType::Tournaments, 12, 24, true, 1800);
    const auto stays = Push(NotificationType::ModeAvailability, 12, 24);
    // Robbery is added last and still gets 12:00, so the order of adding does not decide. Events
    // moves by its 600 seconds to 12:10 and Tournaments by its 1800 seconds to 12:30.
    line.Add(At(12), tournaments);
    line.Add(At(12), events);
    line.Add(At(12), stays);
    line.Add(At(12), Push(NotificationType::Robbery, 12, 24));
    const PushesState::Selection selection = plan.SelectPushes(line);
    EXPECT_THAT(Chosen(selection), testing::ElementsAre("Robbery@12:00", "Events@12:10", "Tournaments@12:30"));
    EXPECT_THAT(selection.Discarded, testing::ElementsAre(stays)) << "it may not move";
}

TEST(PushesState, AKindsLimitCountsWhatWasChosenBeforeEachMoment) {
    // The first argument is 0 here, and two pushes may share a moment, unlike with the 1 of the
    // test before. Events has 0 chosen before 10:00, 1 before 11:00, so both pushes there pass,
    // and 3 before 12:00, which is over the limit of 2.
    const PushesState plan(0, Limits({{NotificationType::Events, 2}, {NotificationType::Robbery, 0}}));
    PushTimeLine line(Hours(9), Hours(22));
    for (const double hour : {10, 11, 11, 12})
        line.Add(At(hour), Push(NotificationType::Events, hour, 24));
    line.Add(At(10), Push(NotificationType::Robbery, 10, 24));
    const PushesState::Selection selection = plan.SelectPushes(line);
    EXPECT_THAT(Chosen(selection), testing::ElementsAre("Events@10:00", "Events@11:00", "Events@11:00"))
        << "both pushes at 11:00 see the one count before it";
    // The Events push at 12:00 and the Robbery push, whose limit of 0 lets none through.
    EXPECT_EQ(selection.Discarded.size(), 2u);
}

// The day comes first, and an unset withdrawal time reads as the interval's start.
TEST(PushNotifyInfo, WritesItsDatesDayFirstToTheMinute) {
    // Thirty days after 6 March is 5 April, a date whose day and month differ, so swapping them
    // would show. The fractions give 09:30 and 13:15.
    const auto push = Push(NotificationType::Events, 9.5 + 24 * 30, 13.25 + 24 * 30);
    push->DebugInfo = "probe";
    EXPECT_EQ(push->ToString(), "Type: Events, Interval: [05.04.2030 09:30] to [05.04.2030 13:15], Message: Events, "
                                "DebugInfo: probe. CanScheduleExpareTime: 05.04.2030 09:30.");
}

} // namespace
} // namespace corvane
