#pragma once

#include "base/date_time.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/item_id.h"
#include "game/model/economy/items/item_config.h"

#include <limits>
#include <span>

namespace corvane {

class SceneObject;
class SlotData;
struct SlotConfig;

// One owned item as the server reports it. Slots and drones share the object, and it is changed in place, so they see
// every change. Server items have ids of 0 or more; previews and emptied items have negative ones.
class ItemData final : public Object {
public:
    using ChangedData = ItemChangedEventResponse::ItemChangedData;
    // What a manager does when the item is applied to a ship: (item, ship, level, info level, slot). A plain function,
    // so that registering the same one twice can be seen.
    using ApplyCallback = void (*)(ItemData& item, SceneObject& ship, int32_t level, int32_t infoLevel, SlotData& slot);

    ItemId Id;
    Ptr<ItemConfig> Config;
    int32_t Level = 0;
    float LevelShift = 0;
    int32_t Experience = 0;
    corvane::Rank Rank = corvane::Rank::C;
    // The start of the game-event run that the item belongs to.
    DateTime EventTime;

    // Throws "Please, update client. Not exist config: {0}" when there is no config of the record's id.
    explicit ItemData(const ServerData::Item& record);
    explicit ItemData(const ChangedData& record);
    // At level 0 and the config's lowest rank.
    ItemData(ItemId id, Ptr<ItemConfig> config, int32_t count);
    ItemData(ItemId id, Ptr<ItemConfig> config, corvane::Rank rank, int32_t count, int32_t level, float levelShift,
             int32_t experience);

    int32_t Count() const { return _count; }
    // Held to 0..1 for a single item, else to 0..Max (no cap when Max is below 1).
    void SetCount(int32_t count);
    // The stat table's level cap at the item's rank.
    int32_t MaxLevel() const;

    // Takes what the event says of count, level, rank, level shift, experience and event time.
    void UpdateItem(const ChangedData& record);
    // Takes all but the config from the other item.
    void Replace(const ItemData& data);
    void SetFakeId(ItemId id) { Id = id; }

    // The piece as a slot shows it: its own rank and count, in its kind's look.
    Ptr<UnislotData> GetSlotData() const;
    Ptr<ItemRankInfo> GetNextRankInfo() const { return Config->GetNextRankInfo(Rank); }
    // The item's stats, computed again only when its level, level shift or rank has changed. A rank without a rank
    // info keeps the last values.
    const SecureParamValues& CalcValues();

    // The abilities at the item's rank, with the first replacement for the slot's type and side, if any, in place of
    // those of its ability type. None without a rank info for the rank.
    std::vector<AbilityConfigLink> GetAbilities(std::span<const ReplaceSlotAbilitiesInfo> replaceInfo,
                                                const SlotConfig& slot) const;
    // Puts the item's abilities into the slot and runs the apply callbacks, in the order they were added. The ship
    // needs a bonus holder.
    void Apply(SceneObject* ship, int32_t level, int32_t infoLevel, SlotData& slot,
               std::span<const ReplaceSlotAbilitiesInfo> replaceInfo = {});
    // Makes ahead, over frames, what the item brings into a battle: a drone's ship, then the effects of the bonuses of
    // the abilities that the running battle allows.
    Routine PreloadEnumerator();
    Routine PreloadMate();
    // Added once: the same callback again is ignored. Whether it was added.
    bool AddApplyCallback(ApplyCallback callback);
    size_t ApplyCallbackCount() const { return _callbacks.size(); }

private:
    static Ptr<ItemConfig> LoadConfig(ResourceId id);

    int32_t _count = 0;
    int32_t _lastCalcValuesLevel = std::numeric_limits<int32_t>::min();
    int32_t _lastCalcValuesRank = std::numeric_limits<int32_t>::min();
    float _lastCalcValuesLevelShift = std::numeric_limits<float>::lowest();
    SecureParamValues _lastCalcValues;
    std::vector<ApplyCallback> _callbacks;
};

} // namespace corvane
