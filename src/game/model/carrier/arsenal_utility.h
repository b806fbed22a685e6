#pragma once

#include "game/model/carrier/carrier_mechanics_config.h"

#include <functional>
#include <optional>
#include <vector>

namespace corvane {

class AbilityConfig;
class IOfferStoreData;
class IRewardObject;

// The rules of the carrier's core level for its screens, the story map and the badges: when an upgrade may be asked
// for, and what each level brings. The server owns the level; the turret manager mirrors it.
namespace ArsenalUtility {

// Stars that a chapter holds; none for a chapter that the story does not have.
using ChapterStars = std::function<std::optional<int32_t>(int32_t chapter)>;

// What no balance reaches: the cost of a level without a price point.
inline constexpr int32_t NoPrice = 2147483647;

std::optional<CoreLevel> GetCoreLevel(int32_t coreLevel);
// The highest level whose progress threshold is met, with the table in ascending order.
std::optional<CoreLevel> GetCoreLevelByProgress(int32_t progress);
std::optional<CoreLevel> GetNextCoreLevel(int32_t coreLevel);
// At the player's own level and progress.
bool IsUpgradeAvailable();
// The stars of the chapter of the level that the progress reaches decide, even when that level is several above the
// current one; each upgrade goes one level up.
bool IsUpgradeAvailable(int32_t currentLevel, int32_t progress);
bool IsUpgradeAvailable(int32_t currentLevel, int32_t progress, const ChapterStars& chapterStars);
int32_t GetUpgradeCost(int32_t coreLevel);
// In force at that level, the highest rank of each ability only.
std::vector<Ptr<AbilityConfig>> GetAvailableAbilities(int32_t turretsLevel);
// Unlocked by the step between the two levels, every rank.
std::vector<Ptr<AbilityConfig>> GetAvailableAbilities(int32_t turretsLevel, int32_t nextTurretsLevel);
Ptr<AbilityConfig> GetTurretClassAbility();
// The rewards of the levels passed in the step, in table order.
std::vector<Ptr<IRewardObject>> GetAvailableRewards(int32_t turretsLevel, int32_t nextTurretsLevel);
// The same for what is only shown; a missing config stays in the list as null.
std::vector<Ptr<IRewardObject>> GetAvailableFakeRewards(int32_t turretsLevel, int32_t nextTurretsLevel);
Ptr<IOfferStoreData> FindFirstPlatformEditorOffer();
Ptr<IOfferStoreData> FindFirstBattleLogsOffer();
Ptr<IOfferStoreData> FindFirstOffer(const std::function<bool(const IOfferStoreData&)>& predicate);

} // namespace ArsenalUtility
} // namespace corvane
