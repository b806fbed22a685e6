/*
 * Works out a platform's energy, hit points and damage from its two configs, its levels and its
 * installed turrets, and creates platforms from a carrier descriptor or from given configs.
 * Capacity and base hit points are fixed in the constructor, while per-turret figures are computed
 * on each call, because the core level they rest on is read from the turret manager at that
 * moment. A question about a changed slot first builds a new slot array with ReplaceTurret and
 * hands it to the stats config, so the object itself stays as it was.
 */
#include "game/model/carrier/platforms/platform_data.h"

#include "base/numbers.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// The local player's, read at the time of the call.
int32_t CurrentCoreLevel() {
    // Without a turret manager the core level counts as 0 and the callers still get a figure.
    const Ref<ITurretManager> turrets = AppController::Turret();
    return turrets ? turrets->CoreLevel() : 0;
}

// NaN is below every number and equal to another NaN.
int32_t Compare(float a, float b) {
    // With a NaN both < and > are false, so without this branch a NaN would equal every number and
    // the order would not be consistent.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) == std::isnan(b) ? 0 : std::isnan(a) ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

// Empty slots cost nothing. A skip of -1 leaves out no slot, since the index is never negative.
int32_t EnergyOf(const std::vector<Ptr<TurretConfig>>& slots, int32_t skip) {
    int32_t sum = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && static_cast<int64_t>(i) != skip)
            sum += slots[i]->EnergyCost;
    return sum;
}

} // namespace

// Members are initialized in the order the class declares them, not the order written here. The
// capacity and hit points must stay declared before _geometry and _stats, because those two move
// the parameters away and would leave null pointers to read from.
PlatformData::PlatformData(PlatformId id, Ptr<PlatformConfig> geometry, Ptr<PlatformStatsConfig> stats,
                           std::vector<Ptr<TurretConfig>> turrets, int32_t level, int32_t energyLevel)
    : _energyCapacity(geometry->CalcEnergy(*stats, energyLevel)),
      // Absent base stats are all zero.
      _hitpoints(stats->BaseStats ? stats->BaseStats->HitpointsAdd : 0.0f),
      _turretConfigs(std::move(turrets)),
      _id(id),
      _geometry(std::move(geometry)),
      _stats(std::move(stats)),
      _level(static_cast<int16_t>(level)),
      _energyLevel(static_cast<int16_t>(energyLevel)) {}

Ptr<PlatformData> PlatformData::CreatePlatformData(const PlatformDescriptor* descriptor) {
    if (!descriptor)
        return nullptr;
    Ptr<PlatformConfig> geometry = ConfigId<PlatformConfig>(descriptor->Geometry).Load();
    Ptr<PlatformStatsConfig> stats = ConfigId<PlatformStatsConfig>(descriptor->Stats).Load();
    // The constructor reads through both pointers, so a missing config has to end here.
    if (!geometry || !stats)
        return nullptr;
    return Make<PlatformData>(PlatformId::Invalid, std::move(geometry), std::move(stats),
                              TurretConfig::LoadTurrets(OrEmpty(descriptor->Turrets)), descriptor->Level,
                              descriptor->EnergyLevel);
}

Ptr<IPlatformData> PlatformData::CreatePlatformData(std::optional<PlatformId> platformId, Ptr<PlatformConfig> geometry,
                                                    Ptr<PlatformStatsConfig> stats,
                                                    std::vector<Ptr<TurretConfig>> turrets, int32_t level,
                                                    int32_t energyLevel) {
    // With an id the other arguments are ignored: the result is what the platform manager holds,
    // which includes edits not yet sent.
    if (platformId) {
        const Ref<IPlatformManager> platforms = AppController::Platform();
        return platforms ? platforms->GetPlatform(*platformId) : nullptr;
    }
    return Make<PlatformData>(PlatformId::Invalid, std::move(geometry), std::move(stats), std::move(turrets), level,
                              energyLevel);
}

int32_t PlatformData::CalcPower(const CarrierDescriptor& carrierDescriptor) {
    float sum = 0;
    for (const PlatformDescriptor& descriptor : OrEmpty(carrierDescriptor.Platforms)) {
        const Ptr<PlatformData> platform = CreatePlatformData(&descriptor);
        if (!platform)
            continue;
        // An empty slot adds 0, and each turret is counted with the modifiers its own platform
        // gives it.
        for (size_t i = 0; i < platform->TurretConfigs().size(); ++i)
            sum += platform->CurrentHitPoints(static_cast<int32_t>(i));
    }
    // Converted once, after the sum, so fractions add up across slots: 10.6 and 10.6 make 21, not
    // 20.
    return TruncateToInt(sum);
}

std::vector<ResourceId> PlatformData::Turrets() const {
    std::vector<ResourceId> ids;
    ids.reserve(_turretConfigs.size());
    for (const Ptr<TurretConfig>& turret : _turretConfigs)
        ids.push_back(turret ? turret->ToResourceId() : ResourceId::Invalid);
    return ids;
}

TurretStats PlatformData::ClassBonusStats() const {
    return _stats->GetClassBonusStats(_energyLevel, _geometry->Rank);
}

// With TurretsCount 4 and two stored slots, turret 3 gives a copy of four: the two old slots, a
// null and the new turret. An index outside the geometry, such as 5 or -1, replaces nothing and
// gives back the two old slots. Six stored slots are cut to four.
std::vector<Ptr<TurretConfig>> PlatformData::ReplaceTurret(int32_t turret, Ptr<TurretConfig> config) const {
    const auto length = static_cast<int64_t>(_turretConfigs.size());
    const int64_t count = std::max<int64_t>(_geometry->TurretsCount, 0);
    const bool inSlots = turret >= 0 && turret < count;
    // A slot of the geometry always fits, also past the end of a short array.
    const int64_t n = std::min(inSlots ? std::max<int64_t>(length, turret + 1) : length, count);
    std::vector<Ptr<TurretConfig>> copy(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        copy[static_cast<size_t>(i)] = i == turret  ? config
                                       : i < length ? _turretConfigs[static_cast<size_t>(i)]
                                                    : nullptr;
    return copy;
}

int32_t PlatformData::GetEnergyUsed() const {
    return EnergyOf(_turretConfigs, -1);
}

int32_t PlatformData::GetEnergyLeft() const {
    return _energyCapacity - GetEnergyUsed();
}

// With a capacity of 10 and turrets costing 4 and 5, 1 is left; skipping slot 1 leaves 6, so a
// turret costing up to 6 can take that slot.
int32_t PlatformData::GetEnergyLeft(int32_t skipTurret) const {
    return _energyCapacity - EnergyOf(_turretConfigs, skipTurret);
}

Ptr<TurretConfig> PlatformData::GetTurretConfig(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < _turretConfigs.size() ? _turretConfigs[static_cast<size_t>(index)]
                                                                            : nullptr;
}

bool PlatformData::IsBonusActive(int32_t turret, Ptr<TurretConfig> replace) const {
    return _stats->Validate(ReplaceTurret(turret, std::move(replace)));
}

// `current` is the turret asked about and may sit in another slot than `turret`, the one being
// replaced.
bool PlatformData::HasHitPointsBonus(const Ptr<TurretConfig>& current, int32_t turret, Ptr<TurretConfig> config) const {
    return _stats->HasHitPointsClassBonus(current.Get(), ReplaceTurret(turret, std::move(config)));
}

bool PlatformData::HasDamageBonus(const Ptr<TurretConfig>& current, int32_t turret, Ptr<TurretConfig> config) const {
    return _stats->HasDamageClassBonus(current.Get(), ReplaceTurret(turret, std::move(config)));
}

// The slots are passed in, so the same calculation serves both the installed turrets and a changed
// copy. A null turret asks for stats tied to no particular turret.
TurretStats PlatformData::StatsFor(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& slots) const {
    return _stats->CalcStats(turret, slots, _energyLevel, _geometry->Rank);
}

// `config` must not be null: its own hit points are the base that the modifiers are applied to.
float PlatformData::CurrentHitPoints(int32_t turret, const Ptr<TurretConfig>& config) const {
    return StatsFor(config.Get(), ReplaceTurret(turret, config))
        .Hitpoints(config->CurrentHitPoints(CurrentCoreLevel()));
}

float PlatformData::CurrentHitPoints(const Ptr<TurretConfig>& current, int32_t turret,
                                     const Ptr<TurretConfig>& config) const {
    if (!current)
        return 0;
    return StatsFor(current.Get(), ReplaceTurret(turret, config))
        .Hitpoints(current->CurrentHitPoints(CurrentCoreLevel()));
}

float PlatformData::CurrentHitPoints(int32_t turret) const {
    const Ptr<TurretConfig> config = GetTurretConfig(turret);
    if (!config)
        return 0;
    return StatsFor(config.Get(), _turretConfigs).Hitpoints(config->CurrentHitPoints(CurrentCoreLevel()));
}

// A base of 0 leaves only what the modifiers add by themselves.
float PlatformData::BonusHitPoints(int32_t turretIndex, Ptr<TurretConfig> replace) const {
    return StatsFor(nullptr, ReplaceTurret(turretIndex, std::move(replace))).Hitpoints(0);
}

float PlatformData::CurrentDamage() const {
    return StatsFor(nullptr, _turretConfigs).Damage(0);
}

float PlatformData::CurrentDamage(int32_t turret) const {
    const Ptr<TurretConfig> config = GetTurretConfig(turret);
    if (!config)
        return 0;
    return StatsFor(config.Get(), _turretConfigs).Damage(config->CurrentDamage(CurrentCoreLevel()));
}

float PlatformData::CurrentDamage(const Ptr<TurretConfig>& current, int32_t turret,
                                  const Ptr<TurretConfig>& config) const {
    if (!current)
        return 0;
    return StatsFor(current.Get(), ReplaceTurret(turret, config)).Damage(current->CurrentDamage(CurrentCoreLevel()));
}

// The sign is turned round so that an ascending sort puts the strongest first: 300 against 200
// compares as 1 and returns -1. These are the base hit points of the stats config, so installed
// turrets do not affect the order, and a NaN goes last.
int32_t PlatformData::CompareTo(const IPlatformData& other) const {
    const int32_t byHitPoints = Compare(HitPoints(), other.HitPoints());
    if (byHitPoints != 0)
        return -byHitPoints;
    const int32_t capacity = GetEnergyCapacity();
    const int32_t otherCapacity = other.GetEnergyCapacity();
    return capacity > otherCapacity ? -1 : capacity < otherCapacity ? 1 : 0;
}

} // namespace corvane
