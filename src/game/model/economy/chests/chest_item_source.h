#pragma once

#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class ChestConfig;
class ChestQueueConfig;
class IChestQueueManager;

// A chest whose main item the player lacks, while that chest is the current one of its queue.
class ChestItemSource final : public LimitedItemSource {
public:
    ChestItemSource(Ptr<ItemConfig> item, Ptr<ChestQueueConfig> queue, Ptr<ChestConfig> chest,
                    Ref<IChestQueueManager> chests);

    std::string ButtonTitle() const override;
    // The chest's own.
    std::optional<std::string> Description() const override;
    bool Available() const override;
    TimeSpan Remaining() const override;
    // The chest screen of the queue.
    void Open() override;

private:
    Ptr<ChestQueueConfig> _queue;
    Ptr<ChestConfig> _chest;
    Ref<IChestQueueManager> _chests;
};

} // namespace corvane
