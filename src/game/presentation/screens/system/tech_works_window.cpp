/*
 * Builds the maintenance window in one of two modes, chosen as it is shown: an announcement that
 * counts down and can be dismissed, or a stop that ends with a restart of the app.
 * `_allowContinue` records the mode and decides whether closing destroys the window or quits. Both
 * modes keep their timer in the one token `_delayedRequest`, so each disposes the old one before
 * setting its own, and disabling the window ends it.
 */
#include "game/presentation/screens/system/tech_works_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/system_language_extensions.h"
#include "game/ground/engine_utils/time_utils.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/screens/system/countdown_text.h"

namespace corvane {
namespace {

constexpr float CheckPeriod = 1; // Seconds.

DateTime ServerNow() {
    // The device's clock stands in while there is no time manager. The checks ask anew each time,
    // so they move to the manager's time as soon as it exists.
    const Ref<ITimeManager> time = AppController::Time();
    return time ? time->SystemTimeUTC() : DateTime::UtcNow();
}

std::string DayTime(DateTime utc) {
    // English is used until the string system exists, as the window can be shown that early.
    const DeviceLanguage language =
        StringSystem::Strings ? StringSystem::Strings->CurrentLanguage() : DeviceLanguage::English;
    return TimeUtils::ToCulturedDayTime(utc.ToLocalTime(), ToCountryCode(language));
}

const MaintenanceConfig& Links() {
    return MechanicConfig::Instance()->Maintenance;
}

} // namespace

void TechWorksWindow::Describe(Fields<TechWorksWindow>& f) {
    f("NeedShowVk", &TechWorksWindow::_needShowVk);
    f("AnnouncementString", &TechWorksWindow::AnnouncementString);
    f("TimerString", &TechWorksWindow::TimerString);
    // The groups and the timer label are required because both modes use them unchecked.
    f("ContinueButtonGroup", &TechWorksWindow::ContinueButtonGroup).Required();
    f("MoreGamesGroup", &TechWorksWindow::MoreGamesGroup).Required();
    f("OneButtonGroup", &TechWorksWindow::OneButtonGroup).Required();
    f("TwoButtonsGroup", &TechWorksWindow::TwoButtonsGroup).Required();
    f("Timer", &TechWorksWindow::Timer).Required();
    f.Method("OnFacebookButtonClick", &TechWorksWindow::OnFacebookButtonClick);
    f.Method("OnVkButtonClick", &TechWorksWindow::OnVkButtonClick);
    f.Method("OnOmbleButtonClick", &TechWorksWindow::OnOmbleButtonClick);
    f.Method("OnTessarButtonClick", &TechWorksWindow::OnTessarButtonClick);
    f.Method("Close", &TechWorksWindow::Close);
    f.Method("OnContinueClick", &TechWorksWindow::OnContinueClick);
}

const Registered<TechWorksWindow> registered;

Ref<TechWorksWindow> TechWorksWindow::Show(const ServerStatus& status, Action) {
    Log::Info("[TechWorksWindow] {0}", status);
    const Ref<SceneObject> object = SysWindowUtils::CreateWindowOnCanvas(
        UIPrefabConfig::Instance()->TechWorksWindow.Config(), SysWindowUtils::FindTopmostCanvas());
    const Ref<TechWorksWindow> window = object->GetComponent<TechWorksWindow>();
    // `StopWarning` always announces. `StopWaiting` does so only once the game runs; during
    // start-up it is shown as a stop, as is every other state.
    const bool announce =
        status.State == ServerState::StopWarning || (status.State == ServerState::StopWaiting && Runner::Initialized());
    if (announce)
        window->ShowAnnouncement(status);
    else
        window->ShowStopped(status);
    return window;
}

void TechWorksWindow::ShowAnnouncement(const ServerStatus& status) {
    // Must be true before the timer can fire: at the start time it calls `OnContinueClick`, which
    // does nothing while this is false.
    _allowContinue = true;
    OneButtonGroup->SetActive(false);
    TwoButtonsGroup->SetActive(false);
    MoreGamesGroup->SetActive(false);
    ContinueButtonGroup->SetActive(true);
    _delayedRequest.Dispose();
    // The status is copied into the lambda, since the reference need not outlive this call. With a
    // start at 12:00:00, a check at 11:59:59 refreshes the text and one at 12:00:00 closes the
    // window, as the start is then no longer ahead.
    _delayedRequest = ObservableUtils::PeriodTimer(CheckPeriod, {this, [this, status] {
                                                                     if (status.MaintenanceStartDateTime > ServerNow())
                                                                         RefreshAnnouncement(status);
                                                                     else
                                                                         OnContinueClick();
                                                                 }});
    // Sets the first text at once, without relying on when the timer first ticks.
    RefreshAnnouncement(status);
}

void TechWorksWindow::RefreshAnnouncement(const ServerStatus& status) {
    // Held at zero, because the clock can pass the start between the check and this line, or
    // before the window is even opened.
    const TimeSpan left = std::max(status.MaintenanceStartDateTime - ServerNow(), TimeSpan());
    Timer->SetText(Localized(AnnouncementString, CountdownText(left, 2, true), DayTime(status.MaintenanceStartDateTime),
                             DayTime(status.MaintenanceStopDateTime)));
}

// The time to the end counts from the login, and no event renews it: once the game runs, a stop announced meanwhile
// would restart late by the time already played, so the end time is checked instead.
void TechWorksWindow::ShowStopped(const ServerStatus& status) {
    _allowContinue = false;
    MoreGamesGroup->SetActive(true);
    ContinueButtonGroup->SetActive(false);
    // The group with two buttons needs both the template's flag and Russian as the language. The
    // conditions below are opposites, so exactly one of the two groups is active; without the
    // string system it is the group with one button.
    const bool russian = StringSystem::Strings && StringSystem::Strings->CurrentLanguage() == DeviceLanguage::Russian;
    TwoButtonsGroup->SetActive(_needShowVk && russian);
    OneButtonGroup->SetActive(!(_needShowVk && russian));
    Timer->SetText(Localized(TimerString, DayTime(status.MaintenanceStopDateTime)));

    _delayedRequest.Dispose();
    // During start-up the remaining time sent with the status drives a single restart, with no
    // clock to compare. A value below 1, such as 0, goes on to the check of the end time.
    if (status.MaintenanceDeltaEnd >= 1 && !Runner::Initialized()) {
        _delayedRequest = ObservableUtils::RealTimer(static_cast<double>(status.MaintenanceDeltaEnd),
                                                     {this, [] { Runner::RestartApp(); }});
        return;
    }
    const DateTime end = status.MaintenanceStopDateTime;
    // An end time that has already passed restarts the app at the first check.
    _delayedRequest = ObservableUtils::PeriodTimer(CheckPeriod, {this, [end] {
                                                                     if (end <= ServerNow())
                                                                         Runner::RestartApp();
                                                                 }});
}

void TechWorksWindow::OnFacebookButtonClick() {
    PlatformTools::OpenFacebookUrl(Links().FbUrl());
}

void TechWorksWindow::OnVkButtonClick() {
    PlatformTools::OpenUrl(Links().VkGroupLink);
}

void TechWorksWindow::OnOmbleButtonClick() {
    PlatformTools::OpenUrl(Links().OmbleAndroidLink);
}

void TechWorksWindow::OnTessarButtonClick() {
    PlatformTools::OpenUrl(Links().TsAndroidLink);
}

void TechWorksWindow::Close() {
    if (!_allowContinue)
        return Runner::Exit();
    Node().Destroy();
}

void TechWorksWindow::OnContinueClick() {
    // The check matters in the stopped mode, where the window must stay until the restart.
    if (_allowContinue)
        Node().Destroy();
}

void TechWorksWindow::OnDisable() {
    SystemWindow::OnDisable();
    // Without this the timer could still restart the app after the window has gone out of use.
    _delayedRequest.Dispose();
}

} // namespace corvane
