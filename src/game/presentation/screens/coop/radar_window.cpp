/*
 * Follows the co-op flight held by CoopManager and closes when that flight ends. BeforeOpen
 * matches the window's path with the manager's current flight and subscribes to ticks,
 * confirmations, changes, rejections and the end of the battle; the handlers then refresh the
 * countdown, fill the partner's card or lead to a close. The manager and tick subscriptions hang
 * on one flag, and closes that the window asks for pass through CloseWhenOpen, which postpones
 * them while the window is opening. A cancel first sends a rejection and closes on its answer.
 */
#include "game/presentation/screens/coop/radar_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/utility/player_names.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<RadarWindow, RatingsWindow> registered;

using Extensions::Show;

} // namespace

const SceneObjectLinkSafe& RadarWindow::Prefab() {
    return UIPrefabConfig::Instance()->RadarWindow;
}

void RadarWindow::Describe(Fields<RadarWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_playerPanel", &RadarWindow::_playerPanel);
    f("_radarInfo", &RadarWindow::_radarInfo);
    f("_avatar", &RadarWindow::_avatar);
    f("_flag", &RadarWindow::_flag);
    f("_nickname", &RadarWindow::_nickname);
    f("_rating", &RadarWindow::_rating);
    f("_timerText", &RadarWindow::_timerText);
    f.Method("OnCancelClick", &RadarWindow::OnCancelClick);
}

void RadarWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // A postponed close left from an earlier opening must not take down this one.
    _closeWhenOpen = false;
    StopRoutine(_closing);
    const Ptr<Data> data = GetData<Data>();
    _coopPath = data ? data->CoopPath : CoopPathIdentifier();
    Show(_playerPanel, false);
    Show(_radarInfo, true);
    const Ref<CoopManager> coop = AppController::Coop();
    const Ptr<CoopData> current = coop ? coop->Data() : nullptr;
    // The window has something to wait for only while the manager still holds the flight it was
    // opened with; with no flight, or another one, it falls through to the close below.
    if (current && current->Id == _coopPath.Id) {
        Subscribe();
        ShowDescription(current);
        // Called by hand so that the label is right before the first tick, and so that an
        // invitation already run out ends the wait at once.
        OnRadarTick();
        return;
    }
    Unsubscribe();
    CloseWhenOpen();
}

void RadarWindow::AfterOpen() {
    ScreenBehaviour::AfterOpen();
    if (_closeWhenOpen)
        _closing = StartRoutine(CloseNextFrame());
}

void RadarWindow::BeforeClose() {
    ScreenBehaviour::BeforeClose();
    Unsubscribe();
    // The battle takes the radar's place, as it takes the briefing's in a flight alone: the way back from it leads to
    // the screen before the briefing, whether the radar closes on its own first or the battle's scene closes it.
    if (FlightStarted() && WindowData())
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->ForgetScreenBelow(*WindowData());
}

// Id 0 stands for no flight, which is what Close leaves in _coopPath; without that test a cleared
// path could match battle options whose FlightId is also 0.
bool RadarWindow::FlightStarted() const {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return _coopPath.Id != 0 && gameplay && gameplay->IsRunning() && gameplay->Options() &&
           gameplay->Options()->FlightId == _coopPath.Id;
}

void RadarWindow::OnDisable() {
    Unsubscribe();
    _coopPath = {};
    _closeWhenOpen = false;
    StopRoutine(_closing);
    ScreenBehaviour::OnDisable();
}

void RadarWindow::Subscribe() {
    if (_subscribed)
        return;
    _subscribed = true;
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Add(this, &RadarWindow::OnRadarTick);
    if (const Ref<CoopManager> coop = AppController::Coop()) {
        coop->ConfirmEvent.Add(this, &RadarWindow::OnConfirm);
        coop->RejectEvent.Add(this, &RadarWindow::OnReject);
        coop->ChangeEvent.Add(this, &RadarWindow::OnChange);
    }
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->GameStopEvent.Add(this, &RadarWindow::OnGameStop);
}

void RadarWindow::Unsubscribe() {
    // The profile token lies outside the _subscribed flag, so it is released even when the flag is
    // already clear.
    _playerUpdateToken.Dispose();
    if (!_subscribed)
        return;
    _subscribed = false;
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.RemoveAll(this);
    if (const Ref<CoopManager> coop = AppController::Coop()) {
        coop->ConfirmEvent.RemoveAll(this);
        coop->RejectEvent.RemoveAll(this);
        coop->ChangeEvent.RemoveAll(this);
    }
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->GameStopEvent.RemoveAll(this);
}

void RadarWindow::ShowDescription(const Ptr<CoopData>& data) {
    if (!data || !_nickname)
        return;
    const Ref<IInfoManager> info = AppController::Info();
    // An Invalid assistant means that nobody has joined yet, so the searching panel and its
    // countdown stay.
    const Ptr<IUserInfo> user = info && data->Assistant != PlayerId::Invalid ? info->User(data->Assistant) : nullptr;
    if (!user)
        return;
    // Confirm and change events can both lead here; dropping the earlier wait keeps at most one
    // profile subscription.
    _playerUpdateToken.Dispose();
    // The searching panel stays until the profile is there to fill the card.
    if (!user->Loaded()) {
        _playerUpdateToken = user->UpdateEvent.Subscribe(this, &RadarWindow::OnProfileUpdate);
        return;
    }
    FillCard(*user);
}

// Needs _nickname to be set: ShowDescription returns early without it, and OnProfileUpdate is
// subscribed to only after that test.
void RadarWindow::FillCard(IUserInfo& user) {
    if (_avatar)
        _avatar->SetSprite(Load(user.Avatar().Icon().Id()));
    PlayerNames::Show(*_nickname, user.Nickname());
    Show(_playerPanel, true);
    Show(_radarInfo, false);
    if (_rating)
        _rating->SetText(std::to_string(user.CarrierRating()));
    if (_flag) {
        const AssetId<Sprite> flag = user.Country().Icon().Id();
        // A country without a valid icon hides the flag's node, so no earlier picture remains
        // beside the new name.
        _flag->Node().SetActive(flag.Valid());
        if (flag.Valid())
            _flag->SetSprite(Load(flag));
    }
}

void RadarWindow::OnProfileUpdate(IUserInfo& user) {
    // One update is enough to fill the card, so the wait ends here and later changes of the
    // profile do not reach it.
    _playerUpdateToken.Dispose();
    FillCard(user);
}

void RatingsWindow::Describe(Fields<RatingsWindow>& f) {
    f.Base<ScreenBehaviour>();
}

void RadarWindow::OnRadarTick() {
    const Ref<CoopManager> coop = AppController::Coop();
    const Ref<ITimeManager> time = AppController::Time();
    const Ptr<CoopData> current = coop ? coop->Data() : nullptr;
    const DateTime now = time ? time->SystemTimeUTC() : DateTime::MinValue;
    // The manager has let go of the flight. The window closes without the warning of NobodyCame
    // and keeps _coopPath, so BeforeClose can still tell whether the flight's battle has begun.
    if (!current) {
        Unsubscribe();
        return CloseWhenOpen();
    }
    // Rounded down: 12.7 seconds left show as 12, and 0.8 becomes 0 and ends the wait.
    const auto seconds = static_cast<int64_t>(std::floor((current->Expire - now).TotalSeconds()));
    if (seconds <= 0)
        return NobodyCame();
    if (_timerText)
        if (const Ref<IStringManager> strings = AppController::String()) {
            const FormatArgument left[] = {FormatArgument(seconds)};
            _timerText->SetText(strings->GetValueWithVariables("coop_waiting_timer", left));
        }
}

void RadarWindow::OnConfirm(const Ptr<CoopData>& data) {
    if (data && data->Id == _coopPath.Id)
        ShowDescription(data);
}

void RadarWindow::OnChange(const Ptr<CoopData>& data) {
    ShowDescription(data);
}

void RadarWindow::OnReject(uint64_t id, CoopRejectType) {
    if (id == _coopPath.Id)
        NobodyCame();
}

// The call ended without the player's calling it off: back on the briefing, the player is told why at once.
void RadarWindow::NobodyCame() {
    // Closing comes first: it drops the subscriptions and clears the id, so a further tick or
    // rejection cannot raise the warning twice.
    Close();
    WarningWindow::Show(LocalizedOrKey("coop_radar_nobody_came"), false);
}

void RadarWindow::OnGameStop() {
    // The end of a battle while the radar still listens is handled as a cancel, so the flight is
    // rejected as well.
    OnCancelClick();
}

void RadarWindow::OnCancelClick() {
    // Letting go of the events first keeps a rejection raised by this very cancel from reaching
    // OnReject and telling the player that nobody came.
    Unsubscribe();
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    const Ref<CoopManager> coop = AppController::Coop();
    if (!coop)
        return OnRejectDone();
    // The window stays up behind the loading window until the answer calls OnRejectDone, which
    // takes both away.
    coop->Reject(_coopPath, CoopRejectCause::PlayerReject, false, {this, &RadarWindow::OnRejectDone});
}

void RadarWindow::OnRejectDone() {
    LoadWindow::HideSingle();
    Close();
}

void RadarWindow::Close() {
    _coopPath = {};
    Unsubscribe();
    CloseWhenOpen();
}

// Unlike Close, this keeps _coopPath, which BeforeClose needs to recognise the battle of this
// flight.
void RadarWindow::CloseRadarWindow() {
    Unsubscribe();
    CloseWhenOpen();
}

void RadarWindow::CloseWhenOpen() {
    if (State() == WindowState::Open)
        return ActionClose();
    // In any state other than Open or Opening the request is dropped; AfterOpen picks up the flag
    // set here.
    if (State() == WindowState::Opening)
        _closeWhenOpen = true;
}

Routine RadarWindow::CloseNextFrame() {
    co_yield NextFrame{};
    _closeWhenOpen = false;
    ActionClose();
}

} // namespace corvane
