/*
 * Passes each call of the system-windows interface on to the class of the window concerned. It
 * keeps no state of its own: which windows are open, and which load window is the single one, is
 * left to those classes. Callbacks and strings taken by value are moved along, so a method must
 * not use them after the call.
 */
#include "game/presentation/screens/system/system_windows.h"

#include "game/ground/connection/session/auto_reconnect_timer.h"
#include "game/presentation/screens/main_menu/main_menu_screen_window.h"
#include "game/presentation/screens/social/save_window.h"
#include "game/presentation/screens/system/account_deletion_window.h"
#include "game/presentation/screens/system/ban_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "game/presentation/screens/system/tech_works_window.h"
#include "game/presentation/screens/system/update_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void SystemWindows::ShowLoad(Callback<void(ILoadWindow&)> onShow, float timeToLive, Action timeLiveOutCallback) {
    // The same owner, so that the window is handed over only while the one who asked is there.
    const Owner owner = onShow.GetOwner();
    // The owner had to be read first, as the callback is moved into this lambda. The lambda also
    // bridges the types: `LoadWindow` hands over itself, while the caller's callback takes the
    // interface.
    LoadWindow::Show({owner, [onShow = std::move(onShow)](LoadWindow& window) { onShow(window); }}, timeToLive,
                     std::move(timeLiveOutCallback));
}

void SystemWindows::ShowSingleLoad(float timeToLive, Action timeLiveOutCallback) {
    LoadWindow::ShowSingle(timeToLive, std::move(timeLiveOutCallback));
}

void SystemWindows::HideSingleLoad() {
    // No handle is needed, since the window class itself finds the one to hide.
    LoadWindow::HideSingle();
}

void SystemWindows::ShowWarning(std::string_view message, bool queued) {
    WarningWindow::Show(message, queued);
}

void SystemWindows::ShowWarningKey(std::string_view messageKey, bool queued) {
    WarningWindow::ShowKey(messageKey, queued);
}

void SystemWindows::ShowBan(const LoginData::BanInfo& ban, std::string_view userId) {
    BanWindow::Show(ban, userId);
}

void SystemWindows::ShowAccountDeletion(IAccountDeletionManager& deletion) {
    AccountDeletionProcessWindow::Show(deletion);
}

Ref<IServerErrorWindow> SystemWindows::ShowServerError(std::string text, std::string okText, std::string cancelText,
                                                       Ptr<AutoReconnectTimer> timer, Callback<void(bool)> callback) {
    return ServerErrorWindow::Show(std::move(text), std::move(okText), std::move(cancelText), std::move(timer),
                                   std::move(callback));
}

void SystemWindows::ShowMessage(std::string_view titleKey, std::string_view textKey) {
    // The message shares its class with the server-error question, so while it is the last one
    // opened, `ServerErrorWindow::Top` returns it. The reference is dropped here, and the caller
    // gets no hold on the window.
    ServerErrorWindow::ShowMessage(titleKey, textKey);
}

Ref<SceneObject> SystemWindows::ShowTechWorks(const ServerStatus& status, Action callback) {
    // The caller gets the scene object, which it can destroy without knowing the window's class.
    // The result of `Show` is used unchecked, so it must not be null.
    return &TechWorksWindow::Show(status, std::move(callback))->Node();
}

Ref<SceneObject> SystemWindows::ShowUpdate(AppUpdateStatus status, bool fromSettings, Callback<void(bool)> callback) {
    // The callback is not certain to run: a required update never calls it, and pressing update
    // calls it only if the window was opened from the settings.
    return &UpdateWindow::Show(status, fromSettings, std::move(callback))->Node();
}

void SystemWindows::ShowMainMenu(bool error, bool fbEnable, Callback<void(SocialNetwork)> callback) {
    MainMenuScreenWindow::Show(error, fbEnable, std::move(callback));
}

void SystemWindows::CloseMainMenus() {
    MainMenuScreenWindow::CloseAll();
}

void SystemWindows::ShowSave(SocialNetwork network, const PlayerInfo& local, const PlayerInfo& remote,
                             Callback<void(bool)> callback) {
    SaveWindow::Show(network, local, remote, std::move(callback));
}

} // namespace corvane
