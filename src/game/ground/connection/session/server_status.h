#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/session/login_data.h"

namespace corvane {

class EventResponse;
class IEventsProxy;
class SceneObject;
class ServerStatusUI;

enum class ServerState : int32_t { None, Running, StopWarning, StopWaiting, Stopped, Testers };
CORVANE_ENUM(ServerState, None, Running, StopWarning, StopWaiting, Stopped, Testers)

// Whether the server is open, and whether it knows a newer client.
struct ServerStatus {
    struct VersionInfo {
        std::string version; // Empty if there is none.
        bool forceUpdate = false;

        bool operator==(const VersionInfo&) const = default;
    };

    ServerState State = ServerState::None;
    DateTime MaintenanceStartDateTime;
    DateTime MaintenanceStopDateTime;
    int64_t MaintenanceDeltaEnd = 0; // Seconds from the login.
    bool IsValid = false;
    std::string CurrentVersion;
    bool IsRunning = false;
    VersionInfo AvailableUpdate;
    bool ForApproval = false;

    static ServerStatus FromLoginData(const LoginData& data);

    bool IsStopped() const { return State == ServerState::Stopped; }
    bool IsCanPlayMissions() const { return State != ServerState::StopWaiting && !IsStopped(); }
    bool IsCanLoginStatus() const { return IsCanPlayMissions(); }
    // Any other version counts as newer.
    bool IsNewVersionAvailable() const;
    bool IsForceNewVersion() const { return AvailableUpdate.forceUpdate; }

    bool operator==(const ServerStatus&) const = default;
    std::string ToString() const;
};

// Holds the status from the last login, and keeps it up to date from the server's events.
class IServerStatusProvider : public IManager {
public:
    Signal<const ServerStatus&> StatusChanged;

    virtual const ServerStatus& Status() const = 0;
    // Null before Init and after shutdown.
    virtual const Ptr<ServerStatusUI>& UI() const = 0;
    virtual void UpdateStatus(const ServerStatus& newStatus) = 0;
};

class ServerStatusProvider final : public Object, public IServerStatusProvider {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    const ServerStatus& Status() const override { return _status; }
    const Ptr<ServerStatusUI>& UI() const override { return _ui; }
    void UpdateStatus(const ServerStatus& newStatus) override;

private:
    void OnServerEvent(const Ptr<EventResponse>& event);

    Ref<IEventsProxy> _eventsProxy;
    Token _serverEvents;
    ServerStatus _status;
    Ptr<ServerStatusUI> _ui;
};

// The windows that start-up can stop at, kept so that they can be closed from outside.
class ServerStatusUI final : public Object {
public:
    ~ServerStatusUI() override { Dispose(); }

    // Holds start-up at the window for maintenance, or for an update. One that is not mandatory is offered once.
    void CheckInitStatus(const ServerStatus& status, Action callback);
    void CloseTechWorksWindow();
    void CloseUpdateWindow();
    // Closes both.
    void Dispose();

private:
    Ref<SceneObject> _techWorksWindow;
    Ref<SceneObject> _updateWindow;
};

} // namespace corvane
