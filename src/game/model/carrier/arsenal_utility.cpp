/*
 * Answers questions about the core level by scanning the config tables anew on each call, and
 * keeps no state of its own. The current level comes from the turret manager, progress and stars
 * from the mode manager; without them the level counts as 0 and no upgrade is on offer. Table
 * entries may be empty and are skipped. The level lookups feed the upgrade check, whose overloads
 * fill in the player's own values step by step until the last one decides.
 */
#include "game/model/carrier/arsenal_utility.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/lab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"

namespace corvane::ArsenalUtility {
namespace {

const CarrierMechanicsConfig& Mechanics() {
    return *CarrierMechanicsConfig::Instance();
}

// Table order decides, not the lowest number. GetNextCoreLevel therefore needs the levels in
// ascending order: with 1, 2 and 4 in the table, the next after 2 is 4, and after 4 there is none.
template <class Predicate>
std::optional<CoreLevel> FirstLevel(Predicate predicate) {
    for (const std::optional<CoreLevel>& entry : OrEmpty(Mechanics().CoreLevels))
        if (entry && predicate(*entry))
            return entry;
    return std::nullopt;
}

int32_t CurrentLevel() {
    const Ref<ITurretManager> turrets = AppContainerHolder::GetOptional<ITurretManager>();
    return turrets ? turrets->CoreLevel() : 0;
}

// The story's stars by chapter, as the mode manager counts them.
std::optional<int32_t> StoryStars(int32_t chapter) {
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    const Ref<IModeData> story = modes ? modes->Mode(MechanicConfig::Instance()->StoryModeConfig.Id()) : nullptr;
    // Without a mode manager or a story there is no count at all, which differs from a chapter
    // with 0 stars: the upgrade check refuses the first even when the level asks for 0 stars.
    if (!story)
        return std::nullopt;
    return story->GetStars(chapter);
}

template <class Links>
void AddRewards(const Links& links, std::vector<Ptr<IRewardObject>>& rewards) {
    for (const auto& link : OrEmpty(links))
        rewards.push_back(link.Load());
}

} // namespace

std::optional<CoreLevel> GetCoreLevel(int32_t coreLevel) {
    return FirstLevel([&](const CoreLevel& entry) { return entry.Level == coreLevel; });
}

std::optional<CoreLevel> GetCoreLevelByProgress(int32_t progress) {
    std::optional<CoreLevel> reached;
    // The loop runs to the end because a later match replaces an earlier one. With thresholds 0,
    // 100 and 250, a progress of 120 leaves the second entry.
    for (const std::optional<CoreLevel>& entry : OrEmpty(Mechanics().CoreLevels))
        if (entry && entry->MinProgress <= progress)
            reached = entry;
    return reached;
}

std::optional<CoreLevel> GetNextCoreLevel(int32_t coreLevel) {
    return FirstLevel([&](const CoreLevel& entry) { return entry.Level > coreLevel; });
}

bool IsUpgradeAvailable() {
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    return modes && IsUpgradeAvailable(CurrentLevel(), modes->Progress());
}

bool IsUpgradeAvailable(int32_t currentLevel, int32_t progress) {
    return IsUpgradeAvailable(currentLevel, progress, StoryStars);
}

bool IsUpgradeAvailable(int32_t currentLevel, int32_t progress, const ChapterStars& chapterStars) {
    const std::optional<CoreLevel> target = GetCoreLevelByProgress(progress);
    // A player already at or above the reached level is turned down before any stars are looked
    // up.
    if (!target || currentLevel >= target->Level)
        return false;
    const std::optional<int32_t> stars = chapterStars(target->Chapter);
    // The stars are those of the target's chapter. At level 2 with progress enough for level 5, a
    // MinStarCount of 10 on level 5 and 9 stars in its chapter, even the step to 3 is refused.
    return stars && *stars >= target->MinStarCount;
}

int32_t GetUpgradeCost(int32_t coreLevel) {
    for (const Ptr<PricePoint>& point : LabConfig::Instance()->TechnologyPricePoints)
        if (point && point->Level == coreLevel)
            return point->Value;
    return NoPrice;
}

std::vector<Ptr<AbilityConfig>> GetAvailableAbilities(int32_t turretsLevel) {
    std::vector<Ptr<AbilityConfig>> abilities;
    for (const std::optional<AbilityItem>& item : OrEmpty(Mechanics().AbilityList))
        if (item && item->MinCoreLevel <= turretsLevel)
            abilities.push_back(item->TurretAbility.Load());
    return AbilityConfig::RemoveLowRank(abilities);
}

std::vector<Ptr<AbilityConfig>> GetAvailableAbilities(int32_t turretsLevel, int32_t nextTurretsLevel) {
    std::vector<Ptr<AbilityConfig>> abilities;
    // The lower bound is left out and the upper one counts: a step from 2 to 4 brings the items of
    // 3 and 4. Steps that follow on from one another, such as 2 to 4 and 4 to 6, thus report no
    // item twice.
    for (const std::optional<AbilityItem>& item : OrEmpty(Mechanics().AbilityList))
        if (item && turretsLevel < item->MinCoreLevel && item->MinCoreLevel <= nextTurretsLevel)
            abilities.push_back(item->TurretAbility.Config());
    return abilities;
}

Ptr<AbilityConfig> GetTurretClassAbility() {
    for (const Ptr<AbilityConfig>& ability : GetAvailableAbilities(CurrentLevel()))
        if (ability->TurretClass)
            return ability;
    return nullptr;
}

std::vector<Ptr<IRewardObject>> GetAvailableRewards(int32_t turretsLevel, int32_t nextTurretsLevel) {
    std::vector<Ptr<IRewardObject>> rewards;
    // The same bounds as for abilities, so a step that skips levels collects the rewards of those
    // in between too.
    for (const std::optional<CarrierMechanicsConfig::CoreRewardsEntry>& entry : OrEmpty(Mechanics().CoreRewards))
        if (entry && turretsLevel < entry->CoreLevel && entry->CoreLevel <= nextTurretsLevel)
            for (const IRewardObjectLinkSafe& link : OrEmpty(entry->Rewards))
                rewards.push_back(link.Config());
    return rewards;
}

std::vector<Ptr<IRewardObject>> GetAvailableFakeRewards(int32_t turretsLevel, int32_t nextTurretsLevel) {
    std::vector<Ptr<IRewardObject>> rewards;
    for (const std::optional<CarrierMechanicsConfig::CoreRewardsEntry>& entry : OrEmpty(Mechanics().CoreRewards))
        if (entry && turretsLevel < entry->CoreLevel && entry->CoreLevel <= nextTurretsLevel)
            AddRewards(entry->FakeRewards, rewards);
    return rewards;
}

Ptr<IOfferStoreData> FindFirstOffer(const std::function<bool(const IOfferStoreData&)>& predicate) {
    const Ref<IOfferManager> offers = AppContainerHolder::GetOptional<IOfferManager>();
    if (!offers)
        return nullptr;
    // The order of the manager's list settles which offer wins when several match. Empty entries
    // are passed over, so a predicate may rely on a real offer.
    for (const Ptr<IOfferStoreData>& offer : offers->Offers())
        if (offer && predicate(*offer))
            return offer;
    return nullptr;
}

Ptr<IOfferStoreData> FindFirstPlatformEditorOffer() {
    return FindFirstOffer([](const IOfferStoreData& offer) {
        // An offer that is not available gives no info and so cannot match, even if it has the
        // prefab.
        const OfferStoreUIInfo* info = offer.Available() ? offer.GetUiInfo() : nullptr;
        return info && info->PlatformEditorUiPrefab;
    });
}

Ptr<IOfferStoreData> FindFirstBattleLogsOffer() {
    return FindFirstOffer([](const IOfferStoreData& offer) {
        const OfferStoreUIInfo* info = offer.Available() ? offer.GetUiInfo() : nullptr;
        return info && info->BattleLogUiPrefab;
    });
}

} // namespace corvane::ArsenalUtility
