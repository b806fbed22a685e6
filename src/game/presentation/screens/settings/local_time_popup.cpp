/*
 * Shows the player's stored time offset beside the device's and lets the device's offset be sent
 * to the server. Refresh works out the whole state from the time manager: the description, the
 * button, and whether the wait for the next change is shown. While that wait lasts, OnSecond
 * redraws it on each tick of the manager's SecondEvent. A sync ends in another Refresh, and
 * disabling the popup drops the subscription.
 */
#include "game/presentation/screens/settings/local_time_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/connection/session/local_time_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <cstdlib>

namespace corvane {

// The three required fields are used below without a null test, so they have to stay required.
void LocalTimeSettingsPopup::Describe(Fields<LocalTimeSettingsPopup>& f) {
    f.Base<PopupContent>();
    f("SyncButton", &LocalTimeSettingsPopup::_syncButton).Required();
    f("Description", &LocalTimeSettingsPopup::_description).Required();
    f("NextSync", &LocalTimeSettingsPopup::_nextSync).Required();
    f("AvailableTextColorCommon", &LocalTimeSettingsPopup::AvailableTextColorCommon);
    f("AvailableTextColorActive", &LocalTimeSettingsPopup::AvailableTextColorActive);
    f("PopupHeader", &LocalTimeSettingsPopup::_popupHeader);
    f("DescriptionTextString", &LocalTimeSettingsPopup::_descriptionTextString);
    f("NextSyncTextString", &LocalTimeSettingsPopup::_nextSyncTextString);
    f("MatchWarningString", &LocalTimeSettingsPopup::_matchWarningString);
    f("UnavailableWarningString", &LocalTimeSettingsPopup::_unavailableWarningString);
    f.Method("OnSyncClicked", &LocalTimeSettingsPopup::OnSyncClicked);
    f.Method("OnCancelClicked", &LocalTimeSettingsPopup::OnCancelClicked);
}

const Registered<LocalTimeSettingsPopup> registeredLocalTimeSettingsPopup;

const SceneObjectLinkSafe& LocalTimeSettingsPopup::Prefab() {
    return UIPrefabConfig::Instance()->LocalTimeSettingsPopup;
}

// The sign is taken from the offset because the minutes are made absolute. What follows the dot is
// minutes, not a fraction: 330 gives GMT+5.30, -180 gives GMT-3 and 0 gives GMT+0.
std::string LocalTimeSettingsPopup::FormatSpan(TimeSpan offset) {
    const int64_t minutes = std::llabs(static_cast<int64_t>(offset.TotalMinutes()));
    std::string text = offset.TotalMinutes() >= 0 ? "GMT+" : "GMT-";
    text += std::to_string(minutes / 60);
    if (minutes % 60 != 0)
        text += "." + std::to_string(minutes % 60);
    return text;
}

void LocalTimeSettingsPopup::BeforeOpen() {
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    Refresh();
}

void LocalTimeSettingsPopup::Refresh() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!time)
        return;
    const TimeSpan device = CommonUtility::GetOffset();
    const TimeSpan server = time->CurrentLocalTimeOffset();
    const bool coolingDown = time->ChangeLocalTimeExpire() > time->SystemTimeUTC();
    // A sync needs the cooldown to be over and the two offsets to differ, since equal ones leave
    // nothing to change.
    const bool canSync = !coolingDown && device != server;
    const TimeSpan cooldown = TimeSpan::FromSeconds(LocalTimeConfig::Instance()->ChangeCooldown);
    const Color& shown = canSync ? AvailableTextColorActive : AvailableTextColorCommon;
    _description->SetText(LocalizedWithVariables(_descriptionTextString, FormatSpan(server), FormatSpan(device),
                                                 CommonUtility::FormatTimeSpan(cooldown, 1, true, " "),
                                                 "#" + shown.ToHexRgba(), "#" + AvailableTextColorActive.ToHexRgb()));
    // Refresh runs again after each sync, so the old subscription goes first; otherwise ticks
    // would be handled twice.
    time->SecondEvent.RemoveAll(this);
    _nextSync->Node().SetActive(coolingDown);
    if (coolingDown) {
        time->SecondEvent.Add(this, &LocalTimeSettingsPopup::OnSecond);
        // Called directly so that the text is right at once and not just from the next tick.
        OnSecond();
    }
    _syncButton->SetState(canSync ? ButtonState::CallToAction : ButtonState::Disabled);
    _syncButton->SetEnabled(canSync);
    // When both reasons hold, the cooldown's warning is the one given.
    if (!canSync)
        _syncButton->WarningDisabledText = coolingDown ? _unavailableWarningString : _matchWarningString;
}

void LocalTimeSettingsPopup::OnSecond() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!time)
        return;
    const TimeSpan remaining = time->ChangeLocalTimeExpire() - time->SystemTimeUTC();
    // Once the moment has passed, the line is hidden and the ticks are no longer needed.
    if (remaining.TotalSeconds() < 0) {
        _nextSync->Node().SetActive(false);
        time->SecondEvent.RemoveAll(this);
        return;
    }
    // Rounds down between 60 seconds and a day, and up otherwise: 90 seconds takes Floor, while 45
    // seconds and 26 hours take Ceil. Exactly 60 seconds also rounds up.
    const bool floor = remaining.TotalDays() < 1 && remaining.TotalSeconds() > 60;
    const TimeSpan rounded = CommonUtility::RoundTimeSpan(remaining, floor ? RoundType::Floor : RoundType::Ceil, 1);
    _nextSync->SetText(
        LocalizedWithVariables(_nextSyncTextString, CommonUtility::FormatTimeSpan(rounded, 1, true, " ")));
}

void LocalTimeSettingsPopup::OnSyncClicked() {
    const Ref<IServerManager> server = AppController::Server();
    if (!server)
        return;
    // The offset is read again at the click, so a device change since the last Refresh is
    // included. The reply's result is not looked at: either way Refresh shows what the time
    // manager now holds.
    server->UpdateLocalTime(CommonUtility::GetOffset(), {this, [this](bool) { Refresh(); }});
}

// The time manager's event does not belong to the popup, so the popup has to take itself off when
// it is disabled during a cooldown.
void LocalTimeSettingsPopup::OnDisable() {
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
}

} // namespace corvane
