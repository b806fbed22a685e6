/*
 * Sorts a score ratio into a PvP complexity and binds the gear score tables to their configuration
 * keys. GearScoreConfig is the only type here with a config type id; the others describe the rows
 * its tables hold.
 */
#include "game/model/economy/gear/gear_score_config.h"

#include "base/fields/fields.h"
#include "base/fields/math_fields.h"

namespace corvane {

// Tests the thresholds from the lowest up, so they must ascend, or a band in between disappears.
// Each start belongs to its own band: with starts of 0.8, 1.2 and 1.5, a ratio of 1.2 is Hard and
// 1.5 is Nightmare. None is not returned, and a NaN ratio fails each comparison and ends as
// Nightmare. The progress range is not checked, so the caller has to choose the matching row
// first.
PvPComplexity PlatformNormalComplexityInfo::GetComplexity(float ratio) const {
    if (ratio < NormalStart)
        return PvPComplexity::Easy;
    if (ratio < HardStart)
        return PvPComplexity::Normal;
    if (ratio < NightmareStart)
        return PvPComplexity::Hard;
    return PvPComplexity::Nightmare;
}

void ShipDpsItem::Describe(Fields<ShipDpsItem>& f) {
    f("Level", &ShipDpsItem::Level);
    f("Dps", &ShipDpsItem::Dps);
}

void PlatformNormalComplexityInfo::Describe(Fields<PlatformNormalComplexityInfo>& f) {
    f("MinProgress", &PlatformNormalComplexityInfo::MinProgress);
    f("MaxProgress", &PlatformNormalComplexityInfo::MaxProgress);
    f("NormalStart", &PlatformNormalComplexityInfo::NormalStart);
    f("HardStart", &PlatformNormalComplexityInfo::HardStart);
    f("NightmareStart", &PlatformNormalComplexityInfo::NightmareStart);
}

void TurretDpsMultiplierItem::Describe(Fields<TurretDpsMultiplierItem>& f) {
    f("Turret", &TurretDpsMultiplierItem::Turret);
    f("DpsMultiplier", &TurretDpsMultiplierItem::DpsMultiplier);
}

void TurretEnergyDpsMultiplierItem::Describe(Fields<TurretEnergyDpsMultiplierItem>& f) {
    f("MinEnergy", &TurretEnergyDpsMultiplierItem::MinEnergy);
    f("MaxEnergy", &TurretEnergyDpsMultiplierItem::MaxEnergy);
    f("DpsMultiplier", &TurretEnergyDpsMultiplierItem::DpsMultiplier);
}

void PvPComplexityInfo::Describe(Fields<PvPComplexityInfo>& f) {
    f("Complexity", &PvPComplexityInfo::Complexity);
    f("Color", &PvPComplexityInfo::Color);
    f("Cost", &PvPComplexityInfo::Cost);
    f("additionalGoldRaward", &PvPComplexityInfo::additionalGoldRaward);
    f("Title", &PvPComplexityInfo::Title);
}

// Each table may be absent as a whole, and single rows may be empty too, so readers must check
// both levels before using a row. UseTurretDps is a plain flag that stays false unless it is set.
void GearScoreConfig::Describe(Fields<GearScoreConfig>& f) {
    f.With(ConfigTypeId{2790});
    f("ShipDpsTable", &GearScoreConfig::ShipDpsTable);
    f("PlatformNormalComplexityTable", &GearScoreConfig::PlatformNormalComplexityTable);
    f("TurretDpsMultiplierTable", &GearScoreConfig::TurretDpsMultiplierTable);
    f("TurretEnergyDpsMultiplierTable", &GearScoreConfig::TurretEnergyDpsMultiplierTable);
    f("ComplexityInfoTable", &GearScoreConfig::ComplexityInfoTable);
    f("UseTurretDps", &GearScoreConfig::UseTurretDps);
}

namespace {
const Registered<GearScoreConfig> registered;
}

} // namespace corvane
