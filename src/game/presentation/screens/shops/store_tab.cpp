#include "game/presentation/screens/shops/store_tab.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/rewards/pack_reward_view.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<StoreStackItem, StoreShipItem, StorePackItem, StoreStack, EnergyStack, StoreTab> registered;

constexpr std::string_view FailPurchaseWarning = "lobby_shop_item_fail_purchase_warning";

const corvane::StoreKeys& Keys() {
    static const corvane::StoreKeys defaults;
    const Ptr<LocalizationKeysConfig>& keys = LocalizationKeysConfig::Instance();
    return keys && keys->Store ? *keys->Store : defaults;
}

Ref<SpawnPool> UIPool() {
    const Ref<IPoolManager> pools = AppController::Pool();
    return pools ? pools->UIPool() : nullptr;
}

Ref<SceneObject> Take(const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent) {
    if (!prefab)
        return nullptr;
    const Ref<SpawnPool> pool = UIPool();
    return pool ? pool->Spawn(prefab, parent) : Instantiate(prefab, parent);
}

template <class T>
void ReturnAll(std::map<uint32_t, Ref<T>>& tiles) {
    for (auto& [id, tile] : std::exchange(tiles, {}))
        if (tile)
            DestroyOrMoveToPool(Ref<SceneObject>(&tile->Node()));
}

Ptr<ShopItemConfigPrice> RealPrice(const IShopManager& shop, const ShopItemConfigPrice* price) {
    return price ? shop.GetRealPrice(*price) : nullptr;
}

} // namespace

StoreTabPresenterFactory::StoreTabPresenterFactory()
    : _managers{AppController::Offer(), AppController::Shop(),   AppController::Currency(), AppController::Player(),
                AppController::Time(),  AppController::Window(), AppController::Chunks()} {}

StoreTabPresenter::StoreTabPresenter(Managers managers, ConfigId<AbstractStoreConfig> store)
    : _managers(std::move(managers)), _store(store) {}

void StoreTabPresenter::OnOpen(IStoreTabView& view) {
    _view = &view;
    if (const Ref<StoreTab> tab = dynamic_cast<StoreTab*>(&view))
        CanvasSystem::RebuildNow(RectTransform::Of(tab->Node()));
    UpdateOffers();
    UpdateEnergyVisible();
    if (_managers.Offers && ShopManagerConfig::Instance())
        for (const StoreConfigLinkSafe& link : ShopManagerConfig::Instance()->ShopConfigs) {
            const Ptr<IStore> store = _managers.Offers->Store<IStore>(ConfigId<AbstractStoreConfig>(link.ConfigId()));
            if (!store || !store->IsActive())
                continue;
            UpdateStore(store);
            store->RefreshListEvent.Add(this, &StoreTabPresenter::OnRefreshList);
            _stores.push_back(store);
            store->SetIsNew(false);
        }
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
    if ((_energy = Energy()))
        _energy->ChangeEvent.Add(this, &StoreTabPresenter::EnergyCurrencyChangeEvent);
    if (_managers.Time)
        _managers.Time->SecondEvent.Add(this, &StoreTabPresenter::OnSecond);
    if (_managers.Player)
        _managers.Player->PremiumChangeEvent.Add(this, &StoreTabPresenter::OnPremiumChanged);
}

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
    for (const Ptr<IStore>& store : std::exchange(_stores, {}))
        store->RefreshListEvent.Remove(this, &StoreTabPresenter::OnRefreshList);
    _view = nullptr;
}

Ptr<ICurrencyData> StoreTabPresenter::Energy() const {
    return _managers.Currency ? _managers.Currency->EnergyCurrency() : nullptr;
}

void StoreTabPresenter::UpdateOffers() {
    if (!_view || !_managers.Offers)
        return;
    std::vector<ConfigId<ClientTagConfig>> tags;
    if (const Ptr<OfferManagerConfig>& config = OfferManagerConfig::Instance(); config && config->DefaultOfferTags)
        for (const ClientTagConfigLinkSafe& tag : *config->DefaultOfferTags)
            tags.emplace_back(tag.ConfigId());
    _view->SetOffers(_managers.Offers->GetUIOffers(tags, false));
}

void StoreTabPresenter::UpdateEnergyVisible() {
    if (_view)
        _view->SetEnergyStackVisible(!_managers.Player || !_managers.Player->Premium());
}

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
    _view->UpdateEnergyTimer(energy->Value() >= _managers.Currency->GeneratorMax(id),
                             _managers.Currency->GeneratorTime(id));
}

std::vector<StorePackShip> StoreTabPresenter::Ships(const Ptr<ShopItemConfig>& item) const {
    std::vector<StorePackShip> ships;
    const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
    if (!reward)
        return ships;
    const Ptr<FavoriteChunk> favorites =
        _managers.Chunks ? _managers.Chunks->GetChunk<FavoriteChunk>(ChunkType::Favorite) : nullptr;
    for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards()) {
        const Ptr<RewardItem> rewardItem = simple.As<RewardItem>();
        const Ptr<ItemConfig> card = rewardItem ? rewardItem->Config.Load() : nullptr;
        if (!card.As<EvolutionCardConfig>())
            continue;
        Ptr<ItemConfig> shown = card.As<EvolutionCardConfig>()->EvolutedItem.Load();
        if (!shown)
            shown = card;
        const bool favorite =
            favorites && std::ranges::find(favorites->Resources, shown->ConfigId()) != favorites->Resources.end();
        ships.push_back({shown, favorite});
    }
    return ships;
}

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
        if (!item || !item->ShopItemConfig() || item->ShopItemConfig()->BuyWithoutStore)
            continue;
        const ConfigId<ShopItemConfig> id(item->ShopItemConfig());
        if (const StorePackInfo* pack = store->GetPack(id))
            packs.push_back(PackData(item, *pack));
        else
            items.push_back({item, StorePrices::PriceOf(*item)});
    }
    _view->UpdateStore(store->StoreConfig(), items, packs);
}

void StoreTabPresenter::UpdateItem(ConfigId<AbstractStoreConfig> storeConfig, const Ptr<IStoreItem>& item) {
    if (!_view || !_managers.Offers || !item)
        return;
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
    if (!item->Available()) {
        WarningExtensions::WarningLocalized(Keys().PurchasedWarning, false);
        return;
    }
    if (item->Processing()) {
        WarningExtensions::WarningLocalized(Keys().WaitWarning, false);
        return;
    }
    const Ptr<ShopItemConfigPrice> real = RealPrice(*_managers.Shop, item->Price().Get());
    if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, ShopUtility::DefaultWarning))
        return;
    _view->DisableStoreItem(storeConfig, itemConfig, Keys().WaitWarning);
    const StorePackInfo* pack = store->GetPack(itemConfig);
    const Ptr<ShopItemConfig> alternative = pack ? pack->AlternativeItem.Load() : nullptr;
    const int32_t mult = store->PackMultiplier();
    // The presenter outlives a closed tab until the answer: the toast and the popup still show, the redraws do not.
    const Ptr<StoreTabPresenter> self(this);
    item->Buy({this, [self, storeConfig, itemConfig, item, alternative,
                      mult](bool success, const std::optional<RewardResultBase::List>& results) {
                   const Action redraw{self.Get(), [self, storeConfig, item] { self->UpdateItem(storeConfig, item); }};
                   if (!success || !results) {
                       WarningExtensions::WarningLocalized(FailPurchaseWarning, false);
                       redraw();
                       return;
                   }
                   const Ptr<ShopManagerConfig>& shop = ShopManagerConfig::Instance();
                   const AssetId<SceneObject> demo =
                       shop ? shop->GetDemoReward(itemConfig).Id() : AssetId<SceneObject>();
                   if (self->AfterBuy(demo, &*results, redraw, alternative, mult))
                       return;
                   if (self->_view)
                       self->_view->FlyShopItem(storeConfig, itemConfig, *results, redraw);
               }});
}

bool StoreTabPresenter::AfterBuy(AssetId<SceneObject> demoReward, const RewardResultBase::List* results,
                                 Action callback, const Ptr<ShopItemConfig>& alternativeItem, int32_t mult) {
    if (!demoReward.Valid()) {
        if (!results)
            return false;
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
    if (alternativeItem) {
        soloData = StorePrices::PriceOf(*alternativeItem, 1, true);
        soloData->Count = 1;
        multiData = StorePrices::PriceOf(*alternativeItem, mult, true);
        multiData->Count = mult;
        const Ptr<StoreTabPresenter> self(this);
        solo = [self, demoReward, alternativeItem, mult] {
            return self->BuyItem(demoReward, alternativeItem, mult, 1);
        };
        multi = [self, demoReward, alternativeItem, mult] {
            return self->BuyItem(demoReward, alternativeItem, mult, mult);
        };
    }
    container->AddRewardView<IPackRewardView>(
        UIPrefabConfig::Instance()->PackRewardPopup.Id(),
        Make<PackRewardPresenter>(demoReward, *results, std::move(solo), std::move(multi), soloData, multiData));
    container->ShowRewards(std::move(callback), false);
    return true;
}

// The price tested is the one the shop will charge for `count` units, discounts applied.
bool StoreTabPresenter::BuyItem(AssetId<SceneObject> demoReward, const Ptr<ShopItemConfig>& alternativeItem,
                                int32_t mult, int32_t count) {
    if (!alternativeItem || !_managers.Shop)
        return false;
    if (alternativeItem->Price) {
        const Ptr<ShopItemConfigPrice> real =
            _managers.Shop->GetRealPrice(ShopItemConfigPrice(*alternativeItem->Price, count));
        if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, ShopUtility::DefaultWarning))
            return false;
    }
    const Ptr<StoreTabPresenter> self(this);
    _managers.Shop->Buy(alternativeItem, ConfigId<AbstractStoreConfig>(), count,
                        {this, [self, demoReward, alternativeItem, mult](const IShopManager::Results& results) {
                             if (results)
                                 self->AfterBuy(demoReward, &*results, {}, alternativeItem, mult);
                         }});
    return true;
}

void StoreTabPresenter::OnAlternative(ConfigId<AbstractStoreConfig> storeConfig, ConfigId<ShopItemConfig> itemConfig) {
    const Ptr<IStore> store = _managers.Offers ? _managers.Offers->Store<IStore>(storeConfig) : nullptr;
    const StorePackInfo* pack = store ? store->GetPack(itemConfig) : nullptr;
    if (!pack)
        return;
    const Ptr<ShopManagerConfig>& shop = ShopManagerConfig::Instance();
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
            if (const Ptr<RewardCurrency> currency = reward.As<RewardCurrency>();
                currency && currency->Config.ConfigId() == energyId)
                UpdateItem(store->StoreConfig(), item);
        }
}

void StoreStackItem::Describe(Fields<StoreStackItem>& f) {
    f("_backImage", &StoreStackItem::_backImage);
    f("_itemSlot", &StoreStackItem::_itemSlot);
    f("priceButton", &StoreStackItem::_priceButton);
    f.Method("OnBuyClick", &StoreStackItem::OnBuyClick);
}

void StoreStackItem::SetData(const StoreItemData& data) {
    if (!data.StoreItem)
        return;
    const Ptr<IRewardObject> reward =
        data.StoreItem->ShopItemConfig() ? data.StoreItem->ShopItemConfig()->Reward.Load() : nullptr;
    const Ptr<const IRewardObject> actual = reward ? reward->GetActualReward() : nullptr;
    // A tile of a recycled grid that is handed a good with the reward it already shows keeps its slot as it is, and
    // after a hide fills it again from the record that it had.
    if (_itemSlot && actual && (actual != _shownReward || !_slotFilled)) {
        if (actual != _shownReward || !_shownSlotData)
            _shownSlotData = actual->GetSlotData();
        _itemSlot->SetData(Ptr<Object>(const_cast<IRewardObject*>(actual.Get())), _shownSlotData, {});
        _shownReward = actual;
        _slotFilled = true;
    }
    if (_priceButton && data.PriceData)
        _priceButton->SetData(*data.PriceData);
}

void StoreShipItem::Describe(Fields<StoreShipItem>& f) {
    f("_icon", &StoreShipItem::_icon);
    f("_favorite", &StoreShipItem::_favorite);
}

void StoreShipItem::SetData(const StorePackShip& ship) {
    if (_favorite)
        _favorite->SetActive(ship.Favorite);
    if (_icon && ship.ItemConfig)
        if (const SpriteLink icon = ship.ItemConfig->GetIcon(); icon)
            _icon->SetSprite(icon.Config());
}

void StorePackItem::Describe(Fields<StorePackItem>& f) {
    f("_icon", &StorePackItem::_icon);
    f("_buyButton", &StorePackItem::_buyButton);
    f("_alternativeButton", &StorePackItem::_alternativeButton);
    f("_shipsContainer", &StorePackItem::_shipsContainer);
    f.Method("OnBuyClick", &StorePackItem::OnBuyClick);
    f.Method("OnInfoClick", &StorePackItem::OnInfoClick);
    f.Method("OnAlternativeClick", &StorePackItem::OnAlternativeClick);
}

void StorePackItem::SetData(const StorePackData& data, const Ref<SceneObject>& shipPrefab) {
    if (_icon && data.Icon)
        _icon->SetSprite(data.Icon.Config());
    ClearShips();
    const Ref<SceneObject> parent = _shipsContainer ? _shipsContainer : Ref<SceneObject>(&Node());
    for (const StorePackShip& ship : data.Ships) {
        const Ref<SceneObject> icon = Take(shipPrefab, parent);
        const Ref<StoreShipItem> view = icon ? icon->GetComponent<StoreShipItem>() : nullptr;
        if (!view) {
            if (icon)
                DestroyOrMoveToPool(icon);
            continue;
        }
        view->SetData(ship);
        _ships.push_back(icon);
    }
    if (_buyButton && data.PriceData)
        _buyButton->SetData(*data.PriceData);
    if (_alternativeButton && data.AlternativeData)
        _alternativeButton->SetData(*data.AlternativeData);
}

void StorePackItem::ClearShips() {
    for (const Ref<SceneObject>& ship : std::exchange(_ships, {}))
        if (ship)
            DestroyOrMoveToPool(ship);
}

void StoreStack::Describe(Fields<StoreStack>& f) {
    f("_title", &StoreStack::_title);
    f("_packsContainer", &StoreStack::_packsContainer);
    f("_container", &StoreStack::_container);
    f("_uiCurrencyItem", &StoreStack::_uiCurrencyItem);
}

void StoreStack::SetGoods(std::vector<StoreItemData> goods, const Ref<SceneObject>& tilePrefab) {
    ClearItems();
    _tilePrefab = tilePrefab;
    // A good is shown once, in the place of its first record.
    for (StoreItemData& good : goods) {
        if (!good.StoreItem)
            continue;
        const ConfigId<ShopItemConfig> id(good.StoreItem->ShopItemConfig());
        if (_indexOf.emplace(id.Id, GoodCount()).second)
            _goods.push_back(std::move(good));
        else
            Log::Error("storeStack.Items already contains key {0}", id.Id);
    }
    _warnings.assign(_goods.size(), std::nullopt);
}

void StoreStack::UpdateGood(uint32_t item, const StoreItemData& data) {
    const auto found = _indexOf.find(item);
    if (found == _indexOf.end() || !data.StoreItem)
        return;
    _goods[static_cast<size_t>(found->second)] = data;
    _warnings[static_cast<size_t>(found->second)].reset();
    if (const Ref<StoreStackItem> tile = Tile(item))
        tile->SetData(data);
}

void StoreStack::DisableGood(uint32_t item, const std::string& warning) {
    const auto found = _indexOf.find(item);
    if (found == _indexOf.end())
        return;
    _warnings[static_cast<size_t>(found->second)] = warning;
    if (const Ref<StoreStackItem> tile = Tile(item); tile && tile->PriceButton())
        tile->PriceButton()->SetState(false, false, "", warning);
}

Ref<StoreStackItem> StoreStack::Tile(uint32_t item) const {
    const auto found = _indexOf.find(item);
    if (found == _indexOf.end())
        return nullptr;
    const int slot = found->second - _first;
    return slot >= 0 && slot < static_cast<int>(_tiles.size()) ? _tiles[static_cast<size_t>(slot)] : nullptr;
}

std::optional<Vector3> StoreStack::FlyStart(uint32_t item, const RectTransform* viewport) const {
    if (const Ref<StoreStackItem> tile = Tile(item))
        return tile->Slot() ? tile->Slot()->Node().Position() : tile->Node().Position();
    const auto found = _indexOf.find(item);
    const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr;
    if (found == _indexOf.end() || !grid)
        return std::nullopt;
    const int columns = ColumnsNow();
    const Rect rect = RectTransform::Of(*_container).LocalRect();
    const Vector2 cell = grid->CellSize();
    const Vector2 step = cell + grid->Spacing();
    const Vector3 center(
        rect.XMin() + grid->Padding().Left + static_cast<float>(found->second % columns) * step.x + cell.x / 2,
        rect.YMax() - grid->Padding().Top - static_cast<float>(found->second / columns) * step.y - cell.y / 2, 0);
    Vector3 position = _container->TransformPoint(center);
    if (viewport) {
        const Rect view = viewport->LocalRect();
        Vector3 local = viewport->Node().InverseTransformPoint(position);
        local.x = std::clamp(local.x, view.XMin(), view.XMax());
        local.y = std::clamp(local.y, view.YMin(), view.YMax());
        position = viewport->Node().TransformPoint(local);
    }
    return position;
}

void StoreStack::Bind(StoreStackItem& tile, int cell) {
    StoreTab::SetEnableItem(tile, true);
    tile.SetData(_goods[static_cast<size_t>(cell)]);
    if (const std::optional<std::string>& warning = _warnings[static_cast<size_t>(cell)]; warning && tile.PriceButton())
        tile.PriceButton()->SetState(false, false, "", *warning);
}

void StoreStack::OnTileClick(const StoreStackItem& tile) {
    const auto found = std::ranges::find(_tiles, &tile, &Ref<StoreStackItem>::Get);
    if (found == _tiles.end())
        return;
    const int cell = _first + static_cast<int>(found - _tiles.begin());
    if (cell < GoodCount() && BuyEvent)
        BuyEvent(_goods[static_cast<size_t>(cell)], const_cast<StoreStackItem&>(tile));
}

int StoreStack::ColumnsNow() const {
    const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr;
    if (!grid)
        return 1;
    return grid->Columns() > 0 ? grid->Columns() : std::max(grid->CellsInALine(), 1);
}

void StoreStack::ShowRowsIn(const RectTransform& viewport, bool force) {
    const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr;
    if (!grid)
        return;
    const int columns = ColumnsNow();
    const int count = GoodCount();
    const int cells = count + static_cast<int>(_emptyItems.size());
    // Depths below the grid's top edge, of its first row and of the part of the viewport over it.
    const RectTransform& rect = RectTransform::Of(*_container);
    const Rect view = viewport.RectIn(*_container);
    const float top = rect.LocalRect().YMax() - grid->Padding().Top;
    const float step = grid->CellSize().y + grid->Spacing().y;
    const int rows = (cells + columns - 1) / columns;
    int firstRow = step > 0 ? FloorToInt((top - view.YMax()) / step) - 1 : 0;
    int lastRow = step > 0 ? FloorToInt((top - view.YMin()) / step) + 1 : rows - 1;
    firstRow = std::clamp(firstRow, 0, rows);
    lastRow = std::clamp(lastRow, -1, rows - 1);
    const int first = lastRow < firstRow ? 0 : firstRow * columns;
    const int end = lastRow < firstRow ? 0 : std::min((lastRow + 1) * columns, cells);
    // The goods' tiles take the cells from `first` on, and the empty tiles those after the last good.
    const int goodsEnd = std::max(std::min(end, count), first);
    const bool emptyShown = end > count;
    const auto size = static_cast<int>(_tiles.size());
    if (!force && cells == _cells && first == _first && goodsEnd - first == size && emptyShown == _emptyShown)
        return;
    grid->SetWindow(cells, first);

    // The tiles whose cells stay in view keep them; the others take the cells that come into view.
    _next.assign(static_cast<size_t>(goodsEnd - first), nullptr);
    for (int slot = 0; slot < size; ++slot) {
        const int cell = _first + slot;
        Ref<StoreStackItem>& tile = _tiles[static_cast<size_t>(slot)];
        if (!force && cells == _cells && cell >= first && cell < goodsEnd)
            _next[static_cast<size_t>(cell - first)] = std::move(tile);
        else
            _spare.push_back(std::move(tile));
    }
    for (int slot = 0; slot < goodsEnd - first; ++slot) {
        Ref<StoreStackItem>& tile = _next[static_cast<size_t>(slot)];
        if (!tile) {
            if (!_spare.empty()) {
                tile = std::move(_spare.back());
                _spare.pop_back();
            } else {
                const Ref<SceneObject> object = Take(_tilePrefab, _container);
                tile = object ? object->GetComponent<StoreStackItem>() : nullptr;
                if (!tile) {
                    if (object)
                        DestroyOrMoveToPool(object);
                    continue;
                }
                const Ref<StoreStackItem> weak = tile;
                tile->BuyEvent = {this, [this, weak] {
                                      if (weak)
                                          OnTileClick(*weak);
                                  }};
            }
            Bind(*tile, first + slot);
        }
        if (!tile->Node().IsActive())
            tile->Node().SetActive(true);
        tile->Node().SetSiblingIndex(slot);
    }
    std::erase(_next, nullptr);
    for (const Ref<StoreStackItem>& tile : _spare)
        if (tile && tile->Node().IsActive())
            tile->Node().SetActive(false);
    const auto shown = static_cast<int>(_next.size());
    for (size_t index = 0; index < _emptyItems.size(); ++index)
        if (const Ref<SceneObject>& empty = _emptyItems[index]) {
            if (empty->IsActive() != emptyShown)
                empty->SetActive(emptyShown);
            if (emptyShown)
                empty->SetSiblingIndex(shown + static_cast<int>(index));
        }
    std::swap(_tiles, _next);
    _next.clear();
    _first = first;
    _cells = cells;
    _emptyShown = emptyShown;
}

void StoreStack::ClearItems() {
    for (std::vector<Ref<StoreStackItem>>* tiles : {&_tiles, &_spare})
        for (const Ref<StoreStackItem>& tile : std::exchange(*tiles, {}))
            if (tile) {
                tile->BuyEvent = {};
                DestroyOrMoveToPool(Ref<SceneObject>(&tile->Node()));
            }
    _next.clear();
    _goods.clear();
    _warnings.clear();
    _indexOf.clear();
    _first = 0;
    _cells = -1;
    if (const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr)
        grid->SetWindow(-1, 0);
}

void StoreStack::ClearEmptyItems() {
    for (const Ref<SceneObject>& tile : std::exchange(_emptyItems, {}))
        if (tile)
            DestroyOrMoveToPool(tile);
    _emptyShown = false;
    _cells = -1;
}

void StoreStack::ClearPacks() {
    for (auto& [id, pack] : _packItems)
        if (pack)
            pack->ClearShips();
    ReturnAll(_packItems);
}

void EnergyStack::Describe(Fields<EnergyStack>& f) {
    f("_buyButton", &EnergyStack::_buyButton);
    f("_premiumButton", &EnergyStack::_premiumButton);
    f("_buyCount", &EnergyStack::_buyCount);
    f("_buyCountText", &EnergyStack::_buyCountText);
    f("_flyIconStart", &EnergyStack::_flyIconStart);
    f("_timerGroup", &EnergyStack::_timerGroup);
    f("_timerText", &EnergyStack::_timerText);
    f("_timerFormat", &EnergyStack::_timerFormat);
    f("_notAvailString", &EnergyStack::_notAvailString);
    f("_availableLabelString", &EnergyStack::_availableLabelString);
    f("_notAvailWarning", &EnergyStack::_notAvailWarning);
    f("_notAvailLimitWarning", &EnergyStack::_notAvailLimitWarning);
    f.Method("ActionBuy", &EnergyStack::ActionBuy);
    f.Method("ActionPremium", &EnergyStack::ActionPremium);
}

void EnergyStack::SetShopItem(const Ptr<ShopItemConfig>& item, const ILimitData* limit) {
    if (_buyCount)
        _buyCount->SetText(LocalizedOrKey(_buyCountText));
    if (_buyButton) {
        PriceItemData price;
        price.CanBuy = price.Available = static_cast<bool>(item);
        price.CurrencyEnough = true;
        price.NotAvailableText = _notAvailString;
        const Ref<IShopManager> shop = AppController::Shop();
        if (item && item->Price)
            price.Price = shop ? shop->GetRealPrice(*item->Price) : item->Price;
        if (limit) {
            price.LimitText = Localized(_availableLabelString, limit->ValueLeft(), limit->Max());
            price.Warning = limit->ValueLeft() > 0 ? _notAvailWarning : _notAvailLimitWarning;
        }
        _buyButton->SetData(price);
    }
    if (_premiumButton)
        _premiumButton->SetState(limit && limit->ValueLeft() > 0 ? ButtonState::Social : ButtonState::CallToAction);
}

// A refill time already passed leaves the last text.
void EnergyStack::UpdateEnergyTimer(bool isFull, DateTime generateTime) {
    const Ref<ITimeManager> time = AppController::Time();
    if (!_timerGroup || !_timerText || !time)
        return;
    _timerGroup->SetActive(!isFull);
    const TimeSpan remaining = generateTime - time->SystemTimeUTC();
    if (remaining > TimeSpan::Zero)
        _timerText->SetText(Localized(_timerFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

Vector3 EnergyStack::FlyIconStart() const {
    return _flyIconStart ? _flyIconStart->Position() : Node().Position();
}

void StoreTab::Describe(Fields<StoreTab>& f) {
    f("_placement", &StoreTab::_placement);
    f("offersPanel", &StoreTab::_offersPanel);
    f("_storeGroup", &StoreTab::_storeGroup);
    f("_storeStack", &StoreTab::_storeStack);
    f("_storeItem", &StoreTab::_storeItem);
    f("_packItem", &StoreTab::_packItem);
    f("_packShip", &StoreTab::_packShip);
    f("_scrollContent", &StoreTab::_scrollContent);
    f("_viewport", &StoreTab::_viewport);
    f("_energyStack", &StoreTab::_energyStack);
    f("_energyStackGroup", &StoreTab::_energyStackGroup);
}

void StoreTab::OnOpen() {
    if (_offersPanel)
        _offersPanel->OnOpen();
}

void StoreTab::OnClose() {
    if (_offersPanel)
        _offersPanel->OnClose();
    ClearStores();
    KillFly();
}

void StoreTab::ClearStores() {
    for (auto& [id, stack] : std::exchange(_storeStacks, {})) {
        if (!stack)
            continue;
        stack->ClearItems();
        stack->ClearEmptyItems();
        stack->ClearPacks();
        stack->Node().Destroy();
    }
}

void StoreTab::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    if (_offersPanel)
        _offersPanel->SetOffers(offers);
}

Ref<StoreStack> StoreTab::Stack(StoreId store) const {
    const auto found = _storeStacks.find(store.Id);
    return found == _storeStacks.end() ? nullptr : found->second;
}

void StoreTab::UpdateStore(StoreId store, const std::vector<StoreItemData>& items,
                           const std::vector<StorePackData>& packs) {
    KillFly();
    Ref<StoreStack> stack = Stack(store);
    if (!stack) {
        const Ref<SceneObject> parent = _storeGroup ? _storeGroup : Ref<SceneObject>(&Node());
        const Ref<SceneObject> prefab = _storeStack.Config();
        const Ref<SceneObject> instance = prefab ? Instantiate(prefab, parent) : nullptr;
        stack = instance ? instance->GetComponent<StoreStack>() : nullptr;
        if (!stack) {
            Log::Error("StoreStack not found in {0}", _storeStack.Path());
            if (instance)
                instance->Destroy();
            return;
        }
        _storeStacks[store.Id] = stack;
    }
    if (const Ptr<AbstractStoreConfig> config = store.Load()) {
        if (stack->CurrencyItem())
            stack->CurrencyItem()->SetData(ConfigId<CurrencyConfig>(config->ShopCurrencyShow.ConfigId()));
        if (stack->Title())
            stack->Title()->SetText(LocalizedOrKey(config->Title));
    }
    stack->ClearPacks();
    UpdatePacks(store, *stack, packs);
    UpdateItems(store, *stack, items);
}

void StoreTab::UpdatePacks(StoreId store, StoreStack& stack, const std::vector<StorePackData>& packs) {
    const Ref<SceneObject> prefab = _packItem.Config();
    if (!prefab)
        return;
    stack.ClearPacks();
    const Ref<SceneObject> shipPrefab = _packShip.Config();
    const Ref<SceneObject> parent = stack.PacksContainer() ? stack.PacksContainer() : Ref<SceneObject>(&stack.Node());
    for (const StorePackData& data : packs) {
        if (!data.StoreItem)
            continue;
        const Ref<SceneObject> tile = Take(prefab, parent);
        const Ref<StorePackItem> pack = tile ? tile->GetComponent<StorePackItem>() : nullptr;
        if (!pack) {
            if (tile)
                DestroyOrMoveToPool(tile);
            continue;
        }
        pack->SetData(data, shipPrefab);
        const Ptr<ShopItemConfig> item = data.StoreItem->ShopItemConfig();
        const ItemId id(item);
        pack->InfoEvent = {this, [item] {
                               const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
                               const Ptr<const IRewardObject> actual = reward ? reward->GetActualReward() : nullptr;
                               if (!actual)
                                   return;
                               if (const Ptr<UnislotData> slot = actual->GetSlotData())
                                   slot->OpenWindow(Ptr<Object>(const_cast<IRewardObject*>(actual.Get())));
                           }};
        pack->BuyEvent = {this, [this, store, id] { BuyEvent(store, id); }};
        pack->AlternativeEvent = {this, [this, store, id] { AlternativeEvent(store, id); }};
        if (!stack.PackItems().emplace(id.Id, pack).second) {
            Log::Error("storeStack.PackItems already contains key {0}", item ? item->ShortName() : std::string());
            DestroyOrMoveToPool(tile);
        }
    }
}

void StoreTab::UpdateItems(StoreId store, StoreStack& stack, const std::vector<StoreItemData>& items) {
    stack.ClearItems();
    stack.ClearEmptyItems();
    stack.SetGoods(items, _storeItem.Config());
    stack.BuyEvent = [this, store](const StoreItemData& good, StoreStackItem& tile) {
        const Ptr<ShopItemConfig> item = good.StoreItem->ShopItemConfig();
        const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
        if (reward.As<RewardBasePlatform>() && tile.Slot())
            tile.Slot()->OnClicked();
        else
            BuyEvent(store, ItemId(item));
    };
    AddEmptyItems(stack, stack.GoodCount());
    if (stack.Container())
        CanvasSystem::RebuildNow(RectTransform::Of(_scrollContent ? *_scrollContent : *stack.Container()));
    if (_viewport)
        stack.ShowRowsIn(*_viewport, true);
}

void StoreTab::SetEnableItem(StoreStackItem& tile, bool enable) {
    if (tile.PriceButton() && tile.PriceButton()->Node().IsActive() != enable)
        tile.PriceButton()->Node().SetActive(enable);
    if (tile.Slot() && tile.Slot()->Node().IsActive() != enable) {
        tile.Slot()->Node().SetActive(enable);
        tile.ForgetSlot();
    }
    if (tile.BackImage())
        tile.BackImage()->SetAlpha(enable ? 1.0f : 0.4f);
}

int StoreTab::Columns(float width, float cellWidth, float spacing) {
    if (cellWidth <= 0 || width < cellWidth)
        return 0;
    return 1 + static_cast<int>((width - cellWidth) / (cellWidth + std::max(spacing, 0.0f)));
}

void StoreTab::AddEmptyItems(StoreStack& stack, int count) {
    if (count == 0 || !stack.Container())
        return;
    CanvasSystem::RebuildNow(RectTransform::Of(*stack.Container()));
    const Ref<GridLayout> grid = stack.Container()->GetComponent<GridLayout>();
    if (!grid)
        return;
    const int columns = grid->Columns() > 0 ? grid->Columns()
                                            : Columns(RectTransform::Of(*stack.Container()).Width(), grid->CellSize().x,
                                                      grid->Spacing().x);
    const int remainder = columns > 0 ? count % columns : 0;
    if (remainder == 0)
        return;
    const Ref<SceneObject> prefab = _storeItem.Config();
    for (int i = remainder; i < columns; ++i) {
        const Ref<SceneObject> object = Take(prefab, stack.Container());
        if (!object)
            continue;
        if (const Ref<StoreStackItem> tile = object->GetComponent<StoreStackItem>()) {
            SetEnableItem(*tile, false);
            tile->BuyEvent = {};
        }
        // Shown with the last row.
        object->SetActive(false);
        stack.EmptyItems().push_back(object);
    }
}

void StoreTab::OnLateTick() {
    if (!_viewport)
        return;
    for (auto& [id, stack] : _storeStacks)
        if (stack)
            stack->ShowRowsIn(*_viewport);
}

void StoreTab::UpdateStoreItem(StoreId store, ItemId item, const StoreItemData& data) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack)
        return;
    stack->UpdateGood(item.Id, data);
}

void StoreTab::UpdateStoreItem(StoreId store, ItemId item, const StorePackData& data) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack)
        return;
    if (const auto found = stack->PackItems().find(item.Id); found != stack->PackItems().end() && found->second)
        found->second->SetData(data, _packShip.Config());
}

void StoreTab::DisableStoreItem(StoreId store, ItemId item, const std::string& warning) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack)
        return;
    stack->DisableGood(item.Id, warning);
}

void StoreTab::SelectStore(StoreId store) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack || !_scrollContent)
        return;
    CanvasSystem::RebuildNow(RectTransform::Of(*_scrollContent));
    const Vector3 local = _scrollContent->InverseTransformPoint(stack->Node().Position());
    Vector3 position = _scrollContent->LocalPosition();
    position.y = std::max(0.0f, -local.y);
    _scrollContent->SetLocalPosition(position);
}

void StoreTab::SetEnergyShopItem(const Ptr<ShopItemConfig>& item) {
    if (!_energyStack)
        return;
    const Ref<ILimitManager> limits = AppController::Limit();
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ptr<ILimitData> limit =
        limits && mechanics && mechanics->EnergyBuyLimit ? limits->Limit(mechanics->EnergyBuyLimit.Id()) : nullptr;
    _energyStack->SetShopItem(item, limit.Get());
    const ItemId id(item);
    _energyStack->BuyEvent = {this, [this, id] { EnergyBuyEvent(id); }};
    _energyStack->PremiumEvent = {this, [this] { PremiumEvent(); }};
}

void StoreTab::KillFly() {
    if (const Ref<TweenSequence> flight = std::exchange(_flySequence, nullptr))
        flight->Kill(true);
}

// A good whose row has left the view flies from the viewport's edge nearest to it; one that the tab no longer shows
// flies nothing. Either way the purchase ends with its callback, which redraws the good.
void StoreTab::FlyShopItem(StoreId store, ItemId item, const RewardResultBase::List& results, Action callback) {
    const Ref<StoreStack> stack = Stack(store);
    const std::optional<Vector3> start = stack ? stack->FlyStart(item.Id, _viewport.Get()) : std::nullopt;
    KillFly();
    if (!start) {
        if (callback)
            callback();
        return;
    }
    const Ref<TweenSequence> sequence = Tweens::Sequence(this);
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
        for (const Ptr<RewardResultBase>& result : results)
            if (const Ref<TweenSequence> flight = flights->FlyReward(result, *start))
                sequence->Join(flight);
    sequence->AppendCallback(std::move(callback));
    _flySequence = sequence;
}

void StoreTab::FlyEnergy(const RewardResultBase::List& results) {
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    if (!flights || !_energyStack)
        return;
    for (const Ptr<RewardResultBase>& result : results)
        flights->FlyReward(result, _energyStack->FlyIconStart());
}

void StoreTab::UpdateEnergyTimer(bool isFull, DateTime generateTime) {
    if (_energyStack)
        _energyStack->UpdateEnergyTimer(isFull, generateTime);
}

void StoreTab::SetEnergyStackVisible(bool visible) {
    if (_energyStackGroup)
        _energyStackGroup->SetActive(visible);
}

} // namespace corvane
