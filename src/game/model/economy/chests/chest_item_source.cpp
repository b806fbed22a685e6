/*
 * Presents one chest of a queue as a way to obtain an item, asking the queue manager for
 * availability and remaining time on each call, so no timetable state is kept here.
 */
#include "game/model/economy/chests/chest_item_source.h"

#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"

namespace corvane {

ChestItemSource::ChestItemSource(Ptr<ItemConfig> item, Ptr<ChestQueueConfig> queue, Ptr<ChestConfig> chest,
                                 Ref<IChestQueueManager> chests)
    : LimitedItemSource(std::move(item)),
      _queue(std::move(queue)),
      _chest(std::move(chest)),
      _chests(std::move(chests)) {}

std::string ChestItemSource::ButtonTitle() const {
    const auto& keys = LocalizationKeysConfig::Instance()->Store;
    // Without a Store section, a default-built StoreKeys supplies the key.
    return Localized(keys ? keys->Offer : StoreKeys().Offer);
}

std::optional<std::string> ChestItemSource::Description() const {
    return Localized(_chest->View.Description);
}

bool ChestItemSource::Available() const {
    return _chests->IsAvailable(ConfigId<ChestQueueConfig>(_queue), ConfigId<ChestConfig>(_chest));
}

TimeSpan ChestItemSource::Remaining() const {
    return _chests->GetRemaining(ConfigId<ChestQueueConfig>(_queue), ConfigId<ChestConfig>(_chest));
}

void ChestItemSource::Open() {
    // Only the queue is passed on: the manager opens whichever chest is current at that moment,
    // not necessarily _chest.
    _chests->OpenScreen(*_queue);
}

} // namespace corvane
