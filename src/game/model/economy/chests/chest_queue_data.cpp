/*
 * Keeps one queue's timetable and last purchase times, and answers time queries against them.
 * Update replaces the timetable and rearms a single timer, while UpdateOffers merges into what is
 * stored. Item pointers returned by the lookups lead into _items and die with the next accepted
 * Update.
 */
#include "game/model/economy/chests/chest_queue_data.h"

#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/chests/chest_config.h"

namespace corvane {

ChestQueueData::ChestQueueData(Ptr<ChestQueueConfig> config, ExpireCallback onExpire)
    : _config(std::move(config)), _onExpire(std::move(onExpire)) {}

const ChestQueueItemData* ChestQueueData::Current(DateTime now) const {
    // Where entries overlap, the earlier one in the list wins.
    for (const ChestQueueItemData& item : _items)
        if (item.IsCurrent(now))
            return &item;
    return nullptr;
}

// A chest can recur in the timetable: its first entry may have ended while a later one is current.
const ChestQueueItemData* ChestQueueData::Find(uint32_t chest, DateTime now) const {
    const ChestQueueItemData* first = nullptr;
    for (const ChestQueueItemData& item : _items) {
        if (!item.Chest || item.Chest->ConfigId() != chest)
            continue;
        if (item.IsCurrent(now))
            return &item;
        if (!first)
            first = &item;
    }
    return first;
}

void ChestQueueData::Update(const ChestQueue* queue, ITimeManager& timeManager) {
    // A rejected record leaves both the old timetable and its timer in place.
    if (!queue || queue->Config != _config->ToResourceId())
        return;
    _items.clear();
    _expireTimer.Dispose();
    DateTime latest = DateTime::MinValue;
    for (const corvane::Chest& chest : OrEmpty(queue->Chests)) {
        _items.push_back({chest.Start, chest.Expire, ResourceSystem::Load<ChestConfig>(chest.Config),
                          ResourceSystem::Load<ChestOfferCollectionConfig>(chest.Offers)});
        // Entries need not be sorted: expiries of 12:00, 18:00 and 15:00 give one timer at 18:00.
        // An empty timetable gives none.
        latest = std::max(latest, chest.Expire);
    }
    if (latest > DateTime::MinValue)
        _expireTimer = timeManager.AddTimer(latest, Action{this, [this] { _onExpire(_config); }});
}

void ChestQueueData::UpdateOffers(const ChestOffers* offers) {
    if (!offers || offers->Config != _config->ToResourceId() || !offers->Items)
        return;
    for (const ChestOfferItem& item : *offers->Items) {
        const auto [stored, added] = _offers.try_emplace(item.ShopItem.Id, item.Time);
        // With 10:00 stored, a reported 09:00 is ignored and 11:00 replaces it.
        if (!added && stored->second < item.Time)
            stored->second = item.Time;
    }
}

DateTime ChestQueueData::LastBuy(ResourceId shopItem) const {
    const auto stored = _offers.find(shopItem.Id);
    return stored == _offers.end() ? DateTime::MinValue : stored->second;
}

} // namespace corvane
