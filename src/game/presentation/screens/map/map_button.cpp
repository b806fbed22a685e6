/*
 * Decides what a tap on a mission point of the mode map leads to. The base button first asks
 * MapTapAllowed, then passes its sounds to OnClick, which reads the point's locks, type and stars
 * and ends in one of three ways: a warning, the PvP radar or the briefing. Each outcome plays its
 * own choice of the two sounds before anything opens.
 */
#include "game/presentation/screens/map/map_button.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/control.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void MapClickData::PlayActive() const {
    Control::PlayClip(ActiveSound, Group);
}

void MapClickData::PlayInactive() const {
    Control::PlayClip(InactiveSound, Group);
}

// Without an input manager the answer is no. Zero touches pass, so a click made without a finger
// counts, while two fingers, as in a pinch, are refused.
bool MapTapAllowed() {
    const Ref<IInputManager> input = AppController::Input();
    return input && input->CanvasUIEnabled() && input->CanClick() && Input::Get().TouchCount() <= 1;
}

void ModeMapStartMissionButton::Describe(Fields<ModeMapStartMissionButton>& f) {
    f.Base<MapButton<ModeMapNode>>();
}

// A const at namespace scope is local to its source file, so this plain name cannot clash with one
// elsewhere.
const Registered<ModeMapStartMissionButton> registered;

void OpenMapBriefing(const Ptr<ModePointData>& point) {
    const PrefabId briefing = UIPrefabConfig::Instance()->BriefingWindow.Id();
    // With no prefab to open, the tap ends in a log entry and the current screen stays.
    if (!briefing.Valid()) {
        Log::Error("[ModeMapStartMissionButton] The content names no briefing window");
        return;
    }
    AppController::Window()->OpenScreen(briefing,
                                        Make<BriefingWindowData>(point, nullptr, MissionComplexity::None,
                                                                 std::vector<Ptr<ComplexityModifierBaseConfig>>{}),
                                        false, true);
}

void ModeMapStartMissionButton::OnClick(const ClickData& data) {
    const Ptr<ModePointData> point = _node->PointData();
    const bool byCore = point->IsLockedByCoreLevel();
    const bool byPoint = point->IsLockedByPoint();
    const ModePointType type = point->Config()->PointType;
    // A locked boss point skips this block and falls through to the briefing; a locked carrier
    // point is stopped here like the others.
    if ((byCore || byPoint) && type != ModePointType::Boss) {
        data.PlayInactive();
        const MissionLockingKeys& keys = LocalizationKeysConfig::Instance()->MissionLocking;
        // The core level lock takes precedence: a point held by both locks shows the core level
        // text.
        const std::string& key = byCore ? keys.LockedByCoreLevel : keys.LockedByPoint;
        // An empty key means no window, just the inactive sound.
        if (!key.empty())
            WarningWindow::Show(Localized(key), true);
        return;
    }
    // Past the block above, a point that is still locked can only be a boss, so a carrier point
    // arrives here unlocked.
    if (!byCore && !byPoint && type == ModePointType::Carrier) {
        // Three stars end the raid: at 2 the radar still opens, at 3 the player gets a warning
        // instead.
        if (point->Stars() == 3) {
            data.PlayInactive();
            WarningWindow::Show(Localized(LocalizationKeysConfig::Instance()->MissionLocking.LevelComplited), true);
            return;
        }
        data.PlayActive();
        // The radar is given the mode, the point's number and the complexity that follows the one
        // already achieved.
        BattleshipClickRouter::OpenPVPWindow(Make<PVPRadarWindow::Data>(
            ConfigId<ModeConfig>(point->Mode().Config()->ConfigId()), point->Config()->Number,
            MissionComplexityHelper::NextComplexity(point->ComplexityResult())));
        return;
    }
    data.PlayActive();
    OpenMapBriefing(point);
}

} // namespace corvane
