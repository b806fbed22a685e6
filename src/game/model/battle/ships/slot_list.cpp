/*
 * Fills and empties the equipment slots of a fleet. A move starts in SetItemToSlot, which checks
 * the item, the slot and its limit, takes the item out of its old slot by calling itself with no
 * item, then lets SlotData::SetItem decide by type. ChangeEvent goes out when a slot's item has
 * really changed, so a move announces the emptied slot before the filled one.
 */
#include "game/model/battle/ships/slot_list.h"

#include "base/fields/fields.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"

namespace corvane {

void SlotConfig::Describe(Fields<SlotConfig>& f) {
    f("Id", &SlotConfig::Id);
    f("Type", &SlotConfig::Type);
    f("Kind", &SlotConfig::Kind);
    f("LimitCondition", &SlotConfig::LimitCondition);
    f("SlotName", &SlotConfig::SlotName);
}

bool SlotData::SetItem(const Ptr<ItemData>& item) {
    // Kept for the comparison at the end, so that putting the same item back reports no change.
    const Ptr<ItemData> before = std::move(Item);
    Item = nullptr;
    if (Config.Type == ItemSlotType::None)
        return before != nullptr;
    // An item of another type leaves the slot empty.
    if (item && item->Count() > 0 && item->Config && item->Config->SlotType == Config.Type)
        Item = item;
    return Item != before;
}

SlotList::SlotList() = default;

SlotList::SlotList(const ShipManagerConfig& config) {
    _slots.reserve(config.Slots.size());
    for (const std::optional<SlotConfig>& slot : config.Slots)
        if (slot)
            _slots.push_back(Make<SlotData>(*slot));
}

Ptr<SlotData> SlotList::Slot(int32_t slotId) const {
    for (const Ptr<SlotData>& slot : _slots)
        if (slot->Id() == slotId)
            return slot;
    return nullptr;
}

bool SlotList::SetItemToSlot(int32_t slotId, const Ptr<ItemData>& item, ILimitManager* limitManager) {
    if (item && item->Count() < 1)
        return false;
    const Ptr<SlotData> target = Slot(slotId);
    if (!target)
        return false;
    // A locked slot refuses before the item leaves its old one, so a refused move unequips nothing.
    if (limitManager && item && !limitManager->Check(target->Config.LimitCondition.Get()))
        return false;
    // Emptying a slot skips this loop and the limit check, so the inner call goes one level deep.
    if (item) {
        for (const Ptr<SlotData>& slot : _slots)
            if (slot != target && slot->Item == item)
                SetItemToSlot(slot->Id(), nullptr, limitManager);
    }
    if (!target->SetItem(item))
        return false;
    ChangeEvent(target);
    return true;
}

} // namespace corvane
