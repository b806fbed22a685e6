#pragma once

#include "game/ground/content/assets/asset_links.h"

#include <cstdint>

namespace corvane {

class IAssetManager;

// The chain that a link leads to, for a link that is followed on every shot. The asset manager is asked again only
// when its lookup version has moved, the link leads elsewhere, the manager is another one, or the chain has gone: as
// long as none of these happened, the manager would give the same chain. What a missing asset gives is never kept, so
// that its error is told each time, as before.
class RememberedChain {
public:
    Ptr<SoundEventsChain> Get(const SoundEventsChainLink& link);

private:
    Ref<IAssetManager> _assets;
    Ref<SoundEventsChain> _chain;
    uint32_t _id = 0;
    uint64_t _version = 0;
};

} // namespace corvane
