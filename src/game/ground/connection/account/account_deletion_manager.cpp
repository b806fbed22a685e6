#include "game/ground/connection/account/account_deletion_manager.h"

#include "engine/assets/preferences.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_system_windows.h"

namespace corvane {
namespace {

void RestartApp() {
    Runner::RestartApp("");
}

} // namespace

void AccountDeletionManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_connectionManager, "_connectionManager");
}

void AccountDeletionManager::Init(IContainer&, Action ready) {
    const AccountDeletion& deletion = OrEmpty(_serverManager->Data()->accountDeletion);
    _restoreExpireTime = deletion.RestoreExpireTime;
    _ticketId = deletion.TicketId;
    Log::Warning("[AccountDeletionManager] Cached id {0}", _ticketId);
    _eventToken = _serverManager->AddEventListener<AccountDeletionChangedEventResponse>(
        {this, [](const AccountDeletionChangedEventResponse&) { RestartApp(); }});
    if (!IsInProgress())
        return ready();
    Global::Register(this);
    ISystemWindows::Current->ShowAccountDeletion(*this);
}

void AccountDeletionManager::OnShutdown() {
    Global::Unregister(this);
    _eventToken.Dispose();
}

void AccountDeletionManager::OnPause(bool pauseStatus) {
    if (pauseStatus)
        return;
    Log::Warning("[AccountDeletionManager] Unpause in restore progress - restart app");
    RestartApp();
}

void AccountDeletionManager::SendAccountDeletionRequest() {
    NuvraManager::Instance().RequestAccountDeletion(
        {this, [this](DateTime cancelUntil, int64_t ticketId) {
             Log::Warning("[AccountDeletionManager] Request deletion {0}", _ticketId);
             _connectionManager->SendRequest(Make<CreateAccountDeletionRequest>(
                 cancelUntil, ticketId,
                 CreateAccountDeletionRequest::Reply(this,
                                                     [](const Ptr<CreateAccountDeletionResponse>&) { RestartApp(); })));
         }});
}

void AccountDeletionManager::SendAccountDeletionCancelRequest() {
    Log::Warning("[AccountDeletionManager] Request cancel deletion {0}", _ticketId);
    // The support cancels a ticket once, and knows it no more. A restore whose request never reached the server (the
    // player left the question of a connection lost twice on its way, or the game ended first) is sent to the server
    // again from the window without asking the support anew, or the account could never be restored.
    if (Preferences::Current().GetInt(CancelledTicketKey) == _ticketId)
        return SendRemoval();
    NuvraManager::Instance().RequestCancelAccountDeletion(_ticketId, {this, [this] {
                                                                          Preferences& kept = Preferences::Current();
                                                                          kept.SetInt(CancelledTicketKey,
                                                                                      static_cast<int32_t>(_ticketId));
                                                                          kept.Save();
                                                                          SendRemoval();
                                                                      }});
}

// Any answer starts the game again, which then reads from the server whether the deletion stands: a removal sent
// again after one that the server applied and whose answer was lost is refused, as there is no deletion any more.
void AccountDeletionManager::SendRemoval() {
    auto request = Make<RemoveAccountDeletionRequest>(
        _ticketId,
        RemoveAccountDeletionRequest::Reply(this, [](const Ptr<RemoveAccountDeletionResponse>&) { RestartApp(); }));
    request->SkipRequestError = true;
    _connectionManager->SendRequest(request);
}

void AccountDeletionManager::OpenSupport() {
    NuvraManager::Instance().OpenDefaultSupport("");
}

} // namespace corvane
