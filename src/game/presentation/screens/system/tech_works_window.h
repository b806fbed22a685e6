#pragma once

#include "base/callback.h"
#include "base/token.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/windows/ui_root.h"

namespace corvane {

class Label;

// The window of technical works. Before they begin it announces when they start and end, and lets the player go on;
// while the server is stopped it tells when they end, offers the social pages and the maker's other games, and
// restarts the game by itself once they are over.
class TechWorksWindow final : public SystemWindow {
public:
    // The window never calls `callback`: whoever keeps the window destroys its object to close it.
    static Ref<TechWorksWindow> Show(const ServerStatus& status, Action callback);

    static void Describe(Fields<TechWorksWindow>& f);

    void OnFacebookButtonClick();
    void OnVkButtonClick();
    void OnOmbleButtonClick();
    void OnTessarButtonClick();
    // Quits in the stopped mode.
    void Close();
    void OnContinueClick();

    bool AllowContinue() const { return _allowContinue; }

private:
    void ShowAnnouncement(const ServerStatus& status);
    void RefreshAnnouncement(const ServerStatus& status);
    void ShowStopped(const ServerStatus& status);
    void OnDisable() override;

    bool _allowContinue = false;
    Token _delayedRequest;
    bool _needShowVk = false;
    std::string AnnouncementString;
    std::string TimerString;
    Ref<SceneObject> ContinueButtonGroup;
    Ref<SceneObject> MoreGamesGroup;
    Ref<SceneObject> OneButtonGroup;
    Ref<SceneObject> TwoButtonsGroup;
    Ref<Label> Timer;
};

} // namespace corvane
