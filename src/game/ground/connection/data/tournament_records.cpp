/*
 * Names the fields of the tournament records and gives each record its id. The records nest: an
 * enemy holds a member, and a member holds an array of platform infos, so one enemy runs through
 * three of these lists.
 */
#include "game/ground/connection/data/tournament_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void TournamentData::Describe(Fields<TournamentData>& f) {
    f("GroupIndex", &TournamentData::GroupIndex);
    f("TournamentId", &TournamentData::TournamentId);
    f("Ships", &TournamentData::Ships);
}

void PlatformLevelInfo::Describe(Fields<PlatformLevelInfo>& f) {
    f("Level", &PlatformLevelInfo::Level);
    f("Position", &PlatformLevelInfo::Position);
    f("Geometry", &PlatformLevelInfo::Geometry);
}

void TournamentMember::Describe(Fields<TournamentMember>& f) {
    f("LastGrowTime", &TournamentMember::LastGrowTime);
    f("PlayerId", &TournamentMember::PlayerId);
    f("Rating", &TournamentMember::Rating);
    f("PlatformInfos", &TournamentMember::PlatformInfos);
}

// Member is optional, so a reader has to check for it before using the opponent; RatingDelta is
// there either way.
void TournamentEnemy::Describe(Fields<TournamentEnemy>& f) {
    f("Member", &TournamentEnemy::Member);
    f("RatingDelta", &TournamentEnemy::RatingDelta);
}

namespace {

const WireTypes types = {
    WireScope::Data,
    Wire<TournamentData>(3156221465),
    Wire<PlatformLevelInfo>(1405017321),
    Wire<TournamentMember>(2500205034),
    Wire<TournamentEnemy>(3277560966),
};

} // namespace
} // namespace corvane
