/*
 * Tells a banned player the reason and the time left. Show wraps the ban in a BanPresenter, whose
 * OnOpen works out the end time and then either shows the permanent text or ticks a countdown.
 * When the countdown ends the app restarts; when the window closes the app exits. The BanWindow
 * setters turn the values they get into localized text.
 */
#include "game/presentation/screens/system/ban_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/constants.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/ban_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/presentation/screens/system/countdown_text.h"

namespace corvane {
namespace {

constexpr double PermanentDays = 999;

} // namespace

BanPresenter::BanPresenter(LoginData::BanInfo banInfo, std::string userId)
    : _banInfo(banInfo), _userId(std::move(userId)) {}

void BanPresenter::OnOpen(IBanView& view) {
    _view = &view;
    // The end is fixed once and each tick subtracts the clock from it, so late ticks do not
    // lengthen the count.
    _time = DateTime::Now() + TimeSpan::FromSeconds(_banInfo.deltaEnd);
    // More than 999 days counts as permanent: a deltaEnd of 86,400,000 seconds is 1000 days and
    // gets no timer, while 2,592,000 is 30 days and counts down.
    if ((_time - DateTime::Now()).TotalDays() > PermanentDays) {
        view.PermanentBan();
    } else {
        Tick();
        _countdown = ObservableUtils::PeriodTimer(1, {this, &BanPresenter::Tick});
    }
    view.ShowCloseButton(Constants::Platform == "Android");

    // A reason that this client does not know is no error: the window only says less.
    const Ptr<BanConfig> config =
        ResourceSystem::Exists(_banInfo.reasonId) ? ConfigId<BanConfig>(_banInfo.reasonId).Load() : nullptr;
    if (!config)
        return;
    view.SetHeader(config->Title);
    view.SetReason(config->ReasonMsgKey);
    view.SupportAction.Add(this, &BanPresenter::OpenSupport);
}

void BanPresenter::Tick() {
    const TimeSpan left = _time - DateTime::Now();
    if (left <= TimeSpan()) {
        // Stopped before the restart, so that no further tick asks for a second one.
        _countdown.Dispose();
        if (_view)
            _view->SupportAction.Remove(this, &BanPresenter::OpenSupport);
        Runner::RestartApp();
        return;
    }
    if (_view)
        _view->SetTimer(left);
}

void BanPresenter::OnClose(IBanView& view) {
    _countdown.Dispose();
    view.SupportAction.Remove(this, &BanPresenter::OpenSupport);
    // Closing this window ends the app, so the player cannot go on into the game behind it.
    Runner::Exit();
}

void BanPresenter::OpenSupport() {
    // The id is handed over first, so it is already registered when support opens.
    NuvraManager::Instance().RegisterUser(_userId);
    NuvraManager::Instance().OpenDefaultSupport("");
}

void BanWindow::Describe(Fields<BanWindow>& f) {
    // The setters below use the fields marked Required without a null check.
    f("Reason", &BanWindow::_reason).Required();
    f("Timer", &BanWindow::_timer).Required();
    f("Header", &BanWindow::_header).Required();
    f("TimerFormat", &BanWindow::_timerFormat);
    f("PermanentBanKey", &BanWindow::_permanentBan);
    f("CloseButton", &BanWindow::_closeButton).Required();
    f.Method("ActionOpenSupport", &BanWindow::ActionOpenSupport);
    f.Method("ActionClose", &BanWindow::ActionClose);
}

const Registered<BanWindow> registered;

void BanWindow::Show(const LoginData::BanInfo& ban, std::string_view userId) {
    Log::Info("[BanWindow] Player {0} is banned for {1} more seconds", userId, ban.deltaEnd);
    SystemWindowView::Show(Make<SystemViewData<IBanView>>(Make<BanPresenter>(ban, std::string(userId)),
                                                          UIPrefabConfig::Instance()->BanWindow));
}

void BanWindow::SetReason(std::string_view reason) {
    _reason->SetText(Localized(reason));
}

void BanWindow::SetHeader(std::string_view title) {
    _header->SetText(Localized(title));
}

void BanWindow::SetTimer(TimeSpan remaining) {
    constexpr int64_t Minute = 60, Hour = 60 * Minute, Day = 24 * Hour;
    const double seconds = remaining.TotalSeconds();
    // One whole unit is added so that the coarse text neither drops to zero nor understates the
    // wait: 40 seconds are passed on as 1 minute 40 seconds, 30 minutes as 1 hour 30 minutes, and
    // 5 hours as 1 day 5 hours.
    const int64_t unit = seconds < Minute ? Minute : seconds < Hour ? Hour : Day;
    _timer->SetText(Localized(_timerFormat, CountdownText(remaining + TimeSpan::FromSeconds(unit), 1, false)));
}

void BanWindow::PermanentBan() {
    _timer->SetText(Localized(_permanentBan));
}

void BanWindow::ShowCloseButton(bool state) {
    _closeButton->SetActive(state);
}

} // namespace corvane
