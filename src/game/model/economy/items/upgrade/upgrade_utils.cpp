/*
 * Answers whether a drone's next level is within reach, for callers that only need a yes or no. It
 * reads the item and currency managers through AppController, sends nothing and changes nothing.
 * Both public checks share the same experience test, and the fuller one adds the rank's level cap
 * and the price.
 */
#include "game/model/economy/items/upgrade/upgrade_utils.h"

#include "game/ground/app/app_controller.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/mechanics/mechanic_config.h"

namespace corvane {
namespace {

// No currency counts as 0, so a price without a currency is met only if its value is 0 or less.
int32_t CountOf(const Ptr<CurrencyConfig>& currency) {
    return currency ? AppController::Currency()->Count(ConfigId<CurrencyConfig>(currency->ConfigId())) : 0;
}

Ptr<ItemData> Owned(const ItemConfig& config) {
    const Ptr<ItemData> item = AppController::Item()->Item(config);
    return item && item->Count() > 0 ? item : nullptr;
}

bool ExperienceReaches(const ItemData& item) {
    // With 70 of its own and 40 free, a need of 100 is reached.
    return item.Experience + CountOf(MechanicConfig::Instance()->MateFreeExperience.Load()) >=
           MateUtility::GetMateUpgradeExperience(item.Level + 1);
}

} // namespace

// The mate formulas are used without looking at the config's class, so the caller must pass a
// drone.
bool UpgradeUtils::IsEnough(const ItemConfig& itemConfig) {
    const Ptr<ItemData> item = Owned(itemConfig);
    if (!item)
        return false;
    const Ptr<ItemRankInfo> info = itemConfig.GetRankInfo(item->Rank);
    if (!info || item->Level >= info->MaxLevel || !ExperienceReaches(*item))
        return false;
    const ItemUpgradePrice price = MateUtility::GetMateUpgradePrice(item->Level + 1);
    return CountOf(price.Currency) >= price.Value;
}

// Does not look at the level cap, so a true here does not mean that the level can be added.
bool UpgradeUtils::IsExperienceEnough(const ItemConfig& itemConfig) {
    const Ptr<ItemData> item = Owned(itemConfig);
    return item && ExperienceReaches(*item);
}

} // namespace corvane
