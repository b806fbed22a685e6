/*
 * Ties the keys of the queue box configs to their members and registers the types with the config
 * system. The manager config holds infos that link to boxes, and a box holds items that pair a
 * reward with a count, so each level has its own description.
 */
#include "game/model/economy/rewards/queue_box_config.h"

#include "base/fields/fields.h"

namespace corvane {

void QueueBoxConfig::Item::Describe(Fields<Item>& f) {
    f("Reward", &Item::Reward);
    f("Count", &Item::Count);
}

void QueueBoxConfig::Describe(Fields<QueueBoxConfig>& f) {
    f.With(ConfigTypeId{2430});
    // A box that belongs to no event leaves its event empty.
    f.With(LinksMayBeEmpty{});
    f("Items", &QueueBoxConfig::Items);
    f("OffsetSalt", &QueueBoxConfig::OffsetSalt);
    f("Event", &QueueBoxConfig::Event);
    f("NormalizeQueueBox", &QueueBoxConfig::NormalizeQueueBox);
}

void QueueBoxManagerConfig::QueueBoxInfo::Describe(Fields<QueueBoxInfo>& f) {
    f("QueueBoxes", &QueueBoxInfo::QueueBoxes);
    f("PeriodPlayerOffsetLife", &QueueBoxInfo::PeriodPlayerOffsetLife);
}

void QueueBoxManagerConfig::Describe(Fields<QueueBoxManagerConfig>& f) {
    f.With(ConfigTypeId{2431});
    f("QueueBoxInfos", &QueueBoxManagerConfig::QueueBoxInfos);
}

// The nested classes are listed beside the configs that hold them.
const Registered<QueueBoxConfig, QueueBoxConfig::Item, QueueBoxManagerConfig, QueueBoxManagerConfig::QueueBoxInfo>
    registered;

} // namespace corvane
