#pragma once

#include "game/content/assets/asset_links.h"
#include "game/content/configs/config_base.h"
#include "game/economy/rewards/reward_result_base.h"
#include "game/ui/framework/common_rewards_container.h"

namespace corvane {

// A way of showing the results of one reward together, as one entry of the rewards popup. Rewards name theirs by
// their GroupConfig.
class RewardResultGroupBaseConfig : public ConfigBase {
public:
    static void Describe(Fields<RewardResultGroupBaseConfig>& f);

    // Adds the results, in their order, to the container.
    virtual void Add(CommonRewardsContainer& container, const RewardResultBase::List& rewards) const = 0;
};

// The level rewards entry: a chest for each result.
class LevelRewardResultGroupConfig final : public RewardResultGroupBaseConfig {
public:
    SceneObjectLinkSafe ResultPrefab; // The entry.
    SceneObjectLinkSafe ChestPrefab;  // Shown for each result.
    bool FlyCurrency = false;         // Currencies fly to their counters.

    static void Describe(Fields<LevelRewardResultGroupConfig>& f);

    // One entry for all the results.
    void Add(CommonRewardsContainer& container, const RewardResultBase::List& rewards) const override;
};

// The data of the level rewards entry.
class LevelRewardsPopupItemData final : public IRewardPopupData {
public:
    RewardResultBase::List LevelRewards;
    AssetId<SceneObject> ChestPrefab;
    bool FlyCurrency = false;
    int32_t ChestCount = 0;
};

} // namespace corvane
