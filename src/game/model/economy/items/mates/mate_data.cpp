/*
 * Works out what the screens show of one drone from its item's level and rank and from its config.
 * Nothing is pushed here when the item changes: each call reads the item again, and only the power
 * is cached, under the level and rank it was made for. The slot data also draws on the fleet's
 * slots, the evolution checks and the favourites.
 */
#include "game/model/economy/items/mates/mate_data.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"

namespace corvane {

// Config reads the member Item, not the emptied parameter; this relies on Item being declared
// first. The item must not be null.
MateData::MateData(Ptr<ItemData> item) : Item(std::move(item)), Config(Item->Config.As<MateConfig>()) {}

float MateData::Power() {
    // An evolved drone keeps its level but not its power.
    if (_powerLevel == Item->Level && _powerRank == Item->Rank)
        return _power;
    ShipData ship(Config->GetShipConfig(), false);
    ship.SetLevel(Item->Level);
    ship.SetRank(Item->Rank);
    _powerLevel = Item->Level;
    _powerRank = Item->Rank;
    _power = ship.BaseValues().DamageMultiplier;
    return _power;
}

int32_t MateData::TournamentScores() const {
    int32_t sum = 0;
    for (const BonusRankScores& row : OrEmpty(Config->TournamentBonusScores))
        if (row.Rank == Item->Rank)
            sum += row.Count;
    return sum;
}

int32_t MateData::TournamentBonus() const {
    int32_t sum = 0;
    for (const BonusRankScores& row : OrEmpty(Config->TournamentBonusScores))
        if (row.Rank == Item->Rank)
            sum += row.RatingBonus;
    return sum;
}

Ptr<ItemRankInfo> MateData::GetNextRankInfo() const {
    return Config->GetNextRankInfo(Item->Rank);
}

Ptr<UnislotData> MateData::GetSlotData() const {
    const Ptr<UnislotData> slot = Make<UnislotData>();
    slot->SetIcon(Config->GetIcon());
    slot->Rank = Item->Rank;
    slot->IsGainedItem = Unlocked();
    // A placeholder has level 1, but a drone that is not owned is shown with level 0.
    slot->SetLevel(slot->IsGainedItem ? Item->Level : 0);
    slot->IsNewItem = MateUtility::IsNewMate(this);
    if (const Ptr<SlotData> equipped = MateUtility::GetMateSlotByData(*this))
        slot->SideText = LocalizedOrKey(equipped->Config.SlotName);
    // The flag has two meanings: an owned drone can pay for its next rank, and is never flagged at
    // the last one; any other can be crafted.
    if (slot->IsGainedItem) {
        const Ptr<ItemRankInfo> next = GetNextRankInfo();
        slot->IsEvoluteItem = next && EvolveUtils::IsEvolveItemsEnough(*Config, next->Rank);
    } else {
        slot->IsEvoluteItem = EvolveUtils::IsCraftItemsEnough(ConfigId<ItemConfig>(Config->ConfigId()));
    }
    if (const Ref<ChunkManager> chunks = AppController::Chunks())
        slot->Favorite = chunks->IsFavorite(Config->ConfigId());
    return slot;
}

} // namespace corvane
