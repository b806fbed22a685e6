#pragma once

#include "game/content/assets/asset_links.h"
#include "game/content/configs/config_base.h"
#include "game/content/configs/config_links.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct FreeLifeRelay {
    bool Available = false; // Life relays cost nothing.
    int32_t Count = 0;      // In the flight.
    int32_t ShipCount = 0;  // For each ship.

    static void Describe(Fields<FreeLifeRelay>& f);
};

// Changes one flight: mission tags, extra bonuses when the player's ship spawns and respawns, free life relays, and
// how the screens name it.
class ComplexityModifierBaseConfig : public ConfigBase {
public:
    std::optional<std::vector<TagConfigLink>> ActiveMissionTags;
    std::optional<std::vector<BonusConfigLink>> AdditionalSpawnBonuses;
    std::optional<std::vector<BonusConfigLink>> AdditionalReSpawnBonuses;
    std::optional<corvane::FreeLifeRelay> FreeLifeRelay;
    std::string Title;
    std::string Description;
    std::optional<std::vector<std::string>> DescriptionParameters;
    SpriteLink Icon;

    static void Describe(Fields<ComplexityModifierBaseConfig>& f);
};

// The base fields alone.
class ComplexityModifierConfig final : public ComplexityModifierBaseConfig {
public:
    static void Describe(Fields<ComplexityModifierConfig>& f);
};

} // namespace corvane
