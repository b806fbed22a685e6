#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class ChestConfig;
class ChestQueueConfig;
class IItemSource;
class ItemConfig;
class ShopItemConfig;

// The player's chest queues, as the server keeps them: which chest of a queue is current, when chests start and end,
// whether the current one opens for free, and whether a chest offer can still be bought in the current chest period.
// "Now" is the server's time. A queue is found by its config.
class IChestQueueManager : public IManager {
public:
    // After a queue's timetable was replaced by the server.
    Signal<const Ptr<ChestQueueConfig>&> ChestChangeEvent;
    // After the server reported purchases of a queue's chest offers.
    Signal<const Ptr<ChestQueueConfig>&> OfferChangeEvent;

    // None for an unknown or disabled queue, or one without a current chest.
    virtual Ptr<ChestConfig> Chest(ConfigId<ChestQueueConfig> queue) const = 0;
    // The current chest offers a free opening for a video that has not been watched yet.
    virtual bool FreeReady(const ChestQueueConfig& queue) const = 0;
    // The current chest opens for free now: with a key, or for a video already watched.
    virtual bool CanFreeOpen(const ChestQueueConfig& queue) const = 0;
    virtual void OpenScreen(const ChestQueueConfig& queue) = 0;
    // A chest that gives this item as its main prize and is current now; none when no chest does.
    virtual Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const = 0;
    // Of the chest's current place in the queue, otherwise its first. The maximum date-time when not found.
    virtual DateTime GetStartTime(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const = 0;
    // The minimum date-time when not found.
    virtual DateTime GetExpireTime(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const = 0;
    // Negative once expired or when not found.
    virtual TimeSpan GetRemaining(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const = 0;
    // The chest is current in the queue, whether the queue is enabled or not.
    virtual bool IsAvailable(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const = 0;
    // Each chest offer sells once in a chest period.
    virtual bool CanBuy(const ChestQueueConfig& queue, const ShopItemConfig& shopItem) const = 0;
    // Opens the first queue's offer window that agrees to open, unless a forced tutorial is due.
    virtual void CheckOffers() = 0;
};

} // namespace corvane
