/*
 * Binds the `ISystemWindows` interface to the concrete windows, so that code which knows only the
 * interface can open them. The class has no fields, and what a caller may hold of a window is what
 * the methods return or hand to a callback.
 */
#pragma once

#include "game/ground/windows/i_system_windows.h"

namespace corvane {

// The system windows that code below the screens opens, each by its own `Show`.
class SystemWindows final : public Object, public ISystemWindows {
public:
    // The window arrives through `onShow`, not as a result, and only while the owner of that
    // callback is there.
    void ShowLoad(Callback<void(ILoadWindow&)> onShow, float timeToLive, Action timeLiveOutCallback) override;
    void ShowSingleLoad(float timeToLive, Action timeLiveOutCallback) override;
    void HideSingleLoad() override;

    void ShowWarning(std::string_view message, bool queued) override;
    void ShowWarningKey(std::string_view messageKey, bool queued) override;

    void ShowBan(const LoginData::BanInfo& ban, std::string_view userId) override;
    void ShowAccountDeletion(IAccountDeletionManager& deletion) override;
    Ref<IServerErrorWindow> ShowServerError(std::string text, std::string okText, std::string cancelText,
                                            Ptr<AutoReconnectTimer> timer, Callback<void(bool ok)> callback) override;
    void ShowMessage(std::string_view titleKey, std::string_view textKey) override;
    Ref<SceneObject> ShowTechWorks(const ServerStatus& status, Action callback) override;
    // `later` is true when the player puts the update off and false when they go to the store.
    Ref<SceneObject> ShowUpdate(AppUpdateStatus status, bool fromSettings,
                                Callback<void(bool later)> callback) override;

    void ShowMainMenu(bool error, bool fbEnable, Callback<void(SocialNetwork)> callback) override;
    void CloseMainMenus() override;

    void ShowSave(SocialNetwork network, const PlayerInfo& local, const PlayerInfo& remote,
                  Callback<void(bool keepLocal)> callback) override;
};

} // namespace corvane
