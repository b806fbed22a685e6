#pragma once

#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class ChestConfig;
class ChestQueueConfig;
class IChestQueueManager;

// A chest whose main item the player lacks, while that chest is the current one of its queue.
class ChestItemSource final : public Object, public IItemSource {
public:
    ChestItemSource(Ptr<ItemConfig> item, Ptr<ChestQueueConfig> queue, Ptr<ChestConfig> chest,
                    Ref<IChestQueueManager> chests);

    Ptr<ItemConfig> Item() const override { return _item; }
    std::string ButtonTitle() const override;
    bool ButtonEnabled() const override { return true; }
    bool IsLimited() const override { return true; }
    // The chest's own.
    std::optional<std::string> Description() const override;
    bool Available() const override;
    TimeSpan Remaining() const override;
    void OpenPopup() override { ItemSources::OpenCraftPopup(*this); }
    // The chest screen of the queue.
    void Open() override;

private:
    Ptr<ItemConfig> _item;
    Ptr<ChestQueueConfig> _queue;
    Ptr<ChestConfig> _chest;
    Ref<IChestQueueManager> _chests;
};

} // namespace corvane
