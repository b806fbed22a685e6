#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/connection/session/login_data.h"
#include "game/presentation/screens/system/system_window_view.h"

namespace corvane {

class Label;

class IBanView : public ISystemView {
public:
    Signal<> SupportAction;
    virtual void SetReason(std::string_view reason) = 0;
    virtual void SetHeader(std::string_view title) = 0;
    virtual void SetTimer(TimeSpan remaining) = 0;
    virtual void PermanentBan() = 0;
    virtual void ShowCloseButton(bool state) = 0;
};

// Counts a ban down and restarts the game when it is over; closing the window quits.
class BanPresenter final : public Object, public ISystemPresenter<IBanView> {
public:
    // `userId` is the player id of the login data, which the support page is told.
    BanPresenter(LoginData::BanInfo banInfo, std::string userId);

    void OnOpen(IBanView& view) override;
    void OnClose(IBanView& view) override;
    void OpenSupport();

private:
    void Tick();

    LoginData::BanInfo _banInfo;
    Ref<IBanView> _view;
    std::string _userId;
    DateTime _time; // Local, when the ban ends.
    Token _countdown;
};

// The window of a banned account: why, for how long, and the support page.
class BanWindow final : public SystemWindowView<IBanView> {
public:
    // Opens the window with a presenter of its own.
    static void Show(const LoginData::BanInfo& ban, std::string_view userId);

    static void Describe(Fields<BanWindow>& f);

    IBanView& View() override { return *this; }
    void ActionClose() override { SystemWindowView::ActionClose(); }

    void SetReason(std::string_view reason) override;
    void SetHeader(std::string_view title) override;
    // One unit is added first, so that the time is never shown short: 30 s is one minute.
    void SetTimer(TimeSpan remaining) override;
    void PermanentBan() override;
    void ShowCloseButton(bool state) override;

    void ActionOpenSupport() { SupportAction(); }

private:
    Ref<Label> _reason;
    Ref<Label> _timer;
    Ref<Label> _header;
    std::string _timerFormat;
    std::string _permanentBan;
    Ref<SceneObject> _closeButton;
};

} // namespace corvane
