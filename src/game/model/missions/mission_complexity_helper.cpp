/*
 * Converts complexities to and from numbers, ranks and tab places by searching a table or by a
 * fixed switch. It keeps no state, and a value without a match gives None or 0, except in
 * NextComplexity, which ends at Hard.
 */
#include "game/model/missions/mission_complexity_helper.h"

namespace corvane {

MissionComplexity MissionComplexityHelper::IntToComplexity(int32_t value) {
    // Only a value that the enum declares gets through the cast; others become None.
    for (const EnumInfo::Entry& known : EnumInfoOf(MissionComplexity()).Entries()) {
        if (known.Value == value)
            return static_cast<MissionComplexity>(value);
    }
    return MissionComplexity::None;
}

MissionComplexity MissionComplexityHelper::GetComplexityForRank(const Ranks& ranks, Rank rank) {
    if (ranks) {
        for (const ComplexityRankResolver& row : *ranks) {
            if (row.Rank == rank)
                return row.Complexity;
        }
    }
    return MissionComplexity::None;
}

Rank MissionComplexityHelper::GetRankForComplexity(const Ranks& ranks, MissionComplexity complexity) {
    if (ranks) {
        // The first row wins, so this does not always undo GetComplexityForRank: if two ranks
        // share a complexity, the later one comes back as the earlier.
        for (const ComplexityRankResolver& row : *ranks) {
            if (row.Complexity == complexity)
                return row.Rank;
        }
    }
    return Rank::None;
}

int32_t MissionComplexityHelper::IntFromComplexityUI(MissionComplexity complexity) {
    // These are places in a row and not flag values, so they can't be combined or tested as bits.
    switch (complexity) {
    case MissionComplexity::Easy: return 1;
    case MissionComplexity::Normal: return 2;
    case MissionComplexity::Hard: return 3;
    case MissionComplexity::TeamUpBronze: return 4;
    case MissionComplexity::TeamUpSilver: return 5;
    case MissionComplexity::TeamUpGold: return 6;
    default: return 0;
    }
}

MissionComplexity MissionComplexityHelper::NextComplexity(MissionComplexity complexity) {
    // Read as unsigned, so that a negative value counts as a high one.
    switch (static_cast<uint32_t>(complexity)) {
    case 0: return MissionComplexity::Easy;
    case 1: return MissionComplexity::Normal;
    // A value of -1 reads as 4294967295 and lands here, as do the team-up tiers.
    default: return MissionComplexity::Hard;
    }
}

} // namespace corvane
