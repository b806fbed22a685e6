/*
 * Holds the client's copy of a store's assortment and carries purchases from an item to the shop
 * manager. A StoreChangedEventResponse replaces the whole item list, and each item refers back to
 * its store, which checks it before buying. A successful purchase raises the item's usage count,
 * which feeds both its availability and its next price. StoreData adds the reroll and the news
 * badge, while AutoResetStoreData derives a sorted element list that must be rebuilt after the
 * items change.
 */
#include "game/model/economy/stores/store_data.h"

#include "base/numbers.h"
#include "engine/assets/preferences.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

void Answer(const IStoreItem::BuyCallback& callback, bool success, const IShopManager::Results& rewards) {
    if (!callback)
        return;
    // A std::exception from the buyer's callback stops here, so it cannot unwind into the purchase
    // code that is reporting the result.
    try {
        callback(success, rewards);
    } catch (const std::exception& error) {
        Log::Error("[STORE] Buy callback failed: {0}", error.what());
    }
}

bool PaidInRealMoney(const ShopItemConfig& config) {
    // A price without a currency is ruled out first, so it never matches PurchaseCurrency, even
    // when that is unset too.
    return config.Price && config.Price->CurrencyConfig &&
           config.Price->CurrencyConfig == CurrencyManagerConfig::Instance()->PurchaseCurrency.Id();
}

} // namespace

StoreItem::StoreItem(Ptr<corvane::ShopItemConfig> item, Ref<AbstractStoreDataBase> store, int32_t usageCount)
    : _item(std::move(item)), _store(std::move(store)), _usageCount(usageCount) {}

bool StoreItem::Available() const {
    // Products marked BuyWithoutStore ignore the usage limit; others run out when the count
    // reaches it, so a limit of 1 allows a single purchase.
    return _item->BuyWithoutStore || _usageCount < MaxUsageCount();
}

int32_t StoreItem::MaxUsageCount() const {
    // Only StoreConfig carries usage limits. Under another config, such as AutoResetShopConfig, or
    // without a store, an item can be used once.
    const auto* store = _store ? dynamic_cast<const StoreConfig*>(_store->ConfigBase().Get()) : nullptr;
    return store ? store->MaxUsageOf(ConfigId<corvane::ShopItemConfig>(_item)) : 1;
}

int32_t StoreItem::GrownPrice(int32_t value, float multiplier, int32_t uses) {
    // The price is multiplied once per earlier use, then rounded up to a multiple of ten: 100 at
    // 1.5 after two uses gives 225, then 230. Rounding applies before the first use as well, so 95
    // becomes 100, while 0 stays 0. Saturate holds a result too large for int32_t at its limit.
    const float grown = std::pow(multiplier, static_cast<float>(uses)) * static_cast<float>(value);
    return Saturate<int32_t>(static_cast<double>(std::ceil(grown / 10.0f)) * 10.0);
}

Ptr<ShopItemConfigPrice> StoreItem::Price() const {
    const Ptr<ShopItemConfigPrice> price = _item->Price ? _item->Price : ShopItemConfigPrice::Free();
    // These prices neither grow nor get rounded. The returned object may be the config's own, so
    // callers must not modify it.
    if (_item->BuyWithoutStore || PaidInRealMoney(*_item))
        return price;
    const auto* store = _store ? dynamic_cast<const StoreConfig*>(_store->ConfigBase().Get()) : nullptr;
    // Growth is written to a copy because the original belongs to the shared config; changing it
    // there would compound the growth on each call.
    auto grown = Make<ShopItemConfigPrice>(*price);
    grown->Value = GrownPrice(price->Value, store ? store->PriceMultiplier : 1.0f, _usageCount);
    return grown;
}

void StoreItem::Buy(BuyCallback callback) {
    if (_processing)
        return;
    // Without a store the purchase cannot start, but the buyer still gets an answer.
    if (!_store) {
        Answer(callback, false, std::nullopt);
        return;
    }
    _store->Buy(Ptr<StoreItem>(this), std::move(callback));
}

AbstractStoreDataBase::AbstractStoreDataBase(Ref<IServerManager> serverManager, Ref<IShopManager> shopManager,
                                             Ptr<AbstractStoreConfig> config)
    : _shopManager(std::move(shopManager)), _serverManager(std::move(serverManager)), _config(std::move(config)) {
    _eventToken = _serverManager->AddEventListener<StoreChangedEventResponse>(
        {this, [this](const StoreChangedEventResponse& response) { OnStoreChanged(response); }});
}

bool AbstractStoreDataBase::IsActive() const {
    // An absent condition holds. Enabled is not consulted here, unlike in
    // AbstractStoreConfig::IsOpen.
    return (!_config->Condition || _config->Condition->Check()) &&
           (!_config->ShowCondition || _config->ShowCondition->Check());
}

std::vector<Ptr<IStoreItem>> AbstractStoreDataBase::StoreItems() const {
    std::vector<Ptr<IStoreItem>> items;
    for (const Ptr<corvane::StoreItem>& item : OrEmpty(_items))
        if (item)
            items.push_back(item);
    return items;
}

Ptr<IStoreItem> AbstractStoreDataBase::StoreItem(ConfigId<corvane::ShopItemConfig> itemConfig) const {
    for (const Ptr<corvane::StoreItem>& item : OrEmpty(_items))
        if (item && ConfigId<corvane::ShopItemConfig>(item->ShopItemConfig()) == itemConfig)
            return item;
    return nullptr;
}

const StorePackInfo* AbstractStoreDataBase::GetPack(ConfigId<corvane::ShopItemConfig> itemConfig) const {
    // Packs exist only on StoreConfig; other kinds of store have none and use a multiplier of 1.
    const auto* store = dynamic_cast<const corvane::StoreConfig*>(_config.Get());
    return store ? store->GetPack(itemConfig) : nullptr;
}

int32_t AbstractStoreDataBase::PackMultiplier() const {
    const auto* store = dynamic_cast<const corvane::StoreConfig*>(_config.Get());
    return store ? store->PackMultiplier : 1;
}

void AbstractStoreDataBase::Dispose() {
    // Once the list is gone, an item still held by a caller fails the membership check in Buy.
    _items.reset();
    _eventToken.Dispose();
}

void AbstractStoreDataBase::Buy(const Ptr<corvane::StoreItem>& item, IStoreItem::BuyCallback callback) {
    if (item->Processing())
        return;
    // Set before anything else, so a second Buy on this item is ignored until the first one has
    // ended.
    item->SetProcessing(true);
    // Items are compared by identity, not by product. One kept from a replaced assortment is
    // refused even if the same product is on sale again.
    const bool current = _items && std::ranges::find(*_items, item) != _items->end();
    if (!IsActive() || !current || !item->Available()) {
        item->SetProcessing(false);
        Answer(callback, false, std::nullopt);
        return;
    }
    // The usage count is raised and the processing mark cleared before the buyer is answered, so
    // the callback sees the final state: at a limit of 2, a second purchase already shows the item
    // as unavailable. The captured item stays alive even if a push replaces the assortment
    // meanwhile.
    _shopManager->Buy(item->ShopItemConfig(), StoreConfig(),
                      {this,
                       [this, item, callback](const IShopManager::Results& rewards) {
                           if (rewards) {
                               item->SetUsageCount(item->UsageCount() + 1);
                               UpdateStore();
                           }
                           item->SetProcessing(false);
                           Answer(callback, rewards.has_value(), rewards);
                       }},
                      {});
}

void AbstractStoreDataBase::NotifyRefresh() {
    RefreshListEvent(Ptr<IStore>(this));
}

void AbstractStoreDataBase::OnStoreChanged(const StoreChangedEventResponse& response) {
    // Changes of other stores arrive here too. The test compares loaded objects, so it relies on
    // Load giving the same object for the same id.
    if (!response.Data || ResourceSystem::Load<AbstractStoreConfig>(response.Data->Store.Id) != _config)
        return;
    const auto& items = response.Data->Items;
    // An empty assortment clears the list and the expiry, then returns without touching the badge
    // or raising the refresh event.
    if (!items || items->empty()) {
        _expireTime = DateTime::MinValue;
        _items.reset();
        return;
    }
    std::vector<Ptr<corvane::StoreItem>> next;
    next.reserve(items->size());
    for (const StoreChangedEventResponse::StoreItem& entry : *items) {
        const Ptr<corvane::ShopItemConfig> config = ResourceSystem::Load<corvane::ShopItemConfig>(entry.Item.Id);
        // An entry whose product cannot be loaded becomes a null slot, so positions still match
        // the server's list. Readers of _items must therefore skip nulls.
        next.push_back(config ? Make<corvane::StoreItem>(config, Ref<AbstractStoreDataBase>(this), entry.UsageCount)
                              : nullptr);
    }
    _items = std::move(next);
    // The expiry must be set before SetIsNew, because StoreData compares it with the time last
    // seen.
    _expireTime = response.Data->Expire;
    SetIsNew(true);
    NotifyRefresh();
}

StoreData::StoreData(Ptr<corvane::StoreConfig> config, Ref<IServerManager> serverManager, Ref<IShopManager> shopManager,
                     Ref<ILimitManager> limitManager)
    : AbstractStoreData(std::move(serverManager), std::move(shopManager), std::move(config)),
      _limitManager(std::move(limitManager)) {}

Ptr<ShopItemConfigPrice> StoreData::ResetPrice() const {
    const auto& prices = OrEmpty(Config->ResetPrices);
    if (prices.empty())
        return nullptr;
    const Ptr<ILimitData> limit = _limitManager->Limit(Config->ResetPriceLimitConfig.Id());
    const int32_t value = limit ? limit->Value() : 0;
    // The limit's value is the index, held at the last price: with three prices, 0 picks the
    // first, 2 the third, and 7 still the third. A negative value is raised to 0 before the cast,
    // which would otherwise turn it into a huge index. The empty list was ruled out above, so
    // size() - 1 cannot wrap.
    return prices[std::clamp<size_t>(static_cast<size_t>(std::max(value, 0)), 0, prices.size() - 1)];
}

void StoreData::Reset(Callback<void(bool)> callback) {
    if (!IsActive()) {
        if (callback)
            callback(false);
        return;
    }
    // Counts requests sent, whether or not they succeed.
    ++_resetCount;
    _serverManager->RerollStore(ConfigId<corvane::StoreConfig>(Config),
                                {this, [callback](const Ptr<RerollStoreResponse>& response) {
                                     if (callback)
                                         callback(response != nullptr);
                                 }});
}

bool StoreData::IsNew() const {
    // The key's presence alone is the badge; its stored value is not read.
    return Preferences::Current().HasKey(Config->NotifyKey());
}

void StoreData::SetIsNew(bool value) {
    const std::string key = Config->NotifyKey();
    Preferences& preferences = Preferences::Current();
    // The time last seen is the expiry of the assortment on show when the badge was cleared. A
    // repeated push of it differs by 0 ticks and leaves the badge off; an expiry even one tick
    // later turns it on.
    if (value) {
        // This assortment was seen already.
        if ((_expireTime - Settings::Instance()->GetStoreNotifyTime(key)).Ticks() < 1)
            preferences.DeleteKey(key);
        else
            preferences.SetInt(key, 1);
    } else {
        preferences.DeleteKey(key);
        Settings::Instance()->SetStoreNotifyTime(key, _expireTime);
    }
    NewChanged();
}

void StoreData::NewChanged() {
    NewChangeEvent(Ptr<IStore>(this));
}

void StoreData::OnStoreChanged(const StoreChangedEventResponse& response) {
    AbstractStoreDataBase::OnStoreChanged(response);
}

AutoResetStoreData::AutoResetStoreData(Ref<IServerManager> serverManager, Ref<IShopManager> shopManager,
                                       Ptr<AutoResetShopConfig> config)
    : AbstractStoreData(std::move(serverManager), std::move(shopManager), std::move(config)) {
    CreateElements();
}

void AutoResetStoreData::OnStoreChanged(const StoreChangedEventResponse& response) {
    // The base goes first because it fills _items, from which the elements are built.
    AbstractStoreDataBase::OnStoreChanged(response);
    if (response.Data && response.Data->Store == ResourceId(Config->ConfigId()))
        CreateElements();
}

void AutoResetStoreData::CreateElements() {
    _elements.clear();
    // Without an update currency no condition can match, so each item takes the error branch
    // below.
    const Ptr<CurrencyConfig> currency = Config->UpdatePrice ? Config->UpdatePrice->CurrencyConfig.Load() : nullptr;
    for (const Ptr<corvane::StoreItem>& item : OrEmpty(_items)) {
        if (!item)
            continue;
        AutoResetStoreElement element{.Config = currency};
        const Ptr<corvane::Condition>& condition = item->ShopItemConfig()->Condition;
        const Ptr<CurrencyCondition>* found = nullptr;
        // The first condition on the update currency decides; later ones for the same currency are
        // not looked at.
        if (condition && currency)
            for (const Ptr<CurrencyCondition>& entry : OrEmpty(condition->CurrencyConditions))
                if (entry && entry->CurrencyConfig == ConfigId<CurrencyConfig>(currency)) {
                    found = &entry;
                    break;
                }
        if (found) {
            element.Value = (*found)->MinCount;
            element.ShopItem = item->ShopItemConfig();
            element.Buyed = item->UsageCount() > 0;
        } else {
            // The element is still added, with Value, ShopItem and Buyed at their defaults, so the
            // list keeps one element per loaded item.
            Log::Error("[AUTORESET DATA]: FATAL!!! Condition to items not contain price condition to reset currency");
        }
        _elements.push_back(std::move(element));
    }
    // Elements go from the lowest required amount up, so 30, 10, 20 become 10, 20, 30. Equal
    // amounts keep the server's order.
    std::ranges::stable_sort(_elements, {}, &AutoResetStoreElement::Value);
}

} // namespace corvane
