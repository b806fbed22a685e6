// The fleet's equipment slots. The client sends only the slot that it fills or empties; the server takes the item out
// of any other slot itself and pushes every slot that changed, so the client's mirror follows.

#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/item_requests.h"
#include "game/model/battle/ships/ship_config.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/limits/limits.h"

#include <algorithm>

namespace corvane {
namespace {

// Only the ids in the content's slot list count. An unknown id ends the request by throwing, so
// callers get a reference that needs no test. Gaps in the list are skipped.
const SlotConfig& RequireSlot(int32_t id) {
    for (const std::optional<SlotConfig>& slot : ShipManagerConfig::Instance()->Slots)
        if (slot && slot->Id == id)
            return *slot;
    throw Refusal("There is no such slot");
}

// Sets one slot of the account and pushes the slot's new state, but only when something changes. A
// slot without a record counts as empty already, so emptying it neither adds a record nor sends an
// event.
void Put(Turn& turn, int32_t slotId, ItemId item) {
    std::vector<ServerData::Slot>& slots = *turn.Me().Model().slots;
    auto found = std::ranges::find(slots, slotId, &ServerData::Slot::id);
    if (found == slots.end()) {
        if (item == ItemId())
            return;
        found = slots.insert(slots.end(), ServerData::Slot{.id = slotId});
    }
    if (found->item == item)
        return;
    found->item = item;
    SlotChangedEventResponse event;
    event.Data = *found;
    turn.Me().Push(event);
}

void SetupSlot(Turn& turn, const SetupSlotRequest& request, SetupSlotResponse&) {
    const SlotConfig& slot = RequireSlot(request.slot);
    const ItemId item(request.item);
    // The empty item id means "clear this slot". This path comes before the ownership, type and
    // limit tests, so a slot that is locked by now can still be emptied.
    if (item == ItemId()) {
        Put(turn, slot.Id, item);
        return;
    }
    const auto& items = *turn.Me().Model().items;
    const auto owned = std::ranges::find(items, item, &ServerData::Item::Id);
    Require(owned != items.end() && owned->Count >= 1, "The player does not own that item");
    const Ptr<ItemConfig> config = ConfigId<ItemConfig>(owned->Config.Id).Load();
    Require(config && config->SlotType == slot.Type, "The item does not fit that slot");
    Require(Limits::Check(turn, slot.LimitCondition.Get()), "The slot is locked");
    // The loop runs over a copy, because Put writes to the live list. The old slot is cleared
    // before the new one is filled: moving an item from slot 3 to slot 5 pushes slot 3 as empty,
    // then slot 5 with the item, and the item is not in two slots in between.
    for (const ServerData::Slot& other : std::vector<ServerData::Slot>(*turn.Me().Model().slots))
        if (other.id != slot.Id && other.item == item)
            Put(turn, other.id, ItemId());
    Put(turn, slot.Id, item);
}

const Handlers handlers(SetupSlot);

} // namespace
} // namespace corvane
