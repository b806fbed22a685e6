#pragma once

#include "base/token.h"
#include "game/ground/connection/data/server_data.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/mechanics/rules/rule_period.h"

namespace corvane {

class IGameEventData;
class IServerManager;
class ITimeManager;

// The claim clock of a generator: how many rewards of the run were claimed and the moment up to which they count.
struct GeneratorClock {
    int32_t LastIndex = 0;
    DateTime LastTime = DateTime::MinValue;

    // Moves the clock into the current run and gives the rewards due at now. Nothing is due outside the event's
    // period, and after its active interval the count stays at what was due at its end.
    int32_t Update(const RulePeriod& period, DateTime now, float periodDuration);
};

class DailyRewardGeneratorData final : public Object, public IDailyRewardGeneratorData {
public:
    DailyRewardGeneratorData(Ptr<DailyRewardGeneratorConfig> config, Ref<IGameEventData> gameEvent,
                             Ref<ITimeManager> timeManager, Ref<IServerManager> serverManager,
                             const ServerData::DailyRewardGenerator* record);
    ~DailyRewardGeneratorData() override;

    const Ptr<DailyRewardGeneratorConfig>& Config() const override { return _config; }
    bool HasRewards() const override { return _dueCount > 0; }
    bool Active() const override { return _active; }
    std::vector<Ptr<IRewardObject>> GetCurrentRewards() const override;
    void RequestRewards(Callback<void(bool, const RewardResultBase::List&)> callback) override;
    void Release() override;

private:
    void UpdateStatus();

    Ptr<DailyRewardGeneratorConfig> _config;
    Ref<IGameEventData> _gameEvent;
    Ref<ITimeManager> _timeManager;
    Ref<IServerManager> _serverManager;
    GeneratorClock _clock;
    bool _active = false;
    int32_t _dueCount = 0;
    Token _timer;
};

} // namespace corvane
