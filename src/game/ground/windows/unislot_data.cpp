/*
 * Turns slot values into display text, chooses what a click opens and orders reward slots. The
 * click handler takes the first target that is set, and the briefing order falls back on the rank
 * order for slots that are equipped alike.
 */
#include "game/ground/windows/unislot_data.h"

#include "base/format.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

std::string UnislotData::GetLevel() const {
    if (_level == 0)
        return {};
    return UseRomanLevel ? StringUtils::ToRomanNumeral(_level) : std::to_string(_level);
}

std::string UnislotData::GetCountString() const {
    if (!IsForceCount && Count < 1)
        return {};
    // With the format "{0}/{1}", a count of 3 and a maximum of 10 give "3/10".
    return Args(_countFormat, Count, _maxCount);
}

std::string UnislotData::EnergyText() const {
    return "<size=9><sprite=7 tint=1></size> " + std::to_string(EnergyCount);
}

void UnislotData::OpenWindow(const Ptr<Object>& data) const {
    if (CustomClickCallback) {
        CustomClickCallback();
        return;
    }
    const Ref<IWindowManager> windows = AppController::Window();
    if (!windows)
        return;
    // Both the link and its data must be set; with only one of them the click goes on to the
    // popup.
    if (CustomWindow && CustomWindowData) {
        windows->OpenWindow(CustomWindow.Id(), CustomWindowData.As<WindowData>(), false, false);
        return;
    }
    const PrefabId content = InfoPrefab ? InfoPrefab.Id() : UIPrefabConfig::Instance()->PopupInfo.Id();
    Ptr<PopupContentData> inner = InfoData.As<PopupContentData>();
    if (!inner)
        inner = Make<PopupInfoWindowData>(data, Ptr<UnislotData>(const_cast<UnislotData*>(this)), SkipAlternative);
    windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content, std::move(inner)), false, false);
}

int RewardSlotData::RankComparison(const RewardSlotData& x, const RewardSlotData& y) {
    const auto rank = [](const RewardSlotData& slot) {
        // A slot without data takes part in the sort as Rank::None.
        return slot.SlotData ? static_cast<int>(slot.SlotData->Rank) : static_cast<int>(Rank::None);
    };
    // Subtracting x from y puts the higher value first: for 2 and 5 the result is 3, which places
    // y ahead.
    return rank(y) - rank(x);
}

int RewardSlotData::BriefingComparison(const RewardSlotData& x, const RewardSlotData& y) {
    const bool xEquipped = x.SlotData && x.SlotData->Equiped;
    const bool yEquipped = y.SlotData && y.SlotData->Equiped;
    if (xEquipped != yEquipped)
        return xEquipped ? -1 : 1;
    return RankComparison(x, y);
}

} // namespace corvane
