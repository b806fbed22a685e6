#pragma once

#include "game/ground/content/configs/manager_config.h"
#include "game/model/economy/items/evolution_price.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {

// The tournament scores and rating that a drone of a rank brings.
struct BonusRankScores {
    corvane::Rank Rank = corvane::Rank::C;
    int32_t Count = 0;
    int32_t RatingBonus = 0;

    static void Describe(Fields<BonusRankScores>& f);
};

// A wingman drone as an item. It flies with the model and stats of its ship config.
class MateConfig final : public ItemConfig {
public:
    ShipConfigLink ShipConfig;
    std::optional<std::vector<BonusRankScores>> TournamentBonusScores;

    Ptr<corvane::ShipConfig> GetShipConfig() const override;

    static void Describe(Fields<MateConfig>& f);
};

// A card that gives a drone experience.
class ExperienceMateConfig final : public ItemConfig {
public:
    int32_t Value = 0;

    static void Describe(Fields<ExperienceMateConfig>& f);
};

class MateManagerConfig final : public ManagerConfig<MateManagerConfig> {
public:
    // The evolution cards that any drone accepts in place of its own.
    std::vector<EvolutionCardConfigLink> UniversalCards;
    // The drones' own cards: a drone's is the one that evolves it.
    std::vector<EvolutionCardConfigLink> EvolutionCards;
    std::vector<std::optional<EvolutionPrice>> EvolutionPrices;
    CurrencyConfigLinkSafe EvolutionCurrency;
    // Carried for the balance sheets; the costs of a level come from the drone formulas.
    std::vector<int32_t> MateUpgradeCreditPriceValues;
    std::vector<int32_t> MateUpgradeCrystalPriceValues;
    std::vector<int32_t> MateUpgradeExpiriencePriceValues;
    // The drone inspection screen; empty while the game does not have it.
    PresenterConfigLinkSafe InspectionDrone;

    std::optional<EvolutionPrice> GetEvolutionPrice(corvane::Rank rank) const {
        return EvolutionPrice::Find(EvolutionPrices, rank);
    }

    static void Describe(Fields<MateManagerConfig>& f);
};

} // namespace corvane
