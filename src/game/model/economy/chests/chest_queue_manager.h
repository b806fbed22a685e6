#pragma once

#include "base/token.h"
#include "game/model/economy/chests/chest_queue_data.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"

namespace corvane {

class IServerManager;
class ITimeManager;
class ITutorialManager;
struct ChestChangedEventResponse;
struct ChestOffersChangedEventResponse;

// Mirrors the configured chest queues from the login and from the server's two pushes, and asks the server for a new
// timetable when a queue's last chest ends. It is ready at once, without a request.
class ChestQueueManager final : public Object, public IChestQueueManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    Ptr<ChestConfig> Chest(ConfigId<ChestQueueConfig> queue) const override;
    bool FreeReady(const ChestQueueConfig& queue) const override;
    bool CanFreeOpen(const ChestQueueConfig& queue) const override;
    void OpenScreen(const ChestQueueConfig& queue) override;
    Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const override;
    DateTime GetStartTime(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const override;
    DateTime GetExpireTime(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const override;
    TimeSpan GetRemaining(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const override;
    bool IsAvailable(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const override;
    bool CanBuy(const ChestQueueConfig& queue, const ShopItemConfig& shopItem) const override;
    void CheckOffers() override;

    // The queues in the order of the config.
    const std::vector<Ptr<ChestQueueData>>& Queues() const { return _queues; }

private:
    DateTime Now() const;
    Ptr<ChestQueueData> Find(ConfigId<ChestQueueConfig> queue) const;
    // The current item of an enabled queue.
    const ChestQueueItemData* CurrentOfEnabled(ConfigId<ChestQueueConfig> queue) const;
    const ChestQueueItemData* FindItem(ConfigId<ChestQueueConfig> queue, ConfigId<ChestConfig> chest) const;
    void OnServerChestChanged(const ChestChangedEventResponse& event);
    void OnServerChestOffersChanged(const ChestOffersChangedEventResponse& event);

    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    Ref<ITutorialManager> _tutorialManager;
    std::vector<Ptr<ChestQueueData>> _queues;
    Token _chestEvents;
    Token _offerEvents;
};

} // namespace corvane
