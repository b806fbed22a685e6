/*
 * Fills an amulet with its drawn ship and modifiers, and matches that ship against a target by
 * config id.
 */
#include "game/model/economy/amulets/amulet_data.h"

#include "base/format.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/modes/complexity_modifier_config.h"

namespace corvane {

void AmuletData::SetData(Ptr<corvane::ShipConfig> ship, std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers) {
    ShipConfig = std::move(ship);
    Modifiers = std::move(modifiers);
}

// False until SetData has given a ship, since the null check comes before the comparison.
bool AmuletData::IsCanEquip(ConfigId<corvane::ShipConfig> targetShip) const {
    return ShipConfig && targetShip.Id == ShipConfig->ConfigId();
}

std::string AmuletData::ToString() const {
    return Args("Amulet - id: {0}.", Id);
}

} // namespace corvane
