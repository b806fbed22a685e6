/*
 * Keeps the co-op parts of BriefingWindow in step with the invitation held by CoopManager and with
 * the time manager's second tick. A toggle press goes through OnCoopToggle to SetCoop, the one
 * method here that writes _isCoop, and UpdateCoop brings about the same state for team-up points.
 * An invitation can end the briefing in two ways: OnSecond sees its time run out, or
 * OnCoopRejected hears that it was turned down. Managers are fetched anew on each call and tested
 * for null before use.
 */
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/gear/gear_score_helper.h"
#include "game/model/economy/items/sources/i_item_source.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/utility/player_names.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/briefing/briefing_seams.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/system/warning_window.h"

// The co-op side of the briefing: solo or co-op, the inviting player and the countdown of the invitation, and the
// raided player of a co-op carrier raid.
namespace corvane {

namespace {

std::string_view CauseName(CoopRejectType cause) {
    switch (cause) {
    case CoopRejectType::Reject: return "Reject";
    case CoopRejectType::Staffed: return "Staffed";
    case CoopRejectType::Decline: return "Decline";
    case CoopRejectType::Empty: return "Empty";
    case CoopRejectType::Timeout: return "Timeout";
    }
    // A value outside the five cases also becomes "Reject", so the key built from it is one of
    // five.
    return "Reject";
}

} // namespace

// The names above are part of a localisation key: Timeout gives "Briefing_Coop_Rejected_Timeout".
// Changing one there changes which text is looked up.
std::string BriefingKit::CoopRejectedKey(CoopRejectType cause) {
    return "Briefing_Coop_Rejected_" + std::string(CauseName(cause));
}

using namespace BriefingKit;

void BriefingWindow::FillPlayerInfo(IUserInfo& info) {
    if (HelpResponseNick)
        PlayerNames::Show(*HelpResponseNick, info.Nickname());
    if (HelpResponseAvatarIcon)
        HelpResponseAvatarIcon->SetSprite(corvane::Load(info.Avatar().Icon().Id()));
    if (HelpResponseFlagIcon)
        HelpResponseFlagIcon->SetSprite(corvane::Load(info.Country().Icon().Id()));
    if (_helpResponseCarrierRating)
        _helpResponseCarrierRating->SetText(std::to_string(info.CarrierRating()));
}

void BriefingWindow::OnPlayerInfoUpdateEvent(IUserInfo& info) {
    // One-shot: the handler leaves the event first, so a later update of the same player does not
    // fill the panel again.
    info.UpdateEvent.RemoveAll(this);
    _playerInfo = nullptr;
    FillPlayerInfo(info);
}

void BriefingWindow::PlayCoopProgressbarAnimation() {
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    const Ref<ITimeManager> time = AppController::Time();
    if (!coop || !coop->Data() || !time || !_helpResponseProgressbar)
        return;
    // The animation gets the seconds that remain, not the full length of the invitation: 30
    // seconds before Expire it is given 30, and once Expire has passed none starts.
    const double left = (coop->Data()->Expire - time->SystemTimeUTC()).TotalSeconds();
    if (left > 0)
        _helpResponseProgressbar->PlayCoroutineAnimation(static_cast<float>(left), 1);
}

// Writes the choice to the window, the briefing data and both toggles together, so that they
// cannot disagree.
void BriefingWindow::SetCoop(bool value) {
    _isCoop = value;
    if (_data)
        _data->LastActiveMode = value ? LastActiveModeType::World : LastActiveModeType::None;
    // Quietly: the toggles' own handlers would set the choice again half-way through.
    if (_soloToggle)
        _soloToggle->SetOnSilently(!value);
    if (_worldToggle)
        _worldToggle->SetOnSilently(value);
}

void BriefingWindow::OnCoopToggle(bool) {
    // The argument is ignored: the world toggle alone decides, whichever toggle called. RadarOpens
    // stands second in the condition below because it shows a warning when it fails, so choosing
    // solo does not raise one. A failure ends in SetCoop(false), which puts the toggles back to
    // solo.
    const bool world = _worldToggle && _worldToggle->IsOn();
    SetCoop(world && BriefingSeams::RadarOpens());
    if (!_toggleFirstChoose)
        PlaySound(BeepSound, this);
    _toggleFirstChoose = false;
}

void BriefingWindow::UpdateCoop() {
    if (!_point)
        return;
    if (_point->IsTeamUp(GetCurrentComplexity())) {
        ShowComponent(_soloToggle, false);
        // From code, so that the toggle's own handlers turn co-op on.
        if (_worldToggle)
            _worldToggle->SetOn(true);
        // Covers a missing toggle, and a handler that left the choice at solo because the radar
        // does not open.
        if (!_isCoop)
            SetCoop(true);
    } else {
        ShowComponent(_soloToggle, true);
    }
}

void BriefingWindow::UpdateCoopEnemy() {
    const bool raid = IsCarrierRaid();
    Show(_enemyInfo, raid);
    Show(_pvpHeader, raid);
    Show(_pvpBorder, raid);
    Show(_pveHeader, !raid);
    if (!raid)
        return;
    // Both calls dereference _data and its CoopData untested, so IsCarrierRaid must be true only
    // when both are set.
    BriefingSeams::ShowRaidEnemy(_enemyInfo, *_data->CoopData);
    ShowRaidComplexity(*_data->CoopData);
}

// How hard the raided carrier is for the player's ship as it stands, in the colour of that complexity.
void BriefingWindow::ShowRaidComplexity(const CoopData& coop) {
    if (!_raidComplexityText)
        return;
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipPreset> preset = ships ? ships->Preset() : nullptr;
    // Without a ship preset the comparison runs with a gear score of 0.
    const float gear = preset ? static_cast<float>(GearScoreHelper::GetPlayerShipGearScore(*preset)) : 0.0f;
    const auto& start = coop.CarrierMission->StartMissionCarrierData;
    const CarrierDescriptor* carrier = start && start->CarrierDescriptor ? &*start->CarrierDescriptor : nullptr;
    const PvPComplexityInfo* info =
        GearScoreHelper::GetComplexityInfo(GearScoreHelper::GetCarrierComplexity(gear, carrier));
    const Ref<IStringManager> strings = AppController::String();
    if (!info || !strings)
        return;
    const std::string colour = ColorUtility::ToRGBHex(info->Color);
    const std::string title = Localized(info->Title);
    // The order counts: the format receives the colour as its first argument and the title as its
    // second.
    const FormatArgument variables[] = {FormatArgument(colour), FormatArgument(title)};
    _raidComplexityText->SetText(strings->GetValueFormat(_raidComplexityFormat, variables));
}

// One tick serves two countdowns, the ship's limited offer and the invitation. A current
// invitation settles the tick and returns; otherwise a running offer keeps the subscription alive,
// and with neither the handler removes itself and has the requirements worked out again.
void BriefingWindow::OnSecond() {
    bool ticked = false;
    if (_source && _source->IsLimited() && _source->Available() && _requirementPanel) {
        _requirementPanel->SetRemaining();
        ticked = true;
    }
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    const Ref<ITimeManager> time = AppController::Time();
    if (_data && _data->CoopData) {
        const Ptr<CoopData> current = coop ? coop->Data() : nullptr;
        if (current && time) {
            const DateTime now = time->SystemTimeUTC();
            if (now < current->Expire) {
                // The cast drops the fraction: 1.7 seconds left count as 1 and change nothing,
                // while 0.4 count as 0 and go back just before Expire.
                const auto left = static_cast<int64_t>((current->Expire - now).TotalSeconds());
                if (left == 0)
                    OnButtonBackClick();
            } else {
                // Both subscriptions go before the close, so that no rejection or further tick
                // reaches the window while it closes.
                coop->RejectEvent.RemoveAll(this);
                time->SecondEvent.RemoveAll(this);
                ActionClose();
            }
            return;
        }
    }
    if (ticked)
        return;
    // Removed before UpdateRequirements, which may subscribe this handler again for an offer that
    // is still running.
    if (time)
        time->SecondEvent.Remove(this, &BriefingWindow::OnSecond);
    if (_point)
        UpdateRequirements();
}

void BriefingWindow::OnCoopRejected(uint64_t coopId, CoopRejectType cause) {
    // Rejections are matched by id, so one that belongs to another invitation does not leave the
    // briefing or show a warning.
    if (_data && _data->CoopData && _data->CoopData->Id == coopId) {
        GoBack(true);
        WarningWindow::Show(LocalizedOrKey(CoopRejectedKey(cause)), true);
    }
    if (_helpResponseProgressbar)
        _helpResponseProgressbar->KillAnimation();
}

} // namespace corvane
