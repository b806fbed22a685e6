/*
 * Checks the calendar and bookkeeping behind limits, from the config that works out when a period
 * ends, through the LimitData that applies server records to it, to the generated periods that
 * tell listeners when content goes stale. Time is supplied by the tests, either as an argument or
 * through a HandClock, so each boundary can be hit exactly. Period tests count ChangeEvent calls,
 * because listeners should hear of a change in the answer and not of each update. The last test
 * writes a QueueBoxConfig to bytes and reads it back.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/connection/data/model/rule_records.h"
#include "game/model/economy/limits/limit_data.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/mechanics/hand_clock.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/rules/rule_period.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The kind is set after parsing, so the times built here all carry the same one whatever the text
// would give.
DateTime At(std::string_view text) {
    return DateTime::Parse(text).WithKind(DateTimeKind::Unspecified);
}

Ptr<LimitConfig> Limit(LimitType type, int32_t max = 3, int32_t weekDays = 0, bool joinDays = false) {
    auto config = Make<LimitConfig>();
    config->Type = type;
    config->Max = max;
    config->WeekDays = weekDays;
    config->JoinDays = joinDays;
    return config;
}

// Each day is one bit, so days combine with |: these three together make 14, and 127 sets seven
// bits, the whole week.
constexpr int32_t Monday = 2, Tuesday = 4, Wednesday = 8;

// 2030-03-04 is a Monday.
TEST(LimitConfig, EndsItsLocalPeriodAtTheNextBoundaryOfItsCalendar) {
    // In the WeekDays rows, joined days run on to the first day outside the mask: from Monday the
    // 4th through Wednesday, ending on Thursday the 7th. Unjoined, the period ends at the next
    // midnight, the 5th. The 8th is a Friday, outside the mask, so there is no period and the
    // result is MinValue. With the whole week joined no day ends the run, which gives MaxValue.
    const struct {
        Ptr<LimitConfig> Config;
        const char* Now;
        DateTime Expire;
    } cases[] = {
        {Limit(LimitType::Day), "2030-03-06T23:30", At("2030-03-07")},
        {Limit(LimitType::Week), "2030-03-10T08:00", At("2030-03-11")}, // A Sunday: the next day.
        {Limit(LimitType::Week), "2030-03-04T00:00", At("2030-03-11")}, // A Monday: a week on.
        {Limit(LimitType::Month), "2030-01-31T18:00", At("2030-02-01")},
        {Limit(LimitType::Month), "2030-12-15T00:00", At("2031-01-01")},
        {Limit(LimitType::WeekDays, 1, Monday | Tuesday | Wednesday, true), "2030-03-04T09:00", At("2030-03-07")},
        {Limit(LimitType::WeekDays, 1, Monday | Tuesday | Wednesday), "2030-03-04T09:00", At("2030-03-05")},
        {Limit(LimitType::WeekDays, 1, Monday | Tuesday | Wednesday, true), "2030-03-08T09:00", DateTime::MinValue},
        {Limit(LimitType::WeekDays, 1, 127, true), "2030-03-08T09:00", DateTime::MaxValue},
        {Limit(LimitType::Gameplay), "2030-03-08T09:00", DateTime::MaxValue},
        {Limit(LimitType::Forever), "2030-03-08T09:00", DateTime::MaxValue},
        {Limit(LimitType::None), "2030-03-08T09:00", DateTime::MinValue},
        {Limit(LimitType::Custom), "2030-03-08T09:00", DateTime::MinValue},
    };
    for (const auto& [config, now, expire] : cases)
        EXPECT_EQ(config->GetDefaultExpire(At(now)), expire) << now << " " << static_cast<int>(config->Type);
    // A disabled limit answers as if it had no period, where the same limit enabled would end on
    // the 7th.
    const Ptr<LimitConfig> disabled = Limit(LimitType::Day);
    disabled->Enabled = false;
    EXPECT_EQ(disabled->GetDefaultExpire(At("2030-03-06")), DateTime::MinValue);
}

// A server record for the limit itself; Max comes from the config.
ServerData::Limit Record(const LimitConfig& config, int32_t count, DateTime expire) {
    return {.config = config.ToResourceId(), .count = count, .expire = expire};
}

TEST(LimitData, ReportsWhatIsLeftByItsType) {
    // Value is the count for Day and Forever, but None reports its Max instead: Max 4 with a count
    // of 1 gives 4. ValueClearLeft is Max less the count, so Forever with 2 of 3 used has 1 left,
    // while its ValueLeft stays at the full 3. A Max of 0 means no cap and reads as Unlimited, yet
    // the Day row with it is still not available, so one answer can't be inferred from the other.
    const struct {
        LimitType Type;
        int32_t Max;
        int32_t Count;
        int32_t Value, ValueLeft, ValueClearLeft;
        bool Available;
        DateTime Expire;
    } cases[] = {
        {LimitType::Forever, 3, 2, 2, 3, 1, true, DateTime::MinValue},
        {LimitType::None, 0, 0, LimitConfig::Unlimited, 0, LimitConfig::Unlimited, false, DateTime::MinValue},
        {LimitType::None, 4, 1, 4, 0, 0, false, DateTime::MinValue},
        {LimitType::Day, 3, 3, 3, 0, 0, false, At("2030-03-07")},
        {LimitType::Day, 0, 0, 0, LimitConfig::Unlimited, LimitConfig::Unlimited, false, At("2030-03-07")},
    };
    for (const auto& c : cases) {
        const Ptr<LimitConfig> config = Limit(c.Type, c.Max);
        LimitData limit(config, nullptr);
        // Every row gets the same expiry, but only the Day rows report it back. Forever and None
        // show MinValue, having no date to run out on.
        limit.SetData(Record(*config, c.Count, At("2030-03-07")));
        EXPECT_EQ(limit.Value(), c.Value) << static_cast<int>(c.Type);
        EXPECT_EQ(limit.ValueLeft(), c.ValueLeft) << static_cast<int>(c.Type);
        EXPECT_EQ(limit.ValueClearLeft(), c.ValueClearLeft) << static_cast<int>(c.Type);
        EXPECT_EQ(limit.Available(At("2030-03-06")), c.Available) << static_cast<int>(c.Type);
        EXPECT_EQ(limit.ExpireDate(), c.Expire) << static_cast<int>(c.Type);
    }
}

TEST(LimitData, IsClosedPastItsExpiryAndComparesItsCount) {
    const Ptr<LimitConfig> config = Limit(LimitType::Day, 3);
    LimitData limit(config, nullptr);
    limit.SetData(Record(*config, 2, At("2030-03-07")));
    // The expiry moment itself is still open; the limit closes just after it.
    EXPECT_TRUE(limit.Available(At("2030-03-07")));
    EXPECT_FALSE(limit.Available(At("2030-03-07T00:00:01")));
    // The count is the left side of the comparison, here 2 against 2. A value outside the enum
    // satisfies nothing, so an unknown comparison reads as not met.
    const struct {
        EqualType Type;
        int32_t Value;
        bool Holds;
    } checks[] = {
        {EqualType::Less, 2, false},       {EqualType::LessOrEqual, 2, true}, {EqualType::Equal, 2, true},
        {EqualType::MoreOrEqual, 2, true}, {EqualType::More, 2, false},       {static_cast<EqualType>(9), 2, false},
    };
    for (const auto& [type, value, holds] : checks)
        EXPECT_EQ(limit.Check(type, value), holds) << static_cast<int>(type);
}

TEST(LimitData, TakesOnlyItsOwnRecordsAndNoOverrideByItself) {
    const Ptr<LimitConfig> config = Limit(LimitType::Day, 3);
    LimitData limit(config, nullptr);
    int changes = 0;
    limit.ChangeEvent.Add(Owner::None(), [&](const ILimitData&) { ++changes; });

    // The record is for an id one higher, so it must be dropped whole: no new count and no event.
    ServerData::Limit other = Record(*config, 3, At("2030-03-07"));
    other.config = ResourceId(config->ConfigId() + 1);
    limit.SetData(other);
    EXPECT_EQ(limit.Value(), 0);
    EXPECT_EQ(changes, 0);

    ServerData::Limit own = Record(*config, 1, At("2030-03-07"));
    // A record that names the limit's own config as its override is still applied, and the config
    // stays as it was.
    own.overridenBy = config->ToResourceId();
    limit.SetData(own);
    EXPECT_EQ(limit.Config(), config);
    EXPECT_EQ(limit.Value(), 1);
    EXPECT_EQ(changes, 1);

    // Default data replaces the server's count of 1 with the config's Start and takes the given
    // date as its expiry. It is announced like a server record.
    config->Start = 2;
    limit.SetDefaultData(At("2030-03-08"));
    EXPECT_EQ(limit.Value(), 2);
    EXPECT_EQ(limit.ExpireDate(), At("2030-03-08"));
    EXPECT_EQ(changes, 2);
}

TEST(LimitData, PlansResetsOnlyForCalendarPeriodsAndClampsThem) {
    using Intervals = std::vector<std::pair<DateTime, DateTime>>;
    // Turns the intervals into plain pairs that can be compared and printed. The optional is kept,
    // so "no resets apply to this type" stays distinct from an empty list.
    const auto plan = [](const LimitConfig& config, std::string_view from, std::string_view to) {
        std::optional<Intervals> pairs;
        if (const auto intervals = LimitData::ResetIntervals(At(from), At(to), config)) {
            pairs.emplace();
            for (const DateTimeInterval& interval : *intervals)
                pairs->emplace_back(interval.Start, interval.End);
        }
        return pairs;
    };
    // The first reset is the midnight after from, each interval ends where the next begins, and
    // the last is cut off at to: 10:00 on the 4th and not midnight on the 5th.
    EXPECT_EQ(plan(*Limit(LimitType::Day), "2030-03-01T10:00", "2030-03-04T10:00"),
              (Intervals{{At("2030-03-02"), At("2030-03-03")},
                         {At("2030-03-03"), At("2030-03-04")},
                         {At("2030-03-04"), At("2030-03-04T10:00")}}));
    // The 6th is a Wednesday, so the first reset is Monday the 11th. The week starting on the 18th
    // is cut at the 20th.
    EXPECT_EQ(plan(*Limit(LimitType::Week), "2030-03-06", "2030-03-20"),
              (Intervals{{At("2030-03-11"), At("2030-03-18")}, {At("2030-03-18"), At("2030-03-20")}}));
    // Each chosen day resets for that day alone, leaving gaps between the intervals. The 4th is a
    // Monday in the mask but is the day of from, so the plan starts with Wednesday the 6th.
    EXPECT_EQ(plan(*Limit(LimitType::WeekDays, 1, Monday | Wednesday), "2030-03-04T10:00", "2030-03-12"),
              (Intervals{{At("2030-03-06"), At("2030-03-07")}, {At("2030-03-11"), At("2030-03-12")}}))
        << "the day of from is no reset";
    EXPECT_EQ(plan(*Limit(LimitType::Forever), "2030-03-01", "2030-04-01"), std::nullopt);
}

TEST(DayGeneratedPeriod, EndsAtUtcMidnightAndTellsOfEveryMidnight) {
    const auto clock = Make<HandClock>();
    clock->Now = At("2030-03-06T23:59");
    const auto period = Make<DayGeneratedPeriod>(At("2030-03-06T23:59"), clock);
    int changes = 0;
    period->ChangeEvent.Add(Owner::None(), [&] { ++changes; });
    EXPECT_TRUE(period->IsActive());
    EXPECT_EQ(period->Remaining(), TimeSpan::FromMinutes(1));

    // Midnight already belongs to the next day, so content made at 23:59 goes stale the moment the
    // clock arrives there.
    clock->MoveTo(At("2030-03-07T00:00"));
    EXPECT_FALSE(period->IsActive());
    EXPECT_EQ(changes, 1);

    // The event follows the answer of IsActive and not the stored time. Moving from the 6th to the
    // 7th makes the period active again, while 00:00 to 15:00 on the 7th leaves it active.
    period->SetGenerateTime(At("2030-03-07T00:00"));
    EXPECT_EQ(changes, 2) << "setting it active again is a change";
    period->SetGenerateTime(At("2030-03-07T15:00"));
    EXPECT_EQ(changes, 2) << "another time of the same day is none";

    clock->MoveTo(At("2030-03-08T00:00"));
    EXPECT_EQ(changes, 3) << "the timer is armed again for each midnight";
    // Dispose must take the timer off the clock as well as go quiet: the next midnight adds no
    // change, and the clock is left with no timers.
    period->Dispose();
    clock->MoveTo(At("2030-03-09T00:00"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(clock->Timers(), 0u);
}

// A schedule rule whose active interval the test moves on.
struct MovedRule final : Object, IRuleData {
    RulePeriod Current;
    void MoveTo(DateTime start, DateTime end) {
        // The period is replaced before the event is raised, because listeners read it back from
        // the rule while handling the event.
        Current = RulePeriod(start, end, start, end, start);
        ChangeEvent(*this);
    }

    // Must stay above Schedule, which is initialized from it; members are built in the order they
    // are declared.
    Ptr<const ServerData::ServerRule> Record = Make<DefaultServerRule>();
    // The type is qualified because the member function of the same name below hides it inside
    // this struct.
    corvane::ScheduleCalculator Schedule{Record};
    const Ptr<const ServerData::ServerRule>& Config() const override { return Record; }
    const RulePeriod& Period() const override { return Current; }
    const RulePeriod& RealPeriod() const override { return Current; }
    RuleState State() const override { return RuleState::Active; }
    const IScheduleCalculator& ScheduleCalculator() const override { return Schedule; }
    DateTime GetNextSwitchTo(RuleStateMask) const override { return DateTime::MaxValue; }
};

TEST(RuleGeneratedPeriod, HoldsWhileNowAndItsGenerateTimeLieInTheRulesActiveInterval) {
    const auto clock = Make<HandClock>();
    clock->Now = At("2030-03-06T12:00");
    const auto rule = Make<MovedRule>();
    rule->MoveTo(At("2030-03-06T10:00"), At("2030-03-06T14:00"));

    // Built without a generate time, so it is inactive although the clock stands inside the rule's
    // interval. Both the clock and the generate time have to lie in it.
    const auto unset = Make<RuleGeneratedPeriod>(rule, clock);
    EXPECT_FALSE(unset->IsActive()) << "nothing is generated yet";
    const auto period = Make<RuleGeneratedPeriod>(At("2030-03-06T11:00"), rule, clock);
    int changes = 0;
    period->ChangeEvent.Add(Owner::None(), [&] { ++changes; });
    EXPECT_TRUE(period->IsActive());
    EXPECT_EQ(period->Remaining(), TimeSpan::FromHours(2));

    // The next interval leaves the content in the old one.
    clock->Now = At("2030-03-07T10:30");
    // The clock was put inside the new interval first, so the answer turns on the generate time
    // alone: 11:00 on the 6th lies before the new start. The rule's own event is what makes the
    // period look again.
    rule->MoveTo(At("2030-03-07T10:00"), At("2030-03-07T14:00"));
    EXPECT_FALSE(period->IsActive());
    EXPECT_EQ(changes, 1);
    rule->MoveTo(At("2030-03-07T10:00"), At("2030-03-07T15:00"));
    EXPECT_EQ(changes, 1) << "a change of the rule that leaves the answer is none";

    // Bringing the generate time into the current interval turns the period active and counts as
    // one change. Moving it to 10:20 stays within the interval and adds none.
    period->SetGenerateTime(At("2030-03-07T10:15"));
    EXPECT_TRUE(period->IsActive());
    EXPECT_EQ(changes, 2);
    period->SetGenerateTime(At("2030-03-07T10:20"));
    EXPECT_EQ(changes, 2);
    period->SetGenerateTime(At("2030-03-07T15:00"));
    EXPECT_FALSE(period->IsActive()) << "the end of the interval is outside it";
    EXPECT_EQ(changes, 3);

    // After Dispose the period no longer passes on the rule's events. The period would otherwise
    // turn from inactive to inactive, so the count alone rests on the generate time too.
    period->Dispose();
    rule->MoveTo(At("2030-03-08T10:00"), At("2030-03-08T14:00"));
    EXPECT_EQ(changes, 3);
}

TEST(InfinityGeneratedPeriod, IsAlwaysActiveWithNothingRemaining) {
    InfinityGeneratedPeriod period;
    EXPECT_EQ(period.GenerateTime(), DateTime::MinValue);
    period.SetGenerateTime(At("2030-03-06"));
    EXPECT_TRUE(period.IsActive());
    // Zero here means there is no end to count down to and not that the time is up, so IsActive is
    // the one to ask.
    EXPECT_EQ(period.Remaining(), TimeSpan::Zero);
}

// Absent lists and absent elements are written as such, and the salt keeps all of its 32 bits.
TEST(QueueBoxConfig, ReadsBackWhatWasWritten) {
    for (const bool listed : {false, true}) {
        QueueBoxConfig written;
        // This value has its top bit set and would be -2 as a signed 32-bit number, so a salt
        // narrowed or clamped on the way would not compare equal.
        written.OffsetSalt = 0xFFFFFFFEu;
        if (listed) {
            written.Items.emplace();
            // The absent element comes first, so the item after it reads back correctly only if
            // the null takes up exactly its own place in the stream.
            written.Items->push_back(nullptr);
            auto item = Make<QueueBoxConfig::Item>();
            item->Count = 4;
            written.Items->push_back(item);
        }
        FastBufferWriter writer;
        written.Serialize(writer);
        const Bytes bytes = writer.ToArray();

        QueueBoxConfig read;
        FastBufferReader reader(bytes);
        read.Deserialize(reader);
        EXPECT_EQ(read.OffsetSalt, 0xFFFFFFFEu);
        // Asserted and not just expected, since the lines below dereference the list and index
        // into it.
        ASSERT_EQ(read.Items.has_value(), listed);
        if (listed) {
            ASSERT_EQ(read.Items->size(), 2u);
            EXPECT_EQ((*read.Items)[0], nullptr);
            EXPECT_EQ((*read.Items)[1]->Count, 4);
        }
    }
}

} // namespace
} // namespace corvane
