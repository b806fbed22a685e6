/*
 * Edits which notifications the player gets and between which hours, keeping the main switch, the
 * kind switches and the stored mask in step. The mask in Settings is the source: zero means off,
 * and Repaint draws the switches from it. Switches set with SetOn can run their handlers, which
 * set one another, so the handlers test the mask or _repainting to end the round. The hour picker
 * and the permission question are windows of their own that report back through callbacks in their
 * data.
 */
#include "game/presentation/screens/settings/settings_notification.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/notifications/notification_helper.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>
#include <cstdio>

namespace corvane {

void SettingsNotification::Describe(Fields<SettingsNotification>& f) {
    f.Base<ScreenBehaviour>();
    f("MainSwitch", &SettingsNotification::_mainSwitch).Required();
    f("RobberySwitch", &SettingsNotification::_robberySwitch).Required();
    f("VerdiumSwitch", &SettingsNotification::_verdiumSwitch).Required();
    f("TechPointsSwitch", &SettingsNotification::_techPointsSwitch).Required();
    f("EventsSwitch", &SettingsNotification::_eventsSwitch).Required();
    f("TournamentsSwitch", &SettingsNotification::_tournamentsSwitch).Required();
    f("TimeToNotifyText", &SettingsNotification::TimeToNotifyText).Required();
    f("ActiveColor", &SettingsNotification::_activeColor);
    f("InactiveColor", &SettingsNotification::_inactiveColor);
    f("ChangeButton", &SettingsNotification::_changeButton).Required();
    f("PushNeedTurnOnWarning", &SettingsNotification::PushNeedTurnOnWarning);
    f("IncorrectTimeMsgKey", &SettingsNotification::IncorrectTimeMsgKey);
    f("NotificationRequest", &SettingsNotification::_notificationRequest);
    f.Method("OnNotificationToggled", &SettingsNotification::OnNotificationToggled);
    f.Method("OnRobberyToggled", &SettingsNotification::OnRobberyToggled);
    f.Method("OnVerdiumToggled", &SettingsNotification::OnVerdiumToggled);
    f.Method("OnTechPointsToggled", &SettingsNotification::OnTechPointsToggled);
    f.Method("OnEventsToggled", &SettingsNotification::OnEventsToggled);
    f.Method("OnTournamentsToggled", &SettingsNotification::OnTournamentsToggled);
    f.Method("OnTimeChangeClick", &SettingsNotification::OnTimeChangeClick);
    f.Method("OnBackClicked", &SettingsNotification::OnBackClicked);
}

void PushTimeNotify::Describe(Fields<PushTimeNotify>& f) {
    f.Base<WindowBehaviour>();
    f("ScrollFrom", &PushTimeNotify::ScrollFrom).Required();
    f("ScrollTo", &PushTimeNotify::ScrollTo).Required();
    f.Method("OnSaveClicked", &PushTimeNotify::OnSaveClicked);
    f.Method("OnCancelClicked", &PushTimeNotify::OnCancelClicked);
}

void PushConfirmScript::Describe(Fields<PushConfirmScript>& f) {
    f.Base<WindowBehaviour>();
    f("VerdiumIcon", &PushConfirmScript::_verdiumIcon);
    f("LikeIcon", &PushConfirmScript::_likeIcon);
    f.Method("OnConfirmClicked", &PushConfirmScript::OnConfirmClicked);
    f.Method("OnLaterClicked", &PushConfirmScript::OnLaterClicked);
}

const Registered<SettingsNotification> registeredSettingsNotification;
const Registered<PushTimeNotify> registeredPushTimeNotify;
const Registered<PushConfirmScript> registeredPushConfirmScript;

namespace {

// The entry of each whole hour from `first` on, 24 of them.
std::vector<Ptr<Object>> Hours(int first) {
    std::vector<Ptr<Object>> hours;
    hours.reserve(24);
    // A list that starts at 1 ends with hour 24, whose text is 00:00 through the % 24 while its
    // value stays 24. That lets the end list offer the midnight that closes the day.
    for (int hour = first; hour < first + 24; ++hour) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d:00", hour % 24);
        hours.push_back(Make<SmartScrollValue>(text, hour));
    }
    return hours;
}

// Turns the snapped row into an hour. The clamp holds a row outside the list, such as -1, at the
// nearest end. With `first` 0 the result is 0 to 23, and with `first` 1 it is 1 to 24.
int HourAt(const SmartScrollBase& list, int first) {
    const int index = std::clamp(list.SnapIndex(), 0, 23);
    return first + index;
}

} // namespace

// Shows hours only and writes the :00 itself, so 570 and 1320 minutes read 09:00-22:00. This fits
// the picker, which hands back whole hours.
std::string SettingsNotification::FormatWindow(int startMinutes, int endMinutes) {
    const TimeSpan start = TimeSpan::FromMinutes(startMinutes);
    const TimeSpan end = TimeSpan::FromMinutes(endMinutes);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:00-%02d:00", start.Hours(), end.Hours());
    return text;
}

const SceneObjectLinkSafe& SettingsNotification::Prefab() {
    return UIPrefabConfig::Instance()->SettingsNotification;
}

void SettingsNotification::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    Repaint();
}

void SettingsNotification::Repaint() {
    // The switches are set silently and under the flag, so drawing the stored state does not write
    // it back.
    _repainting = true;
    _mainSwitch->SetOnSilently(Settings::Instance()->EnabledNotifications() != 0);
    // Kinds and KindSwitches are matched by index, here and in SetKindSwitches. Reordering one
    // without the other would tie a switch to the wrong kind.
    for (size_t i = 0; i < Kinds.size(); ++i)
        KindSwitches()[i]->SetOnSilently(NotificationHelper::IsEnable(Kinds[i]));
    _repainting = false;
    RepaintWindowControls();
    ShowWindow();
}

// Reads the mask anew, so a caller has to write the mask first.
void SettingsNotification::RepaintWindowControls() {
    const bool on = Settings::Instance()->EnabledNotifications() != 0;
    _changeButton->SetState(on ? ButtonState::Normal : ButtonState::Disabled);
    TimeToNotifyText->SetColor(on ? _activeColor : _inactiveColor);
}

void SettingsNotification::ShowWindow() {
    const Ptr<Settings> settings = Settings::Instance();
    const int start = static_cast<int>(TimeSpan::FromMinutes(settings->PushNotifyStart()).TotalMinutes());
    const int end = static_cast<int>(TimeSpan::FromMinutes(settings->PushNotifyEnd()).TotalMinutes());
    settings->SetPushNotifyStart(start);
    settings->SetPushNotifyEnd(end);
    TimeToNotifyText->SetText(FormatWindow(start, end));
}

void SettingsNotification::SetKindSwitches(bool animated, bool) {
    // The animated way leaves the flag down, so OnKindToggled may run; it then writes back the
    // state just read. The other way raises the flag and sets the switches silently.
    _repainting = !animated;
    for (size_t i = 0; i < Kinds.size(); ++i) {
        const bool on = NotificationHelper::IsEnable(Kinds[i]);
        if (animated)
            KindSwitches()[i]->SetOn(on);
        else
            KindSwitches()[i]->SetOnSilently(on);
    }
    _repainting = false;
}

void SettingsNotification::OnKindToggled(NotificationType kind, bool on) {
    if (_repainting)
        return;
    NotificationHelper::Set(kind, on);
    // The mask starts with every bit set, also those of no kind, so the last kind off clears what is left: else the
    // main switch would stay on with every kind off.
    if (!on && std::ranges::none_of(Kinds, [](NotificationType each) { return NotificationHelper::IsEnable(each); }))
        Settings::Instance()->SetEnabledNotifications(0);
    // The main switch's handler finds a mask that already agrees with it, so it skips both
    // branches and just repaints the time controls. With the last kind turned off the mask is 0
    // and the switch goes off; with a first kind turned on the mask is not 0 and it goes on.
    _mainSwitch->SetOn(Settings::Instance()->EnabledNotifications() != 0);
}

void SettingsNotification::OnNotificationToggled(bool on) {
    if (_repainting)
        return;
    const Ptr<Settings> settings = Settings::Instance();
    // The mask tests single out a real change of the main switch. A call that follows from a kind
    // switch comes with on and a mask that is set, or off and a mask of 0, and falls through to
    // the repaint at the end.
    if (on && settings->EnabledNotifications() == 0) {
        NotificationHelper::DisablePostponePushPermissionsRequest();
        if (NuvraManager::IsNotificationsAllowed()) {
            // The mask is filled before the switches are set, because SetKindSwitches reads the
            // state of the kinds back from it.
            settings->SetEnabledNotifications(UINT32_MAX);
            _changeButton->SetState(ButtonState::Normal);
            SetKindSwitches(true, true);
        } else {
            settings->SetEnabledNotifications(0);
            // The question is not asked if there is no window for it, or if NotificationsDisabled
            // is set, as PushConfirmScript does after a refusal. The switches then go back to off,
            // silently and under the flag, so no handler reacts.
            if (!_notificationRequest.Id().Valid() || settings->NotificationsDisabled()) {
                _repainting = true;
                _mainSwitch->SetOnSilently(false);
                for (const Ref<Toggle>& kind : KindSwitches())
                    kind->SetOnSilently(false);
                _repainting = false;
            } else {
                auto data = Make<PushConfirmScript::PushData>();
                // While the question is open the main switch stands on although the mask is 0.
                // Repaint settles this afterwards: the switches stay on if a grant has filled the
                // mask, and go off if not.
                data->OnClose = Action(this, [this] { Repaint(); });
                AppController::Window()->OpenWindow(_notificationRequest.Id(), data, false, true);
            }
        }
    } else if (!on && settings->EnabledNotifications() != 0) {
        // Cleared before the kind switches go off. Otherwise the first one's handler would still
        // find other kinds enabled and turn the main switch on again.
        settings->SetEnabledNotifications(0);
        for (const Ref<Toggle>& kind : KindSwitches())
            kind->SetOn(false);
    }
    RepaintWindowControls();
}

void SettingsNotification::OnTimeChangeClick() {
    const Ptr<Settings> settings = Settings::Instance();
    if (settings->EnabledNotifications() == 0) {
        WarningWindow::Show(Localized(PushNeedTurnOnWarning), true);
        return;
    }
    const SceneObjectLinkSafe& window = UIPrefabConfig::Instance()->SettingsPushTime;
    if (!window.Id().Valid())
        return Log::Error("[SettingsNotification] The content has no notification time window to open");
    auto data = Make<PushTimeNotify::Data>();
    data->From = TimeSpan::FromMinutes(settings->PushNotifyStart());
    data->To = TimeSpan::FromMinutes(settings->PushNotifyEnd());
    data->IncorrectTimeKey = IncorrectTimeMsgKey;
    // The picker hands its hours back here, and the screen stores them as minutes: 9 and 22 hours
    // become 540 and 1320. If notifications are off by then, the main switch is turned on with
    // SetOn and not silently, so that OnNotificationToggled can do the rest.
    data->SetTimeCallback = {this, [this](TimeSpan from, TimeSpan to) {
                                 const Ptr<Settings> stored = Settings::Instance();
                                 stored->SetPushNotifyStart(static_cast<int>(from.TotalMinutes()));
                                 stored->SetPushNotifyEnd(static_cast<int>(to.TotalMinutes()));
                                 ShowWindow();
                                 if (stored->EnabledNotifications() == 0)
                                     _mainSwitch->SetOn(true);
                             }};
    AppController::Window()->OpenWindow(window.Id(), data, false, false);
}

void SettingsNotification::OnBackClicked() {
    // Runs ahead of both ways out, so the manager is called before this screen starts to close.
    if (const Ref<INotificationManager> notifications = AppController::Notification())
        notifications->UpdatePushes();
    // Back to the screen that opened these settings, which the stack holds when it pushed itself: the main settings or
    // a mode's screen. Opened without one, back leads to the main settings.
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    if (windows && !windows->ScreensStack().empty())
        return windows->CloseWindow(*this, false);
    AppController::Window()->OpenScreen(UIPrefabConfig::Instance()->SettingsMain.Id(), nullptr, false, false);
}

// The window picker.

void PushTimeNotify::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // The lists are filled before scrolling, since Scroll works with an index into them. The end
    // list starts one hour later, and both have 24 rows.
    ScrollFrom->SetData(Hours(0));
    ScrollTo->SetData(Hours(1));
    if (const Ptr<Data> data = GetData<Data>()) {
        Scroll(true, static_cast<int>(data->From.TotalHours()));
        Scroll(false, static_cast<int>(data->To.TotalHours()));
    }
}

void PushTimeNotify::Scroll(bool from, int hour) {
    // The first row of the end list is hour 1, hence one less: 22 goes to row 21 and 24 to row 23.
    // An end of 0 gives -1, which fails the range test and leaves the list where it is.
    const int index = from ? hour : hour - 1;
    if (index >= 0 && index < 24)
        (from ? ScrollFrom : ScrollTo)->ShowItem(index, true);
}

void PushTimeNotify::OnSaveClicked() {
    const Ptr<Data> data = GetData<Data>();
    const int from = HourAt(*ScrollFrom, 0);
    const int to = HourAt(*ScrollTo, 1);
    // Equal hours would make an empty window, so the player is warned and the picker stays open. 0
    // and 24 are not equal, so a whole day is accepted, and so is a window across midnight such as
    // 22 to 6.
    if (from == to) {
        WarningWindow::Show(Localized(data ? data->IncorrectTimeKey : std::string()), true);
        return;
    }
    // The callback comes before ApplyNotificationSettings, so the settings screen has stored the
    // new hours when the manager is called.
    if (data && data->SetTimeCallback)
        data->SetTimeCallback(TimeSpan::FromHours(from), TimeSpan::FromHours(to));
    if (const Ref<INotificationManager> notifications = AppController::Notification())
        notifications->ApplyNotificationSettings();
    ActionClose();
}

// The permission question.

void PushConfirmScript::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    const Ref<IPlayerManager> player = AppController::Player();
    // One of the two icons shows. Without a player manager the player counts as not premium.
    const bool premium = player && player->Premium();
    if (_verdiumIcon)
        _verdiumIcon->SetActive(!premium);
    if (_likeIcon)
        _likeIcon->SetActive(premium);
}

void PushConfirmScript::OnConfirmClicked() {
    const Ref<INotificationManager> notifications = AppController::Notification();
    // With no manager to ask, the window closes and the mask stays as it was.
    if (!notifications)
        return Finish();
    // The work that depends on the answer sits in the callback. A refusal is remembered in
    // NotificationsDisabled and leaves the mask alone; a grant clears that mark and sets every bit
    // of the mask.
    notifications->TryToGetPushPermissions({this, [this](bool granted) {
                                                const Ptr<Settings> settings = Settings::Instance();
                                                settings->SetNotificationsDisabled(!granted);
                                                if (granted) {
                                                    settings->SetEnabledNotifications(UINT32_MAX);
                                                    if (const Ref<INotificationManager> manager =
                                                            AppController::Notification())
                                                        manager->ApplyNotificationSettings();
                                                }
                                                // Comes last, so that a repaint of the settings
                                                // screen on closing finds the mask written above.
                                                Finish();
                                            }});
}

void PushConfirmScript::OnLaterClicked() {
    // NotificationsDisabled is left as it was, so putting the question off does not by itself stop
    // the settings screen from asking again.
    NotificationHelper::PostponePushPermissionsRequest();
    Finish();
}

void PushConfirmScript::Finish() {
    // The data is told before the window closes itself. Opened without data, the window just
    // closes.
    if (const Ptr<PushData> data = GetData<PushData>())
        data->Close();
    ActionClose();
}

} // namespace corvane
