#pragma once

#include "game/ground/app/container/manager.h"
#include "game/model/economy/bonuses/butler_config.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

class IConnectionManager;
class ICurrencyManager;
class IPlayerManager;
class ITimeManager;

// The butler of the carrier: made on first request, it keeps nothing and reads every value from the managers that
// own it. It gathers the core's boxes until its stop time, and its collection is archived by day on this device.
class ButlerManager final : public Object, public IInstant {
public:
    struct RewardGroup {
        DateTime Date;
        RewardResultBase::List Rewards;
    };

    void Declare(Dependencies& needs) override;

    // The stop time of the butler currency's generator.
    DateTime StopTime() const;
    bool Active() const;
    // The core's boxes gathered since the last core reward and not yet collected.
    int32_t RewardCount() const;
    int32_t CurrencyValue() const;
    int32_t CalcCurrencyProgress(int32_t& prev, int32_t& limit) const;
    // Answers with the results, which are also archived; a refused collection gives none.
    void Collect(Callback<void(const RewardResultBase::List&)> callback);
    bool ArchiveIsEmpty() const;
    // True at most once a box period; answering true remembers the time.
    bool CanShowBox() const;
    std::vector<RewardGroup> Archive() const;

    // The boxes that a butler stopping at `stop` has gathered by `now` since the last core reward.
    static int32_t BoxesBetween(DateTime lastCoreReward, DateTime now, DateTime stop, int32_t timeout);

private:
    int32_t PlayerId() const;

    Ref<ICurrencyManager> _currencyManager;
    Ref<ITimeManager> _timeManager;
    Ref<IPlayerManager> _playerManager;
    Ref<IConnectionManager> _connectionManager;
};

} // namespace corvane
