/*
 * Fills the store tab with stores, offers and the energy stack, and turns the view's signals into
 * purchases. OnOpen draws the content and subscribes, OnClose takes the subscriptions back and
 * clears _view, and in between signals from the managers and stores lead to the same update
 * methods. A purchase goes from a price check to Buy and then to an answer, which shows a reward
 * popup through AfterBuy or flies icons in the view. AfterBuy and BuyItem call on each other, so a
 * popup can offer a further purchase. Answers may come after the tab has closed, so their
 * callbacks hold a strong pointer to the presenter and view calls test _view first.
 */
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/canvas_system.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/rewards/pack_reward_view.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

// A localization key that WarningLocalized resolves, not text to show as it stands.
constexpr std::string_view FailPurchaseWarning = "lobby_shop_item_fail_purchase_warning";

// Falls back to a default-constructed key set when the config or its Store section is absent, so
// callers can use the result without a null test.
const corvane::StoreKeys& Keys() {
    static const corvane::StoreKeys defaults;
    const Ptr<LocalizationKeysConfig>& keys = LocalizationKeysConfig::Instance();
    return keys && keys->Store ? *keys->Store : defaults;
}

// A null price gives a null result, which the callers read as nothing to check before buying.
Ptr<ShopItemConfigPrice> RealPrice(const IShopManager& shop, const ShopItemConfigPrice* price) {
    return price ? shop.GetRealPrice(*price) : nullptr;
}

// A good's currency that it grants without showing it flies no icon, so the counters that wait for icons are told of
// it once the good's own icons have landed.
void TellHiddenCurrencies(ConfigId<ShopItemConfig> itemConfig) {
    const Ptr<ShopItemConfig> item = itemConfig.Load();
    const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
    if (!reward)
        return;
    // The currencies come from the config of the good, not from the results of the purchase, so
    // the id alone is enough to call this after any successful answer.
    for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
        if (const auto* currency = dynamic_cast<const AbstractRewardCurrency*>(simple.Get());
            currency && currency->HiddenResult)
            if (const Ptr<CurrencyConfig> config = currency->Config.Load())
                UICurrencyItem::ChangeCurrency(config, true);
}

} // namespace

// The values match the fields of Managers by position, so their order has to follow that struct.
// The presenter tests the managers for null, and an absent one leaves its part of the tab idle.
StoreTabPresenterFactory::StoreTabPresenterFactory()
    : _managers{AppController::Offer(), AppController::Shop(),   AppController::Currency(), AppController::Player(),
                AppController::Time(),  AppController::Window(), AppController::Chunks()} {}

// The store is the one to select on opening. An invalid id is allowed and leaves the view's own
// selection alone.
StoreTabPresenter::StoreTabPresenter(Managers managers, ConfigId<AbstractStoreConfig> store)
    : _managers(std::move(managers)), _store(store) {}

void StoreTabPresenter::OnOpen(IStoreTabView& view) {
    _view = &view;
    // Only a StoreTab has a node to lay out here, so another kind of view skips the rebuild. For a
    // StoreTab the layout is done before the content is filled in.
    if (const Ref<StoreTab> tab = dynamic_cast<StoreTab*>(&view))
        CanvasSystem::RebuildNow(RectTransform::Of(tab->Node()));
    UpdateOffers();
    UpdateEnergyVisible();
    // Stores are drawn in the order of the config links. A missing or inactive one is skipped
    // without a subscription, so _stores holds just those that OnClose has to unsubscribe from.
    if (_managers.Offers && ShopManagerConfig::Instance())
        for (const StoreConfigLinkSafe& link : ShopManagerConfig::Instance()->ShopConfigs) {
            const Ptr<IStore> store = _managers.Offers->Store<IStore>(ConfigId<AbstractStoreConfig>(link.ConfigId()));
            if (!store || !store->IsActive())
                continue;
            UpdateStore(store);
            store->RefreshListEvent.Add(this, &StoreTabPresenter::OnRefreshList);
            _stores.push_back(store);
            // Opening the tab clears the new mark of each active store, whether or not it is the
            // one selected.
            store->SetIsNew(false);
        }
    // The front of _stores is the first store drawn, and asking for it needs no call. With active
    // stores A, B and C, a request for B calls SelectStore, while a request for A does not.
    if (_store.Valid() && !_stores.empty() && _store != _stores.front()->StoreConfig())
        view.SelectStore(_store);
    UpdateEnergy();
    view.BuyEvent.Add(this, &StoreTabPresenter::OnBuy);
    view.AlternativeEvent.Add(this, &StoreTabPresenter::OnAlternative);
    view.EnergyBuyEvent.Add(this, &StoreTabPresenter::OnEnergyBuy);
    view.PremiumEvent.Add(this, &StoreTabPresenter::ShowPremium);
    if (_managers.Offers) {
        _managers.Offers->ActivateEvent.Add(this, &StoreTabPresenter::OnOfferChanged);
        _managers.Offers->DeactivateEvent.Add(this, &StoreTabPresenter::OnOfferChanged);
    }
    // The data object is kept, so that OnClose unsubscribes from this very object even if Energy()
    // should return another one by then.
    if ((_energy = Energy()))
        _energy->ChangeEvent.Add(this, &StoreTabPresenter::EnergyCurrencyChangeEvent);
    if (_managers.Time)
        _managers.Time->SecondEvent.Add(this, &StoreTabPresenter::OnSecond);
    if (_managers.Player)
        _managers.Player->PremiumChangeEvent.Add(this, &StoreTabPresenter::OnPremiumChanged);
}

// Mirrors OnOpen: a subscription added there needs its removal here, or the signal would still
// reach a presenter whose tab is closed.
void StoreTabPresenter::OnClose(IStoreTabView& view) {
    view.BuyEvent.Remove(this, &StoreTabPresenter::OnBuy);
    view.AlternativeEvent.Remove(this, &StoreTabPresenter::OnAlternative);
    view.EnergyBuyEvent.Remove(this, &StoreTabPresenter::OnEnergyBuy);
    view.PremiumEvent.Remove(this, &StoreTabPresenter::ShowPremium);
    if (_energy)
        _energy->ChangeEvent.Remove(this, &StoreTabPresenter::EnergyCurrencyChangeEvent);
    _energy = nullptr;
    if (_managers.Offers) {
        _managers.Offers->ActivateEvent.Remove(this, &StoreTabPresenter::OnOfferChanged);
        _managers.Offers->DeactivateEvent.Remove(this, &StoreTabPresenter::OnOfferChanged);
    }
    if (_managers.Time)
        _managers.Time->SecondEvent.Remove(this, &StoreTabPresenter::OnSecond);
    if (_managers.Player)
        _managers.Player->PremiumChangeEvent.Remove(this, &StoreTabPresenter::OnPremiumChanged);
    // The list is emptied before the loop runs, so a later OnOpen starts from an empty _stores and
    // does not hold a store twice.
    for (const Ptr<IStore>& store : std::exchange(_stores, {}))
        store->RefreshListEvent.Remove(this, &StoreTabPresenter::OnRefreshList);
    // Purchase answers that are still to come read this null as a closed tab and leave out their
    // drawing.
    _view = nullptr;
}

// Null without a currency manager. A non-null result therefore proves that _managers.Currency is
// set, which UpdateEnergyTimer relies on.
Ptr<ICurrencyData> StoreTabPresenter::Energy() const {
    return _managers.Currency ? _managers.Currency->EnergyCurrency() : nullptr;
}

void StoreTabPresenter::UpdateOffers() {
    if (!_view || !_managers.Offers)
        return;
    // Without a config or default tags the list stays empty, and the offers are still asked for
    // and drawn.
    std::vector<ConfigId<ClientTagConfig>> tags;
    if (const Ptr<OfferManagerConfig>& config = OfferManagerConfig::Instance(); config && config->DefaultOfferTags)
        for (const ClientTagConfigLinkSafe& tag : *config->DefaultOfferTags)
            tags.emplace_back(tag.ConfigId());
    _view->SetOffers(_managers.Offers->GetUIOffers(tags, false));
}

void StoreTabPresenter::UpdateEnergyVisible() {
    // The stack is hidden for a premium player. Without a player manager it is shown, as for a
    // player who has no premium.
    if (_view)
        _view->SetEnergyStackVisible(!_managers.Player || !_managers.Player->Premium());
}

// Looks up the energy good again and then refreshes the timer. UpdateEnergyTimer alone is the
// cheaper call when the good on sale has not changed.
void StoreTabPresenter::UpdateEnergy() {
    if (!_view)
        return;
    _view->SetEnergyShopItem(ShopUtility::FindEnergyBuyItem());
    UpdateEnergyTimer();
}

void StoreTabPresenter::UpdateEnergyTimer() {
    const Ptr<ICurrencyData> energy = Energy();
    if (!_view || !energy)
        return;
    const ConfigId<CurrencyConfig> id(energy->Config());
    // The first argument says that the energy is full. An amount above the limit counts as full
    // too: with a limit of 30, both 30 and 45 give true and 29 gives false.
    _view->UpdateEnergyTimer(energy->Value() >= _managers.Currency->GeneratorMax(id),
                             _managers.Currency->GeneratorTime(id));
}

// Gives one entry for each evolution card among the simple rewards of the good and passes over the
// rest: two such cards and a currency make two ships. A good without a reward gives an empty list.
std::vector<StorePackShip> StoreTabPresenter::Ships(const Ptr<ShopItemConfig>& item) const {
    std::vector<StorePackShip> ships;
    const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
    if (!reward)
        return ships;
    // Without the chunk no ship is marked as a favorite.
    const Ptr<FavoriteChunk> favorites =
        _managers.Chunks ? _managers.Chunks->GetChunk<FavoriteChunk>(ChunkType::Favorite) : nullptr;
    for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards()) {
        const Ptr<RewardItem> rewardItem = simple.As<RewardItem>();
        const Ptr<ItemConfig> card = rewardItem ? rewardItem->Config.Load() : nullptr;
        if (!card.As<EvolutionCardConfig>())
            continue;
        // The item that the card evolves into is shown, or the card itself when there is none. The
        // favorite test below uses the id of the shown item, so this choice has to come first.
        Ptr<ItemConfig> shown = card.As<EvolutionCardConfig>()->EvolutedItem.Load();
        if (!shown)
            shown = card;
        const bool favorite =
            favorites && std::ranges::find(favorites->Resources, shown->ConfigId()) != favorites->Resources.end();
        ships.push_back({shown, favorite});
    }
    return ships;
}

// The item must not be null, which both callers test beforehand. The alternative price is for one
// unit and stays null when the pack has no alternative good.
StorePackData StoreTabPresenter::PackData(const Ptr<IStoreItem>& item, const StorePackInfo& pack) const {
    const Ptr<ShopItemConfig> alternative = pack.AlternativeItem.Load();
    return {item, StorePrices::PriceOf(*item), alternative ? StorePrices::PriceOf(*alternative, 1, false) : nullptr,
            Ships(item->ShopItemConfig()), pack.Icon};
}

void StoreTabPresenter::UpdateStore(const Ptr<IStore>& store) {
    if (!_view || !store)
        return;
    std::vector<StoreItemData> items;
    std::vector<StorePackData> packs;
    for (const Ptr<IStoreItem>& item : store->StoreItems()) {
        // Goods flagged BuyWithoutStore are left out of the tab, along with entries that have no
        // config.
        if (!item || !item->ShopItemConfig() || item->ShopItemConfig()->BuyWithoutStore)
            continue;
        const ConfigId<ShopItemConfig> id(item->ShopItemConfig());
        // Having pack info decides the list, and each list keeps the store's order. Goods a, P and
        // b, where P has a pack, become items a and b and packs P.
        if (const StorePackInfo* pack = store->GetPack(id))
            packs.push_back(PackData(item, *pack));
        else
            items.push_back({item, StorePrices::PriceOf(*item)});
    }
    // Empty lists are passed on as well, so the view also hears of a store with nothing left to
    // show.
    _view->UpdateStore(store->StoreConfig(), items, packs);
}

// Redraws a single good with the same split between pack and plain item as UpdateStore. Purchase
// answers call it late, so a closed tab has to be a quiet return.
void StoreTabPresenter::UpdateItem(ConfigId<AbstractStoreConfig> storeConfig, const Ptr<IStoreItem>& item) {
    if (!_view || !_managers.Offers || !item)
        return;
    // The store is looked up again by its id, because the caller may be an answer that kept the id
    // and not the store.
    const Ptr<StoreData> store = _managers.Offers->Store<StoreData>(storeConfig);
    if (!store)
        return;
    const ConfigId<ShopItemConfig> id(item->ShopItemConfig());
    if (const StorePackInfo* pack = store->GetPack(id))
        _view->UpdateStoreItem(storeConfig, id, PackData(item, *pack));
    else
        _view->UpdateStoreItem(storeConfig, id, StoreItemData{item, StorePrices::PriceOf(*item)});
}

void StoreTabPresenter::OnBuy(ConfigId<AbstractStoreConfig> storeConfig, ConfigId<ShopItemConfig> itemConfig) {
    if (!_view || !_managers.Offers || !_managers.Shop)
        return;
    const Ptr<IStore> store = _managers.Offers->Store<IStore>(storeConfig);
    const Ptr<IStoreItem> item = store ? store->StoreItem(itemConfig) : nullptr;
    if (!item)
        return;
    // Availability is tested before processing, so a good that is unavailable and also in process
    // gets the purchased warning.
    if (!item->Available()) {
        WarningExtensions::WarningLocalized(Keys().PurchasedWarning, false);
        return;
    }
    if (item->Processing()) {
        WarningExtensions::WarningLocalized(Keys().WaitWarning, false);
        return;
    }
    const Ptr<ShopItemConfigPrice> real = RealPrice(*_managers.Shop, item->Price().Get());
    // A true result ends the purchase. The test stands before DisableStoreItem, so stopping here
    // leaves no disabled good behind.
    if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, ShopUtility::DefaultWarning))
        return;
    // Blocks the good while the answer is awaited. The redraw made in the callback below puts its
    // current state back.
    _view->DisableStoreItem(storeConfig, itemConfig, Keys().WaitWarning);
    // The pack is a raw pointer obtained from the store, so the alternative good and the
    // multiplier are taken now and captured by value for the answer.
    const StorePackInfo* pack = store->GetPack(itemConfig);
    const Ptr<ShopItemConfig> alternative = pack ? pack->AlternativeItem.Load() : nullptr;
    const int32_t mult = store->PackMultiplier();
    // The presenter outlives a closed tab until the answer: the toast and the popup still show, the redraws do not.
    const Ptr<StoreTabPresenter> self(this);
    item->Buy({this, [self, storeConfig, itemConfig, item, alternative,
                      mult](bool success, const std::optional<RewardResultBase::List>& results) {
                   // Used directly after a failure, and as the last step of landed after a
                   // success.
                   const Action redraw{self.Get(), [self, storeConfig, item] { self->UpdateItem(storeConfig, item); }};
                   if (!success || !results) {
                       WarningExtensions::WarningLocalized(FailPurchaseWarning, false);
                       redraw();
                       return;
                   }
                   // Handed to the popup or the icon flight to run at its end. The counters hear
                   // of the hidden currencies first, then the good is redrawn.
                   const Action landed{self.Get(), [redraw, itemConfig] {
                                           TellHiddenCurrencies(itemConfig);
                                           redraw();
                                       }};
                   const Ptr<ShopManagerConfig>& shop = ShopManagerConfig::Instance();
                   // Without a config the id is invalid, which AfterBuy takes as a purchase
                   // without a pack popup.
                   const AssetId<SceneObject> demo =
                       shop ? shop->GetDemoReward(itemConfig).Id() : AssetId<SceneObject>();
                   // True means that a popup shows the rewards and has taken landed with it.
                   // Flying the icons too would present the same rewards twice.
                   if (self->AfterBuy(demo, &*results, landed, alternative, mult))
                       return;
                   // With the tab closed no icons fly and nothing would run landed, so the hidden
                   // currencies are told at once and the redraw is dropped.
                   if (self->_view)
                       self->_view->FlyShopItem(storeConfig, itemConfig, *results, landed);
                   else
                       TellHiddenCurrencies(itemConfig);
               }});
}

// Returns false when no popup was opened and the caller still has to present the results. A valid
// demo reward leads to the pack popup, while without one just a platform result opens a popup.
bool StoreTabPresenter::AfterBuy(AssetId<SceneObject> demoReward, const RewardResultBase::List* results,
                                 Action callback, const Ptr<ShopItemConfig>& alternativeItem, int32_t mult) {
    if (!demoReward.Valid()) {
        if (!results)
            return false;
        // The first platform result settles the matter. Moving the callback inside the loop is
        // sound because the function returns in the same pass.
        for (const Ptr<RewardResultBase>& result : *results)
            if (result.As<RewardResultPlatform>()) {
                const Ptr<CommonRewardsContainer> container = Make<CommonRewardsContainer>();
                CommonRewardsContainerExtensions::Add(*container, *result.As<RewardResultPlatform>(), false);
                container->ShowRewards(std::move(callback), false);
                return true;
            }
        return false;
    }
    if (!results)
        return true;
    const Ptr<CommonRewardsContainer> container = Make<CommonRewardsContainer>();
    Ptr<PriceItemData> soloData;
    Ptr<PriceItemData> multiData;
    PackRewardPresenter::BuyAgain solo;
    PackRewardPresenter::BuyAgain multi;
    // The popup gets two ways to buy again, one unit or mult units. With mult at 10, solo is
    // priced and counted for 1 and multi for 10. Both pass mult on, so the next popup can offer
    // the same pair.
    if (alternativeItem) {
        soloData = StorePrices::PriceOf(*alternativeItem, 1, true);
        soloData->Count = 1;
        multiData = StorePrices::PriceOf(*alternativeItem, mult, true);
        multiData->Count = mult;
        // The popup can stay open after the tab has closed, so its buttons keep the presenter
        // alive.
        const Ptr<StoreTabPresenter> self(this);
        solo = [self, demoReward, alternativeItem, mult] {
            return self->BuyItem(demoReward, alternativeItem, mult, 1);
        };
        multi = [self, demoReward, alternativeItem, mult] {
            return self->BuyItem(demoReward, alternativeItem, mult, mult);
        };
    }
    // Without an alternative good both functions are empty and both price pointers are null.
    container->AddRewardView<IPackRewardView>(
        UIPrefabConfig::Instance()->PackRewardPopup.Id(),
        Make<PackRewardPresenter>(demoReward, *results, std::move(solo), std::move(multi), soloData, multiData));
    container->ShowRewards(std::move(callback), false);
    return true;
}

// The price tested is the one the shop will charge for `count` units, discounts applied.
bool StoreTabPresenter::BuyItem(AssetId<SceneObject> demoReward, const Ptr<ShopItemConfig>& alternativeItem,
                                int32_t mult, int32_t count) {
    // False tells the popup's button that no purchase was started. True means that one was sent,
    // not that it succeeded.
    if (!alternativeItem || !_managers.Shop)
        return false;
    // A good without a price goes straight to the purchase. Otherwise the price is built for the
    // whole count, so buying 10 tests the cost of 10 and not of one.
    if (alternativeItem->Price) {
        const Ptr<ShopItemConfigPrice> real =
            _managers.Shop->GetRealPrice(ShopItemConfigPrice(*alternativeItem->Price, count));
        if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, ShopUtility::DefaultWarning))
            return false;
    }
    const Ptr<StoreTabPresenter> self(this);
    // The store id is left empty, so the alternative good is bought without naming a store, even
    // when the pack came from one.
    _managers.Shop->Buy(alternativeItem, ConfigId<AbstractStoreConfig>(), count,
                        {this, [self, demoReward, alternativeItem, mult](const IShopManager::Results& results) {
                             // A success opens the next popup with the same alternative and mult,
                             // which closes the circle with AfterBuy. The callback is empty, as no
                             // good in the tab was disabled for this purchase.
                             if (results)
                                 self->AfterBuy(demoReward, &*results, {}, alternativeItem, mult);
                         }});
    return true;
}

// Buys the alternative good of a pack without buying the pack first. A good without pack info is
// ignored.
void StoreTabPresenter::OnAlternative(ConfigId<AbstractStoreConfig> storeConfig, ConfigId<ShopItemConfig> itemConfig) {
    const Ptr<IStore> store = _managers.Offers ? _managers.Offers->Store<IStore>(storeConfig) : nullptr;
    const StorePackInfo* pack = store ? store->GetPack(itemConfig) : nullptr;
    if (!pack)
        return;
    const Ptr<ShopManagerConfig>& shop = ShopManagerConfig::Instance();
    // The demo reward is looked up by the pack's id, not by the alternative's. One unit is bought
    // here, and the multiplier just sets the size of the larger offer in the popup that follows.
    BuyItem(shop ? shop->GetDemoReward(itemConfig).Id() : AssetId<SceneObject>(), pack->AlternativeItem.Load(),
            store->PackMultiplier(), 1);
}

void StoreTabPresenter::OnEnergyBuy(ConfigId<ShopItemConfig> itemConfig) {
    const Ptr<ShopItemConfig> item = itemConfig.Load();
    if (!item || !_managers.Shop)
        return;
    const Ptr<ShopItemConfigPrice> real = RealPrice(*_managers.Shop, item->Price.Get());
    if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, ShopUtility::DefaultWarning))
        return;
    const Ptr<StoreTabPresenter> self(this);
    _managers.Shop->Buy(item, {this, [self](const IShopManager::Results& results) {
                                   // The flight needs both results and an open tab. UpdateEnergy
                                   // runs after a failure too and tests _view itself.
                                   if (results && self->_view)
                                       self->_view->FlyEnergy(*results);
                                   self->UpdateEnergy();
                               }});
}

void StoreTabPresenter::ShowPremium() {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (prefabs && _managers.Window)
        _managers.Window->OpenWindow(prefabs->PremiumPopup.Id(), nullptr, false, false);
}

void StoreTabPresenter::OnRefreshList(const Ptr<IStore>& store) {
    UpdateStore(store);
}

// Premium affects the energy stack and the goods that grant energy, so those goods are redrawn one
// by one and the rest of each store is left alone.
void StoreTabPresenter::OnPremiumChanged() {
    UpdateEnergyVisible();
    const Ptr<ICurrencyData> energy = Energy();
    if (!energy)
        return;
    const uint32_t energyId = ConfigId<CurrencyConfig>(energy->Config()).Id;
    for (const Ptr<IStore>& store : _stores)
        for (const Ptr<IStoreItem>& item : store->StoreItems()) {
            const Ptr<IRewardObject> reward =
                item && item->ShopItemConfig() ? item->ShopItemConfig()->Reward.Load() : nullptr;
            // The reward itself has to be the energy currency. A bundle with energy among its
            // parts does not match and is not redrawn.
            if (const Ptr<RewardCurrency> currency = reward.As<RewardCurrency>();
                currency && currency->Config.ConfigId() == energyId)
                UpdateItem(store->StoreConfig(), item);
        }
}

} // namespace corvane
