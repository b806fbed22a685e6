/*
 * Describes the daily bonus calendar and the reward generators to the field system and answers two
 * lookups on them. A generator maps a reward index to its rewards, holding at the last entry,
 * while the calendar wraps a step around the total of its months' days.
 */
#include "game/model/economy/bonuses/daily_bonus_config.h"

#include "base/fields/fields.h"

namespace corvane {

void VipDailyBonusManagerConfig::Month::Describe(Fields<Month>& f) {
    f("Rewards", &Month::Rewards);
}

void DailyRewardGeneratorConfig::Item::Describe(Fields<Item>& f) {
    f("Rewards", &Item::Rewards);
}

void DailyRewardGeneratorConfig::Describe(Fields<DailyRewardGeneratorConfig>& f) {
    f.With(ConfigTypeId{2602});
    f("GameEventConfig", &DailyRewardGeneratorConfig::GameEventConfig);
    f("PeriodDuration", &DailyRewardGeneratorConfig::PeriodDuration);
    f("Items", &DailyRewardGeneratorConfig::Items);
    f("Condition", &DailyRewardGeneratorConfig::Condition);
}

// Returns a reference, so the empty result is a static that outlives the call. With three items,
// index 7 gives the last, index 2, and -1 gives the first.
const std::vector<IRewardObjectLink>& DailyRewardGeneratorConfig::RewardsAt(int32_t index) const {
    static const std::vector<IRewardObjectLink> none;
    const auto& items = OrEmpty(Items);
    // Must come before the clamp, because size() - 1 would wrap around on an empty list.
    if (items.empty())
        return none;
    const Ptr<Item>& item = items[std::clamp<size_t>(std::max(index, 0), 0, items.size() - 1)];
    return item ? item->Rewards : none;
}

void VipDailyBonusManagerConfig::Describe(Fields<VipDailyBonusManagerConfig>& f) {
    f.With(ConfigTypeId{2603});
    f("Months", &VipDailyBonusManagerConfig::Months);
    f("DailyRewardGenerators", &VipDailyBonusManagerConfig::DailyRewardGenerators);
}

int32_t VipDailyBonusManagerConfig::TotalDays() const {
    int32_t total = 0;
    // A null month counts as no days, here and in MonthOf; the two must agree for the search there
    // to end in a month.
    for (const Ptr<Month>& month : OrEmpty(Months))
        total += month ? static_cast<int32_t>(month->Rewards.size()) : 0;
    return total;
}

// The day is counted from zero. With months of 28 and 30 days the total is 58, so step 30 gives
// day 2 of the second month and step 60 wraps to day 2 of the first.
Ptr<VipDailyBonusManagerConfig::Month> VipDailyBonusManagerConfig::MonthOf(int64_t step, int32_t& day) const {
    day = 0;
    const int32_t total = TotalDays();
    if (total <= 0)
        return nullptr;
    // The remainder of a negative step is negative in C++, so the total is added and the remainder
    // taken again: step -1 of 58 becomes 57, the last day.
    int64_t left = ((step % total) + total) % total;
    for (const Ptr<Month>& month : OrEmpty(Months)) {
        const auto days = month ? static_cast<int64_t>(month->Rewards.size()) : 0;
        // A month without rewards never satisfies this, so it is passed over.
        if (left < days) {
            day = static_cast<int32_t>(left);
            return month;
        }
        left -= days;
    }
    return nullptr;
}

void DailyBonusItem::Describe(Fields<DailyBonusItem>& f) {
    f("Reward", &DailyBonusItem::Reward);
    f("AvailabilityByMonthSize28", &DailyBonusItem::AvailabilityByMonthSize28);
    f("AvailabilityByMonthSize29", &DailyBonusItem::AvailabilityByMonthSize29);
    f("AvailabilityByMonthSize30", &DailyBonusItem::AvailabilityByMonthSize30);
    f("AvailabilityByMonthSize31", &DailyBonusItem::AvailabilityByMonthSize31);
}

namespace {
const Registered<VipDailyBonusManagerConfig::Month, DailyRewardGeneratorConfig, DailyRewardGeneratorConfig::Item,
                 VipDailyBonusManagerConfig, DailyBonusItem>
    registered;
}

} // namespace corvane
