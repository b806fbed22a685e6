#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

class IRewardObject;

// One generator of an event's periodic rewards.
class IDailyRewardGeneratorData {
public:
    virtual ~IDailyRewardGeneratorData() = default;

    Signal<IDailyRewardGeneratorData&> ChangeEvent;

    virtual const Ptr<DailyRewardGeneratorConfig>& Config() const = 0;
    virtual bool HasRewards() const = 0;
    // The generator's event is running.
    virtual bool Active() const = 0;
    // The rewards of every reward now due, in order.
    virtual std::vector<Ptr<IRewardObject>> GetCurrentRewards() const = 0;
    virtual void RequestRewards(Callback<void(bool, const RewardResultBase::List&)> callback) = 0;
    virtual void Release() = 0;
};

// The daily bonus calendar and the daily reward generators.
class IDailyBonusManager : public IManager {
public:
    // A bonus fell due; the one that was due was taken.
    Signal<> NewDailyRewardEvent;
    Signal<> CollectDailyRewardEvent;

    // The current month's, one a day.
    virtual std::vector<Ptr<IRewardObject>> Rewards() const = 0;
    // The day of the next bonus in the current month.
    virtual int32_t CurrentIndex() const = 0;
    virtual bool HasReward() const = 0;
    virtual DateTime NextTime() const = 0;
    virtual IDailyRewardGeneratorData* Generator(ConfigId<DailyRewardGeneratorConfig> id) const = 0;
    // Sends nothing and does not call back while no bonus is due.
    virtual void RequestReward(Callback<void(bool, const RewardResultBase::List&)> callback) = 0;
};

} // namespace corvane
