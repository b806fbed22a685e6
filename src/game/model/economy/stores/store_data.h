#pragma once

#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_config.h"

namespace corvane {

class ILimitManager;
class IServerManager;
class IShopManager;
class AbstractStoreDataBase;
class CurrencyConfig;
struct StoreChangedEventResponse;

// A product of one assortment. A purchase adds 1 to this object only, so an assortment that arrives meanwhile starts
// from the server's counts.
class StoreItem final : public Object, public IStoreItem {
public:
    StoreItem(Ptr<corvane::ShopItemConfig> item, Ref<AbstractStoreDataBase> store, int32_t usageCount);

    const Ptr<corvane::ShopItemConfig>& ShopItemConfig() const override { return _item; }
    bool Available() const override;
    int32_t MaxUsageCount() const override;
    bool Processing() const override { return _processing; }
    void SetProcessing(bool value) { _processing = value; }
    int32_t UsageCount() const override { return _usageCount; }
    void SetUsageCount(int32_t value) override { _usageCount = value; }
    Ptr<ShopItemConfigPrice> Price() const override;
    void Buy(BuyCallback callback) override;

    const Ref<AbstractStoreDataBase>& Store() const { return _store; }

    // ceil(multiplier^uses x value / 10) x 10, in single precision.
    static int32_t GrownPrice(int32_t value, float multiplier, int32_t uses);

private:
    Ptr<corvane::ShopItemConfig> _item;
    Ref<AbstractStoreDataBase> _store;
    int32_t _usageCount = 0;
    bool _processing = false;
};

// What a generated store and an auto-reset shop share: the assortment of the last store-change push and its expiry.
class AbstractStoreDataBase : public Object, public IStore {
public:
    AbstractStoreDataBase(Ref<IServerManager> serverManager, Ref<IShopManager> shopManager,
                          Ptr<AbstractStoreConfig> config);

    ConfigId<AbstractStoreConfig> StoreConfig() const override { return ConfigId<AbstractStoreConfig>(_config); }
    bool IsActive() const override;
    std::vector<Ptr<IStoreItem>> StoreItems() const override;
    Ptr<IStoreItem> StoreItem(ConfigId<corvane::ShopItemConfig> itemConfig) const override;
    const StorePackInfo* GetPack(ConfigId<corvane::ShopItemConfig> itemConfig) const override;
    int32_t PackMultiplier() const override;
    void Dispose() override;

    void Buy(const Ptr<corvane::StoreItem>& item, IStoreItem::BuyCallback callback);
    void NotifyRefresh();
    DateTime ExpireTime() const { return _expireTime; }
    // Null until the first assortment arrives; a slot whose product is unknown is null.
    const std::optional<std::vector<Ptr<corvane::StoreItem>>>& Items() const { return _items; }
    const Ptr<AbstractStoreConfig>& ConfigBase() const { return _config; }

protected:
    virtual void OnStoreChanged(const StoreChangedEventResponse& response);
    // After each successful purchase.
    virtual void UpdateStore() {}

    Ref<IShopManager> _shopManager;
    Ref<IServerManager> _serverManager;
    DateTime _expireTime = DateTime::MinValue;
    std::optional<std::vector<Ptr<corvane::StoreItem>>> _items;

private:
    Ptr<AbstractStoreConfig> _config;
    Token _eventToken;
};

template <class T>
class AbstractStoreData : public AbstractStoreDataBase {
public:
    AbstractStoreData(Ref<IServerManager> serverManager, Ref<IShopManager> shopManager, Ptr<T> config)
        : AbstractStoreDataBase(std::move(serverManager), std::move(shopManager), config), Config(config) {}

    const Ptr<T> Config;
};

// A generated store, with its news badge and its paid reroll.
class StoreData final : public AbstractStoreData<corvane::StoreConfig> {
public:
    StoreData(Ptr<corvane::StoreConfig> config, Ref<IServerManager> serverManager, Ref<IShopManager> shopManager,
              Ref<ILimitManager> limitManager);

    Signal<const Ptr<IStore>&> NewChangeEvent;

    // Picked by the current value of the reroll limit; later values keep the last entry.
    Ptr<ShopItemConfigPrice> ResetPrice() const;
    // Asks the server for a new assortment, which arrives as a push; false when there was no answer or the store is
    // closed.
    void Reset(Callback<void(bool)> callback);
    bool IsNew() const override;
    void SetIsNew(bool value) override;

private:
    void OnStoreChanged(const StoreChangedEventResponse& response) override;
    void NewChanged();

    int32_t _resetCount = 0;
    Ref<ILimitManager> _limitManager;
};

// A product of an auto-reset shop, with the amount of the update currency from which it opens.
struct AutoResetStoreElement {
    Ptr<CurrencyConfig> Config;
    int32_t Value = 0;
    Ptr<corvane::ShopItemConfig> ShopItem;
    bool Buyed = false;
};

// A shop whose products open as the player holds more of one currency, in that order.
class AutoResetStoreData final : public AbstractStoreData<AutoResetShopConfig> {
public:
    AutoResetStoreData(Ref<IServerManager> serverManager, Ref<IShopManager> shopManager,
                       Ptr<AutoResetShopConfig> config);

    const std::vector<AutoResetStoreElement>& Elements() const { return _elements; }
    bool IsNew() const override { return false; }
    void SetIsNew(bool) override {}

private:
    void OnStoreChanged(const StoreChangedEventResponse& response) override;
    void UpdateStore() override { CreateElements(); }
    void CreateElements();

    std::vector<AutoResetStoreElement> _elements;
};

} // namespace corvane
