#pragma once

#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"

#include <limits>

namespace corvane {

// One drone of the collection: the player's item of it, or a placeholder with a negative id while it is not owned.
class MateData final : public Object {
public:
    Ptr<ItemData> Item;
    const Ptr<MateConfig> Config;

    explicit MateData(Ptr<ItemData> item);

    bool Unlocked() const { return Item && Item->Count() > 0; }
    int32_t Level() const { return Item->Level; }
    corvane::Rank Rank() const { return Item->Rank; }
    int32_t MaxLevel() const { return Item->MaxLevel(); }
    // The damage of the drone's hull at the item's level and rank, worked out again only when either changes.
    float Power();
    // Of the config's rows for the item's rank, summed; 0 without any.
    int32_t TournamentScores() const;
    int32_t TournamentBonus() const;
    Ptr<ItemRankInfo> GetNextRankInfo() const;
    Ptr<UnislotData> GetSlotData() const;

private:
    int32_t _powerLevel = -1;
    corvane::Rank _powerRank = corvane::Rank::C;
    float _power = 0;
};

} // namespace corvane
