/*
 * Adds up what a platform gives to a turret: the base stats first, then the class bonus if the
 * turret is of the bonus's class and the installed set meets the minimum counts. CalcStats runs
 * that path, and BonusAppliesTo is the one test behind it and behind the two queries for hit
 * points and damage. The bonus's damage also grows with the energy level, at a rate read from the
 * carrier mechanics config. Nothing here changes the config, so the answers depend on the
 * arguments and the loaded configs alone.
 */
#include "game/model/carrier/platforms/platform_stats_config.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/turrets/turret_config.h"

#include <algorithm>
#include <unordered_map>

namespace corvane {
namespace {

// Null when the mechanics config or its upgrade section is absent. The result points into the
// config, and the local Ptr ends on return, so use it at once and do not store it.
const PlatformUpgradeInfo* UpgradeInfo() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config && config->PlatformUpgradeInfo ? &*config->PlatformUpgradeInfo : nullptr;
}

bool SameClass(const TurretConfig& turret, const TurretClassConfigLink& turretClass) {
    return turret.TurretClass.Id() == turretClass.Id();
}

} // namespace

// Multipliers are summed like the flat values, not compounded: sources of 0.1 and 0.2 give 0.3. A
// new modifier in TurretStats has no effect on platforms until it gets its line here.
void PlatformStatsConfig::ApplyStats(TurretStats& stats, const TurretStats& sourceStats) {
    stats.HitpointsAdd += sourceStats.HitpointsAdd;
    stats.HitpointsMul += sourceStats.HitpointsMul;
    stats.DamageAdd += sourceStats.DamageAdd;
    stats.DamageMull += sourceStats.DamageMull;
    stats.FireRateAdd += sourceStats.FireRateAdd;
    stats.FireRateMul += sourceStats.FireRateMul;
    stats.FireIntervalAdd += sourceStats.FireIntervalAdd;
    stats.FireIntervalMul += sourceStats.FireIntervalMul;
}

// A null turret still gets the base stats, but a class bonus only if that bonus names no class.
TurretStats PlatformStatsConfig::CalcStats(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets,
                                           int32_t energyLevel, corvane::Rank rank) const {
    TurretStats stats;
    if (BaseStats)
        ApplyStats(stats, *BaseStats);
    ApplyBonus(turret, turrets, stats, energyLevel, rank);
    return stats;
}

// Answers true when there is no ClassBonus, since the default one names no class and no counts. A
// caller that goes on to read ClassBonus must therefore test it first; ApplyBonus need not, as
// GetClassBonusStats copes with its absence.
bool PlatformStatsConfig::BonusAppliesTo(const TurretConfig* turret,
                                         const std::vector<Ptr<TurretConfig>>& turrets) const {
    // Without a bonus there is nothing to ask for and nothing to give.
    static const PlatformStatsBonus none;
    const PlatformStatsBonus& bonus = ClassBonus ? *ClassBonus : none;
    const bool ofClass = !bonus.TurretClass || (turret && SameClass(*turret, bonus.TurretClass));
    return ofClass && Validate(bonus.MinTurretsCount, turrets);
}

void PlatformStatsConfig::ApplyBonus(const TurretConfig* turret, const std::vector<Ptr<TurretConfig>>& turrets,
                                     TurretStats& stats, int32_t energyLevel, corvane::Rank rank) const {
    if (BonusAppliesTo(turret, turrets))
        ApplyStats(stats, GetClassBonusStats(energyLevel, rank));
}

// Does not ask whether the bonus applies; that is left to the caller. Gives default stats when
// there is no bonus or it has no stats.
TurretStats PlatformStatsConfig::GetClassBonusStats(int32_t energyLevel, corvane::Rank rank) const {
    TurretStats stats;
    if (!ClassBonus || !ClassBonus->Stats)
        return stats;
    ApplyStats(stats, *ClassBonus->Stats);
    // The gate is the multiplier alone, so a bonus with only DamageAdd gains nothing from energy.
    // With DamageMull 0.2, a gain of 0.05 a level and energy level 3, the result is 0.2 + 0.15 =
    // 0.35.
    if (ClassBonus->Stats->DamageMull > 0)
        ApplyBonusByLevel(stats, energyLevel, rank);
    return stats;
}

// The first row of the rank decides and later ones of the same rank are not read. Without a config
// or a row for the rank the stats stay as they were.
void PlatformStatsConfig::ApplyBonusByLevel(TurretStats& stats, int32_t energyLevel, corvane::Rank rank) {
    const PlatformUpgradeInfo* upgrades = UpgradeInfo();
    if (!upgrades)
        return;
    for (const std::optional<PlatformDamageMultiplierBuyRank>& entry : OrEmpty(upgrades->DamageMullByLevel))
        if (entry && entry->Rank == rank) {
            stats.DamageMull += entry->DamageMullByLevel * static_cast<float>(energyLevel);
            return;
        }
}

bool PlatformStatsConfig::Validate(const std::vector<Ptr<TurretConfig>>& installedTurrets) const {
    // The conditional makes a temporary copy, which lives until the call returns, so the callee
    // may take it by reference. No bonus becomes nullopt, which passes.
    return Validate(ClassBonus ? ClassBonus->MinTurretsCount : std::nullopt, installedTurrets);
}

// Sums the demand per class, takes off one for each installed turret of that class, and fails if a
// demand is left. Entries A:2 and A:1 ask for three; with A, A, B and an empty slot installed, one
// A is left and the answer is false. Classes that no entry names are ignored.
bool PlatformStatsConfig::Validate(const MinCounts& minTurrets,
                                   const std::vector<Ptr<TurretConfig>>& installedTurrets) const {
    if (!minTurrets || minTurrets->empty())
        return true;
    // Insertion order is not seen: the test only asks whether any sum is left.
    std::unordered_map<uint32_t, int64_t> needed;
    for (const std::optional<PlatformStatsEntry>& entry : *minTurrets) {
        if (!entry)
            continue;
        if (!entry->TurretClass) {
            // An entry without a class is logged and dropped, so it does not stand in the bonus's
            // way.
            Log::Info("TurretClass is empty in MinTurretsCount in {0}", ToString());
            continue;
        }
        // Entries of the same class add up instead of replacing one another, and 64 bits keep the
        // sum of 32-bit counts from overflowing.
        needed[entry->TurretClass.ConfigId()] += entry->MinCount;
    }
    for (const Ptr<TurretConfig>& turret : installedTurrets)
        if (turret)
            if (const auto found = needed.find(turret->TurretClass.ConfigId()); found != needed.end())
                --found->second;
    // Surplus turrets take a sum below zero, which counts as met; they do not make up for another
    // class.
    return std::none_of(needed.begin(), needed.end(), [](const auto& sum) { return sum.second > 0; });
}

bool PlatformStatsConfig::HasHitPointsClassBonus(const TurretConfig* turret,
                                                 const std::vector<Ptr<TurretConfig>>& turrets) const {
    // ClassBonus is tested before BonusAppliesTo because that one says true without a bonus.
    if (!ClassBonus || !BonusAppliesTo(turret, turrets) || !ClassBonus->Stats)
        return false;
    // Only gains count: a bonus that lowers hit points is not reported.
    return ClassBonus->Stats->HitpointsMul > 0 || ClassBonus->Stats->HitpointsAdd > 0;
}

// Reads the configured values without the energy gain, which is given only where DamageMull is
// above 0 already.
bool PlatformStatsConfig::HasDamageClassBonus(const TurretConfig* turret,
                                              const std::vector<Ptr<TurretConfig>>& turrets) const {
    if (!ClassBonus || !BonusAppliesTo(turret, turrets) || !ClassBonus->Stats)
        return false;
    return ClassBonus->Stats->DamageMull > 0 || ClassBonus->Stats->DamageAdd > 0;
}

// Looks at one class by itself, so it can say false while Validate still fails over another class.
// With entries of 2 and 1 for the class, two installed turrets give true and three give false. A
// class that no entry names is never needed.
bool PlatformStatsConfig::TurretNeedToBonus(const std::vector<Ptr<TurretConfig>>& turrets,
                                            corvane::ConfigId<TurretClassConfig> turretClass) const {
    int64_t required = 0;
    if (ClassBonus)
        for (const std::optional<PlatformStatsEntry>& entry : OrEmpty(ClassBonus->MinTurretsCount))
            if (entry && entry->TurretClass.Id() == turretClass)
                required += entry->MinCount;
    const auto installed =
        std::count_if(turrets.begin(), turrets.end(), [turretClass](const Ptr<TurretConfig>& turret) {
            return turret && turret->TurretClass.Id() == turretClass;
        });
    return installed < std::max<int64_t>(required, 0);
}

// Asks whether the class appears in the minimum counts, whatever its MinCount. The class that
// receives the bonus, ClassBonus->TurretClass, does not count unless an entry names it too.
bool PlatformStatsConfig::IsInfluencedBy(corvane::ConfigId<TurretClassConfig> turretClass) const {
    if (!ClassBonus)
        return false;
    const auto& entries = OrEmpty(ClassBonus->MinTurretsCount);
    return std::any_of(entries.begin(), entries.end(), [turretClass](const std::optional<PlatformStatsEntry>& entry) {
        return entry && entry->TurretClass.Id() == turretClass;
    });
}

void PlatformStatsConfig::LevelByRank::Describe(Fields<LevelByRank>& f) {
    f("Level", &LevelByRank::Level);
    f("Rank", &LevelByRank::Rank);
}

// The quoted names are separate from the members: renaming a member in C++ leaves the name under
// which it is described unchanged.
void PlatformStatsConfig::Describe(Fields<PlatformStatsConfig>& f) {
    f.With(ConfigTypeId{122});
    f("EnergyCapacity", &PlatformStatsConfig::EnergyCapacity);
    f("PriceValue", &PlatformStatsConfig::PriceValue);
    f("BaseStats", &PlatformStatsConfig::BaseStats);
    f("ClassBonus", &PlatformStatsConfig::ClassBonus);
    f("ObstacleLevelOffset", &PlatformStatsConfig::ObstacleLevelOffset);
    f("LevelsByRankInfo", &PlatformStatsConfig::LevelsByRankInfo);
}

namespace {
const Registered<PlatformStatsConfig::LevelByRank, PlatformStatsConfig> registered;
}

} // namespace corvane
