#pragma once

#include "base/object.h"

namespace corvane {

class ChestConfig;
class ChestOfferCollectionConfig;
class ChestQueueConfig;

// Opens the chest screen of a queue's current chest. The chest screens are behind it, and the boot code plugs it in.
class IChestScreenOpener {
public:
    static inline Ptr<IChestScreenOpener> Current;

    virtual ~IChestScreenOpener() = default;

    // The collection may be none. True when the screen opened.
    virtual bool OpenScreen(const Ptr<ChestQueueConfig>& queue, const Ptr<ChestConfig>& chest,
                            const Ptr<ChestOfferCollectionConfig>& offerCollection) = 0;
};

} // namespace corvane
