#pragma once

#include "game/ground/connection/platform_id.h"
#include "game/model/carrier/platforms/platform_config.h"

namespace corvane {

struct CarrierDescriptor;
struct PlatformDescriptor;

// One platform as the rest of the game sees it: its two configs, levels and installed turrets, and what follows from
// them. Never changed: an edit builds a new one.
class IPlatformData {
public:
    virtual ~IPlatformData() = default;

    // Invalid for a platform that no player owns.
    virtual PlatformId Id() const = 0;
    virtual const Ptr<PlatformConfig>& Geometry() const = 0;
    virtual const Ptr<PlatformStatsConfig>& Stats() const = 0;
    // By slot; null in an empty slot.
    virtual const std::vector<Ptr<TurretConfig>>& TurretConfigs() const = 0;
    // By slot; the invalid id in an empty slot.
    virtual std::vector<ResourceId> Turrets() const = 0;
    virtual int16_t Level() const = 0;
    virtual int16_t EnergyLevel() const = 0;
    virtual TurretStats ClassBonusStats() const = 0;
    // The slots with one replaced; see PlatformData for the length of the copy.
    virtual std::vector<Ptr<TurretConfig>> ReplaceTurret(int32_t turret, Ptr<TurretConfig> config) const = 0;
    virtual int32_t GetEnergyUsed() const = 0;
    // Negative when the turrets cost more than the capacity.
    virtual int32_t GetEnergyLeft() const = 0;
    // As if slot `skipTurret` were empty: whether another turret fits in its place.
    virtual int32_t GetEnergyLeft(int32_t skipTurret) const = 0;
    virtual int32_t GetEnergyCapacity() const = 0;
    // Null outside the slots.
    virtual Ptr<TurretConfig> GetTurretConfig(int32_t index) const = 0;
    virtual bool IsBonusActive(int32_t turret, Ptr<TurretConfig> replace) const = 0;
    virtual float HitPoints() const = 0;
    virtual bool HasHitPointsBonus(const Ptr<TurretConfig>& current, int32_t turret,
                                   Ptr<TurretConfig> config) const = 0;
    virtual bool HasDamageBonus(const Ptr<TurretConfig>& current, int32_t turret, Ptr<TurretConfig> config) const = 0;
    // `config` placed in slot `turret`.
    virtual float CurrentHitPoints(int32_t turret, const Ptr<TurretConfig>& config) const = 0;
    // The turret `current` while slot `turret` holds `config`.
    virtual float CurrentHitPoints(const Ptr<TurretConfig>& current, int32_t turret,
                                   const Ptr<TurretConfig>& config) const = 0;
    virtual float CurrentHitPoints(int32_t turret) const = 0;
    // What the platform's modifiers alone give.
    virtual float BonusHitPoints(int32_t turretIndex, Ptr<TurretConfig> replace) const = 0;
    virtual float CurrentDamage() const = 0;
    virtual float CurrentDamage(int32_t turret) const = 0;
    virtual float CurrentDamage(const Ptr<TurretConfig>& current, int32_t turret,
                                const Ptr<TurretConfig>& config) const = 0;
    // Most hit points first, then the larger capacity.
    virtual int32_t CompareTo(const IPlatformData& other) const = 0;
};

class PlatformData final : public Object, public IPlatformData {
public:
    // Geometry and stats must be present.
    PlatformData(PlatformId id, Ptr<PlatformConfig> geometry, Ptr<PlatformStatsConfig> stats,
                 std::vector<Ptr<TurretConfig>> turrets, int32_t level, int32_t energyLevel);

    // One stage of a described carrier; null when a config is missing.
    static Ptr<PlatformData> CreatePlatformData(const PlatformDescriptor* descriptor);
    // The owned platform when an id is given, else a new unowned one.
    static Ptr<IPlatformData> CreatePlatformData(std::optional<PlatformId> platformId, Ptr<PlatformConfig> geometry,
                                                 Ptr<PlatformStatsConfig> stats, std::vector<Ptr<TurretConfig>> turrets,
                                                 int32_t level, int32_t energyLevel);
    // The turrets' hit points over the carrier's platforms, at the local player's core level.
    static int32_t CalcPower(const CarrierDescriptor& carrierDescriptor);

    PlatformId Id() const override { return _id; }
    const Ptr<PlatformConfig>& Geometry() const override { return _geometry; }
    const Ptr<PlatformStatsConfig>& Stats() const override { return _stats; }
    const std::vector<Ptr<TurretConfig>>& TurretConfigs() const override { return _turretConfigs; }
    std::vector<ResourceId> Turrets() const override;
    int16_t Level() const override { return _level; }
    int16_t EnergyLevel() const override { return _energyLevel; }
    TurretStats ClassBonusStats() const override;
    // The copy is as long as the slots, but at least `turret` and at most the geometry's TurretsCount, so that a
    // slot past the end of a short array still takes the turret.
    std::vector<Ptr<TurretConfig>> ReplaceTurret(int32_t turret, Ptr<TurretConfig> config) const override;
    int32_t GetEnergyUsed() const override;
    int32_t GetEnergyLeft() const override;
    int32_t GetEnergyLeft(int32_t skipTurret) const override;
    int32_t GetEnergyCapacity() const override { return _energyCapacity; }
    Ptr<TurretConfig> GetTurretConfig(int32_t index) const override;
    bool IsBonusActive(int32_t turret, Ptr<TurretConfig> replace) const override;
    float HitPoints() const override { return _hitpoints; }
    bool HasHitPointsBonus(const Ptr<TurretConfig>& current, int32_t turret, Ptr<TurretConfig> config) const override;
    bool HasDamageBonus(const Ptr<TurretConfig>& current, int32_t turret, Ptr<TurretConfig> config) const override;
    float CurrentHitPoints(int32_t turret, const Ptr<TurretConfig>& config) const override;
    float CurrentHitPoints(const Ptr<TurretConfig>& current, int32_t turret,
                           const Ptr<TurretConfig>& config) const override;
    float CurrentHitPoints(int32_t turret) const override;
    float BonusHitPoints(int32_t turretIndex, Ptr<TurretConfig> replace) const override;
    float CurrentDamage() const override;
    float CurrentDamage(int32_t turret) const override;
    float CurrentDamage(const Ptr<TurretConfig>& current, int32_t turret,
                        const Ptr<TurretConfig>& config) const override;
    int32_t CompareTo(const IPlatformData& other) const override;

private:
    TurretStats StatsFor(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& slots) const;

    int32_t _energyCapacity;
    float _hitpoints;
    std::vector<Ptr<TurretConfig>> _turretConfigs;
    PlatformId _id;
    Ptr<PlatformConfig> _geometry;
    Ptr<PlatformStatsConfig> _stats;
    int16_t _level;
    int16_t _energyLevel;
};

} // namespace corvane
