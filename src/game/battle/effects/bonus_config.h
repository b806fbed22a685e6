#pragma once

#include "game/content/configs/config_base.h"
#include "game/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

// What a bonus does to the ship that holds it.
class BonusConfig : public ConfigBase {
public:
    // Tags that the client's own rules look for; quests count bonuses by them.
    std::optional<std::vector<ClientTagConfigLinkSafe>> ClientTags;
};

} // namespace corvane
