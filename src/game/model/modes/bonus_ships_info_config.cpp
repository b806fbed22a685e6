/*
 * Maps the groups of bonus ships, and the config that holds them, to their field names and
 * registers both types.
 */
#include "game/model/modes/bonus_ships_info_config.h"

#include "base/fields/fields.h"

namespace corvane {

void BonusShipsInfoConfig::BonusShipsInfo::Describe(Fields<BonusShipsInfo>& f) {
    f("Ships", &BonusShipsInfo::Ships);
    f("PeekCount", &BonusShipsInfo::PeekCount);
    f("OnlyPlayerShips", &BonusShipsInfo::OnlyPlayerShips);
}

void BonusShipsInfoConfig::Describe(Fields<BonusShipsInfoConfig>& f) {
    f.With(ConfigTypeId{4124});
    f.Base<ConfigBase>();
    f("ShipsInfo", &BonusShipsInfoConfig::ShipsInfo);
}

// The nested group is listed too, since ShipsInfo holds pointers to it.
const Registered<BonusShipsInfoConfig, BonusShipsInfoConfig::BonusShipsInfo> registered;

} // namespace corvane
