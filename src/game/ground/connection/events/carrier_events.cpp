/*
 * Maps the events about the carrier, raids and tournaments to their fields. An event's Describe
 * takes in the fields of EventResponse first and then adds its own payload, which is either a
 * nested struct with a list of its own or a member with a dotted JSON key that reaches into the
 * data object. The table at the end gives the ids that tell the events apart, so a new event needs
 * both a Describe for its fields and an entry there.
 */
#include "game/ground/connection/events/carrier_events.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

// Without the Base call, the fields shared by all events would be missing from this one. The
// payload's own fields are listed separately, in PlatformCreateData.
void PlatformCreateEventResponse::Describe(Fields<PlatformCreateEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &PlatformCreateEventResponse::Data);
}

void PlatformCreateEventResponse::PlatformCreateData::Describe(Fields<PlatformCreateData>& f) {
    f("EnergyLevel", &PlatformCreateData::EnergyLevel);
    f("GeometryId", &PlatformCreateData::GeometryId);
    f("Level", &PlatformCreateData::Level);
    f("PersistentId", &PlatformCreateData::PersistentId);
    f("StatsId", &PlatformCreateData::StatsId);
    f("Turrets", &PlatformCreateData::Turrets);
}

void PlatformRemoveEventResponse::Describe(Fields<PlatformRemoveEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &PlatformRemoveEventResponse::Data);
}

void PlatformRemoveEventResponse::PlatformRemoveData::Describe(Fields<PlatformRemoveData>& f) {
    f("PlatformID", &PlatformRemoveData::PlatformID);
}

// The key goes straight to the array inside data, which is why this event needs no struct for the
// data level. CarrierUpdateEventResponse uses the same key for elements of another type, so the
// event's class decides how the array is read.
void PlatformUpdateEventResponse::Describe(Fields<PlatformUpdateEventResponse>& f) {
    f.Base<EventResponse>();
    f("Platforms", &PlatformUpdateEventResponse::Platforms).With(JsonKey{"data.platforms"});
}

void PlatformUpdateData::Describe(Fields<PlatformUpdateData>& f) {
    f("EnergyLevel", &PlatformUpdateData::EnergyLevel);
    f("PersistentId", &PlatformUpdateData::PersistentId);
    f("Turrets", &PlatformUpdateData::Turrets);
}

// The member and its key differ in name: shieldTime holds the moment at which the shield ends, not
// a duration. A reader gets the time left by subtracting the current time.
void CarrierShieldChangedEventResponse::Describe(Fields<CarrierShieldChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("FinishTime", &CarrierShieldChangedEventResponse::FinishTime).With(JsonKey{"data.shieldTime"});
}

void CarrierUpdateEventResponse::Describe(Fields<CarrierUpdateEventResponse>& f) {
    f.Base<EventResponse>();
    f("Platforms", &CarrierUpdateEventResponse::Platforms).With(JsonKey{"data.platforms"});
}

void TurretAddedEventResponse::Describe(Fields<TurretAddedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &TurretAddedEventResponse::Data);
}

void TurretAddedEventResponse::TurretAddedData::Describe(Fields<TurretAddedData>& f) {
    f("Config", &TurretAddedData::Config);
}

void RobberyRevengedEventResponse::Describe(Fields<RobberyRevengedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &RobberyRevengedEventResponse::Data);
}

// FlightId says which raid the result belongs to, so it is needed even when RevengeResult is
// empty.
void RobberyRevengedEventResponse::RobberyRevengedData::Describe(Fields<RobberyRevengedData>& f) {
    f("FlightId", &RobberyRevengedData::FlightId);
    f("RevengeResult", &RobberyRevengedData::RevengeResult);
}

void WreckageEventResponse::Describe(Fields<WreckageEventResponse>& f) {
    f.Base<EventResponse>();
    f("Wreckages", &WreckageEventResponse::Wreckages).With(JsonKey{"data.wreckages"});
}

// The payload lies one level deeper than in events such as TurretAddedEventResponse, in an object
// called data inside data. PvpLogsSummoryEventResponse uses the same path for a different content.
void AttackLogEventResponse::Describe(Fields<AttackLogEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &AttackLogEventResponse::Data).With(JsonKey{"data.data"});
}

void RobberyEventResponse::Describe(Fields<RobberyEventResponse>& f) {
    f.Base<EventResponse>();
    f("PvpLogDefence", &RobberyEventResponse::PvpLogDefence).With(JsonKey{"data.pvpLogDefence"});
}

void PvpLogsSummoryEventResponse::Describe(Fields<PvpLogsSummoryEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &PvpLogsSummoryEventResponse::Data).With(JsonKey{"data.data"});
}

// Attacks and Defences are arrays of pointers and Wreckages is an array of values, so only the
// first two call for a null check on each entry.
void PvpLogsSummoryEventResponse::PvpLogsData::Describe(Fields<PvpLogsData>& f) {
    f("Attacks", &PvpLogsData::Attacks);
    f("Defences", &PvpLogsData::Defences);
    f("Wreckages", &PvpLogsData::Wreckages);
}

// Both numbers are lifted out of data into the event itself. They have the names and types of the
// first two fields of TournamentData, but the ships are not part of this event.
void TournamentJoinEventResponse::Describe(Fields<TournamentJoinEventResponse>& f) {
    f.Base<EventResponse>();
    f("GroupIndex", &TournamentJoinEventResponse::GroupIndex).With(JsonKey{"data.groupIndex"});
    f("TournamentId", &TournamentJoinEventResponse::TournamentId).With(JsonKey{"data.tournamentId"});
}

// Rating and LastGrowTime belong together, as the time settles a tie: of two members with 1200
// points, one whose rating last grew at 10:00 stands above one whose rating grew at 10:05. Taking
// over only the rating could put the player in the wrong place.
void TournamentInfoUpdateEventResponse::Describe(Fields<TournamentInfoUpdateEventResponse>& f) {
    f.Base<EventResponse>();
    f("LastBattleTime", &TournamentInfoUpdateEventResponse::LastBattleTime).With(JsonKey{"data.lastBattleTime"});
    f("LastGrowTime", &TournamentInfoUpdateEventResponse::LastGrowTime).With(JsonKey{"data.lastGrowTime"});
    f("Rating", &TournamentInfoUpdateEventResponse::Rating).With(JsonKey{"data.rating"});
}

void RerollTournamentShipsEventResponse::Describe(Fields<RerollTournamentShipsEventResponse>& f) {
    f.Base<EventResponse>();
    f("Ships", &RerollTournamentShipsEventResponse::Ships).With(JsonKey{"data.ships"});
}

namespace {

// Nested payload structs have entries of their own beside their events.
// TournamentFinishEventResponse has no Describe above, as it adds no fields, but it still needs
// its id here to be recognised.
const WireTypes types = {
    WireScope::Events,
    Wire<PlatformCreateEventResponse>(2581129732),
    Wire<PlatformCreateEventResponse::PlatformCreateData>(1567690570),
    Wire<PlatformRemoveEventResponse>(1630950166),
    Wire<PlatformRemoveEventResponse::PlatformRemoveData>(3668727730),
    Wire<PlatformUpdateEventResponse>(2847354199),
    Wire<PlatformUpdateData>(3633595825),
    Wire<CarrierShieldChangedEventResponse>(713219306),
    Wire<CarrierUpdateEventResponse>(2880863525),
    Wire<TurretAddedEventResponse>(134507877),
    Wire<TurretAddedEventResponse::TurretAddedData>(3179378375),
    Wire<RobberyRevengedEventResponse>(2780393792),
    Wire<RobberyRevengedEventResponse::RobberyRevengedData>(4076812167),
    Wire<WreckageEventResponse>(2279730763),
    Wire<AttackLogEventResponse>(3164809472),
    Wire<RobberyEventResponse>(2028225180),
    Wire<PvpLogsSummoryEventResponse>(3885541752),
    Wire<PvpLogsSummoryEventResponse::PvpLogsData>(2255579302),
    Wire<TournamentJoinEventResponse>(272557673),
    Wire<TournamentInfoUpdateEventResponse>(303408323),
    Wire<RerollTournamentShipsEventResponse>(2112680981),
    Wire<TournamentFinishEventResponse>(1376459109),
};

} // namespace
} // namespace corvane
