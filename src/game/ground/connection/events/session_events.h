#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/protocol/response.h"

namespace corvane {

struct AccountDeletionChangedEventResponse : EventResponse {};
struct DisableRuntimeActivitiesShutdownNotificationEventResponse : EventResponse {};
struct EnableRuntimeActivitiesShutdownNotificationEventResponse : EventResponse {};
// The server has dropped this client.
struct KickedEventEventResponse : EventResponse {};
// The client should reconnect soon.
struct ReconnectGracefullyEventResponse : EventResponse {};
// Another connection has taken over the account.
struct ReplaceConnectionEventResponse : EventResponse {};
// The configuration packs have changed.
struct UpdateConfigsEventResponse : EventResponse {};

// Its times are Unix seconds, and its state is a ServerState.
struct MaintenanceEventResponse : EventResponse {
    struct MaintenanceData {
        int64_t MaintenanceStart = 0;
        int64_t MaintenanceStop = 0;
        int32_t State = 0;

        static void Describe(Fields<MaintenanceData>& f);
    };

    MaintenanceData Data;

    static void Describe(Fields<MaintenanceEventResponse>& f);
};

// Names a MetricsConfig to dispatch.
struct MetricsEventResponse : EventResponse {
    struct MetricsEventData {
        ResourceId Metrics;

        static void Describe(Fields<MetricsEventData>& f);
    };

    std::optional<MetricsEventData> Data;

    static void Describe(Fields<MetricsEventResponse>& f);
};

struct NewVersionEventResponse : EventResponse {
    bool Force = false;
    WireText Platform;
    WireText Version;

    static void Describe(Fields<NewVersionEventResponse>& f);
};

// The player's whole profile.
struct PlayerChangedEventResponse : EventResponse {
    std::optional<ServerData::Player> Data;

    static void Describe(Fields<PlayerChangedEventResponse>& f);
};

} // namespace corvane
