/*
 * Describes the fields of a reward group config and puts a whole list of results into the rewards
 * container as a single entry, drawn by the configured prefab.
 */
#include "game/model/economy/rewards/reward_result_group_config.h"

#include "base/fields/fields.h"

namespace corvane {

void RewardResultGroupBaseConfig::Describe(Fields<RewardResultGroupBaseConfig>&) {}

void LevelRewardResultGroupConfig::Describe(Fields<LevelRewardResultGroupConfig>& f) {
    f.With(ConfigTypeId{2451});
    f.Base<RewardResultGroupBaseConfig>();
    f("ResultPrefab", &LevelRewardResultGroupConfig::ResultPrefab);
    f("ChestPrefab", &LevelRewardResultGroupConfig::ChestPrefab);
    f("FlyCurrency", &LevelRewardResultGroupConfig::FlyCurrency);
}

void LevelRewardResultGroupConfig::Add(CommonRewardsContainer& container, const RewardResultBase::List& rewards) const {
    auto data = Make<LevelRewardsPopupItemData>();
    data->LevelRewards = rewards;
    data->ChestPrefab = ChestPrefab.Id();
    data->FlyCurrency = FlyCurrency;
    // One chest for each result, so three rewards give 3. An empty list is not filtered out: it
    // still adds an entry, with a count of 0.
    data->ChestCount = static_cast<int32_t>(rewards.size());
    container.Add(ResultPrefab.Id(), data);
}

namespace {
const Registered<LevelRewardResultGroupConfig> registered;
}

} // namespace corvane
