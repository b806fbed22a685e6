#pragma once

#include "game/model/economy/offers/i_offer_manager.h"

namespace corvane {

class IServerManager;
class IShopManager;
class ITimeManager;
struct StoreChangedEventResponse;

// An offer's runtime record. Its items and expiry come only from the server's pushes; a purchase changes nothing
// here, and the next push brings what is left.
class OfferStoreData final : public Object, public IOfferStoreData {
public:
    OfferStoreData(Ptr<OfferStoreConfig> config, Ref<IServerManager> serverManager, Ref<IShopManager> shopManager,
                   Ref<ITimeManager> timeManager);

    DateTime ExpireTime() const override { return _expireTime; }
    bool Available() const override;
    const Ptr<OfferStoreConfig>& Config() const override { return _config; }
    const std::optional<std::vector<Ptr<OfferStoreItem>>>& Items() const override { return _items; }
    Ptr<OfferStoreItem> Item() const override;
    void Buy(const Ptr<ShopItemConfig>& item, BuyCallback callback) override;
    void Buy(const Ptr<OfferStoreItem>& item, BuyCallback callback) override;
    const OfferStoreUIInfo* GetUiInfo() const override;
    void Dispose() override;

private:
    void OnStoreChanged(const StoreChangedEventResponse& response);
    void OnConditionChanged();
    bool ConditionsHold() const;

    Ptr<OfferStoreConfig> _config;
    Ref<IServerManager> _serverManager;
    Ref<IShopManager> _shopManager;
    Ref<ITimeManager> _timeManager;
    std::optional<std::vector<Ptr<OfferStoreItem>>> _items;
    DateTime _expireTime = DateTime::MinValue;
    bool _conditionState = false;
    Token _eventToken;
};

} // namespace corvane
