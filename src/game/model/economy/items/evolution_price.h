#pragma once

#include "base/fields/fields.h"
#include "game/model/mechanics/stats/stat_param.h"

#include <optional>
#include <vector>

namespace corvane {

// What evolving into a rank costs: cards of the item, topped up by universal ones, and the evolution currency.
struct EvolutionPrice {
    corvane::Rank Rank = corvane::Rank::C;
    int32_t CardPrice = 0;
    // None is asked when 0.
    int32_t CrystallPrice = 0;

    static void Describe(Fields<EvolutionPrice>& f);

    // The first entry for the rank, or none.
    static std::optional<EvolutionPrice> Find(const std::vector<std::optional<EvolutionPrice>>& prices,
                                              corvane::Rank rank);
};

} // namespace corvane
