/*
 * Finds what evolving into a given rank costs in a price list whose entries may be absent.
 */
#include "game/model/economy/items/evolution_price.h"

namespace corvane {

void EvolutionPrice::Describe(Fields<EvolutionPrice>& f) {
    f("Rank", &EvolutionPrice::Rank);
    f("CardPrice", &EvolutionPrice::CardPrice);
    f("CrystallPrice", &EvolutionPrice::CrystallPrice);
}

std::optional<EvolutionPrice> EvolutionPrice::Find(const std::vector<std::optional<EvolutionPrice>>& prices,
                                                   corvane::Rank rank) {
    // The entry is tested before its rank is read, since an absent one has none; the scan stops at
    // the first match.
    for (const std::optional<EvolutionPrice>& price : prices)
        if (price && price->Rank == rank)
            return price;
    return std::nullopt;
}

} // namespace corvane
