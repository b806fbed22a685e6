/*
 * Keeps the state of one owned item: its config, count, level, rank and experience. Items are
 * built from server records or from explicit values, and later records overwrite the changeable
 * part. Counts pass through SetCount, which needs the config in place first. Slot data and
 * calculated stats are derived from this state on request, the stats with a one-entry cache.
 */
#include "game/economy/items/item_data.h"

#include "base/error.h"
#include "game/content/configs/resource_system.h"
#include "game/mechanics/mechanic_config.h"
#include "game/mechanics/stats/magic.h"
#include "game/ui/framework/ui_prefab_config.h"

#include <algorithm>

namespace corvane {

// Throws instead of returning null, because the constructors use the config straight away to cap
// the count.
Ptr<ItemConfig> ItemData::LoadConfig(ResourceId id) {
    // Asked first, so that the database does not log a missing file of its own.
    Ptr<ItemConfig> config = ResourceSystem::Exists(id) ? ConfigId<ItemConfig>(id.Id).Load() : nullptr;
    if (!config)
        throw KeyError(Args("Please, update client. Not exist config: {0}", id.Id));
    return config;
}

ItemData::ItemData(const ServerData::Item& record) : Id(record.Id), Config(LoadConfig(record.Config)) {
    SetCount(record.Count);
    Level = record.Level;
    LevelShift = record.LevelShift;
    Experience = record.Experience;
    Rank = record.Rank;
    EventTime = record.EventTime;
}

ItemData::ItemData(const ChangedData& record) : Id(record.Id), Config(LoadConfig(record.Config)) {
    UpdateItem(record);
}

// The config must not be null. It is passed on as a copy, since the same argument list also reads
// its lowest rank.
ItemData::ItemData(ItemId id, Ptr<ItemConfig> config, int32_t count)
    : ItemData(id, config, config->MinRank(), count, 0, 0, 0) {}

ItemData::ItemData(ItemId id, Ptr<ItemConfig> config, corvane::Rank rank, int32_t count, int32_t level,
                   float levelShift, int32_t experience)
    : Id(id), Config(std::move(config)), Level(level), LevelShift(levelShift), Experience(experience), Rank(rank) {
    SetCount(count);
}

// A single item holds 0 or 1. With a Max of 5, a count of 9 becomes 5 and -2 becomes 0; a Max
// below 1 means no configured cap.
void ItemData::SetCount(int32_t count) {
    const int32_t cap = Config->Single ? 1 : (Config->Max < 1 ? ItemConfig::NoCap : Config->Max);
    _count = std::clamp(count, 0, cap);
}

int32_t ItemData::MaxLevel() const {
    return MechanicConfig::GetStatBonusConfig(Config->StatGroup, Rank).MaxLevel;
}

void ItemData::UpdateItem(const ChangedData& record) {
    SetCount(record.Count);
    Level = record.Level;
    Rank = record.Rank;
    LevelShift = record.LevelShift;
    Experience = record.Experience;
    EventTime = record.EventTime;
}

// The config is not taken over, so the count is capped again by this item's own config.
void ItemData::Replace(const ItemData& data) {
    Id = data.Id;
    SetCount(data._count);
    Level = data.Level;
    Rank = data.Rank;
    LevelShift = data.LevelShift;
    Experience = data.Experience;
    EventTime = data.EventTime;
}

Ptr<UnislotData> ItemData::GetSlotData() const {
    const Ptr<UnislotData> slot = Config->GetSlotData();
    slot->SetIcon(Config->GetIcon());
    slot->Rank = Rank;
    slot->Count = _count;
    slot->Title = Config->Title;
    slot->Description = Config->GetDescription();
    slot->IsGainedItem = true;
    if (ItemConfig::IsUniversalCard(Config->ConfigId()))
        if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
            slot->InfoPrefab = prefabs->PopupSmallInfo;
    if (Config.As<EvolutionCardConfig>()) {
        slot->IsRecipe = true;
        slot->SetCountFormat("x{0}");
    }
    return slot;
}

// The cache is keyed by level, level shift and rank, so a new count or experience does not
// recalculate. If the rank has no info, the key stays unchanged: the previous values are returned
// and the next call looks again.
const SecureParamValues& ItemData::CalcValues() {
    const auto rank = static_cast<int32_t>(Rank);
    if (Level == _lastCalcValuesLevel && LevelShift == _lastCalcValuesLevelShift && rank == _lastCalcValuesRank)
        return _lastCalcValues;
    if (const Ptr<ItemRankInfo> info = Config->GetRankInfo(Rank)) {
        _lastCalcValues = Magic::CalcValues(Config->StatGroup, Rank, Level, LevelShift, info->BaseValuesWeight);
        _lastCalcValuesLevel = Level;
        _lastCalcValuesLevelShift = LevelShift;
        _lastCalcValuesRank = rank;
    }
    return _lastCalcValues;
}

} // namespace corvane
