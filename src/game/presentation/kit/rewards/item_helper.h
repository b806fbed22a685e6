#pragma once

#include "base/callback.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/windows/common_rewards_container.h"

#include <vector>

namespace corvane {

class AbilityConfig;
class ItemConfig;
class RewardResultBase;

// Elite items: ships, drones and ship skins, whose gain deserves an entry of its own with the item's abilities.
namespace ItemHelper {

// Shows one elite item in the rewards popup, queued behind other windows. A ship is shown as gained unless it
// evolved; a skin always as a skin. Nothing for no config.
void OpenEliteWindow(const Ptr<ItemConfig>& config, EliteType type, Action callback = {},
                     bool showAllAbilities = false);
// The elite items among the results, ships first, then skins, then the rest, each kind in its order; with
// `currency`, the first currency result after them. Non-elite items and further currencies stay out.
Ptr<CommonRewardsContainer> OpenEliteWindow(const std::vector<Ptr<RewardResultBase>>& rewards, EliteType type,
                                            Action callback, bool showAllAbilities, bool autoShow, bool currency);

// What the item offers from `maxRank` down to C, each ability once, the highest rank first.
std::vector<Ptr<AbilityConfig>> FindAbilities(const ItemConfig& itemConfig, Rank maxRank);
// What the step from `prevRank` to `nextRank` adds.
std::vector<Ptr<AbilityConfig>> FindNewAbilities(const ItemConfig& itemConfig, Rank prevRank, Rank nextRank);

} // namespace ItemHelper

} // namespace corvane
