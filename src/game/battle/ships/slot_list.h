#pragma once

#include "game/economy/items/item_data.h"

#include <vector>

namespace corvane {

class LimitCondition;

// Where a slot sits beside the ship.
enum class SlotKind : int32_t { Left = 0, Right = 1, Center = 2, None = 255 };
CORVANE_ENUM(SlotKind, Left, Right, Center, None)

// One equipment slot of the fleet: what kind of item it takes, and its side label.
struct SlotConfig {
    int16_t Id = 0;
    ItemSlotType Type = ItemSlotType::None;
    SlotKind Kind = SlotKind::None;
    Ptr<corvane::LimitCondition> LimitCondition;
    // A localisation key.
    std::string SlotName;
};

// A slot and the item it holds, if any.
class SlotData final : public Object {
public:
    SlotConfig Config;
    Ptr<ItemData> Item;
};

// The fleet's equipment slots, in the order of their configs.
class SlotList {
public:
    using Slots = std::vector<Ptr<SlotData>>;

    Slots::const_iterator begin() const { return _slots.begin(); }
    Slots::const_iterator end() const { return _slots.end(); }

protected:
    Slots _slots;
};

} // namespace corvane
