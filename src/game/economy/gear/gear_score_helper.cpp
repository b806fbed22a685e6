/*
 * Computes a preset's gear score and the PvP complexity tables' answers. The stats are built in
 * two passes: first the base of ship, technologies and mates is summed, then each effect is
 * applied to that finished base and added. The score multiplies those stats with the DPS of the
 * ship's level. The two visitor templates hold the null checks for managers, slots and data, so
 * the sums stay at zero where a manager is absent. Nothing is cached between calls.
 */
#include "game/economy/gear/gear_score_helper.h"

#include "base/numbers.h"
#include "game/app/container/app_container_holder.h"
#include "game/battle/ships/ship_preset.h"
#include "game/carrier/turrets/turret_config.h"
#include "game/economy/items/mates/i_mate_manager.h"
#include "game/economy/items/mates/mate_config.h"
#include "game/economy/items/mates/mate_data.h"
#include "game/economy/technologies/i_technology_manager.h"
#include "game/economy/technologies/technology_config.h"
#include "game/economy/technologies/technology_data.h"
#include "game/modes/i_mode_manager.h"

#include <cfloat>
#include <cmath>

namespace corvane::GearScoreHelper {
namespace {

// Null while there is no config instance; the callers check for it and fall back to a neutral
// result such as 0, 1 or None.
const GearScoreConfig* Config() {
    const Ptr<GearScoreConfig>& config = GearScoreConfig::Instance();
    return config.Get();
}

// The mates of the preset's drone slots that the mate manager knows, each once for each slot.
template <class F>
void ForEachMate(const ShipPreset& preset, F&& visit) {
    const Ref<IMateManager> mates = AppContainerHolder::GetOptional<IMateManager>();
    if (!mates)
        return;
    for (const Ptr<SlotData>& slot : preset.Slots()) {
        // Other slot types, empty slots and items without a config are passed over, so a
        // half-filled preset still gets a score.
        if (!slot || slot->Config.Type != ItemSlotType::Mate || !slot->Item || !slot->Item->Config)
            continue;
        if (const Ptr<MateData> mate = mates->Mate(*slot->Item->Config); mate && mate->Config)
            visit(*mate);
    }
}

// Visits technologies that have a config and hands over the data's Value as the level.
template <class F>
void ForEachTechnology(F&& visit) {
    const Ref<ITechnologyManager> technologies = AppContainerHolder::GetOptional<ITechnologyManager>();
    if (!technologies)
        return;
    for (const Ptr<TechnologyData>& technology : technologies->Technologies())
        if (technology && technology->Config)
            visit(*technology->Config, technology->Value);
}

} // namespace

float GetShipBaseDps(int32_t shipLevel) {
    const GearScoreConfig* config = Config();
    if (!config || !config->ShipDpsTable || config->ShipDpsTable->empty())
        return 0;
    for (const std::optional<ShipDpsItem>& row : *config->ShipDpsTable)
        if (row && row->Level == shipLevel)
            return row->Dps;
    // A level without a row of its own takes the last one: with rows for levels 1 to 3, level 7
    // gets the DPS of level 3. This relies on the table ending with the row meant for higher
    // levels.
    const std::optional<ShipDpsItem>& last = config->ShipDpsTable->back();
    return last ? last->Dps : 0;
}

ParamValues CalcTechBaseStats() {
    ParamValues sum = ParamValues::Zero;
    ForEachTechnology(
        [&](const TechnologyConfig& config, int32_t level) { sum = sum + config.GetGearScoreParamValues(level); });
    return sum;
}

// Needs the complete base, so it runs after the base sums. A technology whose level has no row
// adds nothing.
ParamValues CalcTechEffectsStats(const ParamValues& baseStats) {
    ParamValues sum = ParamValues::Zero;
    ForEachTechnology([&](const TechnologyConfig& config, int32_t level) {
        for (const std::optional<TechnologyEffectsStatByLevel>& row : OrEmpty(config.GearScoreEffectsStatsTable))
            if (row && row->Level == level) {
                sum = sum + row->Stats.Apply(baseStats);
                // The first row for the level wins; a duplicate further down is ignored.
                break;
            }
    });
    return sum;
}

ParamValues CalcMateBaseStats(const ShipPreset& preset) {
    ParamValues sum = ParamValues::Zero;
    ForEachMate(preset, [&](const MateData& mate) {
        sum = sum + mate.Config->GetGearScoreParamValues(mate.Rank(), mate.Level());
    });
    return sum;
}

ParamValues CalcMateEffectStats(const ShipPreset& preset, const ParamValues& baseStats) {
    ParamValues sum = ParamValues::Zero;
    ForEachMate(preset,
                [&](const MateData& mate) { sum = sum + mate.Config->ShipEffectStats(mate.Rank(), baseStats); });
    return sum;
}

// Every effect is computed from the same base; effects never feed one another.
ParamValues GetPlayerStats(const ShipPreset& preset) {
    // The preset must have a ship with a config; neither is checked here.
    const ShipData& ship = *preset.Ship();
    const ParamValues base = ship.Config->GetGearScoreParamValues(ship.Rank(), ship.Level()) + CalcTechBaseStats() +
                             CalcMateBaseStats(preset);
    return base + ship.Config->ShipEffectStats(ship.Rank(), base) + CalcMateEffectStats(preset, base) +
           CalcTechEffectsStats(base);
}

// With a DPS of 10, a damage multiplier of 1.5 and 200 hit points the score is 10 * 1.5 * 200 =
// 3000.
int32_t GetPlayerShipGearScore(const ShipPreset& preset) {
    const ParamValues stats = GetPlayerStats(preset);
    const float dps = GetShipBaseDps(preset.Ship()->Level());
    return RoundToInt(dps * stats.DamageMultiplier * stats.Hitpoints);
}

PvPComplexity GetPlatformComplexity(float playerGearScore, float enemyGearScore) {
    const GearScoreConfig* config = Config();
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    if (!config || !modes)
        return PvPComplexity::None;
    const float progress = static_cast<float>(modes->Progress());
    // Both range ends are inclusive and the first matching row decides, so a progress on a shared
    // border belongs to the earlier row.
    for (const std::optional<PlatformNormalComplexityInfo>& row : OrEmpty(config->PlatformNormalComplexityTable)) {
        if (!row || progress < row->MinProgress || progress > row->MaxProgress)
            continue;
        // A player score of practically zero would make the division meaningless, so the largest
        // float stands for the ratio. Otherwise an enemy of 300 against a player of 200 gives 1.5.
        const bool noScore = std::fabs(playerGearScore) < 8 * FLT_MIN;
        return row->GetComplexity(noScore ? FLT_MAX : enemyGearScore / playerGearScore);
    }
    return PvPComplexity::None;
}

PvPComplexity GetCarrierComplexity(int32_t easyCount, int32_t normalCount, int32_t hardCount, int32_t nightmareCount) {
    const int32_t total = easyCount + normalCount + hardCount + nightmareCount;
    // Also keeps the mean below from dividing by zero.
    if (total == 0)
        return PvPComplexity::Easy;
    const float weighted = static_cast<float>(easyCount + 2 * normalCount + 3 * hardCount + 4 * nightmareCount);
    // Three easy and one hard platform weigh 3 + 3 = 6, and 6 / 4 = 1.5 rounds up to 2. The cast
    // needs the enumerators from Easy to Nightmare to match the weights 1 to 4.
    return static_cast<PvPComplexity>(static_cast<int32_t>(std::ceil(weighted / static_cast<float>(total))));
}

// The result points into the config's table and is not a copy, so it must not be kept longer than
// that table.
const PvPComplexityInfo* GetComplexityInfo(PvPComplexity complexity) {
    const GearScoreConfig* config = Config();
    if (!config)
        return nullptr;
    for (const std::optional<PvPComplexityInfo>& row : OrEmpty(config->ComplexityInfoTable))
        if (row && row->Complexity == complexity)
            return &*row;
    return nullptr;
}

// The level counts only when an energy row covers the turret's cost. With a turret factor of 1.2,
// a row multiplier of 1.5 and level 4 the result is 1.5 * 4 * 1.2 = 7.2; without such a row it is
// 1.2.
float GetTurretDpsMultiplier(const TurretConfig& turret, int32_t level) {
    const GearScoreConfig* config = Config();
    if (!config)
        return 1;
    float factor = 1;
    for (const std::optional<TurretDpsMultiplierItem>& row : OrEmpty(config->TurretDpsMultiplierTable))
        if (row && row->Turret.ConfigId() == turret.ConfigId()) {
            factor = row->DpsMultiplier;
            break;
        }
    for (const std::optional<TurretEnergyDpsMultiplierItem>& row : OrEmpty(config->TurretEnergyDpsMultiplierTable))
        if (row && row->MinEnergy <= turret.EnergyCost && turret.EnergyCost <= row->MaxEnergy)
            return row->DpsMultiplier * static_cast<float>(level) * factor;
    return factor;
}

} // namespace corvane::GearScoreHelper
