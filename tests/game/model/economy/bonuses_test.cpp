/*
 * Checks the arithmetic behind timed and scored rewards: battle pass progress, the daily calendar,
 * the reward list, the generator clock and butler boxes. Each test builds its configuration in
 * memory and passes score, step or time as an argument, so results don't depend on the system
 * clock. Most cases lie on or beside a boundary, where an off-by-one would show. The generator
 * clock is the one that keeps state between calls, and its tests check that record as well as the
 * count.
 */
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/bonuses/daily_reward_generator_data.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<BattlePassPoint> Point(int32_t price) {
    auto point = Make<BattlePassPoint>();
    point->BattleScoresPrice = price;
    return point;
}

// Prices 100, 100, 100, then a repeating 50 unless there is none.
Ptr<BattlePassConfig> Pass(bool repeating = true) {
    // The normal points are passed once, 300 in all; the premium set is what repeats after them.
    auto pass = Make<BattlePassConfig>();
    pass->NormalSet = {Point(100), Point(100), Point(100)};
    if (repeating)
        pass->PremiumSet = {Point(50)};
    return pass;
}

// Completed counts full points, while ScorePointScore and ScorePointPrice describe the point in
// progress. For 420, the normal set takes 300, the remaining 120 holds two points of 50, and 20 is
// left: 3 + 2 completed, 20 of 50 inside.
TEST(BattlePassProgress, CountsThePointsThatTheScoreHasReachedAndWhatItHoldsOfTheLastOne) {
    struct Case {
        int32_t Score;
        bool Repeating;
        int32_t Completed, Inside, Price;
    };
    // In the last case the score inside is counted from the start of the third point, 999 - 200 =
    // 799, and isn't capped at the price of 100.
    for (const Case& c : {
             Case{0, true, 0, 0, 100},      // the first point is started, nothing completed
             Case{250, true, 2, 50, 100},   // half of the third
             Case{300, true, 3, 0, 50},     // exactly three prices: the fourth starts
             Case{420, true, 5, 20, 50},    // two whole cycles of 50, and 20 into the third
             Case{999, false, 3, 799, 100}, // without a repeating set the pass ends at its last point
         }) {
        const BattlePassProgress progress = BattlePassProgress::Of(*Pass(c.Repeating), c.Score, false, 0, 0);
        EXPECT_EQ(progress.Completed, c.Completed) << c.Score;
        EXPECT_EQ(progress.ScorePointScore, c.Inside) << c.Score;
        EXPECT_EQ(progress.ScorePointPrice, c.Price) << c.Score;
    }
    const auto noCycle = Make<BattlePassConfig>();
    noCycle->NormalSet = {Point(100)};
    // A cycle that costs nothing could be completed without end, so the 400 left after the first
    // point must add no points.
    noCycle->PremiumSet = {Point(0)};
    EXPECT_EQ(BattlePassProgress::Of(*noCycle, 500, false, 0, 0).Completed, 1) << "a free repeating set never cycles";
}

TEST(BattlePassProgress, WaitsWhileACompletedPointIsUnclaimedOnATrackThePlayerHas) {
    struct Case {
        int32_t Score;
        bool Premium;
        int32_t Normal, PremiumClaimed;
        bool Waiting;
    };
    // A score of 420 completes five points. The normal track has only three to claim, so 3 claimed
    // settles it, while the premium track runs on through the cycle and needs all 5. A score of
    // 250 completes two, so the second claim settles it.
    for (const Case& c : {
             Case{420, false, 0, 0, true},  // unclaimed normal points past the normal set still count
             Case{420, false, 3, 0, false}, // the repeating points are premium only
             Case{420, true, 3, 0, true},
             Case{420, true, 3, 5, false},
             Case{250, false, 1, 0, true},
             Case{250, false, 2, 0, false},
         }) {
        EXPECT_EQ(BattlePassProgress::Of(*Pass(), c.Score, c.Premium, c.Normal, c.PremiumClaimed).CanCollectRewards,
                  c.Waiting)
            << c.Score << " " << c.Premium << " " << c.Normal << " " << c.PremiumClaimed;
    }
    EXPECT_TRUE(BattlePassProgress::Of(*Pass(false), 300, false, 2, 0).CanCollectRewards)
        << "the last point of a pass without a repeating set can be claimed";
    // Score beyond the end adds nothing to claim once all three points are taken.
    EXPECT_FALSE(BattlePassProgress::Of(*Pass(false), 999, false, 3, 0).CanCollectRewards);
}

// Steps, months and days count from 0, and a step past the total wraps around. Step 95 is 95 - 61
// = 34, which lies 34 - 30 = 4 days into the second month.
TEST(DailyBonusCalendar, WalksTheMonthsInOrderAndStartsAgainAfterTheLast) {
    VipDailyBonusManagerConfig calendar;
    calendar.Months.emplace();
    for (int days : {30, 31}) {
        auto month = Make<VipDailyBonusManagerConfig::Month>();
        month->Rewards.resize(static_cast<size_t>(days));
        calendar.Months->push_back(month);
    }
    ASSERT_EQ(calendar.TotalDays(), 61);
    for (const auto& [step, month, day] :
         {std::tuple{0, 0, 0}, {29, 0, 29}, {30, 1, 0}, {60, 1, 30}, {61, 0, 0}, {95, 1, 4}}) {
        // No valid day is -1, so a day that MonthOf failed to set would show.
        int32_t found = -1;
        const auto selected = calendar.MonthOf(step, found);
        EXPECT_EQ(selected, (*calendar.Months)[static_cast<size_t>(month)]) << step;
        EXPECT_EQ(found, day) << step;
    }
    int32_t day = -1;
    EXPECT_EQ(VipDailyBonusManagerConfig().MonthOf(3, day), nullptr) << "an empty calendar gives no month";
}

TEST(DailyRewardGeneratorConfig, RepeatsItsLastItemPastTheEnd) {
    DailyRewardGeneratorConfig config;
    config.Items.emplace();
    for (uint32_t id : {1u, 2u, 3u}) {
        auto item = Make<DailyRewardGeneratorConfig::Item>();
        item->Rewards.emplace_back(ConfigId<IRewardObject>(id));
        config.Items->push_back(item);
    }
    std::vector<uint32_t> seen;
    // Indexes count from 0 and the loop starts at 1, so the first id seen is 2. Index 2 is the
    // last item, and 3 to 5 are past the end and give it again.
    for (int32_t i = 1; i < 6; ++i)
        seen.push_back(config.RewardsAt(i).front().ConfigId());
    EXPECT_EQ(seen, (std::vector<uint32_t>{2, 3, 3, 3, 3}));
}

class GeneratorClockTest : public testing::Test {
protected:
    // A day whose rewards accrue from midnight to 23:00 and stay claimable until midnight.
    const DateTime Day{2030, 3, 7, 0, 0, 0, DateTimeKind::Utc};
    const RulePeriod Run{Day, Day.AddDays(1), Day, Day.AddHours(23), Day};

    // A period of 3600 seconds makes one reward an hour, so counts can be read straight from the
    // hours. The clock is passed by reference because Update also writes its record.
    int32_t At(GeneratorClock& clock, double hours) { return clock.Update(Run, Day.AddHours(hours), 3600); }
};

TEST_F(GeneratorClockTest, CountsEveryStartedPeriodOfTheRunFromTheClaimClock) {
    GeneratorClock fresh;
    // Periods started at 0:00, 1:00 and 2:00 make three; the unfinished one counts.
    EXPECT_EQ(At(fresh, 2.5), 3) << "a new run starts at its active start, with the first reward due at once";
    EXPECT_EQ(fresh.LastTime, Day);
    EXPECT_EQ(fresh.LastIndex, 0);

    // All three calls share this clock, so counting must not move LastTime on: moved to 4:00, the
    // last count would be 19. From 3:00 to the active end at 23:00 there are exactly 20 periods,
    // and none starts at 23:00 itself.
    GeneratorClock claimed{.LastIndex = 3, .LastTime = Day.AddHours(3)};
    EXPECT_EQ(At(claimed, 2.5), 0);
    EXPECT_EQ(At(claimed, 3.01), 1);
    EXPECT_EQ(At(claimed, 23.5), 20) << "after the active interval the count stays at its end";
}

TEST_F(GeneratorClockTest, GivesNothingOutsideTheEventsPeriodAndStartsAnEarlierRunAfresh) {
    // One clock takes both calls, so the LastTime check below shows that neither wrote to it. The
    // period end is exclusive: midnight itself already gives 0.
    GeneratorClock none;
    EXPECT_EQ(none.Update(Run, Day.AddHours(-1), 3600), 0) << "before the active start";
    EXPECT_EQ(none.Update(Run, Day.AddDays(1), 3600), 0) << "from the period end on";
    EXPECT_EQ(none.LastTime, DateTime::MinValue) << "without a record nothing is counted from the year 1";

    // The record is from 19:00 the day before, so it belongs to an earlier run and its index 7
    // must not carry over. At 23.5 the active interval is over but the period isn't, and the reset
    // still has to happen.
    for (const double now : {5.0, 23.5}) {
        GeneratorClock earlier{.LastIndex = 7, .LastTime = Day.AddHours(-5)};
        At(earlier, now);
        EXPECT_EQ(earlier.LastIndex, 0) << now;
        EXPECT_EQ(earlier.LastTime, Day) << now;
    }
}

TEST(ButlerBoxes, CountWholeBoxPeriodsFromTheLastCoreRewardUntilTheStopTime) {
    const DateTime last(2030, 3, 6, 12, 0, 0, DateTimeKind::Utc);
    // Unlike the generator clock, only finished periods count, so 2.5 hours give 2.
    // DateTime::MaxValue as the stop time sets no limit.
    EXPECT_EQ(ButlerManager::BoxesBetween(last, last.AddHours(2.5), DateTime::MaxValue, 3600), 2);
    // The earlier of now and the stop time ends the count: 3.5 hours rather than 9, hence 3.
    EXPECT_EQ(ButlerManager::BoxesBetween(last, last.AddHours(9), last.AddHours(3.5), 3600), 3) << "until it stopped";
    EXPECT_EQ(ButlerManager::BoxesBetween(last, last.AddHours(-1), DateTime::MaxValue, 3600), 0)
        << "a last reward after now";
    // A period of zero gives no boxes instead of a division by zero.
    EXPECT_EQ(ButlerManager::BoxesBetween(last, last.AddHours(9), DateTime::MaxValue, 0), 0);
}

} // namespace
} // namespace corvane
