/*
 * Decides which items get an elite entry in the rewards popup and which abilities such an entry
 * lists. Both OpenEliteWindow forms fill a CommonRewardsContainer: one builds a single entry from
 * a config and shows it at once, the other filters and sorts a whole list of results and can leave
 * the showing to the caller. The two ability searches only read rank data and keep no state
 * between calls.
 */
#include "game/presentation/kit/rewards/item_helper.h"

#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/abilities/ability_config.h"

#include <algorithm>

namespace corvane {
namespace {

// A ship keeps only Evolution; a request for Skin or another kind turns into Default. The slot
// test comes first, so a config in the ship slot never reaches the skin test.
EliteType Adjusted(const ItemConfig& config, EliteType type) {
    if (config.SlotType == ItemSlotType::Ship)
        return type == EliteType::Evolution ? EliteType::Evolution : EliteType::Default;
    if (dynamic_cast<const ShipSkinConfig*>(&config))
        return EliteType::Skin;
    return type;
}

// Ships, then skins, then the rest, a missing config among them.
int KindOrder(const RewardResultItem& result) {
    const Ptr<ItemConfig> config = result.Item.Load();
    if (config.As<ShipConfig>())
        return 0;
    if (config.As<ShipSkinConfig>())
        return 1;
    return 2;
}

bool Listed(const std::vector<Ptr<AbilityConfig>>& list, const Ptr<AbilityConfig>& ability) {
    return std::ranges::find(list, ability) != list.end();
}

} // namespace

void ItemHelper::OpenEliteWindow(const Ptr<ItemConfig>& config, EliteType type, Action callback,
                                 bool showAllAbilities) {
    if (!config)
        return;
    CommonRewardsContainer container;
    auto data = Make<ItemRewardPopupItemData>();
    data->ItemConfig = config;
    data->EliteType = Adjusted(*config, type);
    data->ShowAllAbilities = showAllAbilities;
    container.Add(UIPrefabConfig::Instance()->ItemEvolveRewardsItem.Id(), std::move(data));
    container.ShowRewards(std::move(callback), true);
}

Ptr<CommonRewardsContainer> ItemHelper::OpenEliteWindow(const std::vector<Ptr<RewardResultBase>>& rewards,
                                                        EliteType type, Action callback, bool showAllAbilities,
                                                        bool autoShow, bool currency) {
    // A container is returned in every case. For an empty list it is neither shown nor given the
    // callback.
    auto container = Make<CommonRewardsContainer>();
    if (rewards.empty())
        return container;
    std::vector<Ptr<RewardResultItem>> elite;
    for (const Ptr<RewardResultBase>& reward : rewards)
        if (const Ptr<RewardResultItem> item = reward.As<RewardResultItem>(); item && item->IsElite())
            elite.push_back(item);
    // Stability keeps results of one kind in their given order. A drone, a skin K1, a ship and a
    // skin K2 have the keys 2, 1, 0, 1 and come out as ship, K1, K2, drone.
    std::ranges::stable_sort(elite, {}, [](const Ptr<RewardResultItem>& item) { return KindOrder(*item); });
    for (const Ptr<RewardResultItem>& item : elite)
        item->AddTo(*container, type, showAllAbilities);
    if (currency) {
        const auto found = std::ranges::find_if(
            rewards, [](const Ptr<RewardResultBase>& reward) { return reward.Is<RewardResultCurrency>(); });
        if (found != rewards.end())
            CommonRewardsContainerExtensions::Add(*container, **found, false);
    }
    // The callback is used only when the container is shown here; otherwise showing is left to the
    // caller.
    if (autoShow)
        container->ShowRewards(std::move(callback), false);
    return container;
}

std::vector<Ptr<AbilityConfig>> ItemHelper::FindAbilities(const ItemConfig& itemConfig, Rank maxRank) {
    std::vector<Ptr<AbilityConfig>> found;
    if (maxRank < Rank::C)
        return found;
    // Walking down from the top puts an ability at the place of the highest rank that offers it,
    // and Listed catches the lower ranks that repeat it. A rank without info is skipped and the
    // walk goes on.
    for (int rank = static_cast<int>(maxRank); rank >= static_cast<int>(Rank::C); --rank) {
        const Ptr<ItemRankInfo> info = itemConfig.GetRankInfo(static_cast<Rank>(rank));
        if (!info)
            continue;
        for (const AbilityConfigLink& link : info->AvailableAbilities()) {
            const Ptr<AbilityConfig> ability = link.Load();
            if (ability && !Listed(found, ability) && !ability->HideNewRank && ability->Type != AbilityType::Hidden &&
                ability->Available())
                found.push_back(ability);
        }
    }
    return found;
}

std::vector<Ptr<AbilityConfig>> ItemHelper::FindNewAbilities(const ItemConfig& itemConfig, Rank prevRank,
                                                             Rank nextRank) {
    // The earlier rank is filtered less strictly, which does not change the result, since only
    // what is in added can be erased. With a and b before, b and c after, c remains. If the
    // earlier rank has no info, everything that passes the filter counts as new.
    std::vector<Ptr<AbilityConfig>> previous;
    if (const Ptr<ItemRankInfo> info = itemConfig.GetRankInfo(prevRank))
        for (const AbilityConfigLink& link : info->AvailableAbilities())
            if (const Ptr<AbilityConfig> ability = link.Load(); ability && ability->Type != AbilityType::Hidden)
                previous.push_back(ability);
    std::vector<Ptr<AbilityConfig>> added;
    if (const Ptr<ItemRankInfo> info = itemConfig.GetRankInfo(nextRank))
        for (const AbilityConfigLink& link : info->AvailableAbilities())
            if (const Ptr<AbilityConfig> ability = link.Load();
                ability && ability->Available() && ability->Type != AbilityType::Hidden && !ability->HideNewRank)
                added.push_back(ability);
    for (const Ptr<AbilityConfig>& ability : previous)
        if (const auto at = std::ranges::find(added, ability); at != added.end())
            added.erase(at);
    return added;
}

} // namespace corvane
