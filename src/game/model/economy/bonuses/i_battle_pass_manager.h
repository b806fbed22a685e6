#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

class IItemSource;
class ItemConfig;

// The seasonal passes: the player's scores and claimed points on each, and the claim of what they have reached.
class IBattlePassManager : public IManager {
public:
    // A pass's data changed.
    Signal<ConfigId<BattlePassConfig>> ChangeEvent;

    // The first configured pass whose event is available and waiting, open or running; the default id when none.
    virtual ConfigId<BattlePassConfig> ActiveBattlePassConfig() const = 0;
    virtual Ptr<BattlePassData> ActiveBattlePassData() const = 0;
    virtual Ptr<BattlePassData> Get(ConfigId<BattlePassConfig> battlePass) const = 0;
    virtual std::vector<Ptr<BattlePassData>> GetAll() const = 0;
    // The active pass, for one of its main items while it can be had there; null otherwise.
    virtual Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const = 0;
    // The results of every point handed out, each in the group of its point. The claimed points arrive with the
    // pushed change, not with the answer.
    virtual void RequestRewards(ConfigId<BattlePassConfig> config,
                                Callback<void(const RewardResultBase::List&)> callback) = 0;
};

} // namespace corvane
