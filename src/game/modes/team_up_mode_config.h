#pragma once

#include "game/modes/mode_config.h"
#include "game/server/data/mission_complexity.h"

namespace corvane {

class Condition;

// Raises the enemies of one team-up tier while its condition holds.
struct TeamUpComplexityMod {
    MissionComplexity Complexity = MissionComplexity::None;
    int32_t Modificator = 0;
    Ptr<corvane::Condition> Condition;

    static void Describe(Fields<TeamUpComplexityMod>& f);
};

// The co-operative mode. Only the enemy-level modifiers of its tiers are here so far; the rest of the mode and its
// stored form come with the mode itself.
class TeamUpModeConfig : public ModeConfig {
public:
    std::optional<std::vector<TeamUpComplexityMod>> ComplexityModificators;
};

} // namespace corvane
