/*
 * Keeps the player's item list within each item's cap and tells the client of changes made during
 * a turn. A stacking item grows a single record, while other items get a record of count 1 with
 * its own id for each piece. Grant and Take change the model first and then push the record as it
 * now stands, and Take also clears slots of items that run out. Add writes straight into a model
 * and pushes nothing.
 */
#include "local_server/game/inventory.h"

#include "game/economy/items/item_config.h"
#include "game/server/events/economy_events.h"

#include <algorithm>

namespace corvane {
namespace {

Ptr<ItemConfig> LoadItem(ResourceId config) {
    Ptr<ItemConfig> item = ConfigId<ItemConfig>(config.Id).Load();
    Require(item != nullptr, "There is no such item");
    return item;
}

// One above the highest id in the list, or 1 for an empty list. Each new item must be in the list
// before the next id is asked for, or two would share one. The id of a removed last item can be
// given out again.
ItemId NextId(const ServerData& model) {
    int64_t last = 0;
    for (const ServerData::Item& item : OrEmpty(model.items))
        last = std::max(last, item.Id.Id);
    return ItemId(last + 1);
}

// Single wins over Max, and a Max below 1 means that there is no cap.
int32_t CapOf(const ItemConfig& config) {
    if (config.Single)
        return 1;
    return config.Max < 1 ? ItemConfig::NoCap : config.Max;
}

// Call it after the count has changed: the event carries the new count beside the delta.
void PushItem(Turn& turn, const ServerData::Item& item, int32_t delta) {
    ItemChangedEventResponse event;
    event.Data = ItemChangedEventResponse::ItemChangedData{
        .Config = item.Config,
        .Count = item.Count,
        .CountDelta = delta,
        .EventTime = item.EventTime,
        .Experience = item.Experience,
        .ExperienceDelta = 0,
        .Id = item.Id,
        .Level = item.Level,
        .LevelShift = item.LevelShift,
        .Rank = item.Rank,
    };
    turn.Me().Push(event);
}

// Empties every slot that holds the item.
void Unslot(Turn& turn, ItemId id) {
    for (ServerData::Slot& slot : *turn.Me().Model().slots) {
        if (slot.item != id)
            continue;
        slot.item = ItemId();
        SlotChangedEventResponse event;
        event.Data = slot;
        turn.Me().Push(event);
    }
}

} // namespace

ServerData::Item Inventory::MakeItem(const ItemConfig& config, ItemId id, int32_t count, int32_t level, DateTime now) {
    return {.Config = config.ToResourceId(),
            .Rank = config.GetMinRankForLevel(level),
            .Level = level,
            .Id = id,
            .Count = count,
            .EventTime = now};
}

// Caps this one addition without looking at what the model already holds. For a count of 5 and a
// cap of 3, a stacking item becomes one record of 3, any other three records of 1.
void Inventory::Add(ServerData& model, const ItemConfig& config, int32_t count, int32_t level, DateTime now) {
    const int32_t pieces = config.Stacking ? 1 : std::min(count, CapOf(config));
    for (int32_t i = 0; i < pieces; ++i)
        model.items->push_back(
            MakeItem(config, NextId(model), config.Stacking ? std::min(count, CapOf(config)) : 1, level, now));
}

int32_t Inventory::Count(const ServerData& model, ResourceId config) {
    int32_t sum = 0;
    for (const ServerData::Item& item : OrEmpty(model.items))
        if (item.Config == config)
            sum += item.Count;
    return sum;
}

void Inventory::Grant(Turn& turn, ResourceId config, int32_t count, int32_t level) {
    Require(count >= 1, "Nothing to grant");
    const Ptr<ItemConfig> item = LoadItem(config);
    ServerData& model = turn.Me().Model();
    std::vector<ServerData::Item>& items = *model.items;
    const int32_t held = Count(model, config);
    // With a cap of 10 and 8 held, a grant of 5 adds 2; with 12 held the result is -2 and nothing
    // is added.
    const int32_t added = std::min<int64_t>(count, int64_t{CapOf(*item)} - held);
    if (added <= 0)
        return; // Already at the cap: the piece is not doubled.
    if (item->Stacking) {
        const auto found = std::ranges::find(items, config, &ServerData::Item::Config);
        if (found != items.end()) {
            // An existing stack keeps its level and rank; the level passed in matters only for new
            // records.
            found->Count += added;
            found->EventTime = turn.Now;
            PushItem(turn, *found, added);
            return;
        }
        items.push_back(MakeItem(*item, NextId(model), added, level, turn.Now));
        PushItem(turn, items.back(), added);
        return;
    }
    for (int32_t i = 0; i < added; ++i) {
        items.push_back(MakeItem(*item, NextId(model), 1, level, turn.Now));
        PushItem(turn, items.back(), 1);
    }
}

void Inventory::Take(Turn& turn, ResourceId config, int32_t count) {
    Require(count >= 1, "Nothing to take");
    LoadItem(config);
    ServerData& model = turn.Me().Model();
    // Checked against the sum of all records before any is touched, so a refusal takes nothing.
    Require(Count(model, config) >= count, "The player does not own that many");
    std::vector<ServerData::Item>& items = *model.items;
    // The newest pieces go first.
    for (auto item = items.rbegin(); item != items.rend() && count > 0; ++item) {
        if (item->Config != config)
            continue;
        const int32_t taken = std::min(count, item->Count);
        item->Count -= taken;
        count -= taken;
        // Pushed while the record still exists, so the client hears of a count of 0 before the
        // slots are emptied.
        PushItem(turn, *item, -taken);
        if (item->Count == 0)
            Unslot(turn, item->Id);
    }
    // Emptied records are erased only after the loop, since erasing inside it would invalidate the
    // iterator.
    std::erase_if(items, [](const ServerData::Item& item) { return item.Count <= 0; });
}

} // namespace corvane
