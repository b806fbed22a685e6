/*
 * Declares the manager behind ITurretManager and its two helpers, a per-level multiplier cache and
 * an ordered set of turrets. The manager holds four such sets: owned, free, newly gained and newly
 * buyable. Many queries are not const because they first bring the free set and the marks up to
 * the current core level. The const ones read the stored state as it is, and so do not raise
 * events.
 */
#pragma once

#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"

#include <map>

namespace corvane {

class CoreLevelUpgradeInteractor;
class IServerManager;
struct PlayerChangedEventResponse;
struct ServerData;
struct TurretAddedEventResponse;

// A turret multiplier table, each level computed once.
class TurretsMultCache {
public:
    explicit TurretsMultCache(CarrierMechanicsConfig::Records<CarrierMechanicsConfig::TurretsMultEntry> table)
        : _turretsMults(std::move(table)) {}

    float GetMult(int32_t level);
    // Drops the computed levels only; the table stays, so GetMult can fill the cache again.
    void Clear() { _level2Mult.clear(); }

private:
    std::map<int32_t, float> _level2Mult;
    CarrierMechanicsConfig::Records<CarrierMechanicsConfig::TurretsMultEntry> _turretsMults;
};

// Turrets compared by config id, in the order in which they were added.
class TurretSet {
public:
    bool Contains(const TurretConfig& turret) const;
    // False when it is in already.
    bool Add(const Ptr<TurretConfig>& turret);
    // True when a turret with that config id was held.
    bool Remove(const TurretConfig& turret);
    void Clear() { _turrets.clear(); }
    bool Empty() const { return _turrets.empty(); }
    // Refers to the live vector, so the set must not be changed while a caller iterates over it.
    const std::vector<Ptr<TurretConfig>>& Items() const { return _turrets; }

private:
    // Holds no null and no two turrets with the same config id; Add is the only way in and
    // enforces both.
    std::vector<Ptr<TurretConfig>> _turrets;
};

class TurretManager final : public Object, public ITurretManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    int32_t CoreLevel() const override { return _coreLevel; }
    int32_t MaxCoreLevel() const override;
    std::vector<Ptr<TurretConfig>> GetTurretsByClass(const Ptr<TurretClassConfig>& turretClass) override;
    bool HasTurret(const Ptr<TurretConfig>& turretConfig) override;
    bool TurretAvailable(const Ptr<TurretConfig>& turretConfig) const override;
    bool HasNewTurrets(const Ptr<TurretClassConfig>& turretClass) override;
    bool IsNewTurret(const Ptr<TurretConfig>& turretConfig) override;
    void RemoveNewTurret(const Ptr<TurretConfig>& turretConfig) override;
    bool HasNewBuyableTurrets(const Ptr<TurretClassConfig>& turretClass) override;
    bool IsNewBuyableTurret(const Ptr<TurretConfig>& turretConfig) override;
    void RemoveNewBuyableTurret(const Ptr<TurretConfig>& turretConfig) override;
    // The factor is a neutral 1 before Init and after OnShutdown, when there is no cache.
    float GetDamageMult(int32_t level) override { return _damageMult ? _damageMult->GetMult(level) : 1.0f; }
    float GetHpMult(int32_t level) override { return _hpMult ? _hpMult->GetMult(level) : 1.0f; }
    int32_t UnlockTurretLevel(const Ptr<TurretConfig>& config) const override;
    float GetMiddleHitpoints(int32_t coreLevel) override;
    float GetMiddleDamage(int32_t coreLevel) override;
    void CoreLevelUpgrade(UpgradeCallback callback) override;
    Ptr<TurretConfig> GetBestTurret(int32_t freeEnergy, const Ptr<TurretClassConfig>& turretClass) override;
    std::vector<Ptr<TurretConfig>> GetBestTurrets(const PlatformStatsBonus& bonus, int32_t totalEnergy,
                                                  int32_t count) override;
    Ptr<TurretConfig> GetLowCostTurret(const PlatformStatsBonus& bonus, int32_t freeEnergy,
                                       const std::vector<Ptr<TurretConfig>>& usedTurrets) override;

    // The classes that the bonus still misses with these turrets, in id order.
    static std::vector<Ptr<TurretClassConfig>> GetBestTurretClasses(const PlatformStatsBonus& bonus,
                                                                    const std::vector<Ptr<TurretConfig>>& usedTurrets);

private:
    // Active means that no class is missing, so a bonus without minimum counts is active even with
    // no turrets at all.
    static bool IsBonusActive(const PlatformStatsBonus& bonus, const std::vector<Ptr<TurretConfig>>& usedTurrets) {
        return GetBestTurretClasses(bonus, usedTurrets).empty();
    }
    void Apply(const Ptr<ServerData>& data);
    void RecalcTurrets(bool init);
    // Returns the member itself, whose content the next recalculation replaces.
    const TurretSet& FreeTurrets();
    // Owned, then free; one that is both is listed once, among the owned.
    std::vector<Ptr<TurretConfig>> Turrets();
    bool HasNew(const TurretSet& marks, const Ptr<TurretClassConfig>& turretClass);
    std::vector<Ptr<TurretConfig>> GetLowCostTurrets(const PlatformStatsBonus& bonus, int32_t totalEnergy,
                                                     int32_t count);
    void OnTurretAdded(const TurretAddedEventResponse& eventAdded);
    void OnPlayerChanged(const PlayerChangedEventResponse& playerUpdate);

    Ref<IServerManager> _serverManager;
    IProvider<CoreLevelUpgradeInteractor> _coreLevelUpgradeInteractor;
    TurretSet _freeTurrets;
    // Marks of priced turrets that a level has unlocked; buying one or RemoveNewBuyableTurret
    // takes the mark off.
    TurretSet _newBuyTurrets;
    // Marks of free turrets that a level has unlocked and of turrets the server has added, until
    // RemoveNewTurret.
    TurretSet _newTurrets;
    TurretSet _turrets;
    // The core level at the last recalculation; -1 means that none has run.
    int32_t _cachedLevel = -1;
    int32_t _coreLevel = 0;
    // Filled by Init and emptied by OnShutdown.
    std::optional<TurretsMultCache> _damageMult;
    std::optional<TurretsMultCache> _hpMult;
    Token _turretAddedEvents;
    Token _playerEvents;
};

} // namespace corvane
