#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <vector>

namespace corvane {

class TurretClassConfig;
class TurretConfig;
struct PlatformStatsBonus;

// The player's turrets and the carrier's core level. Owned turrets and the level come from the server; free turrets
// are those of the carrier's turret list that the level has unlocked. Turrets that the level unlocks while the game
// runs carry a new mark (or a new-to-buy mark, for priced ones) until the player looks at them.
class ITurretManager : public IManager {
public:
    using UpgradeCallback = Callback<void(const RewardResultBase::List& rewards)>;

    Signal<> TurretsChangedEvent;
    Signal<> NewChangedEvent;
    Signal<> NewBuyChangedEvent;
    // On every change of the player record, whether or not the level moved.
    Signal<> CoreLevelEvent;

    virtual int32_t CoreLevel() const = 0;
    // The highest level that the story's progress can reach.
    virtual int32_t MaxCoreLevel() const = 0;

    // Owned and free ones by energy cost, then those on sale by price, then locked ones by unlock level. A null
    // class means every class.
    virtual std::vector<Ptr<TurretConfig>> GetTurretsByClass(const Ptr<TurretClassConfig>& turretClass) = 0;
    // Owned, or free and unlocked.
    virtual bool HasTurret(const Ptr<TurretConfig>& turretConfig) = 0;
    // It may be installed: owned, or unlocked (a priced one is then bought after installing it).
    virtual bool TurretAvailable(const Ptr<TurretConfig>& turretConfig) const = 0;
    virtual bool HasNewTurrets(const Ptr<TurretClassConfig>& turretClass) = 0;
    virtual bool IsNewTurret(const Ptr<TurretConfig>& turretConfig) = 0;
    virtual void RemoveNewTurret(const Ptr<TurretConfig>& turretConfig) = 0;
    virtual bool HasNewBuyableTurrets(const Ptr<TurretClassConfig>& turretClass) = 0;
    virtual bool IsNewBuyableTurret(const Ptr<TurretConfig>& turretConfig) = 0;
    virtual void RemoveNewBuyableTurret(const Ptr<TurretConfig>& turretConfig) = 0;
    virtual float GetDamageMult(int32_t level) = 0;
    virtual float GetHpMult(int32_t level) = 0;
    // Throws for a turret that the turret list does not name.
    virtual int32_t UnlockTurretLevel(const Ptr<TurretConfig>& config) const = 0;
    // The average turret, for the core screen.
    virtual float GetMiddleHitpoints(int32_t coreLevel) = 0;
    virtual float GetMiddleDamage(int32_t coreLevel) = 0;
    // Asks the server for the next core level; the callback gets that level's rewards. The level itself changes when
    // the server pushes the new player record. The caller checks first that the upgrade is allowed.
    virtual void CoreLevelUpgrade(UpgradeCallback callback) = 0;
    virtual Ptr<TurretConfig> GetBestTurret(int32_t freeEnergy, const Ptr<TurretClassConfig>& turretClass) = 0;
    // The turrets to install on a platform of that energy, slot count and class bonus.
    virtual std::vector<Ptr<TurretConfig>> GetBestTurrets(const PlatformStatsBonus& bonus, int32_t totalEnergy,
                                                          int32_t count) = 0;
    virtual Ptr<TurretConfig> GetLowCostTurret(const PlatformStatsBonus& bonus, int32_t freeEnergy,
                                               const std::vector<Ptr<TurretConfig>>& usedTurrets) = 0;
};

} // namespace corvane
