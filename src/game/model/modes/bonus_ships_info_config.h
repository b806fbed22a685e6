#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

// Groups of bonus ships, from which the server picks those that a tournament league, the patrol or the universal
// event offer. The client shows the picked ships that the server sends; it reads nothing of this.
class BonusShipsInfoConfig final : public ConfigBase {
public:
    class BonusShipsInfo final : public Object {
    public:
        std::optional<std::vector<ShipConfigLinkSafe>> Ships;
        // How many of the group are picked.
        int32_t PeekCount = 0;
        // Only ships that the player owns count.
        bool OnlyPlayerShips = false;

        static void Describe(Fields<BonusShipsInfo>& f);
    };

    std::optional<std::vector<Ptr<BonusShipsInfo>>> ShipsInfo;

    static void Describe(Fields<BonusShipsInfoConfig>& f);
};

} // namespace corvane
