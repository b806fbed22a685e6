#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/economy/items/mates/mate_data.h"

namespace corvane {

// The whole collection of drones, owned or not, in the order of the item manager's config. Levels, ranks and counts
// are the items' own: they change when the server reports an item. Upgrades and evolutions go to the upgrade
// interactor, which checks, prices and sends them.
class IMateManager : public IManager {
public:
    using Done = Callback<void(bool)>;

    // After a successful upgrade, crystal upgrade or evolution.
    Signal<ConfigId<MateConfig>> MateLevelChangeEvent;
    // After a successful evolution, before the level event.
    Signal<ConfigId<MateConfig>> MateRankChangeEvent;

    virtual const std::vector<Ptr<MateData>>& Mates() const = 0;
    virtual Ptr<MateData> Mate(const ItemConfig& itemConfig) const = 0;
    virtual Ptr<MateData> Mate(ConfigId<MateConfig> config) const = 0;
    virtual bool OwnedMate(ConfigId<MateConfig> config) const = 0;
    virtual std::vector<Ptr<MateData>> OwnedMates() const = 0;
    virtual void Upgrade(const Ptr<MateData>& data, Done callback) = 0;
    virtual void UpgradeByCrystal(const Ptr<MateData>& data, int32_t count, Done callback) = 0;
    virtual void Evolute(const MateConfig& mateConfig, int32_t baseValue, Done callback) = 0;
    // In hangar order: the equipped, the favourites, the owned, then the rest.
    virtual std::vector<Ptr<MateData>> GetSortedMates() const = 0;
    virtual Ptr<MateConfig> GetMateConfigByShip(const ShipConfig& shipConfig) const = 0;
    virtual Ptr<MateConfig> GetMateConfigByShip(ConfigId<ShipConfig> shipConfigId) const = 0;
};

} // namespace corvane
