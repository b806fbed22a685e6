/*
 * Lays out the fields of the events about the session itself: maintenance, metrics, new versions
 * and the player's profile. An event with a nested payload describes the two separately, and the
 * table at the end gives both a wire number. Events that carry nothing of their own appear in that
 * table alone.
 */
#include "game/ground/connection/events/session_events.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void MaintenanceEventResponse::Describe(Fields<MaintenanceEventResponse>& f) {
    f.Base<EventResponse>();
    // Data is a plain member here, not an optional, so the payload can be read without a test and
    // holds zeros until it is filled.
    f("Data", &MaintenanceEventResponse::Data);
}

void MaintenanceEventResponse::MaintenanceData::Describe(Fields<MaintenanceData>& f) {
    f("MaintenanceStart", &MaintenanceData::MaintenanceStart);
    f("MaintenanceStop", &MaintenanceData::MaintenanceStop);
    f("State", &MaintenanceData::State);
}

void MetricsEventResponse::Describe(Fields<MetricsEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &MetricsEventResponse::Data);
}

void MetricsEventResponse::MetricsEventData::Describe(Fields<MetricsEventData>& f) {
    f("Metrics", &MetricsEventData::Metrics);
}

void NewVersionEventResponse::Describe(Fields<NewVersionEventResponse>& f) {
    f.Base<EventResponse>();
    // The three values share the data object in the JSON but are flat members of the event, so
    // each one spells out its full path.
    f("Force", &NewVersionEventResponse::Force).With(JsonKey{"data.force"});
    f("Platform", &NewVersionEventResponse::Platform).With(JsonKey{"data.platform"});
    f("Version", &NewVersionEventResponse::Version).With(JsonKey{"data.version"});
}

void PlayerChangedEventResponse::Describe(Fields<PlayerChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &PlayerChangedEventResponse::Data).With(JsonKey{"data.playerInfo"});
}

namespace {

// The first seven types have no Describe of their own, and this entry is all they need here. An
// event that gains a field needs a Describe as well.
const WireTypes types = {
    WireScope::Events,
    Wire<AccountDeletionChangedEventResponse>(95377833),
    Wire<DisableRuntimeActivitiesShutdownNotificationEventResponse>(1058878845),
    Wire<EnableRuntimeActivitiesShutdownNotificationEventResponse>(4019724278),
    Wire<KickedEventEventResponse>(3819288554),
    Wire<ReconnectGracefullyEventResponse>(111560484),
    Wire<ReplaceConnectionEventResponse>(2810380345),
    Wire<UpdateConfigsEventResponse>(1033128203),
    Wire<MaintenanceEventResponse>(1860352539),
    Wire<MaintenanceEventResponse::MaintenanceData>(633838770),
    Wire<MetricsEventResponse>(2611202476),
    Wire<MetricsEventResponse::MetricsEventData>(2458075185),
    Wire<NewVersionEventResponse>(185656727),
    Wire<PlayerChangedEventResponse>(1868324349),
};

} // namespace
} // namespace corvane
