/*
 * Carries out the inspection presenters' requests that need the shop, the evolution screen or the
 * warning toast, so that the templates in the header call plain functions and don't include those
 * headers.
 */
#include "game/presentation/screens/inspection/inspection_presenter.h"

#include "game/ground/app/app_controller.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void OpenEvolutionScreen(const Ptr<ItemConfig>& config) {
    if (!config)
        return;
    EvolutionPresenterFactory::Open(config, true);
}

void BuyCraft(const Ptr<ShopItemConfig>& craftItem, const Ref<IShopManager>& shop) {
    if (!craftItem || !shop)
        return;
    // The callback captures nothing, so it stays valid even if the screen that started the
    // purchase has closed by the time the shop answers. An empty optional means there is nothing
    // to show, and no window opens.
    shop->Buy(craftItem, {Owner::None(), [](const std::optional<RewardResultBase::List>& rewards) {
                              if (rewards)
                                  ItemHelper::OpenEliteWindow(*rewards, EliteType::Craft, {}, false, true, false);
                          }});
}

Ptr<ShopItemConfig> CraftItemOf(const ItemConfig* config) {
    const Ptr<ItemManagerConfig>& items = ItemManagerConfig::Instance();
    // A null config or an absent item manager config gives null, so callers test only the result.
    return config && items ? items->GetCraftItem(ConfigId<ItemConfig>(config->ConfigId())) : nullptr;
}

void WarnLocalized(std::string_view key) {
    WarningExtensions::WarningLocalized(key, true);
}

void ConfirmUpgradePrice(const ItemUpgradePrice& price, Color color, int32_t textSize, Action confirmed) {
    ShopUtility::ConfirmPurchase(price.Currency, price.Value, color, textSize, std::move(confirmed));
}

} // namespace corvane
