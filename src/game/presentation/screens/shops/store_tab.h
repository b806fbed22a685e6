#pragma once

#include "base/callback.h"
#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/stores/i_store.h"
#include "game/presentation/screens/shop/price_item_data.h"
#include "game/presentation/screens/shops/shops_window.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

class ButtonController;
class ChunkManager;
class CurrencyConfig;
class ICurrencyData;
class ICurrencyManager;
class ILimitData;
class IOfferManager;
class IOfferStoreData;
class IPlayerManager;
class IShopManager;
class ITimeManager;
class IWindowManager;
class Image;
class ItemConfig;
class OffersPanel;
class PriceButton;
class ShopItemConfig;
class TweenSequence;
class UICurrencyItem;
class UniSlot;

// One item tile of a store, as the presenter hands it to the view.
struct StoreItemData {
    Ptr<IStoreItem> StoreItem;
    Ptr<PriceItemData> PriceData;
};

// A ship icon of a pack tile.
struct StorePackShip {
    Ptr<corvane::ItemConfig> ItemConfig;
    bool Favorite = false;
};

// A pack tile: the pack's own price and that of one unit of its alternative, which its reward popup sells again.
struct StorePackData {
    Ptr<IStoreItem> StoreItem;
    Ptr<PriceItemData> PriceData;
    Ptr<PriceItemData> AlternativeData;
    std::vector<StorePackShip> Ships;
    SpriteLink Icon;
};

// The store tab as its presenter sees it: the offers, the energy block, and a stack of tiles for each store.
class IStoreTabView {
public:
    using StoreId = ConfigId<AbstractStoreConfig>;
    using ItemId = ConfigId<ShopItemConfig>;

    virtual ~IStoreTabView() = default;

    Signal<StoreId, ItemId> BuyEvent;
    Signal<> PremiumEvent;
    Signal<StoreId, ItemId> AlternativeEvent;
    Signal<ItemId> EnergyBuyEvent;

    virtual void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) = 0;
    // Rebuilds the whole stack of the store.
    virtual void UpdateStore(StoreId store, const std::vector<StoreItemData>& items,
                             const std::vector<StorePackData>& packs) = 0;
    virtual void UpdateStoreItem(StoreId store, ItemId item, const StoreItemData& data) = 0;
    virtual void UpdateStoreItem(StoreId store, ItemId item, const StorePackData& data) = 0;
    virtual void DisableStoreItem(StoreId store, ItemId item, const std::string& warning) = 0;
    virtual void SelectStore(StoreId store) = 0;
    virtual void SetEnergyShopItem(const Ptr<ShopItemConfig>& item) = 0;
    // Calls back once the icons have landed, or at once when there is nothing to fly from.
    virtual void FlyShopItem(StoreId store, ItemId item, const RewardResultBase::List& results, Action callback) = 0;
    virtual void FlyEnergy(const RewardResultBase::List& results) = 0;
    virtual void UpdateEnergyTimer(bool isFull, DateTime generateTime) = 0;
    virtual void SetEnergyStackVisible(bool visible) = 0;
};

// Sells the goods of the shop's stores and energy for one opening of the store tab, and redraws the tab as stores,
// offers, energy and premium change. The purchases themselves belong to the store items and the shop manager.
class StoreTabPresenter final : public Object {
public:
    struct Managers {
        Ref<IOfferManager> Offers;
        Ref<IShopManager> Shop;
        Ref<ICurrencyManager> Currency;
        Ref<IPlayerManager> Player;
        Ref<ITimeManager> Time;
        Ref<IWindowManager> Window;
        Ref<ChunkManager> Chunks;
    };

    StoreTabPresenter(Managers managers, ConfigId<AbstractStoreConfig> store);

    void OnOpen(IStoreTabView& view);
    void OnClose(IStoreTabView& view);

    void OnBuy(ConfigId<AbstractStoreConfig> storeConfig, ConfigId<ShopItemConfig> itemConfig);
    void OnAlternative(ConfigId<AbstractStoreConfig> storeConfig, ConfigId<ShopItemConfig> itemConfig);
    void OnEnergyBuy(ConfigId<ShopItemConfig> itemConfig);
    void ShowPremium();
    // Buys `count` units of a pack's alternative at once; false when the player could not pay and was shown the way
    // to more. A success shows the pack's reward popup again, which can buy again.
    bool BuyItem(AssetId<SceneObject> demoReward, const Ptr<ShopItemConfig>& alternativeItem, int32_t mult,
                 int32_t count);

    const std::vector<Ptr<IStore>>& Stores() const { return _stores; }

private:
    void UpdateStore(const Ptr<IStore>& store);
    StorePackData PackData(const Ptr<IStoreItem>& item, const StorePackInfo& pack) const;
    std::vector<StorePackShip> Ships(const Ptr<ShopItemConfig>& item) const;
    void UpdateItem(ConfigId<AbstractStoreConfig> storeConfig, const Ptr<IStoreItem>& item);
    bool AfterBuy(AssetId<SceneObject> demoReward, const RewardResultBase::List* results, Action callback,
                  const Ptr<ShopItemConfig>& alternativeItem, int32_t mult);
    void UpdateOffers();
    void UpdateEnergy();
    void UpdateEnergyTimer();
    void UpdateEnergyVisible();
    Ptr<ICurrencyData> Energy() const;

    void OnRefreshList(const Ptr<IStore>& store);
    void OnOfferChanged(ConfigId<OfferStoreConfig>) { UpdateOffers(); }
    void EnergyCurrencyChangeEvent(const Ptr<CurrencyConfig>&) { UpdateEnergy(); }
    void OnSecond() { UpdateEnergyTimer(); }
    void OnPremiumChanged();

    Managers _managers;
    ConfigId<AbstractStoreConfig> _store;
    Ref<IStoreTabView> _view;
    std::vector<Ptr<IStore>> _stores;
    Ptr<ICurrencyData> _energy;
};

// Makes the store tab's presenter with the managers of the scene.
class StoreTabPresenterFactory final : public Object {
public:
    explicit StoreTabPresenterFactory(StoreTabPresenter::Managers managers) : _managers(std::move(managers)) {}
    // From the application's managers.
    StoreTabPresenterFactory();

    Ptr<StoreTabPresenter> Create(ConfigId<AbstractStoreConfig> store) const {
        return Make<StoreTabPresenter>(_managers, store);
    }

private:
    StoreTabPresenter::Managers _managers;
};

// An item tile: the good in its slot and the price button.
class StoreStackItem final : public Component {
public:
    static void Describe(Fields<StoreStackItem>& f);

    Action BuyEvent;

    void SetData(const StoreItemData& data);
    void OnBuyClick() {
        if (BuyEvent)
            BuyEvent();
    }

    const Ref<Image>& BackImage() const { return _backImage; }
    const Ref<UniSlot>& Slot() const { return _itemSlot; }
    // The slot is filled again by the next SetData, as after a hide it may have let go of what it showed. The record
    // that it was filled from is kept for a good of the same reward.
    void ForgetSlot() { _slotFilled = false; }
    void OnDisable() override { ForgetSlot(); }
    const Ref<corvane::PriceButton>& PriceButton() const { return _priceButton; }

private:
    Ref<Image> _backImage;
    Ref<UniSlot> _itemSlot;
    Ref<corvane::PriceButton> _priceButton;
    Ptr<const IRewardObject> _shownReward;
    Ptr<UnislotData> _shownSlotData;
    bool _slotFilled = false;
};

// A ship icon inside a pack tile, with the player's favourite mark.
class StoreShipItem final : public Component {
public:
    static void Describe(Fields<StoreShipItem>& f);

    void SetData(const StorePackShip& ship);

private:
    Ref<Image> _icon;
    Ref<SceneObject> _favorite;
};

// A pack tile: its picture, the ships it may bring, its price and the price of its alternative.
class StorePackItem final : public Component {
public:
    static void Describe(Fields<StorePackItem>& f);

    Action BuyEvent;
    Action InfoEvent;
    Action AlternativeEvent;

    void SetData(const StorePackData& data, const Ref<SceneObject>& shipPrefab);
    void ClearShips();
    void OnBuyClick() {
        if (BuyEvent)
            BuyEvent();
    }
    void OnInfoClick() {
        if (InfoEvent)
            InfoEvent();
    }
    void OnAlternativeClick() {
        if (AlternativeEvent)
            AlternativeEvent();
    }

private:
    Ref<Image> _icon;
    Ref<PriceButton> _buyButton;
    Ref<PriceButton> _alternativeButton;
    Ref<SceneObject> _shipsContainer;
    std::vector<Ref<SceneObject>> _ships;
};

// The stack of one store: its title, its currency, its pack tiles and its grid of goods, whose last row is completed
// with empty tiles. The grid is as tall as all its rows, yet holds tiles only for the rows in view and a row on either
// side: as it scrolls, the tiles of the rows that leave are given the goods of those that come. The empty tiles stand
// after the last good, and are shown only while the last row is in view.
class StoreStack final : public Component {
public:
    static void Describe(Fields<StoreStack>& f);

    // Called on every press of a good's tile, with the good.
    std::function<void(const StoreItemData&, StoreStackItem&)> BuyEvent;

    void SetGoods(std::vector<StoreItemData> goods, const Ref<SceneObject>& tilePrefab);
    // Also while the good's row is out of view: its tile shows it so when the row comes back.
    void UpdateGood(uint32_t item, const StoreItemData& data);
    // Until the good's next update.
    void DisableGood(uint32_t item, const std::string& warning);
    // Gives the rows in view of `viewport` their tiles; `force` binds every tile again.
    void ShowRowsIn(const RectTransform& viewport, bool force = false);
    // Where a flight from the good starts: its slot while its row is in view, else the point of `viewport` nearest to
    // its cell. None for a good that the stack does not hold.
    std::optional<Vector3> FlyStart(uint32_t item, const RectTransform* viewport) const;
    void ClearItems();
    void ClearEmptyItems();
    void ClearPacks();

    const Ref<Label>& Title() const { return _title; }
    const Ref<SceneObject>& PacksContainer() const { return _packsContainer; }
    const Ref<SceneObject>& Container() const { return _container; }
    const Ref<UICurrencyItem>& CurrencyItem() const { return _uiCurrencyItem; }
    int GoodCount() const { return static_cast<int>(_goods.size()); }
    const std::vector<StoreItemData>& Goods() const { return _goods; }
    // The tile that shows the good, while its row is in view.
    Ref<StoreStackItem> Tile(uint32_t item) const;
    // The live tiles of the goods, in the order of their cells from the first in view.
    const std::vector<Ref<StoreStackItem>>& Tiles() const { return _tiles; }
    int FirstCell() const { return _first; }
    // The tiles that complete the last row, which carry no good.
    std::vector<Ref<SceneObject>>& EmptyItems() { return _emptyItems; }
    std::map<uint32_t, Ref<StorePackItem>>& PackItems() { return _packItems; }

private:
    void Bind(StoreStackItem& tile, int cell);
    void OnTileClick(const StoreStackItem& tile);
    int ColumnsNow() const;

    Ref<Label> _title;
    Ref<SceneObject> _packsContainer;
    Ref<SceneObject> _container;
    Ref<UICurrencyItem> _uiCurrencyItem;
    Ref<SceneObject> _tilePrefab;
    std::vector<StoreItemData> _goods;
    std::vector<std::optional<std::string>> _warnings;
    std::unordered_map<uint32_t, int> _indexOf;
    std::vector<Ref<StoreStackItem>> _tiles;
    std::vector<Ref<SceneObject>> _emptyItems;
    // Scratch of the rebinding, kept so that scrolling allocates nothing.
    std::vector<Ref<StoreStackItem>> _next;
    std::vector<Ref<StoreStackItem>> _spare;
    int _first = 0;
    int _cells = -1;
    bool _emptyShown = false;
    std::map<uint32_t, Ref<StorePackItem>> _packItems;
};

// The energy block: a day's refills for crystals, the refills left, the refill countdown and the way to premium.
class EnergyStack final : public Component {
public:
    static void Describe(Fields<EnergyStack>& f);

    Action BuyEvent;
    Action PremiumEvent;

    void SetShopItem(const Ptr<ShopItemConfig>& item, const ILimitData* limit);
    void UpdateEnergyTimer(bool isFull, DateTime generateTime);
    Vector3 FlyIconStart() const;
    void ActionBuy() {
        if (BuyEvent)
            BuyEvent();
    }
    void ActionPremium() {
        if (PremiumEvent)
            PremiumEvent();
    }

private:
    Ref<PriceButton> _buyButton;
    Ref<ButtonController> _premiumButton;
    Ref<Label> _buyCount;
    std::string _buyCountText;
    Ref<SceneObject> _flyIconStart;
    Ref<SceneObject> _timerGroup;
    Ref<Label> _timerText;
    std::string _timerFormat;
    std::string _notAvailString;
    std::string _availableLabelString;
    std::string _notAvailWarning;
    std::string _notAvailLimitWarning;
};

// The store tab's content: the offers panel, the energy block and a stack for each store, in the order in which the
// stores were first shown. It raises the purchases and decides nothing about them.
class StoreTab final : public Component, public IStoreTabView, public ITabView {
public:
    static void Describe(Fields<StoreTab>& f);

    ConfigId<BuyPlacementConfig> Placement() const override { return _placement.Id(); }
    void OnOpen() override;
    void OnClose() override;

    void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) override;
    void UpdateStore(StoreId store, const std::vector<StoreItemData>& items,
                     const std::vector<StorePackData>& packs) override;
    void UpdateStoreItem(StoreId store, ItemId item, const StoreItemData& data) override;
    void UpdateStoreItem(StoreId store, ItemId item, const StorePackData& data) override;
    void DisableStoreItem(StoreId store, ItemId item, const std::string& warning) override;
    void SelectStore(StoreId store) override;
    void SetEnergyShopItem(const Ptr<ShopItemConfig>& item) override;
    void FlyShopItem(StoreId store, ItemId item, const RewardResultBase::List& results, Action callback) override;
    void FlyEnergy(const RewardResultBase::List& results) override;
    void UpdateEnergyTimer(bool isFull, DateTime generateTime) override;
    void SetEnergyStackVisible(bool visible) override;

    // Ends the running flight at once, with its callbacks.
    void KillFly();

    Ref<StoreStack> Stack(StoreId store) const;
    const Ref<corvane::OffersPanel>& OffersPanel() const { return _offersPanel; }
    const Ref<corvane::EnergyStack>& EnergyStack() const { return _energyStack; }
    // An empty tile shows neither slot nor button, on a dimmed back.
    static void SetEnableItem(StoreStackItem& tile, bool enable);
    // The number of tiles that one row of a grid holds.
    static int Columns(float width, float cellWidth, float spacing);

private:
    void UpdatePacks(StoreId store, StoreStack& stack, const std::vector<StorePackData>& packs);
    void UpdateItems(StoreId store, StoreStack& stack, const std::vector<StoreItemData>& items);
    // Completes the last row of `count` goods with empty tiles.
    void AddEmptyItems(StoreStack& stack, int count);
    void ClearStores();
    void OnLateTick() override;

    BuyPlacementConfigLink _placement;
    Ref<corvane::OffersPanel> _offersPanel;
    Ref<SceneObject> _storeGroup;
    SceneObjectLinkSafe _storeStack;
    SceneObjectLinkSafe _storeItem;
    SceneObjectLinkSafe _packItem;
    SceneObjectLinkSafe _packShip;
    Ref<SceneObject> _scrollContent;
    Ref<RectTransform> _viewport;
    Ref<corvane::EnergyStack> _energyStack;
    Ref<SceneObject> _energyStackGroup;
    std::map<uint32_t, Ref<StoreStack>> _storeStacks;
    Ref<TweenSequence> _flySequence;
};

} // namespace corvane
