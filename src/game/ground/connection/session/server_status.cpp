/*
 * Derives the server's status from the login answer, keeps it current from server events, and
 * holds start-up at a window while the server is closed or an update is on offer. Events change a
 * copy of the status and go through UpdateStatus, the one place that raises StatusChanged.
 * CheckInitStatus judges only the status that it is given and does not follow later changes.
 */
#include "game/ground/connection/session/server_status.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/events_proxy.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/i_system_windows.h"

namespace corvane {

ServerStatus ServerStatus::FromLoginData(const LoginData& data) {
    const LoginData::GameServer& server = data.gameServer;
    const auto state = static_cast<ServerState>(server.maintenance.state);
    // The check relies on Running being the first real state and Testers the last: 1 to 5 are
    // known, while 0, 6 or -1 are not. An unknown state is stored as Stopped and makes the status
    // invalid, even if the login data calls itself valid.
    const bool known = state >= ServerState::Running && state <= ServerState::Testers;
    try {
        return {.State = known ? state : ServerState::Stopped,
                .MaintenanceStartDateTime = TimeUtils::FromUnixTime(server.maintenance.underwaySince),
                .MaintenanceStopDateTime = TimeUtils::FromUnixTime(server.maintenance.underwayTill),
                .MaintenanceDeltaEnd = server.maintenance.deltaEnd,
                .IsValid = known && data.isValid,
                .CurrentVersion = PlatformTools::Application().Version,
                .IsRunning = state != ServerState::Stopped,
                .AvailableUpdate = {server.availableUpdate.version, server.availableUpdate.force},
                .ForApproval = server.forApproval};
    } catch (const Error&) {
        // If an error is thrown while the status is built, the other fields keep their defaults,
        // so the result is invalid and refuses the login instead of passing the error on.
        return {.State = ServerState::Stopped};
    }
}

bool ServerStatus::IsNewVersionAvailable() const {
    // Asks for the installed version anew, so the answer also holds for a status whose
    // CurrentVersion was never filled.
    return !AvailableUpdate.version.empty() && AvailableUpdate.version != PlatformTools::Application().Version;
}

// The force flag, MaintenanceDeltaEnd and ForApproval are not printed, so two unequal statuses can
// give the same text.
std::string ServerStatus::ToString() const {
    return Args("(ServerStatus){{ IsRunning={0}, EstimateStartDateTime={1}, EstimateStopDateTime={2}, IsValid={3}, "
                "State={4}, CurrentVersion={5}, AvailableUpdate={6} }}",
                IsRunning, MaintenanceStartDateTime, MaintenanceStopDateTime, IsValid, State, CurrentVersion,
                AvailableUpdate.version);
}

void ServerStatusProvider::Declare(Dependencies& needs) {
    needs.Inject(_eventsProxy, "_eventsProxy");
}

void ServerStatusProvider::Init(IContainer&, Action ready) {
    _serverEvents = _eventsProxy->ServerEvent.Subscribe(this, &ServerStatusProvider::OnServerEvent);
    _ui = Make<ServerStatusUI>();
    // Comes last, so that whoever waits for it finds the subscription and UI() in place.
    ready();
}

void ServerStatusProvider::OnShutdown() {
    // The subscription ends first, so that no event comes in while the rest is taken down.
    _serverEvents.Dispose();
    StatusChanged.Clear();
    // The member is null before Dispose runs, so code called while the windows close already gets
    // null from UI().
    if (const Ptr<ServerStatusUI> ui = std::exchange(_ui, nullptr))
        ui->Dispose();
}

void ServerStatusProvider::UpdateStatus(const ServerStatus& newStatus) {
    // The new status is stored before the signal, so listeners that read Status() see it too. An
    // equal status raises nothing.
    if (std::exchange(_status, newStatus) != newStatus)
        StatusChanged(newStatus);
}

void ServerStatusProvider::OnServerEvent(const Ptr<EventResponse>& event) {
    // An event carries only part of a status, so the rest is kept: a new version leaves the
    // maintenance dates alone. An event of another kind leaves the copy equal, and no signal
    // follows.
    ServerStatus status = _status;
    if (const auto update = event.As<NewVersionEventResponse>()) {
        status.AvailableUpdate = {OrEmpty(update->Version), update->Force};
    } else if (const auto maintenance = event.As<MaintenanceEventResponse>()) {
        status.MaintenanceStartDateTime = TimeUtils::FromUnixTime(maintenance->Data.MaintenanceStart);
        status.MaintenanceStopDateTime = TimeUtils::FromUnixTime(maintenance->Data.MaintenanceStop);
        status.State = static_cast<ServerState>(maintenance->Data.State);
    }
    UpdateStatus(status);
}

// The callback runs at once if nothing stands in the way, later if the player puts the update off,
// and not at all while the server is closed.
void ServerStatusUI::CheckInitStatus(const ServerStatus& status, Action callback) {
    if (!status.IsCanLoginStatus()) {
        // A repeated check must not leave the earlier window open with nothing here that refers to
        // it.
        CloseTechWorksWindow();
        _techWorksWindow = ISystemWindows::Current->ShowTechWorks(status, {Owner::None(), &Runner::Exit});
        return;
    }
    const auto& [version, mandatory] = status.AvailableUpdate;
    // With 1.5 remembered, an optional 1.5 goes straight on, an optional 1.6 opens the window, and
    // so does a mandatory 1.5.
    if (!status.IsNewVersionAvailable() || (!mandatory && Settings::Instance()->LastSoftUpdateVersion() == version))
        return callback();
    // Remembered when the window is shown, not when it is answered, so an offer that was ignored
    // still counts as made.
    Settings::Instance()->SetLastSoftUpdateVersion(version);
    CloseUpdateWindow();
    const AppUpdateStatus kind = mandatory ? AppUpdateStatus::NeedUpdate : AppUpdateStatus::CanUpdate;
    _updateWindow = ISystemWindows::Current->ShowUpdate(kind, false, {this, [this, callback](bool later) {
                                                                          if (!later)
                                                                              return;
                                                                          // Cleared before the callback, so that code run from
                                                                          // it finds no window here to close a second time.
                                                                          _updateWindow = nullptr;
                                                                          callback();
                                                                      }});
}

void ServerStatusUI::CloseTechWorksWindow() {
    // The member is emptied before the window is destroyed, so a repeated or nested call finds
    // null and does nothing.
    if (const Ref<SceneObject> window = std::exchange(_techWorksWindow, nullptr))
        window->Destroy();
}

void ServerStatusUI::CloseUpdateWindow() {
    if (const Ref<SceneObject> window = std::exchange(_updateWindow, nullptr))
        window->Destroy();
}

// Runs from the provider's shutdown and again from the destructor; the second run finds both
// references empty.
void ServerStatusUI::Dispose() {
    CloseTechWorksWindow();
    CloseUpdateWindow();
}

} // namespace corvane
