#pragma once

#include "game/ground/app/container/manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/stores/i_store.h"

namespace corvane {

class ClientTagConfig;
class OfferStoreItem;

// One offer: what the server says it holds and until when, and whether the player may see it now.
class IOfferStoreData : public IDisposable {
public:
    using BuyCallback = IStoreItem::BuyCallback;

    // On a change of the two conditions together, and after every push for this offer.
    Signal<ConfigId<OfferStoreConfig>> AvailableChangeEvent;

    virtual DateTime ExpireTime() const = 0;
    // Both conditions hold and the expiry is later than the server's now.
    virtual bool Available() const = 0;
    virtual const Ptr<OfferStoreConfig>& Config() const = 0;
    // Null without items; a product unknown to the configs leaves its slot null.
    virtual const std::optional<std::vector<Ptr<OfferStoreItem>>>& Items() const = 0;
    // The only item, when there is exactly one slot.
    virtual Ptr<OfferStoreItem> Item() const = 0;
    virtual void Buy(const Ptr<ShopItemConfig>& item, BuyCallback callback) = 0;
    virtual void Buy(const Ptr<OfferStoreItem>& item, BuyCallback callback) = 0;
    // Null outside a multi-offer and an offer of one described item; such an offer is listed nowhere.
    virtual const OfferStoreUIInfo* GetUiInfo() const = 0;
};

// A product of an offer's current items.
class OfferStoreItem final : public Object {
public:
    OfferStoreItem(Ref<IOfferStoreData> offer, Ptr<ShopItemConfig> shopItemConfig, const OfferStoreItemInfo* info)
        : Offer(std::move(offer)), ShopItemConfig(std::move(shopItemConfig)), Info(info) {}

    const Ref<IOfferStoreData> Offer;
    const Ptr<corvane::ShopItemConfig> ShopItemConfig;
    // Into the offer's config, which outlives the item.
    const OfferStoreItemInfo* const Info;

    void Buy(IOfferStoreData::BuyCallback callback);
};

// Owns the shop's generated stores and the player's offers, tells when an offer opens or closes, and picks the offers
// that a place of the interface shows.
class IOfferManager : public IManager {
public:
    Signal<ConfigId<OfferStoreConfig>> ActivateEvent;
    Signal<ConfigId<OfferStoreConfig>> DeactivateEvent;

    virtual const std::vector<Ptr<IStore>>& Stores() const = 0;
    virtual bool IsNew(const std::vector<ConfigId<AbstractStoreConfig>>& storeConfigs) const = 0;
    virtual const std::vector<Ptr<IOfferStoreData>>& Offers() const = 0;
    virtual Ptr<IOfferStoreData> Offer(ConfigId<OfferStoreConfig> configId) const = 0;
    virtual std::vector<Ptr<IOfferStoreData>> GetUIOffers(const std::vector<ConfigId<ClientTagConfig>>& tags,
                                                          bool grouped) const = 0;

    // The first store of that kind with that config; null for the empty id.
    template <class T>
    Ptr<T> Store(ConfigId<AbstractStoreConfig> configId) const {
        if (!configId.Valid())
            return nullptr;
        for (const Ptr<IStore>& store : Stores())
            if (const Ptr<T> typed = store.As<T>(); typed && store->StoreConfig() == configId)
                return typed;
        return nullptr;
    }
};

} // namespace corvane
