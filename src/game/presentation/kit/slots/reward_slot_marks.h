#pragma once

#include "base/date_time.h"
#include "base/format.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/items/common_utility.h"

#include <string>

namespace corvane {

// Shows the marks of a reward's slot on a node of a reward track: its level (in Roman numerals where the slot asks
// for them), its count or else its time, whether it is a recipe and whether it is rare. A collected percentage shows
// no count. TView is the node's view, with a Show and a Hide call for each mark.
template <class TView>
void ShowRewardSlotMarks(TView& view, const UnislotData& data, bool collectedPercent, bool rare) {
    if (data.Level() != 0)
        view.ShowLevel(data.UseRomanLevel ? CommonUtility::ToRomanNumeral(data.Level()) : std::to_string(data.Level()));
    else
        view.HideLevel();
    if (data.IsForceCount || data.Count > 0)
        view.ShowCount(Args(data.CountFormat(), data.Count, data.MaxCount()));
    else if (data.Time != 0)
        view.ShowCount(CommonUtility::FormatTimeSpan(TimeSpan::FromSeconds(data.Time), 2, false, " "));
    else
        view.HideCount();
    if (collectedPercent)
        view.HideCount();
    if (data.IsRecipe)
        view.ShowRecipe();
    else
        view.HideRecipe();
    if (rare)
        view.ShowRare();
    else
        view.HideRare();
}

} // namespace corvane
