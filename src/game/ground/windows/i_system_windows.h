#pragma once

#include "base/callback.h"
#include "game/ground/connection/session/login_data.h"
#include "game/ground/services/social_network.h"
#include "game/ground/windows/app_update_status.h"

#include <string>
#include <string_view>

namespace corvane {

class AutoReconnectTimer;
class IAccountDeletionManager;
class SceneObject;
struct PlayerInfo;
struct ServerStatus;

// A wait window, as the one who asked for it sees it.
class ILoadWindow {
public:
    static constexpr float MaxTimeToLive = 999999; // Seconds.

    virtual ~ILoadWindow() = default;

    virtual void Hide() = 0;
};

// A server error window that its opener may take away unanswered.
class IServerErrorWindow {
public:
    virtual ~IServerErrorWindow() = default;

    virtual void Close() = 0;
};

// Opens the windows that the connection, the downloads, the services and the rules raise outside the screens: the
// wait window, the warning toast, the ban, account-deletion, server error, technical-works and update windows, the
// first-launch menu and the choice between two saves. The screens implement it, and boot plugs it in at start; until it
// has, opening one throws, so that no window is silently left unshown.
class ISystemWindows {
public:
    static inline Ptr<ISystemWindows> Current;

    virtual ~ISystemWindows() = default;

    // `onShow` gets the window once it is opening; after `timeToLive` seconds it closes itself and calls
    // `timeLiveOutCallback`. Nothing opens without a window manager.
    virtual void ShowLoad(Callback<void(ILoadWindow&)> onShow, float timeToLive, Action timeLiveOutCallback) = 0;
    // The one wait window that is shared by callers without a handle.
    virtual void ShowSingleLoad(float timeToLive, Action timeLiveOutCallback) = 0;
    virtual void HideSingleLoad() = 0;

    // `message` is shown as it is, `messageKey` as its text.
    virtual void ShowWarning(std::string_view message, bool queued) = 0;
    virtual void ShowWarningKey(std::string_view messageKey, bool queued) = 0;

    virtual void ShowBan(const LoginData::BanInfo& ban, std::string_view userId) = 0;
    virtual void ShowAccountDeletion(IAccountDeletionManager& deletion) = 0;
    // The texts are final. The timer may be null; `callback` gets true for the first button.
    virtual Ref<IServerErrorWindow> ShowServerError(std::string text, std::string okText, std::string cancelText,
                                                    Ptr<AutoReconnectTimer> timer,
                                                    Callback<void(bool ok)> callback) = 0;
    // A message with one button and a title, both given as string keys, that needs no manager either.
    virtual void ShowMessage(std::string_view titleKey, std::string_view textKey) = 0;
    // Neither window is closed by its opener but by destroying the object returned. The technical-works window never
    // calls `callback`.
    virtual Ref<SceneObject> ShowTechWorks(const ServerStatus& status, Action callback) = 0;
    virtual Ref<SceneObject> ShowUpdate(AppUpdateStatus status, bool fromSettings,
                                        Callback<void(bool later)> callback) = 0;

    // The menu of a first launch, which answers once with the network chosen, `Unknown` for play.
    virtual void ShowMainMenu(bool error, bool fbEnable, Callback<void(SocialNetwork)> callback) = 0;
    // Every menu that is up, unanswered.
    virtual void CloseMainMenus() = 0;

    // Asks whether to keep this device's profile or take the account's; a close without a choice keeps this one's.
    virtual void ShowSave(SocialNetwork network, const PlayerInfo& local, const PlayerInfo& remote,
                          Callback<void(bool keepLocal)> callback) = 0;
};

} // namespace corvane
