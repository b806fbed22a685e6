/*
 * Sells shop products and works out their prices. The Buy overloads meet in BuyInternal, which
 * sends a purchase straight to the server manager or, for a real-money product with no free limit
 * left, to the bank provider. A bank purchase stays open in _productConfig and _productCallback
 * until OnCharge or OnPurchaseFailed ends it through CompletePending; payments begun on the
 * platform's store page join that path in HandlePromoted. Init fills the lists that the rest
 * reads, and product infos must have arrived before a bank purchase can start.
 */
#include "game/model/economy/shop/shop_manager.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/logging/logging_system.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/services/app_events/fb_events_proxy.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/discount_config.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_config.h"

namespace corvane {
namespace {

bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

Ptr<CurrencyConfig> CurrencyOf(const ShopItemConfig& config) {
    return config.Price ? config.Price->CurrencyConfig.Load() : nullptr;
}

bool IsRealMoney(const ShopItemConfig& config) {
    const Ptr<CurrencyConfig> currency = CurrencyOf(config);
    return currency && currency->IsRealMoney;
}

// The buyer's callback may throw; the purchase is over all the same.
void Answer(const IShopManager::BuyCallback& callback, const IShopManager::Results& results) {
    // Only exceptions derived from std::exception are stopped here. Callers go on to raise
    // BuyEvent afterwards, which a throwing callback would otherwise prevent.
    try {
        callback(results);
    } catch (const std::exception& error) {
        Log::Error("[SHOP] Buy callback failed: {0}", error.what());
    }
}

} // namespace

void DemoRewardItem::Describe(Fields<DemoRewardItem>& f) {
    f("IntroRewardType", &DemoRewardItem::IntroRewardType);
    f("IntroRewardOnject", &DemoRewardItem::IntroRewardOnject);
}

void ShopPurchaseConfirmSettings::Describe(Fields<ShopPurchaseConfirmSettings>& f) {
    f("Currency", &ShopPurchaseConfirmSettings::Currency);
    f("ConfirmThreshold", &ShopPurchaseConfirmSettings::ConfirmThreshold);
}

void ShopManagerConfig::Describe(Fields<ShopManagerConfig>& f) {
    f.With(ConfigTypeId{2504});
    f("Unused", &ShopManagerConfig::Unused);
    f("RealMoneyItems", &ShopManagerConfig::RealMoneyItems);
    f("IntroRewards", &ShopManagerConfig::IntroRewards);
    f("BuyCrystalShopItems", &ShopManagerConfig::BuyCrystalShopItems);
    f("BuyEnergyShopItems", &ShopManagerConfig::BuyEnergyShopItems);
    f("GlobalDiscounts", &ShopManagerConfig::GlobalDiscounts);
    f("PurchaseConfirmSettings", &ShopManagerConfig::PurchaseConfirmSettings);
    f("PurchaseConfirmText", &ShopManagerConfig::PurchaseConfirmText);
    f("ShopConfigs", &ShopManagerConfig::ShopConfigs);
    f("PremiumReward", &ShopManagerConfig::PremiumReward);
    f("EnergyPopupBuyPlacement", &ShopManagerConfig::EnergyPopupBuyPlacement);
}

// The first entry for the currency wins, so a later duplicate has no effect. Entries that are null
// or name no currency are skipped.
int32_t ShopManagerConfig::GetPurchaseConfirmThreshold(corvane::ConfigId<CurrencyConfig> currency,
                                                       int32_t defaultThreshold) const {
    for (const auto& settings : OrEmpty(PurchaseConfirmSettings))
        if (settings && settings->Currency && settings->Currency.Id() == currency)
            return settings->ConfirmThreshold;
    return defaultThreshold;
}

// Matches on the item's IntroRewardType and takes the first entry of that type. An item that does
// not load, or a type without an entry, gives an empty link.
SceneObjectLink ShopManagerConfig::GetDemoReward(corvane::ConfigId<ShopItemConfig> itemConfig) const {
    const Ptr<ShopItemConfig> item = itemConfig.Load();
    if (!item)
        return {};
    for (const auto& intro : OrEmpty(IntroRewards))
        if (intro && intro->IntroRewardType == item->IntroRewardType)
            return intro->IntroRewardOnject;
    return {};
}

void ShopManager::Declare(Dependencies& needs) {
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_bankProvider, "_bankProvider");
}

// The bank and item handlers are subscribed here, the product list is requested, and ready is
// called last, when the lists and limits are filled. Product infos are not waited for: they come
// through OnProductsLoaded.
void ShopManager::Init(IContainer& container, Action ready) {
    _buyInProcess = false;
    const ShopManagerConfig& config = *ShopManagerConfig::Instance();
    // These two are optional, unlike the injected managers, so each use of them has to allow for
    // null.
    _playerManager = container.TryGet<IPlayerManager>();
    _windowManager = container.TryGet<IWindowManager>();
    const Ref<IBankProvider> bank = _bankProvider;
    _subscriptions.push_back(bank->ProductsInfoLoadedEvent.Subscribe(this, &ShopManager::OnProductsLoaded));
    _subscriptions.push_back(bank->PurchaseSuccessEvent.Subscribe(
        this, [](const BankProduct&) { Log::Info("[SHOP] Product buy Nuvra request result: true "); }));
    _subscriptions.push_back(bank->PurchasePendingEvent.Subscribe(
        this, [](const BankProduct&) { Log::Info("[SHOP] onBankPurchasePending(BankProduct product)"); }));
    _subscriptions.push_back(bank->PurchaseFailedEvent.Subscribe(this, &ShopManager::OnPurchaseFailed));
    // An item listed twice is kept once. Links that do not load are left out, so the later loops
    // over _items need no null check.
    for (const ShopItemConfigLink& link : config.RealMoneyItems)
        if (const Ptr<ShopItemConfig> item = link.Load(); item && std::ranges::find(_items, item) == _items.end())
            _items.push_back(item);
    for (const DiscountConfigLink& link : config.GlobalDiscounts)
        _globalDiscounts.push_back(link.Load());
    // Takes the discounts the player already owns; from here on OnItemChanged keeps the list in
    // step with the item counts.
    for (const Ptr<ItemData>& item : _itemManager->Items())
        if (item->Config.As<DiscountConfig>() && item->Count() >= 1)
            _discountItems.push_back(Make<DiscountData>(item));
    _subscriptions.push_back(_itemManager->ItemChangeEvent.Subscribe(this, &ShopManager::OnItemChanged));
    const ConfigId<CurrencyConfig> purchase = CurrencyManagerConfig::Instance()->PurchaseCurrency.Id();
    std::vector<Ptr<ShopItemConfig>> requested;
    // Store infos are requested only for items priced in the purchase currency that have a product
    // id. Comparing currency ids avoids loading each currency's config.
    for (const Ptr<ShopItemConfig>& item : _items)
        if (item->Price && item->Price->CurrencyConfig.Id() == purchase && !item->Price->GoogleItemId().empty())
            requested.push_back(item);
    // Comes after the bank subscriptions above, so that an answer raised from within the call
    // still reaches OnProductsLoaded.
    bank->LoadProductsInfo(requested);
    _eventToken = _serverManager->AddEventListener<ExternalChargingEventResponse>({this, &ShopManager::OnCharge});
    Global::Register(this);
    // Only stores whose reset limit is known to the limit manager take part in ResetTime.
    for (const StoreConfigLinkSafe& link : config.ShopConfigs)
        if (const Ptr<StoreConfig> store = link.Load())
            if (const Ptr<ILimitData> limit = _limitManager->Limit(store->ResetLimitConfig.Id()))
                _resetLimits.push_back(limit);
    ready();
}

// Listeners and the timer go first, ahead of the lists that their handlers read. The events are
// cleared as well, so outside subscribers have to subscribe again after another Init.
void ShopManager::OnShutdown() {
    Global::Unregister(this);
    _subscriptions.clear();
    _eventToken.Dispose();
    _checkPromoteInAppTimer.Dispose();
    HidePromotedLoad();
    _items.clear();
    _productByShopItem.clear();
    _lastPromoteInAppStatus.clear();
    _buyInProcess = false;
    _globalDiscounts.clear();
    _discountItems.clear();
    _resetLimits.clear();
    BuyEvent.Clear();
    BonusEvent.Clear();
}

// The earliest expiry among the shop stores' reset limits. With no such limit the result stays
// DateTime::MaxValue, which callers must not take for a real date.
DateTime ShopManager::ResetTime() const {
    DateTime earliest = DateTime::MaxValue;
    for (const Ptr<ILimitData>& limit : _resetLimits)
        earliest = std::min(earliest, limit->ExpireDate());
    return earliest;
}

void ShopManager::Buy(const Ptr<ShopItemConfig>& config, BuyCallback callback,
                      ConfigId<BuyPlacementConfig> buyPlacement) {
    BuyInternal(config, {}, {}, 1, std::move(callback), buyPlacement);
}

void ShopManager::Buy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> storeConfig,
                      BuyCallback callback, ConfigId<BuyPlacementConfig> buyPlacement) {
    BuyInternal(config, storeConfig, {}, 1, std::move(callback), buyPlacement);
}

void ShopManager::Buy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> storeConfig, int32_t count,
                      BuyCallback callback, ConfigId<BuyPlacementConfig> buyPlacement) {
    BuyInternal(config, storeConfig, {}, count, std::move(callback), buyPlacement);
}

void ShopManager::Buy(const Ptr<ShopItemConfig>& config, ConfigId<ChestQueueConfig> chestQueueConfig,
                      BuyCallback callback, ConfigId<BuyPlacementConfig> buyPlacement) {
    BuyInternal(config, {}, chestQueueConfig, 1, std::move(callback), buyPlacement);
}

// Checks run from cheap to costly, and each refusal answers the callback with no results, so the
// caller hears back on every path. The price is checked here only to refuse early; the server
// manager is given the product, store and count, not the price.
void ShopManager::BuyInternal(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> store,
                              ConfigId<ChestQueueConfig> queue, int32_t count, BuyCallback callback,
                              ConfigId<BuyPlacementConfig> placement) {
    // A caller that gives no placement gets the one of the screen now showing, so the purchase is
    // still attributed to a place.
    if (!placement.Valid() && _windowManager)
        if (const Ref<ScreenBehaviour> screen = _windowManager->CurrentScreen())
            placement = screen->Placement();
    Log::Info("[SHOP] Buy: (config={0} storeConfig={1} chestQueueConfig={2} count={3} placement={4})",
              config ? config->ToString() : "null", store.Id, queue.Id, count, placement.Id);
    // Covers only purchases that go straight to the server. One through the bank is guarded by
    // _productConfig in BuyInStore, so the two kinds do not block each other.
    if (_buyInProcess) {
        Log::Warning("[SHOP] Buy in process");
        return Answer(callback, std::nullopt);
    }
    if (!CanBuy(config, store, queue)) {
        Log::Warning("[SHOP] Buy is not available for config \"{0}\"", config ? config->ToString() : "null");
        return Answer(callback, std::nullopt);
    }
    // Done after CanBuy, so a closed store still refuses the product, and before CalcPrice, so the
    // price comes from the product and not from the store.
    if (config->BuyWithoutStore)
        store = {};
    // A real-money product whose free limit has room is bought like any other, without a charge.
    if (IsAppStore(*config) && !FreeLimitHolds(*config->Price))
        return BuyInStore(config, store, queue, count, std::move(callback), placement);
    // The count is already in the price: 3 units at 50 are checked as one price of 150 before
    // discounts.
    if (!CheckPrice(*CalcPrice(store, *config, count))) {
        Log::Warning("[SHOP] Not enough");
        return Answer(callback, std::nullopt);
    }
    _buyInProcess = true;
    _serverManager->Buy(config, store, queue, count,
                        {this,
                         [this, config, callback](bool success, const RewardResults& rewards) {
                             // Cleared before the callback runs, so that the callback can start
                             // the next purchase itself.
                             _buyInProcess = false;
                             if (!success)
                                 return Answer(callback, std::nullopt);
                             // The buyer hears of the rewards before the general subscribers do; a
                             // failed purchase raises no BuyEvent.
                             Answer(callback, rewards);
                             BuyEvent(config, rewards);
                         }},
                        placement);
}

// Opens a bank purchase, or answers with no results when a check fails. Success is not answered
// here: the callback is kept until OnCharge or OnPurchaseFailed. The bank is handed a product id
// and no quantity, hence the refusal of any count but 1.
void ShopManager::BuyInStore(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> store,
                             ConfigId<ChestQueueConfig> queue, int32_t count, BuyCallback callback,
                             ConfigId<BuyPlacementConfig> placement) {
    if (count != 1) {
        Log::Error("[SHOP] Buy(): Real money buying is not available for count = {0} config = {1}", count,
                   config ? config->ToString() : "null");
        return Answer(callback, std::nullopt);
    }
    if (!config) {
        Log::Warning("[SHOP] Buy(): config is null");
        return Answer(callback, std::nullopt);
    }
    const std::string productId = config->Price->GoogleItemId();
    // Looked up before the checks, so Product may log its own reason ahead of the warning chosen
    // below.
    const BankProduct* product = Product(config);
    if (!_bankProvider->IsBankAvailable())
        Log::Warning("[SHOP] Buy(): Can't buy real product: not loaded yet");
    else if (productId.empty())
        Log::Warning("[SHOP] Buy(): Store item id not set in \"{0}\"", config->ToString());
    else if (_productConfig)
        Log::Warning("[SHOP] Buy(): purchasing in progress... {0}", _productConfig->ToString());
    else if (!product)
        Log::Warning("[SHOP] Buy(): product info not found {0}", config->ToString());
    else {
        // Both are set before AddPayment, because the handlers recognise the purchase by
        // _productConfig and would treat an earlier charge as a bonus. While it is set, no second
        // bank purchase can start.
        _productConfig = config;
        _productCallback = std::move(callback);
        // The payload carries the ids of what was bought and where. Store and queue are written
        // only when valid, while the placement is written even if none was found.
        JsonDocument payload;
        const JsonBuilder root = payload.Edit();
        root["item"].SetInteger(config->ConfigId());
        if (store.Valid())
            root["store"].SetInteger(store.Id);
        if (queue.Valid())
            root["queue"].SetInteger(queue.Id);
        root["placement"].SetInteger(placement.Id);
        _bankProvider->AddPayment(productId, payload);
        LogStoreEvent(FbEventNameHelper::GetKey(FbEventName::EVENT_NAME_INITIATED_CHECKOUT));
        return;
    }
    Answer(callback, std::nullopt);
}

// Ends the bank purchase, with no results meaning failure. Both fields are emptied before the
// callback runs, so the callback may start another bank purchase without finding this one in
// progress or having its own callback overwritten.
void ShopManager::CompletePending(const Results& results) {
    const Ptr<ShopItemConfig> config = std::exchange(_productConfig, nullptr);
    const BuyCallback callback = std::exchange(_productCallback, {});
    Answer(callback, results);
    if (results)
        BuyEvent(config, *results);
}

// Decides whether the product is on sale now, without looking at the price. Naming both a store
// and a queue is refused, since a purchase comes from one of them at most. A store that loads
// decides by IsOpen alone; with neither store nor queue the product's condition is enough.
bool ShopManager::CanBuy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> store,
                         ConfigId<ChestQueueConfig> queue) {
    if (!config || !Holds(config->Condition) || (store.Valid() && queue.Valid()))
        return false;
    if (const Ptr<AbstractStoreConfig> named = ResourceSystem::Load<AbstractStoreConfig>(store.Id))
        return named->IsOpen();
    if (!queue.Valid())
        return true;
    // A chest offer sells once in each chest period of its queue.
    const Ref<IChestQueueManager> chests = AppContainerHolder::GetOptional<IChestQueueManager>();
    const Ptr<ChestQueueConfig> queueConfig = ResourceSystem::Load<ChestQueueConfig>(ResourceId(queue));
    // Without a chest manager or a loadable queue config the offer is refused rather than sold
    // without its period check.
    return chests && queueConfig && chests->CanBuy(*queueConfig, *config);
}

// Tells whether the platform's store bills the product. When it is true, config.Price is set,
// which BuyInternal and BuyInStore rely on.
bool ShopManager::IsAppStore(const ShopItemConfig& config) {
    return IsRealMoney(config) && !config.Price->GoogleItemId().empty();
}

// Finds the unit price, multiplies it by count and only then applies the free limit or discounts,
// so rounding happens once on the total. A product without a price counts as free. A count of 1 or
// less is priced as one unit.
Ptr<ShopItemConfigPrice> ShopManager::CalcPrice(ConfigId<AbstractStoreConfig> storeConfig, const ShopItemConfig& config,
                                                int32_t count) const {
    Ptr<ShopItemConfigPrice> price = config.Price ? config.Price : ShopItemConfigPrice::Free();
    // A generated store's price grows with each purchase of the assortment; other stores keep the product's.
    if (const Ref<IOfferManager> offers =
            storeConfig.Valid() ? AppContainerHolder::GetOptional<IOfferManager>() : nullptr)
        if (const Ptr<StoreData> store = offers->Store<StoreData>(storeConfig))
            if (const Ptr<IStoreItem> item = store->StoreItem(ConfigId<ShopItemConfig>(config.ConfigId())))
                price = item->Price();
    return GetRealPrice(count > 1 ? ShopItemConfigPrice(*price, count) : *price);
}

// A condition that names no limit never holds, so the default condition of a price does not make
// it free.
bool ShopManager::FreeLimitHolds(const ShopItemConfigPrice& price) const {
    const Ptr<LimitCondition>& condition = price.FreeLimitCondition;
    return condition && condition->LimitConfig && _limitManager->Check(condition.Get());
}

// Works on a copy, because the given price may belong to a shared config. When the free limit
// holds, only the currency is swapped and the value stays undiscounted; CheckPrice lets the free
// currency pass whatever the value is.
Ptr<ShopItemConfigPrice> ShopManager::GetRealPrice(const ShopItemConfigPrice& price) const {
    auto real = Make<ShopItemConfigPrice>(price);
    if (FreeLimitHolds(*real))
        real->CurrencyConfig = CurrencyManagerConfig::Instance()->FreeCurrency.Id();
    else
        real->Value = ApplyDiscounts(real->DiscountTags, price.Value);
    return real;
}

ItemUpgradePrice ShopManager::GetRealPrice(const ItemUpgradePrice& price) const {
    ItemUpgradePrice real = price;
    real.Value = ApplyDiscounts(real.DiscountTags, price.Value);
    return real;
}

// Gathers what the discount rules need: the global discounts, the owned ones and whether the
// player is premium, which is false without a player manager.
int32_t ShopManager::ApplyDiscounts(const std::vector<TagConfigLink>& tags, int32_t value) const {
    DiscountContext context{.Global = _globalDiscounts,
                            .Premium = _playerManager && _playerManager->Premium(),
                            .Holds = [](const Condition& condition) { return condition.Check(); }};
    // The count is read again for each price, so a discount item that has been used up stops
    // counting even before OnItemChanged removes it.
    for (const Ptr<DiscountData>& data : _discountItems)
        if (data->Config && data->Item && data->Item->Count() >= 1)
            context.Owned.push_back(data->Config);
    // The qualified name is needed: inside the class a plain ApplyDiscounts would find this method
    // and not the free function.
    return corvane::ApplyDiscounts(tags, value, context);
}

// How much the player holds of what the price is paid in. The free and purchase currencies give 0
// because no balance is read for them, so this 0 does not mean the price can't be paid; ask
// CheckPrice for that.
int32_t ShopManager::Count(const ShopItemConfigPrice& price) const {
    const CurrencyManagerConfig& currencies = *CurrencyManagerConfig::Instance();
    if (price.CurrencyConfig) {
        if (price.CurrencyConfig == currencies.FreeCurrency || price.CurrencyConfig == currencies.PurchaseCurrency)
            return 0;
        return _currencyManager->Count(price.CurrencyConfig.Id());
    }
    return price.ItemConfig ? _itemManager->Count(price.ItemConfig.Id()) : 0;
}

// The currency takes precedence over the item, as in Count. Free and purchase currencies pass
// without a balance, and a price with neither currency nor item costs nothing and passes too.
bool ShopManager::CheckPrice(const ShopItemConfigPrice& price) const {
    const CurrencyManagerConfig& currencies = *CurrencyManagerConfig::Instance();
    if (price.CurrencyConfig)
        return price.CurrencyConfig == currencies.FreeCurrency || price.CurrencyConfig == currencies.PurchaseCurrency ||
               _currencyManager->Count(price.CurrencyConfig.Id()) >= price.Value;
    if (!price.ItemConfig)
        return true;
    return _itemManager->Item(price.ItemConfig.Id()) && _itemManager->Count(price.ItemConfig.Id()) >= price.Value;
}

// Tells whether all the prices can be paid together. Amounts are summed per currency and per item
// first: with 100 coins held, two prices of 60 pass one by one, but their sum of 120 does not.
// Null prices are skipped, and an empty list passes.
bool ShopManager::CheckPrice(const std::vector<Ptr<ShopItemConfigPrice>>& prices) const {
    const CurrencyManagerConfig& currencies = *CurrencyManagerConfig::Instance();
    // The sums are 64-bit, so adding several large 32-bit values cannot overflow.
    std::map<uint32_t, int64_t> byCurrency, byItem;
    for (const Ptr<ShopItemConfigPrice>& price : prices) {
        if (!price)
            continue;
        if (price->CurrencyConfig) {
            if (price->CurrencyConfig != currencies.FreeCurrency &&
                price->CurrencyConfig != currencies.PurchaseCurrency)
                byCurrency[price->CurrencyConfig.ConfigId()] += price->Value;
        } else if (price->ItemConfig)
            byItem[price->ItemConfig.ConfigId()] += price->Value;
    }
    for (const auto& [id, sum] : byCurrency)
        if (_currencyManager->Count(ConfigId<CurrencyConfig>(id)) < sum)
            return false;
    for (const auto& [id, sum] : byItem)
        if (!_itemManager->Item(ConfigId<ItemConfig>(id)) || _itemManager->Count(ConfigId<ItemConfig>(id)) < sum)
            return false;
    return true;
}

// An upgrade price must name a currency: without one it can't be paid, whereas a shop price
// without one is free.
bool ShopManager::CheckPrice(const ItemUpgradePrice& price) const {
    return price.Currency && _currencyManager->Count(ConfigId<CurrencyConfig>(price.Currency)) >= price.Value;
}

// Returns a pointer into _productByShopItem, to be used at once and not kept, since OnShutdown
// clears the map. Null covers a missing config, infos not yet loaded, a price not in real money
// and a product the store did not report.
const BankProduct* ShopManager::Product(const Ptr<ShopItemConfig>& config) const {
    if (!config) {
        Log::Warning("ShopManager::GetPriceProduct(): config is null");
        return nullptr;
    }
    if (!_productsLoaded) {
        Log::Warning("ShopManager::GetFormattedPrice(): Products not loaded");
        return nullptr;
    }
    if (!IsRealMoney(*config))
        return nullptr;
    const auto found = _productByShopItem.find(config->ConfigId());
    return found == _productByShopItem.end() ? nullptr : &found->second;
}

// Shows the store's own price text, so the player sees the currency and format the store uses.
// NoPrice stands in while there is none.
std::string ShopManager::GetFormattedPrice(const Ptr<ShopItemConfig>& config) const {
    const BankProduct* product = Product(config);
    return product && !product->Price.empty() ? product->Price : std::string(NoPrice);
}

// Offer screens pass their offer's discount unchecked, and most offers have none.
std::string ShopManager::GetFormattedDiscountPrice(const Ptr<ShopItemConfig>& config, float discount) const {
    const BankProduct* product = Product(config);
    // Written as a negated comparison so that NaN is refused along with zero and negative values,
    // which keeps the division below from an unusable divisor.
    if (!product || product->PriceMicros <= 0 || !(discount > 0))
        return std::string(NoPrice);
    const float price = static_cast<float>(product->PriceMicros) / 1'000'000.0f;
    return Args("{0:F2}", static_cast<double>(price / discount * 100.0f));
}

// Matches each reported product to the items by either platform's id. Several items may share one
// product, and a repeated report replaces the earlier info.
void ShopManager::OnProductsLoaded(const std::vector<BankProduct>& products) {
    for (const BankProduct& product : products)
        for (const Ptr<ShopItemConfig>& item : _items)
            if (IsRealMoney(*item) &&
                (item->Price->GoogleItemId() == product.Sku || item->Price->AppleItemId() == product.Sku))
                _productByShopItem.insert_or_assign(item->ConfigId(), product);
    // Set once the map is filled, because CheckPromoted takes this flag to mean that a pending
    // product can be looked up. The first check waits until the runner is initialised.
    _productsLoaded = true;
    Runner::OnInitialized({this, [this] { CheckPromoted(PromotedTries); }});
}

void ShopManager::OnPurchaseFailed(const BankProduct& product, const std::string& description) {
    Log::Info("[SHOP] Product buy Nuvra request result: false /n productItem = {1} ({0}) ", product.Sku, description);
    // Only a report of the product being bought ends its purchase.
    if (!_productConfig || _productConfig->Price->GoogleItemId() != product.Sku) {
        Log::Warning("[SHOP] Failure of {0} with no purchase of it pending", product.Sku);
        return;
    }
    // Logged while the purchase is still open: LogStoreEvent reads _productConfig, which
    // CompletePending empties.
    LogStoreEvent("purchase_cancelled");
    LoggingSystem::Buy(product.Sku + ": " + description, "Nuvra Operation Fail");
    CompletePending(std::nullopt);
}

// Receives the charges that the server reports. A charge with a transaction and the id of the
// product being bought completes that purchase; others go out as BonusEvent with their rewards. An
// event without data is handled as an empty one and so becomes a bonus.
void ShopManager::OnCharge(const ExternalChargingEventResponse& event) {
    const ExternalChargingEventResponse::ExternalChargingData data =
        event.Data ? *event.Data : ExternalChargingEventResponse::ExternalChargingData();
    const RewardResultBase::List rewards = RewardResultBase::RewardResponseToRewardResultBase(data.Results, true);
    const std::string transaction = data.Transaction.value_or("");
    const std::string product = data.Product.value_or("");
    Log::Info("[Shop] Event {0} {1} {2}", transaction, product, data.Ordinal);
    // A late charge for another product completes nothing: it is a bonus, and this purchase waits for its own.
    if (transaction.empty() || !_productConfig || _productConfig->Price->GoogleItemId() != product)
        return BonusEvent(rewards);
    // The log calls need _productConfig and so come before CompletePending. The promotion update
    // comes last, since the purchase may have changed which product conditions hold.
    LogCompletedPurchase(data.Ordinal);
    LoggingSystem::Buy(_productConfig->ShortName(), "serverRewardAction");
    CompletePending(rewards);
    UpdatePromoInApps();
}

// Builds the parameters shared by the store events. It reads _productConfig without a check, so it
// may be called only while a bank purchase is open.
SdkDictionary ShopManager::ProductData(const BankProduct& product) const {
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    SdkDictionary data;
    data.Add(std::string(FbEventNameHelper::GetKey(FbParameterName::EVENT_PARAM_NUM_ITEMS)), int32_t{1});
    data.Add(std::string(FbEventNameHelper::GetKey(FbParameterName::EVENT_PARAM_CURRENCY)), product.Currency);
    data.Add(std::string(FbEventNameHelper::GetKey(FbParameterName::EVENT_PARAM_CONTENT_ID)),
             _productConfig->ShortName());
    data.Add(std::string(FbEventNameHelper::GetKey(FbParameterName::EVENT_PARAM_CONTENT_TYPE)), std::string("item"));
    data.Add(std::string(FbEventNameHelper::GetKey(FbParameterName::EVENT_PARAM_LEVEL)),
             int32_t{modes ? modes->Progress() : 0});
    return data;
}

// Sends nothing without an open purchase or known product info. Prices arrive in millionths:
// 4,990,000 is logged as 4.99.
void ShopManager::LogStoreEvent(std::string_view name) const {
    if (const BankProduct* product = _productConfig ? Product(_productConfig) : nullptr)
        FbEventsProxy::LogEvent(name, static_cast<double>(product->PriceMicros) / 1'000'000, ProductData(*product));
}

// The purchase's number among the player's, and how many days after the player's first start it was made.
void ShopManager::LogCompletedPurchase(int32_t ordinal) const {
    const BankProduct* product = Product(_productConfig);
    if (!product)
        return;
    constexpr int FirstDayMetric = 928, FirstWeekMetric = 812;
    const double price = static_cast<double>(product->PriceMicros) / 1'000'000;
    SdkDictionary data = ProductData(*product);
    data.Add(std::string(FbEventNameHelper::GetKey(FbParameterName::EVENT_PARAM_PAYMENT_NUMBER)), ordinal);
    // Fractional days, so the windows below are exact spans and not calendar days. Without a
    // player manager the value is 0 and the purchase falls into every window.
    const double days = _playerManager ? (_timeManager->SystemTimeUTC() - _playerManager->Birthday()).TotalDays() : 0;
    const auto report = [&](std::string_view name, bool console) {
        if (console)
            Log::Info("[Shop] Days {0} LogEvent {1}", days, name);
        FbEventsProxy::LogEvent(name, price, data);
    };
    report("purchase_all", true);
    // The windows nest: a purchase after 0.5 days reports 1d, 7d and 28d, one after 3 days only 7d
    // and 28d, and one after 30 days only purchase_all. The metrics are added just for the
    // player's first purchase.
    if (days < 1) {
        report("purchase_1d", false);
        if (ordinal == 1)
            NuvraMetrics::AddMetric(FirstDayMetric, 1, 0, 0);
    }
    if (days < 7) {
        report("purchase_7d", false);
        if (ordinal == 1)
            NuvraMetrics::AddMetric(FirstWeekMetric, 1, 0, 0);
    }
    if (days < 28)
        report("purchase_28d", true);
    FbEventsProxy::LogPurchase(price, product->Currency, data);
    _fireBaseProvider->TrackEvent("ecommerce_purchase", data);
}

// Coming back from a pause starts a fresh round of checks, since a payment may have been begun on
// the store page meanwhile. Going into a pause, or returning before the runner is initialised,
// stops the timer.
void ShopManager::OnPause(bool pauseStatus) {
    if (!pauseStatus && Runner::Initialized())
        return CheckPromoted(PromotedTries);
    _checkPromoteInAppTimer.Dispose();
}

// Keeps one entry for each owned discount item. Only crossing between none and some matters: a
// change from 3 to 2 leaves the list as it is, and a drop to 0 removes the entry.
void ShopManager::OnItemChanged(const Ptr<ItemData>& item) {
    if (!item || !item->Config.As<DiscountConfig>())
        return;
    const auto found =
        std::ranges::find_if(_discountItems, [&](const Ptr<DiscountData>& data) { return data->Item == item; });
    if (found == _discountItems.end() && item->Count() >= 1)
        _discountItems.push_back(Make<DiscountData>(item));
    else if (found != _discountItems.end() && item->Count() < 1)
        _discountItems.erase(found);
}

// Looks for a payment begun on the platform's store page and, if it can't be handled yet, looks
// again later. Each run replaces the timer, so two rounds never overlap. With tries at 2 there are
// at most three checks: now, and after each of two waits.
void ShopManager::CheckPromoted(int32_t tries) {
    _checkPromoteInAppTimer.Dispose();
    // A check that finds nothing says nothing: the loop stays free of allocations while nothing happens.
    const bool pending = _bankProvider->HasPendingPayment();
    if (pending)
        Log::Info("[ShopManager] hasPendingPayment: {0}", pending);
    // A promoted payment waits for the next check while another purchase is pending, and until the store's products
    // are known: without them it would find no product and be discarded.
    if (pending && !_productConfig && _productsLoaded) {
        // Reaching this branch ends the round: no timer is set again, even if the product has no
        // id.
        const BankProduct product = _bankProvider->GetPendingProduct();
        Log::Info("Request Product, Get {0}", product.Sku);
        if (!product.Sku.empty())
            HandlePromoted(product);
    } else if (tries > 0) {
        _checkPromoteInAppTimer =
            _timeManager->AddTimer(_timeManager->SystemTimeUTC() + TimeSpan::FromSeconds(PromotedTimerToCheck),
                                   Action(this, [this, tries] { CheckPromoted(tries - 1); }));
    }
    UpdatePromoInApps();
}

// Takes over a payment begun outside the game, or discards it if no item matches or the item's
// condition fails. It doesn't pass through BuyInternal, so the caller has to make sure that no
// other bank purchase is open.
void ShopManager::HandlePromoted(const BankProduct& product) {
    Ptr<ShopItemConfig> item;
    // The loop does not stop at a match, so among items that share the product the last one in
    // _items is taken.
    for (const Ptr<ShopItemConfig>& candidate : _items)
        if (const auto found = _productByShopItem.find(candidate->ConfigId());
            found != _productByShopItem.end() && found->second.Sku == product.Sku)
            item = candidate;
    if (!item || !Holds(item->Condition)) {
        Log::Info("Skip Purchase Through Product Config {0}", item ? item->ToString() : "null");
        if (item) {
            // These flags serve only the log line below, to tell which part of the condition
            // refused the payment; the decision has already been made.
            bool modes = true;
            bool limits = true;
            if (item->Condition) {
                for (const Ptr<ModePointCondition>& mode : OrEmpty(item->Condition->ModePointConditions))
                    modes = modes && mode && mode->Check();
                for (const Ptr<LimitCondition>& limit : OrEmpty(item->Condition->LimitConditions))
                    limits = limits && limit && _limitManager->Check(limit.Get());
            }
            Log::Info("Condition Mode: {0} Condition Limit: {1}", modes, limits);
        }
        _bankProvider->ResetPendingPayment();
        return;
    }
    Log::Info("Processing To Buy Product");
    // Set before the payment proceeds, so that OnCharge and OnPurchaseFailed treat it like a
    // purchase begun in the shop.
    _productConfig = item;
    _productCallback = BuyCallback(this, [this](const Results& results) {
        Log::Info("Callback for ProceedPendingPayment with result={0}", results.has_value());
        HidePromotedLoad();
        if (!results)
            Log::Error("Empty Result, Purchase Failed");
    });
    LogStoreEvent(FbEventNameHelper::GetKey(FbEventName::EVENT_NAME_INITIATED_CHECKOUT));
    // The window opens over frames, and the charge may come first.
    ISystemWindows::Current->ShowLoad({this,
                                       [this](ILoadWindow& window) {
                                           // CompletePending empties _productConfig before it runs
                                           // the callback. A window that opens after that finds it
                                           // null and hides at once, because the callback that
                                           // would have hidden it has already run.
                                           if (_productConfig)
                                               _promoteInAppLoad = Ref<ILoadWindow>(&window);
                                           else
                                               window.Hide();
                                       }},
                                      ILoadWindow::MaxTimeToLive, {});
    _bankProvider->ProceedPendingPayment();
}

// The reference is emptied before hiding, so calling this again, or with no window shown, does
// nothing.
void ShopManager::HidePromotedLoad() {
    if (const Ref<ILoadWindow> window = std::exchange(_promoteInAppLoad, nullptr))
        window->Hide();
}

// Tells the store which promoted products to show, following each item's condition. Only changes
// are sent: the last state told is kept by product id, so repeated calls from CheckPromoted cost
// no store calls while nothing changes.
void ShopManager::UpdatePromoInApps() {
    bool told = false;
    for (const auto& [id, product] : _productByShopItem) {
        const Ptr<ShopItemConfig> item = ConfigId<ShopItemConfig>(id).Load();
        if (!item || !item->Price || !item->Price->IsPromoteInAppPurchase || item->Price->GoogleItemId().empty())
            continue;
        const std::string sku = item->Price->GoogleItemId();
        const bool visible = Holds(item->Condition);
        const auto sent = _lastPromoteInAppStatus.find(sku);
        if (sent != _lastPromoteInAppStatus.end() && sent->second == visible)
            continue;
        // The heading is logged once, before the first change, and not at all when there is none.
        if (!std::exchange(told, true))
            Log::Info("Update Promo InApps");
        Log::Info("Set Visibility For InApp: {0}", sku);
        _bankProvider->SetPromoProductVisibility(sku, visible, {});
        _lastPromoteInAppStatus[sku] = visible;
    }
}

namespace {
const Registered<DemoRewardItem, ShopPurchaseConfirmSettings, ShopManagerConfig> registered;
}

} // namespace corvane
