#pragma once

#include "base/callback.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/economy/amulets/amulet_data.h"

#include <vector>

namespace corvane {

class ShopItemConfig;

// The player's amulets as the server keeps them; the requests that reroll, complete and equip them; and the locks that
// hold co-op invitations and the currency shop while an amulet waits to be completed.
class IAmuletManager : public IManager {
public:
    // After a server change, and after a new mark is removed.
    Signal<const Ptr<AmuletData>&> AmuletChangedEvent;
    // After the server has removed one.
    Signal<const Ptr<AmuletData>&> AmuletRemovedEvent;

    virtual const std::vector<Ptr<AmuletData>>& Amulets() const = 0;
    // The callbacks receive whether the server accepted; the new values come in its change event.
    virtual void RerollShip(const Ptr<AmuletData>& amulet, Callback<void(bool)> callback) = 0;
    // The indexes are positions in the amulet's modifiers.
    virtual void RerollAbilities(const Ptr<AmuletData>& amulet, std::vector<int32_t> indexes,
                                 Callback<void(bool)> callback) = 0;
    virtual void CompleteAmulet(const Ptr<AmuletData>& amulet, Callback<void(bool)> callback) = 0;
    // Equips, or takes off where it is equipped already. The local state changes at once.
    virtual void Equip(ConfigId<ShipConfig> ship, const Ptr<AmuletData>& amulet) = 0;
    virtual void RemoveNewMark(const Ptr<AmuletData>& amulet) = 0;
    virtual bool IsEquipped(const Ptr<AmuletData>& amulet) const = 0;
    virtual bool IsNewMark(const Ptr<AmuletData>& amulet) const = 0;
    virtual bool IsFinished(const Ptr<AmuletData>& amulet) const = 0;
    virtual Ptr<ShipConfig> GetShipWhichEquipped(const Ptr<AmuletData>& amulet) const = 0;
    virtual Ptr<AmuletData> GetEquippedAmulet(ConfigId<ShipConfig> ship) const = 0;
    // The finished ones, in list order.
    virtual std::vector<Ptr<AmuletData>> GetAmuletsForShip(ConfigId<ShipConfig> ship) const = 0;
    // Locks co-op invitations and the currency shop while the first unfinished amulet waits.
    virtual bool TryLockUnfinishedAmulet(Ptr<AmuletData>& amulet) = 0;
    // Calls back as soon as the purchase is sent, not when it ends.
    virtual void Craft(ConfigId<ShopItemConfig> shopItem, Action callback) = 0;
};

} // namespace corvane
