#pragma once

#include "base/token.h"
#include "game/ground/connection/data/chest_records.h"

#include <functional>
#include <unordered_map>

namespace corvane {

class ChestConfig;
class ChestOfferCollectionConfig;
class ChestQueueConfig;
class ITimeManager;

// One entry of a queue's timetable as the server sent it. Its chest and collection are none when the configs lack
// them. It is current from its start, included, to its expiry, excluded.
struct ChestQueueItemData {
    DateTime StartTime;
    DateTime ExpireTime;
    Ptr<ChestConfig> Chest;
    Ptr<ChestOfferCollectionConfig> Collection;

    bool IsCurrent(DateTime now) const { return StartTime <= now && now < ExpireTime; }
};

// The client's copy of one chest queue: its timetable and the last purchase of each of its chest offers. When the
// last chest of the timetable ends it asks, through its expiry callback, for a new one; earlier chests hand over to
// later ones by time alone.
class ChestQueueData final : public Object {
public:
    using ExpireCallback = std::function<void(const Ptr<ChestQueueConfig>&)>;

    ChestQueueData(Ptr<ChestQueueConfig> config, ExpireCallback onExpire);
    ~ChestQueueData() override { Dispose(); }

    const Ptr<ChestQueueConfig>& Config() const { return _config; }
    const std::vector<ChestQueueItemData>& Items() const { return _items; }

    // The first current item in timetable order.
    const ChestQueueItemData* Current(DateTime now) const;
    // That chest's current item, otherwise its first.
    const ChestQueueItemData* Find(uint32_t chest, DateTime now) const;

    // Replaces the timetable by the server's, unless that is of another queue.
    void Update(const ChestQueue* queue, ITimeManager& timeManager);
    // Keeps the latest purchase time of each chest offer; times only grow.
    void UpdateOffers(const ChestOffers* offers);
    // The minimum date-time when it was never bought.
    DateTime LastBuy(ResourceId shopItem) const;
    // Cancels the refresh.
    void Dispose() { _expireTimer.Dispose(); }

private:
    Ptr<ChestQueueConfig> _config;
    ExpireCallback _onExpire;
    std::vector<ChestQueueItemData> _items;
    std::unordered_map<uint32_t, DateTime> _offers;
    Token _expireTimer;
};

} // namespace corvane
