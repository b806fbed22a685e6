#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <optional>
#include <set>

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
    RewardResultBase::List LevelRewards; // Each result's Group is its level.
    int32_t Progress = 0;
    int32_t ProgressMax = 0;  // No bar at 0 or below.
    bool FlyCurrency = false; // On a tap; cleared when the entry ends.
    // The currencies that may fly; none, all of them.
    std::optional<std::set<uint32_t>> AllowFlyCurrencies;
    AssetId<SceneObject> ChestPrefab;  // None, no chests.
    std::optional<int32_t> ChestCount; // Unset, one for each row.
    int32_t LevelOffset = 0;
};

} // namespace corvane
