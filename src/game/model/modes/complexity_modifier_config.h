#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/item_config.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

struct FreeLifeRelay {
    bool Available = false; // Life relays cost nothing.
    int32_t Count = 0;      // In the flight.
    int32_t ShipCount = 0;  // For each ship.

    static void Describe(Fields<FreeLifeRelay>& f);
};

// Changes one flight: mission tags, extra bonuses when the player's ship spawns and respawns, free life relays, slot
// abilities that give way to others, and how the screens name it.
class ComplexityModifierBaseConfig : public ConfigBase {
public:
    std::optional<std::vector<TagConfigLink>> ActiveMissionTags;
    std::optional<std::vector<BonusConfigLink>> AdditionalSpawnBonuses;
    std::optional<std::vector<BonusConfigLink>> AdditionalReSpawnBonuses;
    std::optional<corvane::FreeLifeRelay> FreeLifeRelay;
    // Abilities that replace those of the ship's slots for the flight.
    std::optional<std::vector<Ptr<ReplaceSlotAbilitiesInfo>>> ReplaceSlotAbilities;
    std::string Title;
    std::string Description;
    std::optional<std::vector<std::string>> DescriptionParameters;
    SpriteLink Icon;

    static void Describe(Fields<ComplexityModifierBaseConfig>& f);

    // The description with its parameters.
    std::string DescriptionFormattedLocalized() const;
    // Title, description and icon as a universal slot.
    Ptr<UnislotData> GetSlotData() const;
    // Absent is unavailable with both counts 0.
    corvane::FreeLifeRelay LifeRelay() const { return FreeLifeRelay.value_or(corvane::FreeLifeRelay{}); }

    // Makes ahead the bonuses that it gives at spawns and respawns, and those of its available replacing abilities.
    Routine PreloadEnumerator() const;

    // The slot-ability replacements of all the flight's modifiers, in list order, as the ship's items take them at
    // each spawn.
    static std::vector<ReplaceSlotAbilitiesInfo>
    GatherReplaceSlotAbilities(std::span<const Ptr<ComplexityModifierBaseConfig>> modifiers);
};

// The base fields alone.
class ComplexityModifierConfig final : public ComplexityModifierBaseConfig {
public:
    static void Describe(Fields<ComplexityModifierConfig>& f);
};

// Also makes the flight's first paid resurrection free.
class FreeResurrectComplexityModifierConfig final : public ComplexityModifierBaseConfig {
public:
    static void Describe(Fields<FreeResurrectComplexityModifierConfig>& f);
};

// Its own fields are carried for the server.
class DistanceByKillComplexityModifierConfig final : public ComplexityModifierBaseConfig {
public:
    float Multiplier = 0;
    TagConfigLinkSafe CounterTag;

    static void Describe(Fields<DistanceByKillComplexityModifierConfig>& f);
};

// Its own field is carried for the server.
class MateExperienceComplexityModifierConfig final : public ComplexityModifierBaseConfig {
public:
    float Multiplier = 0;

    static void Describe(Fields<MateExperienceComplexityModifierConfig>& f);
};

} // namespace corvane
