/*
 * Listens for metrics events from the server and turns them into analytics reports. Init
 * subscribes OnMetricsEvent, which loads the config that the event names and calls its Dispatch.
 * That can send two reports, one through the Facebook proxy and one through NuvraManager, each
 * depending on its own Enabled flag. The subscription is held by _eventToken until shutdown.
 */
#include "game/ground/app/logging/metrics_manager.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/services/app_events/fb_events_proxy.h"
#include "game/ground/services/nuvra_manager.h"

namespace corvane {
namespace {

void OnMetricsEvent(const MetricsEventResponse& event) {
    // Asked first, since loading what is not there would be logged.
    if (!event.Data || !ResourceSystem::Exists(event.Data->Metrics.Id))
        return;
    if (const Ptr<MetricsConfig> config = ResourceSystem::Load<MetricsConfig>(event.Data->Metrics))
        config->Dispatch();
}

} // namespace

void NuvraEventData::Describe(Fields<NuvraEventData>& f) {
    f("Enabled", &NuvraEventData::Enabled);
    f("Type", &NuvraEventData::Type);
    f("EventId", &NuvraEventData::EventId);
    f("EventValue", &NuvraEventData::EventValue);
    f("EventLevel", &NuvraEventData::EventLevel);
    f("EventObjectId", &NuvraEventData::EventObjectId);
}

void NuvraEventData::Dispatch() const {
    using enum StatEventType;
    // The range check drops Disabled, which is 255. Each higher type carries one more number, and
    // those left out go as 1 for the value and 0 for the level and object. With value 5, level 3
    // and object 9, Id sends 1, 0, 0 and IdValueLevel sends 5, 3, 0.
    if (Enabled && Type >= Id && Type <= IdValueLevelObject)
        NuvraManager::Instance().SendMetrics(EventId, Type >= IdValue ? EventValue : 1,
                                             Type >= IdValueLevel ? EventLevel : 0,
                                             Type >= IdValueLevelObject ? EventObjectId : 0);
}

void MetricsConfig::Describe(Fields<MetricsConfig>& f) {
    f.With(ConfigTypeId{1009});
    f("NuvraEvent", &MetricsConfig::NuvraEvent);
    f("FacebookEvent", &MetricsConfig::FacebookEvent);
}

const Registered<MetricsConfig> registered;

void MetricsConfig::Dispatch() const {
    if (FacebookEvent.Enabled)
        FbEventsProxy::LogData(FacebookEvent.Clone());
    if (NuvraEvent)
        NuvraEvent->Dispatch();
}

void MetricsManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
}

void MetricsManager::Init(IContainer&, Action ready) {
    _eventToken = _serverManager->AddEventListener<MetricsEventResponse>(
        {this, [](const MetricsEventResponse& event) { OnMetricsEvent(event); }});
    // Nothing here has to be waited for, but the call is still needed, as the next manager starts
    // only after it.
    ready();
}

} // namespace corvane
