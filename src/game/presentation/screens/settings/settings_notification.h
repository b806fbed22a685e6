#pragma once

#include "base/math/color.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/social/notifications/i_notification_manager.h"

#include <array>
#include <string>

namespace corvane {

class ButtonController;
class Image;
class Label;
class SmartScrollBase;
class Toggle;

// The notification settings: a main switch, a switch for each kind, and the daily window in which notifications come.
// Everything lives in Settings; leaving the screen schedules the notifications again.
class SettingsNotification final : public ScreenBehaviour {
public:
    static constexpr std::array<NotificationType, 5> Kinds{
        NotificationType::Robbery, NotificationType::VeridiumRestored, NotificationType::TechPointsRestored,
        NotificationType::Events, NotificationType::Tournaments};

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<SettingsNotification>& f);

    // "09:00-22:00" for a window of those minutes after midnight.
    static std::string FormatWindow(int startMinutes, int endMinutes);

    void OnNotificationToggled(bool on);
    void OnRobberyToggled(bool on) { OnKindToggled(NotificationType::Robbery, on); }
    void OnVerdiumToggled(bool on) { OnKindToggled(NotificationType::VeridiumRestored, on); }
    void OnTechPointsToggled(bool on) { OnKindToggled(NotificationType::TechPointsRestored, on); }
    void OnEventsToggled(bool on) { OnKindToggled(NotificationType::Events, on); }
    void OnTournamentsToggled(bool on) { OnKindToggled(NotificationType::Tournaments, on); }
    void OnTimeChangeClick();
    void OnBackClicked();

    void Repaint();

protected:
    void BeforeOpen() override;

private:
    void OnKindToggled(NotificationType kind, bool on);
    void RepaintWindowControls();
    void ShowWindow();
    void SetKindSwitches(bool animated, bool allOn);
    // In the order of Kinds.
    std::array<Ref<Toggle>, 5> KindSwitches() const {
        return {_robberySwitch, _verdiumSwitch, _techPointsSwitch, _eventsSwitch, _tournamentsSwitch};
    }

    Ref<Toggle> _mainSwitch;
    Ref<Toggle> _robberySwitch;
    Ref<Toggle> _verdiumSwitch;
    Ref<Toggle> _techPointsSwitch;
    Ref<Toggle> _eventsSwitch;
    Ref<Toggle> _tournamentsSwitch;
    Ref<Label> TimeToNotifyText;
    Color _activeColor;
    Color _inactiveColor;
    Ref<ButtonController> _changeButton;
    std::string PushNeedTurnOnWarning;
    std::string IncorrectTimeMsgKey;
    SceneObjectLinkSafe _notificationRequest;
    bool _repainting = false;
};

// Picks the first and last hour of the daily window from two turning lists.
class PushTimeNotify final : public WindowBehaviour {
public:
    class Data final : public corvane::WindowData {
    public:
        Callback<void(TimeSpan, TimeSpan)> SetTimeCallback;
        TimeSpan From;
        TimeSpan To;
        std::string IncorrectTimeKey;
    };

    static void Describe(Fields<PushTimeNotify>& f);

    void OnSaveClicked();
    void OnCancelClicked() { ActionClose(); }
    // Turns a list to the entry of that hour.
    void Scroll(bool from, int hour);

protected:
    void BeforeOpen() override;

private:
    Ref<SmartScrollBase> ScrollFrom;
    Ref<SmartScrollBase> ScrollTo;
};

// Asks the player to allow notifications.
class PushConfirmScript final : public WindowBehaviour {
public:
    class PushData final : public corvane::WindowData {
    public:
        Action OnClose;
        void Close() const {
            if (OnClose)
                OnClose();
        }
    };

    static void Describe(Fields<PushConfirmScript>& f);

    void OnConfirmClicked();
    void OnLaterClicked();

protected:
    void BeforeOpen() override;

private:
    void Finish();

    Ref<SceneObject> _verdiumIcon;
    Ref<SceneObject> _likeIcon;
};

} // namespace corvane
