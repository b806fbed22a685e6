/*
 * Shows how long a requested account deletion can still be undone, and carries out the player's
 * choice. The presenter holds the logic: OnOpen reads the expiry, draws the first countdown and
 * starts a timer on UpdateTimer, which moves to the second period when the first runs out. The
 * window draws what it is told and raises an event for each of the two choices; the presenter
 * answers by requesting a cancel or by wiping local data and restarting. OnClose stops the timer
 * and detaches the handlers.
 */
#include "game/presentation/screens/system/account_deletion_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/presentation/screens/system/countdown_text.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

AccountDeletionProcessPresenter::AccountDeletionProcessPresenter(IAccountDeletionManager& accountDeletionManager)
    : _accountDeletionManager(&accountDeletionManager) {}

void AccountDeletionProcessPresenter::OnOpen(IAccountDeletionProcessView& view) {
    _view = &view;
    _expireTime = _accountDeletionManager->RestoreExpireTime();
    // The message is picked before UpdateTimer runs, because SetTime puts the time into whichever
    // message is current.
    view.SetTimerMessageState(_expireTime - DateTime::UtcNow() <= TimeSpan());
    UpdateTimer();
    _timerToken = ObservableUtils::PeriodTimer(1, {this, &AccountDeletionProcessPresenter::UpdateTimer});
    // Removing first keeps the handler attached only once if OnOpen runs again for the same view.
    view.StartNewGameEvent.Remove(this, &AccountDeletionProcessPresenter::OnStartNewGame);
    view.StartNewGameEvent.Add(this, &AccountDeletionProcessPresenter::OnStartNewGame);
    view.RestoreAccountEvent.Remove(this, &AccountDeletionProcessPresenter::OnRestoreAccount);
    view.RestoreAccountEvent.Add(this, &AccountDeletionProcessPresenter::OnRestoreAccount);
}

// Once the restore period is over the count goes on to the end of the deletion, and then stays at zero.
void AccountDeletionProcessPresenter::UpdateTimer() {
    if (!_view)
        return;
    TimeSpan remaining = _expireTime - DateTime::UtcNow();
    // If the restore time ended 2 days ago, remaining is -2 days and becomes 28 once the 30 are
    // added. If it ended 31 days ago, the result is -1 day, which the clamp below turns into zero,
    // and _extended prevents a second addition on the next tick.
    if (remaining <= TimeSpan() && !_extended) {
        _extended = true;
        _expireTime += TimeSpan::FromDays(DeletionDays);
        _view->SetRestoreButtonState(false);
        _view->SetTimerMessageState(true);
        remaining = _expireTime - DateTime::UtcNow();
    }
    _view->SetTime(CountdownText(std::max(remaining, TimeSpan()), 2, true));
}

void AccountDeletionProcessPresenter::OnRestoreAccount() {
    // Only sends the request; the window and its countdown are left as they are here.
    _accountDeletionManager->SendAccountDeletionCancelRequest();
}

void AccountDeletionProcessPresenter::OnStartNewGame() {
    LoadWindow::Show({}, LoadWindow::MaxTimeToLive, {});
    // Captures nothing and is passed on without an owner, so it does not depend on this presenter
    // still being there when the logout ends.
    const auto restart = [] {
        Runner::SetIsFirstTimeLaunch(true);
        if (const Ref<IUserIdManager> ids = AppContainerHolder::GetOptional<IUserIdManager>())
            ids->DeleteUserId();
        Runner::ClearStorages();
        // Comes last, since the user id and the storages have to be cleared before the app starts
        // again.
        Runner::RestartApp(Localized("code_restart_app"));
    };
    // With a social manager the restart waits for the logout's callback; without one it runs
    // directly, so a new game can still be started.
    if (const Ref<ISocialManager> social = AppController::Social())
        social->LogoutFromAllExcept(SocialNetwork::Unknown, {Owner::None(), restart});
    else
        restart();
}

void AccountDeletionProcessPresenter::OnClose(IAccountDeletionProcessView& view) {
    _timerToken.Dispose();
    view.StartNewGameEvent.Remove(this, &AccountDeletionProcessPresenter::OnStartNewGame);
    view.RestoreAccountEvent.Remove(this, &AccountDeletionProcessPresenter::OnRestoreAccount);
    _view = nullptr;
}

void AccountDeletionProcessWindow::Describe(Fields<AccountDeletionProcessWindow>& f) {
    f("TimerMessage", &AccountDeletionProcessWindow::_timerMessage).Required();
    f("RestoreButton", &AccountDeletionProcessWindow::_restoreButton).Required();
    f("RestoreAvailableKey", &AccountDeletionProcessWindow::_restoreAvailableKey);
    f("AccountDeletionKey", &AccountDeletionProcessWindow::_accountDeletionKey);
    f.Method("OnNewGameClick", &AccountDeletionProcessWindow::OnNewGameClick);
    f.Method("OnRestoreAccountClick", &AccountDeletionProcessWindow::OnRestoreAccountClick);
    f.Method("ActionClose", &AccountDeletionProcessWindow::ActionClose);
}

const Registered<AccountDeletionProcessWindow> registered;

void AccountDeletionProcessWindow::Show(IAccountDeletionManager& deletion) {
    Log::Info("[AccountDeletionProcessWindow] A deletion is in progress");
    SystemWindowView::Show(Make<SystemViewData<IAccountDeletionProcessView>>(
        Make<AccountDeletionProcessPresenter>(deletion), UIPrefabConfig::Instance()->AccountDeletionProcessWindow));
}

void AccountDeletionProcessWindow::SetTimerMessageState(bool isExpired) {
    // Only stores the key; the label changes with the next SetTime, which UpdateTimer calls on
    // each tick.
    _currentTimeMessage = isExpired ? _accountDeletionKey : _restoreAvailableKey;
}

void AccountDeletionProcessWindow::SetTime(std::string_view time) {
    _timerMessage->SetText(Localized(_currentTimeMessage, time));
}

void AccountDeletionProcessWindow::SetRestoreButtonState(bool value) {
    _restoreButton->SetActive(value);
}

} // namespace corvane
