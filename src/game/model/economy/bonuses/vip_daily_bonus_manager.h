#pragma once

#include "base/token.h"
#include "game/model/economy/bonuses/daily_reward_generator_data.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"

#include <unordered_map>

namespace corvane {

class IGameEventManager;
struct PlayerChangedEventResponse;

// The daily bonus from the server's step and next time, and one data object for each configured generator whose
// event the game knows. It looks again at every UTC midnight, and once the next bonus time has passed.
class VipDailyBonusManager final : public Object, public IDailyBonusManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    std::vector<Ptr<IRewardObject>> Rewards() const override;
    int32_t CurrentIndex() const override;
    bool HasReward() const override;
    DateTime NextTime() const override { return _nextTime; }
    IDailyRewardGeneratorData* Generator(ConfigId<DailyRewardGeneratorConfig> id) const override;
    void RequestReward(Callback<void(bool, const RewardResultBase::List&)> callback) override;

private:
    void Take(const ServerData::Player* player);
    void Recheck();
    void OnPlayerChanged(const PlayerChangedEventResponse& event);

    Ref<ITimeManager> _timeManager;
    Ref<IServerManager> _serverManager;
    Ref<IGameEventManager> _gameEventManager;
    DateTime _nextTime = DateTime::MinValue;
    int32_t _totalDays = 0;
    bool _oldHasReward = false;
    Token _midnightTimer;
    Token _playerEvents;
    std::unordered_map<ConfigId<DailyRewardGeneratorConfig>, Ptr<DailyRewardGeneratorData>> _generators;
};

} // namespace corvane
