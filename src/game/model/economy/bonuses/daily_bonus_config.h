#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

// While its event runs, one reward falls due every period; due ones pile up until they are claimed together.
class DailyRewardGeneratorConfig final : public ConfigBase {
public:
    class Item final : public Object {
    public:
        std::vector<IRewardObjectLink> Rewards;

        static void Describe(Fields<Item>& f);
    };

    AbstractGameEventConfigLink GameEventConfig;
    // Seconds a reward.
    float PeriodDuration = 3600;
    // The k-th reward of a run; past the last one the last repeats.
    std::optional<std::vector<Ptr<Item>>> Items;
    // Judged by the server.
    Ptr<corvane::Condition> Condition;

    // The rewards of the reward with this index in a run.
    const std::vector<IRewardObjectLink>& RewardsAt(int32_t index) const;

    static void Describe(Fields<DailyRewardGeneratorConfig>& f);
};

// The daily bonus calendar, whose months follow each other and then start again, and the daily reward generators.
class VipDailyBonusManagerConfig final : public ManagerConfig<VipDailyBonusManagerConfig> {
public:
    // One reward a day.
    class Month final : public Object {
    public:
        std::vector<IRewardObjectLink> Rewards;

        static void Describe(Fields<Month>& f);
    };

    std::optional<std::vector<Ptr<Month>>> Months;
    std::vector<ConfigLink<DailyRewardGeneratorConfig>> DailyRewardGenerators;

    // The days of all months; the calendar starts again after them.
    int32_t TotalDays() const;
    // The month of a step, and the day in it. Null without months.
    Ptr<Month> MonthOf(int64_t step, int32_t& day) const;

    static void Describe(Fields<VipDailyBonusManagerConfig>& f);
};

// A day of a calendar with the month lengths it appears in.
class DailyBonusItem final : public Object {
public:
    IRewardObjectLink Reward;
    bool AvailabilityByMonthSize28 = true;
    bool AvailabilityByMonthSize29 = true;
    bool AvailabilityByMonthSize30 = true;
    bool AvailabilityByMonthSize31 = true;

    static void Describe(Fields<DailyBonusItem>& f);
};

} // namespace corvane
