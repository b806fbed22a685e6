#pragma once

#include "game/content/assets/asset_links.h"
#include "game/mechanics/conditions/condition.h"
#include "game/server/data/rank.h"

#include <optional>
#include <vector>

namespace corvane {

// What the stars of a story chapter give, as a reward slot shows it.
class StarRewardConfig final : public Object {
public:
    int32_t Chapter = 0;
    std::string Description;
    SpriteLink Icon;
    corvane::Rank Rank = corvane::Rank::C;
    // The carrier core window's evolve button shows it after the stars collected and needed.
    int32_t CurrencyIndex = 0;
    std::string Title;

    static void Describe(Fields<StarRewardConfig>& f);
};

// Loading-screen tips that may be shown while the condition holds; without one they always may.
struct TipValues {
    Ptr<corvane::Condition> Condition;
    std::optional<std::vector<std::string>> Values; // Text keys.

    static void Describe(Fields<TipValues>& f);
};

} // namespace corvane
