#pragma once

#include "base/callback.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/carrier/platforms/platform_data.h"

#include <vector>

namespace corvane {

// The platforms that the player owns: the server's copy of each and the draft that the turret editor changes, which
// goes to the server in the background. It also holds the platform limit: past it, co-op and the shop stay locked.
class IPlatformManager : public IManager {
public:
    // After a server change of the owned platforms.
    Signal<> PlatformChangedEvent;
    // When the new marks change.
    Signal<> NewChangedEvent;

    virtual int32_t MaxEnergyLevel() const = 0;
    // The draft when there is one. Logs and gives null for an id that is not owned.
    virtual Ptr<IPlatformData> GetPlatform(PlatformId platformId) const = 0;
    virtual bool HasPlatform(PlatformId platformId) const = 0;
    // The drafts.
    virtual std::vector<Ptr<IPlatformData>> Platforms() const = 0;
    virtual int32_t PlatformCount() const = 0;
    virtual void RemoveNewPlatform(PlatformId platformId) = 0;
    virtual bool IsNewPlatform(PlatformId platformId) const = 0;
    // The most hit points among the platforms marked new.
    virtual float GetNewMaxHitpoints() const = 0;
    // The platforms leave with the server's remove events; the callback says whether the server took the sale.
    virtual void Sell(std::vector<PlatformId> platforms, Callback<void(bool)> callback) = 0;
    virtual bool IsSelling(PlatformId platformId) const = 0;
    // Puts a turret, or null, into one slot of the draft. False, and nothing changes, for a bad slot or a turret
    // that does not fit into the energy left.
    virtual bool PlatformUpdate(PlatformId platformId, Ptr<TurretConfig> config, int32_t index) = 0;
    virtual void UpgradeEnergy(PlatformId platformId, Callback<void(bool)> callback) = 0;
    // 2147483647 when the table has no such price, so that no balance suffices.
    virtual int32_t GetSellPrice(Rank rank) const = 0;
    virtual int32_t GetUpgradeEnergyPrice(Rank rank, int32_t energyLevel) const = 0;
    // Whether the player holds more platforms than allowed; takes the locks the first time it finds so.
    virtual bool TryLockRecyclePlatform() = 0;
    // Screens that show results hold back the recycling screen while they are open.
    virtual void WaitLockRecyclePlatform(bool value) = 0;
    // Replaces all slots of the draft at once, unchecked.
    virtual void PlatformUpdate(PlatformId platformId, std::vector<Ptr<TurretConfig>> turrets) = 0;
};

} // namespace corvane
