/*
 * Answers what an item kind is at each rank, which stats it brings and how a slot shows it,
 * working from the rank infos in its config. Rank look-ups scan that list afresh and skip absent
 * entries, so the list need not be sorted; position decides only between infos that share a rank,
 * and for the default rank of a card. Slot data start from one shared base record, which a kind
 * then extends. The managers behind the favourite mark and the count are optional, and the record
 * is still built without them.
 */
#include "game/model/economy/items/item_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"

#include <algorithm>

namespace corvane {
namespace {

// Add and Mul are summed separately, so fractions of 0.1 and 0.2 make 0.3 and do not compound to
// 0.32.
EffectParamValues Sum(const EffectParamValues& a, const EffectParamValues& b) {
    return {a.Add + b.Add, a.Mul + b.Mul};
}

} // namespace

void StatsByLevelItem::Describe(Fields<StatsByLevelItem>& f) {
    f("Level", &StatsByLevelItem::Level);
    f("Stats", &StatsByLevelItem::Stats);
}

void ItemRankInfo::Describe(Fields<ItemRankInfo>& f) {
    f("Rank", &ItemRankInfo::Rank);
    f("MaxLevel", &ItemRankInfo::MaxLevel);
    f("TitleEvolveInfo", &ItemRankInfo::TitleEvolveInfo);
    f("EvolveCondition", &ItemRankInfo::EvolveCondition);
    f("EvolveConditionFailDescription", &ItemRankInfo::EvolveConditionFailDescription);
    f("BaseValuesWeight", &ItemRankInfo::BaseValuesWeight);
    f("Abilities", &ItemRankInfo::Abilities);
    f("EffectParams", &ItemRankInfo::EffectParams);
    f("GearScoreStatsByLevel", &ItemRankInfo::GearScoreStatsByLevel);
    f("GearScoreEffectsStats", &ItemRankInfo::GearScoreEffectsStats);
}

// An ability without a condition counts as available. Conditions are checked anew on each call, so
// the result may change between calls and should not be kept for long.
std::vector<AbilityConfigLink> ItemRankInfo::AvailableAbilities() const {
    std::vector<AbilityConfigLink> available;
    for (const AbilityConfigLink& link : OrEmpty(Abilities))
        if (const Ptr<AbilityConfig> ability = link.Load())
            if (!ability->AvailableCondition || ability->AvailableCondition->Check())
                available.push_back(link);
    return available;
}

// AvailableAbilities returns links, so each is loaded again here. An ability listed twice
// contributes its stats twice.
std::vector<EffectParamValues> ItemRankInfo::AbilitiesStats() const {
    std::vector<EffectParamValues> stats;
    for (const AbilityConfigLink& link : AvailableAbilities())
        if (const Ptr<AbilityConfig> ability = link.Load())
            stats.push_back(ability->AbilityStats);
    return stats;
}

void ReplaceSlotAbilitiesInfo::Describe(Fields<ReplaceSlotAbilitiesInfo>& f) {
    f("SlotType", &ReplaceSlotAbilitiesInfo::SlotType);
    f("Kind", &ReplaceSlotAbilitiesInfo::Kind);
    f("AbilityType", &ReplaceSlotAbilitiesInfo::AbilityType);
    f("Ability", &ReplaceSlotAbilitiesInfo::Ability);
}

Ptr<ItemRankInfo> ItemConfig::GetRankInfo(Rank rank) const {
    for (const Ptr<corvane::ItemRankInfo>& info : OrEmpty(ItemRankInfo))
        if (info && info->Rank == rank)
            return info;
    return nullptr;
}

// Steps by the rank's number, not by the place in the list. With infos for ranks numbered 1 and 3
// only, the next after 1 is looked up as 2 and gives null, as does the step past the highest info.
Ptr<ItemRankInfo> ItemConfig::GetNextRankInfo(Rank rank) const {
    return GetRankInfo(static_cast<Rank>(static_cast<int32_t>(rank) + 1));
}

// Below the lowest rank the cast may yield a number that names no rank; it is only compared, so
// the result is null.
Ptr<ItemRankInfo> ItemConfig::GetPrevRankInfo(Rank rank) const {
    return GetRankInfo(static_cast<Rank>(static_cast<int32_t>(rank) - 1));
}

Rank ItemConfig::MinRank() const {
    // Starts empty rather than at some rank, so that the default is used only when no info is
    // present and never competes with the listed ranks.
    std::optional<Rank> lowest;
    for (const Ptr<corvane::ItemRankInfo>& info : OrEmpty(ItemRankInfo))
        if (info && (!lowest || info->Rank < *lowest))
            lowest = info->Rank;
    return lowest.value_or(GetDefaultRank());
}

Rank ItemConfig::MaxRank() const {
    std::optional<Rank> highest;
    for (const Ptr<corvane::ItemRankInfo>& info : OrEmpty(ItemRankInfo))
        if (info && (!highest || info->Rank > *highest))
            highest = info->Rank;
    return highest.value_or(GetDefaultRank());
}

// With level limits of 10, 20 and 30 on three rising ranks, level 15 gives the second rank. Level
// 40 is beyond them all and gives the lowest rank, not the highest.
Rank ItemConfig::GetMinRankForLevel(int32_t level) const {
    if (OrEmpty(ItemRankInfo).empty())
        return GetDefaultRank();
    std::optional<Rank> lowest;
    for (const Ptr<corvane::ItemRankInfo>& info : OrEmpty(ItemRankInfo))
        if (info && info->MaxLevel >= level && (!lowest || info->Rank < *lowest))
            lowest = info->Rank;
    return lowest ? *lowest : MinRank();
}

// The rank infos supply only the rank here; their own MaxLevel plays no part in the result.
int32_t ItemConfig::MaxMaxLevel() const {
    return MechanicConfig::GetStatBonusConfig(StatGroup, MaxRank()).MaxLevel;
}

// The base GetShipConfig returns null, so a kind that does not override it gets an empty link.
SceneObjectLink ItemConfig::GetUIPrefab() const {
    const Ptr<corvane::ShipConfig> ship = GetShipConfig();
    return ship ? ship->GetShipUIPrefab(false, false) : SceneObjectLink();
}

bool ItemConfig::ContainsTag(const TagConfigLink& tag) const {
    // An empty tag is turned away before the search, so it never counts as contained.
    if (!Tags || !tag)
        return false;
    return std::ranges::find(*Tags, tag) != Tags->end();
}

// One shared tag is enough. An absent or empty list on either side matches nothing, so a caller
// that reads no tags as no restriction must test for that first.
bool ItemConfig::ContainsAnyTag(const std::optional<std::vector<TagConfigLink>>& tags) const {
    if (!Tags || !tags)
        return false;
    return std::ranges::any_of(*Tags,
                               [&](const TagConfigLink& own) { return std::ranges::find(*tags, own) != tags->end(); });
}

// Accumulates over ranks: with Add 5 at the lowest rank and 10 at the next, the second rank gives
// 15. The rank asked for needs no info of its own, as the lower ones still count.
EffectParamValues ItemConfig::CalcGearScoreEffectsStats(Rank rank) const {
    EffectParamValues sum;
    for (const Ptr<corvane::ItemRankInfo>& info : OrEmpty(ItemRankInfo))
        if (info && info->Rank <= rank)
            sum = Sum(sum, info->GearScoreEffectsStats);
    return sum;
}

Ptr<UnislotData> ItemConfig::ItemSlotData() const {
    const auto slot = Make<UnislotData>();
    // Read through the virtual getter, so a kind that overrides GetIcon shows its own icon here.
    slot->SetIcon(GetIcon());
    slot->Rank = MinRank();
    slot->Title = Title;
    slot->IsGainedItem = true;
    const Ref<ChunkManager> chunks = AppContainerHolder::GetOptional<ChunkManager>();
    // Without the chunk manager the item simply shows as no favourite.
    slot->Favorite = chunks && chunks->IsFavorite(ConfigId());
    return slot;
}

Ptr<UnislotData> ItemConfig::GetSlotData() const {
    return ItemSlotData();
}

bool ItemConfig::IsUniversalCard(uint32_t configId) {
    const auto listed = [configId](const std::vector<EvolutionCardConfigLink>& cards) {
        return std::ranges::any_of(cards, [configId](const auto& card) { return card.ConfigId() == configId; });
    };
    const Ptr<ShipManagerConfig> ships = ShipManagerConfig::Instance();
    const Ptr<MateManagerConfig> mates = MateManagerConfig::Instance();
    // Either manager config may be missing; its cards then count as not listed, and the other list
    // still decides.
    return (ships && listed(ships->UniversalCards)) || (mates && listed(mates->UniversalCards));
}

ParamValues ItemConfig::GetGearScoreParamValues(Rank rank, int32_t level) const {
    const Ptr<corvane::ItemRankInfo> info = GetRankInfo(rank);
    if (!info)
        return ParamValues::Zero;
    // The level must match a row exactly, with no interpolation: given rows for 1 and 5, level 3
    // gives zero.
    for (const std::optional<StatsByLevelItem>& row : OrEmpty(info->GearScoreStatsByLevel))
        if (row && row->Level == level)
            return row->Stats;
    return ParamValues::Zero;
}

// Uses the effects of this one rank, unlike CalcGearScoreEffectsStats, which sums the lower ones
// too. The result is the change to the base: Add 10 and Mul 0.05 on 1000 give 60.
ParamValues ItemConfig::ShipEffectStats(Rank rank, const ParamValues& baseStats) const {
    const Ptr<corvane::ItemRankInfo> info = GetRankInfo(rank);
    if (!info)
        return ParamValues::Zero;
    return info->GearScoreEffectsStats.Apply(baseStats);
}

// Sets no type id, as ItemConfig is only a base with a protected constructor. The kinds below take
// in these fields through their Base call.
void ItemConfig::Describe(Fields<ItemConfig>& f) {
    f("Tags", &ItemConfig::Tags);
    f("SlotType", &ItemConfig::SlotType);
    f("Title", &ItemConfig::Title);
    f("Description", &ItemConfig::Description);
    f("Icon", &ItemConfig::Icon);
    f("SmallIcon", &ItemConfig::SmallIcon);
    f("Stacking", &ItemConfig::Stacking);
    f("Single", &ItemConfig::Single);
    f("Max", &ItemConfig::Max);
    f("StatGroup", &ItemConfig::StatGroup);
    f("ItemRankInfo", &ItemConfig::ItemRankInfo);
}

// A drone's cards start at A, a ship's at S, unless the card says otherwise.
Rank EvolutionCardConfig::GetDefaultRank() const {
    // The front info decides, even if a later one has a lower rank. MinRank and MaxRank fall back
    // on this method when no info is present, so calling either from here could recurse without
    // end.
    if (const auto& infos = OrEmpty(ItemRankInfo); !infos.empty() && infos.front())
        return infos.front()->Rank;
    const auto& universal = MateManagerConfig::Instance()->UniversalCards;
    if (std::ranges::any_of(universal, [this](const auto& card) { return card.ConfigId() == ConfigId(); }))
        return Rank::A;
    // A card that names no evolved item, or one that is not a MateConfig, falls through to S.
    if (EvolutedItem && EvolutedItem.Load().As<MateConfig>())
        return Rank::A;
    return Rank::S;
}

Ptr<UnislotData> EvolutionCardConfig::GetSlotData() const {
    const Ptr<UnislotData> slot = ItemSlotData();
    const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
    // The type needs its namespace here, because inside the class the plain name ConfigId finds
    // the member function.
    slot->Count = items ? items->Count(corvane::ConfigId<ItemConfig>(ConfigId())) : 0;
    slot->IsRecipe = true;
    slot->Description = Description;
    slot->SetCountFormat("x{0}");
    // Universal cards get the small popup. Without the prefab config InfoPrefab is left as the
    // base record has it.
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = IsUniversalCard(ConfigId()) ? prefabs->PopupSmallInfo : prefabs->PopupInfo;
    return slot;
}

void EvolutionCardConfig::Describe(Fields<EvolutionCardConfig>& f) {
    f.With(ConfigTypeId{1250});
    f.Base<ItemConfig>();
    f("EvolutedItem", &EvolutionCardConfig::EvolutedItem);
    f("EvoluteFrom", &EvolutionCardConfig::EvoluteFrom);
    f("EvoluteTo", &EvolutionCardConfig::EvoluteTo);
}

void StatItemConfig::Describe(Fields<StatItemConfig>& f) {
    f.With(ConfigTypeId{1251});
    f.Base<ItemConfig>();
    f("Type", &StatItemConfig::Type);
    f("EventId", &StatItemConfig::EventId);
    f("EventValue", &StatItemConfig::EventValue);
    f("EventLevel", &StatItemConfig::EventLevel);
    f("EventObjectId", &StatItemConfig::EventObjectId);
    f("FacebookEvent", &StatItemConfig::FacebookEvent);
}

void BoosterConfig::Describe(Fields<BoosterConfig>& f) {
    f.With(ConfigTypeId{1252});
    f.Base<ItemConfig>();
}

void ItemLabelConfig::Describe(Fields<ItemLabelConfig>& f) {
    f.With(ConfigTypeId{1253});
}

void ItemCondition::Describe(Fields<ItemCondition>& f) {
    f("ItemConfig", &ItemCondition::ItemConfig);
    f("MinLevel", &ItemCondition::MinLevel);
    f("MaxLevel", &ItemCondition::MaxLevel);
    f("MinCount", &ItemCondition::MinCount);
    f("MaxCount", &ItemCondition::MaxCount);
    f("Not", &ItemCondition::Not);
}

void ItemRankCondition::Describe(Fields<ItemRankCondition>& f) {
    f("ItemConfig", &ItemRankCondition::ItemConfig);
    f("Rank", &ItemRankCondition::Rank);
    f("NeedMaxRankIgnoreRank", &ItemRankCondition::NeedMaxRankIgnoreRank);
    f("More", &ItemRankCondition::More);
    f("Not", &ItemRankCondition::Not);
}

namespace {
// Lists the concrete kinds, conditions and nested records; ItemConfig is left out because it is
// never made by itself. A new kind needs an entry here as well as its own Describe.
const Registered<ItemRankInfo, ReplaceSlotAbilitiesInfo, EvolutionCardConfig, StatItemConfig, BoosterConfig,
                 ItemLabelConfig, ItemCondition, ItemRankCondition>
    registered;
}

} // namespace corvane
