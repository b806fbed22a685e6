/*
 * Implements the sources that need no event of their own, and the craft popup shared by the
 * limited ones. A shop source searches the stores for the item's evolution card, a buy-now source
 * checks one shop item, and a soon source leads nowhere. Availability is worked out anew at each
 * call, so an answer can change between two calls as conditions change. The popups therefore check
 * it again before they open anything. Calls that a source has no place for throw a StateError.
 */
#include "game/model/economy/items/sources/item_sources.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/logging/logging_system.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/sources/craft_drone_presenter.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/offers/unlock_ship_data.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/i_lobby_places.h"

#include <algorithm>

namespace corvane {
namespace {

// As an offer's log tells of it.
OfferedItem Offered(const ShopItemConfig& item) {
    // A product without a price currency is logged with no currency rather than with an empty
    // name.
    const Ptr<ConfigBase> currency = item.PriceCurrency();
    return {.ShortName = item.ShortName(),
            .ConfigId = item.ConfigId(),
            .Currency = currency ? std::optional(currency->ShortName()) : std::nullopt};
}

[[noreturn]] void NotSupported(std::string_view what) {
    throw StateError(Args("{0} is not supported by this item source", what));
}

// A missing condition counts as met, so content without one is open to everybody.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

// Whether one of the product's plain rewards is an item reward of the config.
bool Grants(const ShopItemConfig& product, uint32_t item) {
    const Ptr<IRewardObject> reward = product.Reward.Load();
    if (!reward)
        return false;
    // Rewards of other kinds fail the cast and are passed over. Items are matched by config id,
    // not by pointer.
    return std::ranges::any_of(reward->GetSimpleRewards(), [item](const Ptr<IRewardObject>& simple) {
        const auto granted = simple.As<RewardItem>();
        return granted && granted->Config.ConfigId() == item;
    });
}

// Walks the blocks and their entries up to the first product that grants the item. Missing lists
// count as empty, and empty blocks or entries are skipped.
bool Sells(const StoreConfig& store, uint32_t item) {
    for (const std::optional<StoreBlockInfo>& block : OrEmpty(store.Blocks)) {
        if (!block)
            continue;
        for (const std::optional<StoreItemInfo>& entry : OrEmpty(block->Items))
            if (entry && entry->Item && Grants(*entry->Item.Config(), item))
                return true;
    }
    return false;
}

} // namespace

std::optional<std::string> LimitedItemSource::Description() const {
    return Localized(_item->GetDescription());
}

// The result of Open is dropped, so a source without an item opens no window. In the window a tap
// calls the source's own Open, which has to be supported there.
void ItemSources::OpenCraftPopup(IItemSource& source) {
    if (!source.Available())
        return;
    CraftDronePresenter::Open(Ptr<IItemSource>(&source));
}

// The order of ShopConfigs decides between stores: if two sell the card and the first one's
// ShowCondition fails, the second is returned. An item without a card has no store. Both
// conditions come before the walk over the products, which a hidden store thus skips.
Ptr<AbstractStoreConfig> ShopItemSource::Store() const {
    const Ptr<EvolutionCardConfig> card = EvolveUtils::GetEvolutionCardConfig(*_item);
    const Ptr<ShopManagerConfig>& shops = ShopManagerConfig::Instance();
    if (!card || !shops)
        return nullptr;
    for (const StoreConfigLinkSafe& link : shops->ShopConfigs) {
        const Ptr<StoreConfig> store = link.Load();
        if (store && Holds(store->Condition) && Holds(store->ShowCondition) && Sells(*store, card->ConfigId()))
            return store;
    }
    return nullptr;
}

std::string ShopItemSource::ButtonTitle() const {
    const auto& keys = LocalizationKeysConfig::Instance()->Store;
    // Without store keys in the config, the default-built StoreKeys supplies the key.
    return Localized(keys ? keys->Shop : StoreKeys().Shop);
}

void ShopItemSource::OpenPopup() {
    if (!Available())
        return;
    ILobbyPlaces::Current->OpenShopWindow(ConfigId<AbstractStoreConfig>(Store()));
}

// The way in is OpenPopup, which goes straight to the store window. A CraftDronePresenter calls
// Open on a tap, so it must not be given this source.
void ShopItemSource::Open() {
    NotSupported("Open");
}

std::string BuyNowItemSource::ButtonTitle() const {
    return Localized(LocalizationKeysConfig::Instance()->Item.BuyNowString);
}

std::optional<std::string> BuyNowItemSource::Description() const {
    if (const Ptr<ShipConfig> ship = _item->GetShipConfig())
        return Localized(ship->ShipUnlockDescription);
    return Localized(LocalizationKeysConfig::Instance()->Item.NotGainedString);
}

// Loads the product at each call: a link that yields none makes the source unavailable, and so
// does a failing condition.
bool BuyNowItemSource::Available() const {
    const Ptr<ShopItemConfig> product = _shopItem.Load();
    return product && Holds(product->Condition);
}

void BuyNowItemSource::OpenPopup() {
    // Also guards the log call at the end, which dereferences the loaded product.
    if (!Available())
        return;
    const Ref<IWindowManager> windows = AppController::Window();
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (!windows || !prefabs)
        return;
    auto data = Make<UnlockShipPopupBuyData>();
    data->ShipConfig = _item->GetShipConfig();
    data->ShopItemConfig = ConfigId<ShopItemConfig>(_shopItem.ConfigId());
    windows->OpenWindow(prefabs->UnlockShip.Id(), data, false, false);
    LoggingSystem::Offer("UnlockShipOffer", Offered(*_shopItem.Load()), OfferAction::OpenWindow, 0);
}

void BuyNowItemSource::Open() {
    NotSupported("Open");
}

// Decides both the title and IsLimited: a listed item shows the shop title and is not limited, an
// unlisted one shows the soon title and is limited.
bool SoonItemSource::IsNotSoon() const {
    const std::vector<ItemConfigLinkSafe>& listed = ItemManagerConfig::Instance()->NotSoonItems;
    return std::ranges::any_of(listed,
                               [this](const ItemConfigLinkSafe& link) { return link.ConfigId() == _item->ConfigId(); });
}

std::string SoonItemSource::ButtonTitle() const {
    const LocalizationKeysConfig& keys = *LocalizationKeysConfig::Instance();
    if (IsNotSoon())
        return Localized(keys.Store ? keys.Store->Shop : StoreKeys().Shop);
    return Localized(keys.Item.SoonItem);
}

// Available is always false here, so a caller that checks it first never gets to this throw.
void SoonItemSource::OpenPopup() {
    NotSupported("OpenPopup");
}

void SoonItemSource::Open() {
    NotSupported("Open");
}

} // namespace corvane
