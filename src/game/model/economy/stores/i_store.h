#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/configs/config_link.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <optional>

namespace corvane {

class AbstractStoreConfig;
class IStore;
class ShopItemConfig;
class ShopItemConfigPrice;
struct StorePackInfo;

// One product of a store's current assortment.
class IStoreItem {
public:
    // Rewards present on a success; an empty list is a success whose rewards are hidden.
    using BuyCallback = Callback<void(bool success, const std::optional<RewardResultBase::List>& rewards)>;

    virtual ~IStoreItem() = default;
    virtual const Ptr<corvane::ShopItemConfig>& ShopItemConfig() const = 0;
    virtual bool Available() const = 0;
    virtual int32_t MaxUsageCount() const = 0;
    virtual bool Processing() const = 0;
    virtual int32_t UsageCount() const = 0;
    virtual void SetUsageCount(int32_t value) = 0;
    // After the growth of this assortment's purchases, before discounts.
    virtual Ptr<ShopItemConfigPrice> Price() const = 0;
    // Ignored, and never called back, while a purchase of this item runs.
    virtual void Buy(BuyCallback callback) = 0;
};

// A shop tab whose assortment the server generates and renews; the client shows what the server's pushes carry.
class IStore : public IDisposable {
public:
    Signal<const Ptr<IStore>&> RefreshListEvent;

    virtual ConfigId<AbstractStoreConfig> StoreConfig() const = 0;
    virtual void SetIsNew(bool value) = 0;
    virtual bool IsNew() const = 0;
    virtual bool IsActive() const = 0;
    // Without empty slots; empty without an assortment.
    virtual std::vector<Ptr<IStoreItem>> StoreItems() const = 0;
    virtual Ptr<IStoreItem> StoreItem(ConfigId<corvane::ShopItemConfig> itemConfig) const = 0;
    virtual const StorePackInfo* GetPack(ConfigId<corvane::ShopItemConfig> itemConfig) const = 0;
    virtual int32_t PackMultiplier() const = 0;
};

} // namespace corvane
