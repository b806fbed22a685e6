/*
 * Describes one enemy-level modifier of a team-up tier: the complexity it belongs to, its amount
 * and the condition it depends on.
 */
#include "game/modes/team_up_mode_config.h"

#include "base/fields/fields.h"
#include "game/content/configs/record_stream.h"
#include "game/mechanics/conditions/condition.h"

namespace corvane {

void TeamUpComplexityMod::Describe(Fields<TeamUpComplexityMod>& f) {
    f.With(StoredWithPresence{});
    f("Complexity", &TeamUpComplexityMod::Complexity);
    f("Modificator", &TeamUpComplexityMod::Modificator);
    f("Condition", &TeamUpComplexityMod::Condition);
}

} // namespace corvane
