#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/mechanics/conditions/condition.h"

#include <optional>
#include <span>
#include <vector>

namespace corvane {

class Random;

// What the stars of a story chapter give, as a reward slot shows it.
class StarRewardConfig final : public Object, public IUnislotItem {
public:
    int32_t Chapter = 0;
    std::string Description;
    SpriteLink Icon;
    corvane::Rank Rank = corvane::Rank::C;
    // The carrier core window's evolve button shows it after the stars collected and needed.
    int32_t CurrencyIndex = 0;
    std::string Title;

    static void Describe(Fields<StarRewardConfig>& f);

    // Never a count or a level: only the icon, rank and words, and a tap opens the small info popup.
    Ptr<UnislotData> GetSlotData() const override;
};

// Loading-screen tips that may be shown while the condition holds; without one they always may.
struct TipValues {
    Ptr<corvane::Condition> Condition;
    std::optional<std::vector<std::string>> Values; // Text keys.

    static void Describe(Fields<TipValues>& f);

    bool CanShow() const;
    // One group that may be shown, then one of its tips, each with equal chances; empty if there is none.
    static std::string Pick(std::span<const TipValues> tips, Random& random);
};

} // namespace corvane
