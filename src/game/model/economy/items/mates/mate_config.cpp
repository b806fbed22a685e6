/*
 * Describes by name the fields of the drone, experience card and drone manager configs, and
 * registers those three types during static initialisation. Each of them states its own type id,
 * while a bonus row is a plain part of a drone's config and has none. Drones and experience cards
 * take in the item config's fields before their own.
 */
#include "game/model/economy/items/mates/mate_config.h"

#include "base/fields/fields.h"
#include "game/model/battle/ships/ship_config.h"

namespace corvane {

void BonusRankScores::Describe(Fields<BonusRankScores>& f) {
    f("Rank", &BonusRankScores::Rank);
    f("Count", &BonusRankScores::Count);
    f("RatingBonus", &BonusRankScores::RatingBonus);
}

// In the body the name means the link member, which hides the type of the same name.
Ptr<ShipConfig> MateConfig::GetShipConfig() const {
    return ShipConfig.Load();
}

void MateConfig::Describe(Fields<MateConfig>& f) {
    f.With(ConfigTypeId{1254});
    f.Base<ItemConfig>();
    f("ShipConfig", &MateConfig::ShipConfig);
    f("TournamentBonusScores", &MateConfig::TournamentBonusScores);
}

void ExperienceMateConfig::Describe(Fields<ExperienceMateConfig>& f) {
    f.With(ConfigTypeId{1262});
    f.Base<ItemConfig>();
    f("Value", &ExperienceMateConfig::Value);
}

void MateManagerConfig::Describe(Fields<MateManagerConfig>& f) {
    f.With(ConfigTypeId{1255});
    f("UniversalCards", &MateManagerConfig::UniversalCards);
    f("EvolutionCards", &MateManagerConfig::EvolutionCards);
    f("EvolutionPrices", &MateManagerConfig::EvolutionPrices);
    f("EvolutionCurrency", &MateManagerConfig::EvolutionCurrency);
    f("MateUpgradeCreditPriceValues", &MateManagerConfig::MateUpgradeCreditPriceValues);
    f("MateUpgradeCrystalPriceValues", &MateManagerConfig::MateUpgradeCrystalPriceValues);
    f("MateUpgradeExpiriencePriceValues", &MateManagerConfig::MateUpgradeExpiriencePriceValues);
    // The link may be empty, so MateUtility::OpenInspection tests its id before opening anything.
    f("InspectionDrone", &MateManagerConfig::InspectionDrone).With(LinksMayBeEmpty{});
}

namespace {
const Registered<MateConfig, ExperienceMateConfig, MateManagerConfig> registered;
}

} // namespace corvane
