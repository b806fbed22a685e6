#pragma once

#include "base/signal.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/items/item_data.h"

#include <vector>

namespace corvane {

class ILimitManager;
class LimitCondition;
class ShipManagerConfig;

// Where a slot sits beside the ship.
enum class SlotKind : int32_t { Left = 0, Right = 1, Center = 2, None = 255 };
CORVANE_ENUM(SlotKind, Left, Right, Center, None)

// One equipment slot of the fleet: what kind of item it takes, what must hold before it takes one, and its side label.
struct SlotConfig {
    int16_t Id = 0;
    ItemSlotType Type = ItemSlotType::None;
    SlotKind Kind = SlotKind::None;
    // None: always open.
    Ptr<corvane::LimitCondition> LimitCondition;
    // A localisation key.
    std::string SlotName;

    static void Describe(Fields<SlotConfig>& f);
};

// A slot and the item it holds, if any. The item is the item manager's own object, so the slot sees its level.
class SlotData final : public Object {
public:
    SlotConfig Config;
    Ptr<ItemData> Item;
    // Filled when the item is applied to a ship in battle.
    std::vector<AbilityConfigLink> Abilities;

    explicit SlotData(SlotConfig config) : Config(std::move(config)) {}

    int16_t Id() const { return Config.Id; }
    // Empties the slot, then takes an item of the slot's type with a count. Whether the held item changed.
    bool SetItem(const Ptr<ItemData>& item);
};

// The equipment slots, one for each slot config of the fleet, in config order. An item sits in at most one of them.
class SlotList final : public Object {
public:
    using Slots = std::vector<Ptr<SlotData>>;

    // After every slot that changed, with it.
    Signal<const Ptr<SlotData>&> ChangeEvent;

    SlotList();
    explicit SlotList(const ShipManagerConfig& config);

    // Puts the item (none empties) into the slot. A refusal (an unknown slot, a failed limit condition, an item with
    // no count) changes nothing; otherwise the item first leaves any other slot. True when the slot changed.
    bool SetItemToSlot(int32_t slotId, const Ptr<ItemData>& item, ILimitManager* limitManager);
    Ptr<SlotData> Slot(int32_t slotId) const;

    Slots::const_iterator begin() const { return _slots.begin(); }
    Slots::const_iterator end() const { return _slots.end(); }
    size_t size() const { return _slots.size(); }

private:
    Slots _slots;
};

} // namespace corvane
