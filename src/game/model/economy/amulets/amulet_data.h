#pragma once

#include "base/object.h"
#include "game/ground/content/configs/config_link.h"

#include <string>
#include <vector>

namespace corvane {

class AmuletConfig;
class ComplexityModifierBaseConfig;
class ShipConfig;

// One amulet of the player, with the ship and the modifiers that the server drew for it.
class AmuletData final : public Object {
public:
    AmuletData(uint32_t id, Ptr<AmuletConfig> config) : Id(id), Config(std::move(config)) {}

    const uint32_t Id;
    const Ptr<AmuletConfig> Config;
    Ptr<corvane::ShipConfig> ShipConfig;
    std::vector<Ptr<ComplexityModifierBaseConfig>> Modifiers;

    void SetData(Ptr<corvane::ShipConfig> ship, std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers);
    bool IsCanEquip(ConfigId<corvane::ShipConfig> targetShip) const;
    std::string ToString() const;
};

} // namespace corvane
