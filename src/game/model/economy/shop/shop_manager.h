#pragma once

#include "base/token.h"
#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/model/economy/shop/bank_provider.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"

#include <unordered_map>

namespace corvane {

class ICurrencyManager;
class IItemManager;
class ILimitData;
class ILimitManager;
class IPlayerManager;
class IServerManager;
class ITimeManager;
class IWindowManager;
class ItemData;
class DiscountData;
struct ExternalChargingEventResponse;

// The showcase shown for the packs of one intro kind.
struct DemoRewardItem {
    corvane::IntroRewardType IntroRewardType = IntroRewardType::None;
    SceneObjectLink IntroRewardOnject;

    static void Describe(Fields<DemoRewardItem>& f);
};

// Purchases in that currency from the threshold up ask the player first.
struct ShopPurchaseConfirmSettings {
    CurrencyConfigLink Currency;
    int32_t ConfirmThreshold = 0;

    static void Describe(Fields<ShopPurchaseConfirmSettings>& f);
};

class ShopManagerConfig final : public ManagerConfig<ShopManagerConfig> {
public:
    bool Unused = false;
    // Sold for real money.
    std::vector<ShopItemConfigLink> RealMoneyItems;
    std::optional<std::vector<std::optional<DemoRewardItem>>> IntroRewards;
    std::vector<ShopItemConfigLinkSafe> BuyCrystalShopItems;
    std::vector<ShopItemConfigLinkSafe> BuyEnergyShopItems;
    std::vector<DiscountConfigLink> GlobalDiscounts;
    std::optional<std::vector<std::optional<ShopPurchaseConfirmSettings>>> PurchaseConfirmSettings;
    // The texts of the question before a purchase from its currency's threshold up; the question takes the currency's
    // icon, its colour, its size and the price.
    std::optional<PopupYesNoLocalizationData> PurchaseConfirmText;
    // Their reset limits give the shop's reset time.
    std::vector<StoreConfigLinkSafe> ShopConfigs;
    IRewardObjectLink PremiumReward;
    BuyPlacementConfigLinkSafe EnergyPopupBuyPlacement;

    int32_t GetPurchaseConfirmThreshold(corvane::ConfigId<CurrencyConfig> currency, int32_t defaultThreshold) const;
    // Invalid when the item or its intro kind has none.
    SceneObjectLink GetDemoReward(corvane::ConfigId<ShopItemConfig> itemConfig) const;

    static void Describe(Fields<ShopManagerConfig>& f);
};

class ILoadWindow;

class ShopManager final : public Object, public IShopManager, public IPauseListener {
public:
    static constexpr int32_t PromotedTries = 3;
    static constexpr float PromotedTimerToCheck = 1.0f;
    static constexpr std::string_view NoPrice = "???";

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;
    // Back from the background, the store may hold a purchase that the player began on its own page.
    void OnPause(bool pauseStatus) override;

    DateTime ResetTime() const override;
    const std::vector<Ptr<DiscountConfig>>& GlobalDiscounts() const override { return _globalDiscounts; }
    void Buy(const Ptr<ShopItemConfig>& config, BuyCallback callback,
             ConfigId<BuyPlacementConfig> buyPlacement = {}) override;
    void Buy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> storeConfig, BuyCallback callback,
             ConfigId<BuyPlacementConfig> buyPlacement = {}) override;
    void Buy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> storeConfig, int32_t count,
             BuyCallback callback, ConfigId<BuyPlacementConfig> buyPlacement = {}) override;
    void Buy(const Ptr<ShopItemConfig>& config, ConfigId<ChestQueueConfig> chestQueueConfig, BuyCallback callback,
             ConfigId<BuyPlacementConfig> buyPlacement = {}) override;
    Ptr<ShopItemConfigPrice> GetRealPrice(const ShopItemConfigPrice& price) const override;
    ItemUpgradePrice GetRealPrice(const ItemUpgradePrice& price) const override;
    int32_t Count(const ShopItemConfigPrice& price) const override;
    bool CheckPrice(const std::vector<Ptr<ShopItemConfigPrice>>& prices) const override;
    bool CheckPrice(const ShopItemConfigPrice& price) const override;
    bool CheckPrice(const ItemUpgradePrice& price) const override;
    std::string GetFormattedPrice(const Ptr<ShopItemConfig>& config) const override;
    std::string GetFormattedDiscountPrice(const Ptr<ShopItemConfig>& config, float discount) const override;

    static bool CanBuy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> storeConfig,
                       ConfigId<ChestQueueConfig> chestQueueConfig);
    // Paid in a real-money currency, with a store product id.
    static bool IsAppStore(const ShopItemConfig& config);
    Ptr<ShopItemConfigPrice> CalcPrice(ConfigId<AbstractStoreConfig> storeConfig, const ShopItemConfig& config,
                                       int32_t count) const;

private:
    void BuyInternal(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> store,
                     ConfigId<ChestQueueConfig> queue, int32_t count, BuyCallback callback,
                     ConfigId<BuyPlacementConfig> placement);
    void BuyInStore(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> store,
                    ConfigId<ChestQueueConfig> queue, int32_t count, BuyCallback callback,
                    ConfigId<BuyPlacementConfig> placement);
    // Ends the pending store purchase; the marks are cleared and the event raised even when the buyer has gone.
    void CompletePending(const Results& results);
    int32_t ApplyDiscounts(const std::vector<TagConfigLink>& tags, int32_t value) const;
    bool FreeLimitHolds(const ShopItemConfigPrice& price) const;
    const BankProduct* Product(const Ptr<ShopItemConfig>& config) const;
    void CheckPromoted(int32_t tries);
    void HandlePromoted(const BankProduct& product);
    void HidePromotedLoad();
    void UpdatePromoInApps();

    // The analytics of store purchases, for the pending product when the store sells it.
    SdkDictionary ProductData(const BankProduct& product) const;
    void LogStoreEvent(std::string_view name) const;
    void LogCompletedPurchase(int32_t ordinal) const;

    void OnProductsLoaded(const std::vector<BankProduct>& products);
    void OnPurchaseFailed(const BankProduct& product, const std::string& description);
    void OnCharge(const ExternalChargingEventResponse& event);
    void OnItemChanged(const Ptr<ItemData>& item);

    Ref<IItemManager> _itemManager;
    Ref<IServerManager> _serverManager;
    Ref<ILimitManager> _limitManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ITimeManager> _timeManager;
    Ref<IBankProvider> _bankProvider;
    Ref<IPlayerManager> _playerManager;
    Ref<IWindowManager> _windowManager;

    const Ptr<IFireBaseProvider> _fireBaseProvider = Make<FireBaseProvider>();
    std::vector<Ptr<ShopItemConfig>> _items;
    std::unordered_map<uint32_t, BankProduct> _productByShopItem;
    std::unordered_map<std::string, bool> _lastPromoteInAppStatus;
    std::vector<Ptr<DiscountConfig>> _globalDiscounts;
    std::vector<Ptr<DiscountData>> _discountItems;
    Ptr<ShopItemConfig> _productConfig;
    BuyCallback _productCallback;
    bool _buyInProcess = false;
    bool _productsLoaded = false;
    Token _checkPromoteInAppTimer;
    Ref<ILoadWindow> _promoteInAppLoad; // Shown while a purchase begun on the store's page is with the store.
    Token _eventToken;
    // Of each store whose renewal the shop's reset time follows.
    std::vector<Ptr<ILimitData>> _resetLimits;
    std::vector<Token> _subscriptions;
};

} // namespace corvane
