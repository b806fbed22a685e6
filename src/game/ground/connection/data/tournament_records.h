#pragma once

#include "game/ground/connection/data/mode_point_records.h"
#include "game/ground/connection/player_id.h"

namespace corvane {

// The player's place in the current tournament.
struct TournamentData {
    int32_t GroupIndex = 0;
    int32_t TournamentId = 0; // Below 1 if there is none.
    WireArray<BonusShipData> Ships;

    static void Describe(Fields<TournamentData>& f);
};

// A platform as a tournament's table shows it.
struct PlatformLevelInfo {
    int32_t Level = 0;
    int32_t Position = 0;
    ResourceId Geometry;

    static void Describe(Fields<PlatformLevelInfo>& f);
};

// A player in the same group.
struct TournamentMember {
    DateTime LastGrowTime; // When the rating last grew; the earlier wins a tie.
    corvane::PlayerId PlayerId;
    int32_t Rating = 0;
    WireArray<PlatformLevelInfo> PlatformInfos;

    static void Describe(Fields<TournamentMember>& f);
};

// An opponent on offer, and what attacking would do to the rating.
struct TournamentEnemy {
    std::optional<TournamentMember> Member;
    int32_t RatingDelta = 0;

    static void Describe(Fields<TournamentEnemy>& f);
};

} // namespace corvane
