#pragma once

#include "base/callback.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/slot_list.h"

#include <vector>

namespace corvane {

class MateData;

// The player's fleet: every player ship, which are owned and which the player has been shown as unlocked, the current
// ship, the equipment slots and the loadout (preset) that battles start from.
class IShipManager : public IManager {
public:
    // The old current ship, then the new one.
    Signal<const Ptr<corvane::ShipData>&, const Ptr<corvane::ShipData>&> ShipChangeEvent;
    // A ship's level or rank changed through an upgrade or an evolution.
    Signal<const Ptr<corvane::ShipData>&> ShipLevelChangeEvent;
    // A slot that takes items of that type changed.
    Signal<ItemSlotType> SlotChangeEvent;

    // In config order.
    virtual const std::vector<Ptr<corvane::ShipData>>& AllPlayerShipDatas() const = 0;
    // Owned ships first, then those for sale; only the owned ones with `owned`.
    virtual std::vector<Ptr<corvane::ShipData>> GetSortedShips(bool owned) const = 0;
    virtual const Ptr<corvane::ShipData>& PlayerShip() const = 0;
    // Another ship goes into the ship slot and to the server; the same ship does nothing.
    virtual void SetPlayerShip(const Ptr<corvane::ShipData>& ship) = 0;
    virtual const std::vector<Ptr<ShipConfig>>& UnlockedShips() const = 0;
    virtual const SlotList& Slots() const = 0;
    virtual const Ptr<ShipPreset>& Preset() const = 0;
    // None for a ship outside the fleet.
    virtual Ptr<corvane::ShipData> ShipData(ConfigId<ShipConfig> id) const = 0;
    Ptr<corvane::ShipData> ShipData(const ItemConfig& config) const {
        return ShipData(ConfigId<ShipConfig>(config.ConfigId()));
    }
    // With `inLine`, only a ship of the fleet counts.
    virtual bool OwnedShip(ConfigId<ShipConfig> id, bool inLine) const = 0;
    bool OwnedShip(const corvane::ShipData& data, bool inLine) const {
        return OwnedShip(ConfigId<ShipConfig>(data.Config->ConfigId()), inLine);
    }
    // A piece with a count, of at least that rank.
    virtual bool OwnedShip(const ShipConfig& config, Rank minRank) const = 0;
    virtual std::vector<Ptr<corvane::ShipData>> OwnedShips() const = 0;
    virtual bool HasSkin(ConfigId<ShipConfig> id) const = 0;
    virtual void Upgrade(const Ptr<corvane::ShipData>& data, Callback<void(bool)> callback) = 0;
    virtual void UpgradeByCrystal(const Ptr<corvane::ShipData>& data, int32_t count, Callback<void(bool)> callback) = 0;
    // `baseValue` is how many of the ship's own evolution cards to spend.
    virtual void Evolute(const ShipConfig& shipConfig, int32_t baseValue, Callback<void(bool)> callback) = 0;
    virtual void UnregisterWindowOpen(ConfigId<ShipConfig> id) = 0;
    virtual void InsertUnlockedShip(const Ptr<ShipConfig>& config) = 0;
    virtual bool CheckSkinCondition(const SkinCondition& condition) const = 0;
    // The item in the first drone slot of the kind, or none.
    virtual Ptr<ItemData> GetMate(SlotKind kind) const = 0;
    // Equips the drone in the slot of the kind, or takes it off when it is equipped anywhere.
    virtual void SetMate(SlotKind kind, const MateData& mate) = 0;
    // Takes the drone off where it is equipped, or equips it where its item sits.
    virtual void SetMate(const MateData& mate) = 0;
    // None empties the slot.
    virtual void SetMate(SlotKind kind, const Ptr<ItemData>& item) = 0;
    // The loadout that another ship would have with the current slots.
    virtual Ptr<ShipPreset> GetPreset(const Ptr<corvane::ShipData>& ship) const = 0;
    // Of the owned piece with a count; None without one.
    virtual Rank GetRank(ConfigId<ItemConfig> id) const = 0;
    Rank GetRank(ConfigId<ShipConfig> ship) const { return GetRank(ConfigId<ItemConfig>(ship.Id)); }
    // None for the empty id.
    virtual Ptr<corvane::ShipData> ShipBySkin(ConfigId<ShipSkinConfig> skinId) const = 0;
};

} // namespace corvane
