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
#include "game/presentation/screens/shops/store_stack.h"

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
