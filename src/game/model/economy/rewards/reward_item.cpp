/*
 * Maps config fields onto item, ship, evolution and technology rewards, and builds the slots that
 * show items and ships. A stacked slot request for an item first asks for the alternative; without
 * one it calls the virtual GetSlotDataInternal, where RewardItemVip adds its extra, and then
 * multiplies the count by the stack. The alternative checks read the player's holdings at each
 * call, so the same reward can answer differently once an item is gained. The item manager, chunk
 * manager and prefabs may be absent, and each use checks for that.
 */
#include "game/model/economy/rewards/reward_item.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/technologies/technology_config.h"

#include <algorithm>

namespace corvane {
namespace {

// Before the item manager exists, nothing is held.
int32_t Held(ConfigId<ItemConfig> config) {
    const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
    return items ? items->Count(config) : 0;
}

void SetSmallInfo(UnislotData& slot) {
    if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        slot.InfoPrefab = prefabs->PopupSmallInfo;
}

// Callers do the arithmetic in 64 bits and narrow only here: 2,000,000,000 times 2 is
// 4,000,000,000 and comes out as 2,147,483,647 instead of wrapping to a negative count.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void RewardItem::Describe(Fields<RewardItem>& f) {
    f.With(ConfigTypeId{2440});
    f.Base<IRewardObject>();
    f("Config", &RewardItem::Config);
    f("Count", &RewardItem::Count);
    f("Level", &RewardItem::Level);
    f("LevelShiftMin", &RewardItem::LevelShiftMin);
    f("LevelShiftMax", &RewardItem::LevelShiftMax);
    f("SetToFreeSlot", &RewardItem::SetToFreeSlot);
}

bool RewardItem::NeedAlternativeReward() const {
    if (IRewardObject::NeedAlternativeReward())
        return true;
    // The alternative is tested first, so a reward without one stays itself even when its Single
    // item is held, and its config is not looked up at this point.
    return AlternativeReward && Config.Config()->Single && Held(corvane::ConfigId<ItemConfig>(Config.ConfigId())) > 0;
}

// The kind's own slot, so that the VIP extra is in it, for the whole stack.
Ptr<UnislotData> RewardItem::GetSlotData(int32_t stackCount) const {
    if (const Ptr<IRewardObject> alternative = GetAlternativeReward())
        return alternative->GetSlotData(stackCount);
    // For a plain item with Count 3, a VIP extra of 2 and a stack of 4, the slot shows (3 + 2) * 4
    // = 20.
    const Ptr<UnislotData> slot = GetSlotDataInternal(nullptr);
    slot->Count = Saturate(int64_t{slot->Count} * stackCount);
    return slot;
}

Ptr<UnislotData> RewardItem::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<ItemConfig> item = Config.Config();
    // A card supplies its own slot, so this reward's Count and the favorite mark are not applied
    // here. RewardItemVip still adds its extra to the count that the card gives.
    if (const auto card = item.As<CardItemConfig>())
        return card->GetSlotData();
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    slot->Title = item->Title;
    slot->Count = Count;
    if (item.As<EvolutionCardConfig>()) {
        slot->IsRecipe = true;
        if (ItemConfig::IsUniversalCard(item->ConfigId()))
            SetSmallInfo(*slot);
        slot->SetCountFormat("x{0}");
    } else if (item.As<ShipConfig>() || item.As<MateConfig>()) {
        // The level is the figure to show for these. A count of zero also stays zero when
        // GetSlotData multiplies it by the stack.
        slot->SetLevel(Level);
        slot->Count = 0;
    } else if (item.As<ShipSkinConfig>()) {
        slot->Count = 0;
        slot->NeedGlow = true;
        slot->IsAce = true;
        SetSmallInfo(*slot);
    } else {
        SetSmallInfo(*slot);
    }
    if (const Ref<ChunkManager> chunks = AppContainerHolder::GetOptional<ChunkManager>())
        slot->Favorite = chunks->IsFavorite(item->ConfigId());
    return slot;
}

void ItemVipRewardEntry::Describe(Fields<ItemVipRewardEntry>& f) {
    f("Condition", &ItemVipRewardEntry::Condition);
    f("VipCount", &ItemVipRewardEntry::VipCount);
    f("VipSourceTag", &ItemVipRewardEntry::VipSourceTag);
}

void RewardItemVip::Describe(Fields<RewardItemVip>& f) {
    f.With(ConfigTypeId{2441});
    f.Base<RewardItem>();
    f("VipRewards", &RewardItemVip::VipRewards);
}

// A missing entry is skipped; one without a condition holds, as an absent condition does everywhere else.
int32_t RewardItemVip::VipExtra() const {
    for (const Ptr<ItemVipRewardEntry>& entry : VipRewards)
        if (entry && (!entry->Condition || entry->Condition->Check()))
            return entry->VipCount;
    return 0;
}

Ptr<UnislotData> RewardItemVip::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = RewardItem::GetSlotDataInternal(buyData);
    // GetSlotData multiplies after this step, so the extra counts for each of the stack, unlike
    // the extra of RewardCurrencyVip.
    slot->Count = Saturate(int64_t{slot->Count} + VipExtra());
    return slot;
}

void RewardShip::Describe(Fields<RewardShip>& f) {
    f.With(ConfigTypeId{2442});
    f.Base<IRewardObject>();
    f("Level", &RewardShip::Level);
    f("SetToFreeSlot", &RewardShip::SetToFreeSlot);
    f("Config", &RewardShip::Config);
}

bool RewardShip::NeedAlternativeReward() const {
    if (IRewardObject::NeedAlternativeReward())
        return true;
    // Returning here keeps a ship without an alternative from looking up its config or the item
    // manager.
    if (!AlternativeReward)
        return false;
    const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
    // Without a manager, or without data for the ship, the reward stays itself. Data alone is not
    // enough either: its count must be above zero.
    const Ptr<ItemData> ship = items ? items->Item(*Config.Config()) : nullptr;
    return ship && ship->Count() > 0;
}

Ptr<UnislotData> RewardShip::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    slot->Title = Config.Config()->Title;
    return slot;
}

void RewardEvolution::Describe(Fields<RewardEvolution>& f) {
    f.With(ConfigTypeId{2443});
    f.Base<IRewardObject>();
    f("Item", &RewardEvolution::Item);
}

void RewardTechnology::Describe(Fields<RewardTechnology>& f) {
    f.With(ConfigTypeId{2444});
    f.Base<IRewardObject>();
    f("Config", &RewardTechnology::Config);
    f("Count", &RewardTechnology::Count);
}

namespace {
const Registered<RewardItem, ItemVipRewardEntry, RewardItemVip, RewardShip, RewardEvolution, RewardTechnology>
    registered;
}

} // namespace corvane
