#pragma once

#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/economy/items/mates/i_mate_manager.h"

namespace corvane {

class IItemManager;
class IShopManager;
class ItemUpgradeInteractor;

class MateManager final : public Object, public IMateManager {
public:
    // The order of two drones in the hangar lists.
    class MateDataSortInfo {
    public:
        Ptr<MateData> Data;

        explicit MateDataSortInfo(Ptr<MateData> data, bool left = false, bool right = false);
        // Below 0 when this one comes first; the order of equal ones is not kept.
        int CompareTo(const MateDataSortInfo& other) const;

    private:
        friend class MateManager;
        bool _left = false;
        bool _right = false;
        bool _favorite = false;
        bool _owned = false;
        bool _canEvolvePow = false;
        bool _canCraftPow = false;
        int32_t _cardCount = 0;
    };

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    const std::vector<Ptr<MateData>>& Mates() const override { return _mates; }
    Ptr<MateData> Mate(const ItemConfig& itemConfig) const override;
    Ptr<MateData> Mate(ConfigId<MateConfig> config) const override;
    bool OwnedMate(ConfigId<MateConfig> config) const override;
    std::vector<Ptr<MateData>> OwnedMates() const override;
    void Upgrade(const Ptr<MateData>& data, Done callback) override;
    void UpgradeByCrystal(const Ptr<MateData>& data, int32_t count, Done callback) override;
    void Evolute(const MateConfig& mateConfig, int32_t baseValue, Done callback) override;
    std::vector<Ptr<MateData>> GetSortedMates() const override;
    Ptr<MateConfig> GetMateConfigByShip(const ShipConfig& shipConfig) const override;
    Ptr<MateConfig> GetMateConfigByShip(ConfigId<ShipConfig> shipConfigId) const override;

    // Registered on every drone's item: applying the item to a ship puts the drone beside it.
    static void ApplyItem(ItemData& item, SceneObject& ship, int32_t level, int32_t infoLevel, SlotData& slot);

private:
    void OnItemChanged(const Ptr<ItemData>& item);
    // After an upgrade or evolution: a record that still holds a placeholder takes the player's real item.
    void UpdateSelectedMates(const Ptr<MateData>& mate);
    void Completed(const Ptr<MateData>& data, bool ok, Done& callback);

    Ref<IItemManager> _itemManager;
    LazyProvider<IShopManager> _shopManager;
    LazyProvider<ItemUpgradeInteractor> _upgradeInteractor;
    std::vector<Ptr<MateData>> _mates;
    Token _itemChanged;
};

} // namespace corvane
