#pragma once

#include "game/content/assets/asset_links.h"
#include "game/server/data/rank.h"
#include "game/ui/framework/unislot_data.h"

namespace corvane {

// The reward for the stars of a story chapter, as a reward slot shows it. The balance config also keeps one as the
// picture of an empty place in the chest carousel.
class StarRewardConfig final : public Object, public IUnislotItem {
public:
    int32_t Chapter = 0;
    std::string Description;
    SpriteLink Icon;
    corvane::Rank Rank = corvane::Rank::C;
    // The carrier core's evolve button names it after the stars collected and the stars needed.
    int32_t CurrencyIndex = 0;
    std::string Title;

    static void Describe(Fields<StarRewardConfig>& f);

    // Never a count or a level: only the icon, rank and words, and a tap opens the small info popup.
    Ptr<UnislotData> GetSlotData() const override;
};

} // namespace corvane
