/*
 * Drives one timed search per opening. AfterOpen sets the deadline, subscribes to the time
 * manager's tick and sends a single FindCarrier request; from then on OnRadarTick and OnFound
 * race, and the first to finish stops the ticks and leaves the screen. _ticking tells whether the
 * tick subscription is held, _canceled that the search was given up, and _opening which opening a
 * pending answer belongs to.
 */
#include "game/presentation/screens/coop/pvp_radar_window.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/i_info_manager.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<PVPRadarWindow> registered;

using Extensions::Show;

DateTime Now() {
    const Ref<ITimeManager> time = AppController::Time();
    return time ? time->SystemTimeUTC() : DateTime::MinValue;
}

} // namespace

const SceneObjectLinkSafe& PVPRadarWindow::Prefab() {
    return UIPrefabConfig::Instance()->PVPRadarWindow;
}

void PVPRadarWindow::Describe(Fields<PVPRadarWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_headerPanel", &PVPRadarWindow::_headerPanel);
    f("_infoPanel", &PVPRadarWindow::_infoPanel);
    f("_cancelButton", &PVPRadarWindow::_cancelButton);
    f("_timerText", &PVPRadarWindow::_timerText);
    f("_totalSeconds", &PVPRadarWindow::_totalSeconds);
    f.Method("OnCancelClick", &PVPRadarWindow::OnCancelClick);
}

void PVPRadarWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    Show(_headerPanel, false);
    Show(_infoPanel, true);
    Show(_cancelButton, true);
    // The deadline is set in AfterOpen, so the full time stands on the label until the first tick
    // replaces it.
    ShowSeconds(_totalSeconds);
}

void PVPRadarWindow::AfterOpen() {
    ScreenBehaviour::AfterOpen();
    // Counting starts once the window is open, so the time spent on opening is not taken from the
    // search.
    _expireDate = Now() + TimeSpan::FromSeconds(_totalSeconds);
    if (const Ref<ITimeManager> time = AppController::Time(); time && !_ticking) {
        time->TickEvent.Add(this, &PVPRadarWindow::OnRadarTick);
        _ticking = true;
    }
    _canceled = false;
    // The lambda keeps this number by value. If the first opening asks as 1 and the window is
    // closed and opened again as 2, the answer to 1 no longer matches _opening and is dropped.
    const uint64_t opening = ++_opening;
    const Ptr<Data> data = GetData<Data>();
    const Ref<IServerManager> server = AppController::Server();
    if (!data || !server)
        return;
    server->FindCarrier(
        data->Mode, data->Point, data->Complexity,
        {this, [this, opening](const std::optional<FindCarrierData>& carrier) { OnFound(opening, carrier); }});
}

void PVPRadarWindow::OnFound(uint64_t opening, const std::optional<FindCarrierData>& carrier) {
    // An answer counts while the search is still on, belongs to this opening and finds the window
    // Open; otherwise a briefing could come up over another screen.
    if (_canceled || opening != _opening || State() != WindowState::Open)
        return;
    if (!carrier) {
        Log::Info("[Window({0})] {1}", Node().Name(), "Victim not found");
        StopSearch();
        ActionClose();
        return;
    }
    const Ptr<Data> data = GetData<Data>();
    if (const Ref<IInfoManager> info = AppController::Info())
        info->ShortUser(carrier->CarrierOwner, AvatarId(carrier->Avatar), CountryId(carrier->Country),
                        carrier->NickName, carrier->CarrierRating);
    StopSearch();
    _canceled = false;
    PVPBriefingWindow::Open(Make<PVPBriefingWindow::Data>(data, *carrier, nullptr), false);
}

void PVPRadarWindow::OnRadarTick() {
    const DateTime now = Now();
    // A stall can skip the last second: a tick at or past the end times the search out too.
    if (now >= _expireDate)
        return CloseRadarWindow();
    // Rounding down means 29.4 seconds left read as 29, while 0.9 gives 0 and closes the window,
    // so the last number shown is 1.
    const auto seconds = static_cast<int64_t>(std::floor((_expireDate - now).TotalSeconds()));
    if (seconds < 1)
        return CloseRadarWindow();
    ShowSeconds(seconds);
}

void PVPRadarWindow::ShowSeconds(int64_t seconds) const {
    if (!_timerText)
        return;
    if (const Ref<IStringManager> strings = AppController::String()) {
        const FormatArgument left[] = {FormatArgument(seconds)};
        _timerText->SetText(strings->GetValueWithVariables("coop_waiting_timer", left));
    }
}

// Several ways out call this one after another, such as a cancel and then BeforeClose; _ticking
// makes the repeats harmless.
void PVPRadarWindow::StopSearch() {
    if (!_ticking)
        return;
    _ticking = false;
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.RemoveAll(this);
}

void PVPRadarWindow::OnCancelClick() {
    StopSearch();
    // The flag is set before the close is asked for, so an answer arriving in between is already
    // ignored.
    _canceled = true;
    ActionClose();
}

void PVPRadarWindow::CloseRadarWindow() {
    StopSearch();
    _canceled = true;
    ActionClose();
}

void PVPRadarWindow::BeforeClose() {
    ScreenBehaviour::BeforeClose();
    // However it is left, the search is over.
    StopSearch();
    _canceled = true;
}

// Repeats the clean-up of BeforeClose for a window that is disabled without having been closed
// first.
void PVPRadarWindow::OnDisable() {
    StopSearch();
    _canceled = true;
    ScreenBehaviour::OnDisable();
}

} // namespace corvane
