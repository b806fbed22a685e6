/*
 * Describes the mode manager's config and translates between ranks and mission complexities, in
 * both directions, through its one ComplexityRanks table.
 */
#include "game/modes/mode_manager_config.h"

#include "base/fields/fields.h"
#include "game/server/protocol/record.h"

namespace corvane {

void ModeManagerConfig::Describe(Fields<ModeManagerConfig>& f) {
    f.With(ConfigTypeId{4109});
    f("Modes", &ModeManagerConfig::Modes);
    f("ChallengesAutoResetShop", &ModeManagerConfig::ChallengesAutoResetShop);
    f("ComplexityRanks", &ModeManagerConfig::ComplexityRanks);
}

// The first matching entry wins and null entries are skipped. A missing table or an unlisted rank
// gives None.
MissionComplexity ModeManagerConfig::ComplexityOf(Rank rank) const {
    for (const Ptr<ComplexityRankResolver>& entry : OrEmpty(ComplexityRanks))
        if (entry && entry->Rank == rank)
            return entry->Complexity;
    return MissionComplexity::None;
}

// The reverse lookup; if several ranks share a complexity, the earliest entry decides.
Rank ModeManagerConfig::RankOf(MissionComplexity complexity) const {
    for (const Ptr<ComplexityRankResolver>& entry : OrEmpty(ComplexityRanks))
        if (entry && entry->Complexity == complexity)
            return entry->Rank;
    return Rank::None;
}

const Registered<ModeManagerConfig> registered;

} // namespace corvane
