#pragma once

#include "game/ground/app/container/manager.h"
#include "game/model/economy/items/evolution_price.h"
#include "game/model/economy/shop/item_upgrade_price.h"

namespace corvane {

class ICurrencyManager;
class IItemManager;
class IServerManager;
class IShopManager;
class ItemConfig;
class ItemData;

// Checks and sends the level upgrades and evolutions of ships and drones. It changes nothing itself: the new level,
// rank, cards and currencies arrive as the server's events. Every callback gets whether the server answered "ok".
class ItemUpgradeInteractor final : public Object, public IInstant, public IShutdownListener {
public:
    using Done = Callback<void(bool)>;

    void Declare(Dependencies& needs) override;
    void OnShutdown() override { _processing = false; }

    // One level for the level-up currency; drones also need experience.
    void Upgrade(const ItemConfig& config, Done callback);
    // count levels for crystals.
    void UpgradeByCrystal(const ItemConfig& config, int32_t count, Done callback);
    // One rank, spending up to baseValue of the item's own cards and universal cards for the rest.
    void Evolute(const ItemConfig& config, int32_t baseValue, Done callback);

    static int32_t MaxLevel(const ItemConfig& config, Rank rank);
    static std::optional<ItemUpgradePrice> GetUpgradePrice(const ItemData& itemData);
    static std::optional<ItemUpgradePrice> GetUpgradeCrystalPrice(const ItemData& itemData, int32_t count);
    static std::optional<EvolutionPrice> GetEvolutionPrice(const ItemConfig& config, Rank nextRank);
    static Ptr<ItemData> GetEvolutionItem(const ItemConfig& config);

private:
    // Logs the reason and calls back false.
    static void Refuse(const ItemConfig& config, std::string_view reason, Done& callback);
    // Holds off a second request until the server has answered this one, whose answer then goes to the callback.
    Done Busy(Done callback);
    Ptr<ItemData> Owned(const ItemConfig& config) const;
    // The owned item that a level may be added to, with no request on its way; otherwise null, the caller refused.
    Ptr<ItemData> Upgradable(const ItemConfig& config, Done& callback) const;

    Ref<IItemManager> _itemManager;
    Ref<IServerManager> _serverManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IShopManager> _shopManager;
    bool _processing = false;
};

} // namespace corvane
