/*
 * Lays out the fields of the events about co-op, the start of a mission, resurrection, friends and
 * mail, and pairs the types with their wire numbers. Each event adds its payload to the fields of
 * EventResponse. The payloads sit at different depths in the JSON, so the path in JsonKey has to
 * be checked for each event and not copied from its neighbour.
 */
#include "game/ground/connection/events/social_events.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void CoopInviteEventResponse::Describe(Fields<CoopInviteEventResponse>& f) {
    f.Base<EventResponse>();
    // The payload lies one level further in, under a second data inside the first. The other co-op
    // events are nested in the same way.
    f("Data", &CoopInviteEventResponse::Data).With(JsonKey{"data.data"});
}

void CoopConfirmEventResponse::Describe(Fields<CoopConfirmEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &CoopConfirmEventResponse::Data).With(JsonKey{"data.data"});
}

void CoopChangedEventResponse::Describe(Fields<CoopChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &CoopChangedEventResponse::Data).With(JsonKey{"data.data"});
}

void CoopRejectedEventResponse::Describe(Fields<CoopRejectedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &CoopRejectedEventResponse::Data).With(JsonKey{"data.data"});
}

void CoopRejectedEventResponse::CoopRejectData::Describe(Fields<CoopRejectData>& f) {
    // Cause is a CoopRejectType, so a new reason has to be added both to that enum and to the
    // CORVANE_ENUM list beside it.
    f("Cause", &CoopRejectData::Cause);
    f("Id", &CoopRejectData::Id);
}

void StartMissionEventResponse::Describe(Fields<StartMissionEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &StartMissionEventResponse::Data);
}

void StartMissionEventResponse::StartMissionData::Describe(Fields<StartMissionData>& f) {
    f("ActiveAttackBooster", &StartMissionData::ActiveAttackBooster);
    f("Assistant", &StartMissionData::Assistant);
    f("BonusShip", &StartMissionData::BonusShip);
    f("Complexity", &StartMissionData::Complexity);
    f("ComplexityModifiers", &StartMissionData::ComplexityModifiers);
    f("Flight", &StartMissionData::Flight);
    f("Mode", &StartMissionData::Mode);
    f("Point", &StartMissionData::Point);
    f("Room", &StartMissionData::Room);
    // The carrier's descriptor and owner form a nested optional of their own, so a mission may
    // start without them.
    f("StartMissionCarrierData", &StartMissionData::StartMissionCarrierData);
    f("Starter", &StartMissionData::Starter);
}

void StartMissionEventResponse::StartMissionCarrierData::Describe(Fields<StartMissionCarrierData>& f) {
    f("CarrierDescriptor", &StartMissionCarrierData::CarrierDescriptor);
    f("CarrierOwner", &StartMissionCarrierData::CarrierOwner);
}

void RemoteResurrectEventResponse::Describe(Fields<RemoteResurrectEventResponse>& f) {
    f.Base<EventResponse>();
    // The state is the value of data itself, with no object around it, so the path has just one
    // part.
    f("State", &RemoteResurrectEventResponse::State).With(JsonKey{"data"});
}

void LocalCompleteMissionEventResponse::Describe(Fields<LocalCompleteMissionEventResponse>& f) {
    // Complete is left out on purpose, since it is a local object. An event rebuilt from its
    // described fields would therefore have a null Complete.
    f.Base<EventResponse>();
}

void FriendChangedEventResponse::Describe(Fields<FriendChangedEventResponse>& f) {
    f.Base<EventResponse>();
    // Uses the payload type of GetFriendsResponse, so a change to that type changes this event
    // too.
    f("Data", &FriendChangedEventResponse::Data);
}

void NewMailEventResponse::Describe(Fields<NewMailEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &NewMailEventResponse::Data).With(JsonKey{"data.mails"});
}

namespace {

// Includes the mission event that is raised locally, and the mail distribution event, which has no
// fields of its own to describe above.
const WireTypes types = {
    WireScope::Events,
    Wire<CoopInviteEventResponse>(632904699),
    Wire<CoopConfirmEventResponse>(922604570),
    Wire<CoopChangedEventResponse>(3565949553),
    Wire<CoopRejectedEventResponse>(2110681146),
    Wire<CoopRejectedEventResponse::CoopRejectData>(1630578511),
    Wire<StartMissionEventResponse>(1520064369),
    Wire<StartMissionEventResponse::StartMissionData>(1401249542),
    Wire<StartMissionEventResponse::StartMissionCarrierData>(3672645548),
    Wire<RemoteResurrectEventResponse>(105825703),
    Wire<LocalCompleteMissionEventResponse>(918298539),
    Wire<FriendChangedEventResponse>(1202093654),
    Wire<NewMailEventResponse>(2877437929),
    Wire<NewMailDistributionEventResponse>(1375223630),
};

} // namespace
} // namespace corvane
