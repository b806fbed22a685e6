/*
 * UpdateRewards rebuilds the whole row: it gives back the old slots, collects and sorts the
 * rewards, picks a size through GetRewardSizeData, spawns the slots and lets ShowRewards start
 * their fades. _rewardSlots and _rewardFades are the state these methods share, and fades are
 * stopped before the slots they belong to are given back.
 */
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"

#include <algorithm>

// The rewards of the briefing: one slot each, laid out in the first size that fits, fading in one after another.
namespace corvane {

namespace {

constexpr double FadeStepMs = 50;

} // namespace

using namespace BriefingKit;

// Returns the first entry that fits, so the order of the list is the order of preference. Four
// rewards of width 100 with spacing 10 take 4 * 100 + 3 * 10 = 430, and the container has to be
// wider than that; exactly 430 is refused.
std::optional<RewardSizeData> GetRewardSizeData(const std::vector<std::optional<RewardSizeData>>& datas,
                                                int rewardCount, float containerWidth,
                                                std::optional<float> maxRewardWidth) {
    const float n = static_cast<float>(rewardCount);
    for (const std::optional<RewardSizeData>& data : datas) {
        if (!data || (maxRewardWidth && data->Size.x > *maxRewardWidth))
            continue;
        if (containerWidth > data->Size.x * n + data->Spacing.x * (n - 1))
            return data;
    }
    return std::nullopt;
}

void BriefingWindow::ReleaseRewards() {
    // Stopped first, or a waiting fade could still start on a slot that is already back in the
    // pool.
    for (RoutineHandle& fade : _rewardFades)
        StopRoutine(fade);
    _rewardFades.clear();
    for (const Ref<UniSlot>& slot : _rewardSlots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _rewardSlots.clear();
}

void BriefingWindow::UpdateRewards() {
    ReleaseRewards();
    if (!RewardsContent)
        return;
    std::vector<RewardSlotData> rewards =
        _point->CollectRewards(GetCurrentComplexity(), _data->CoopData ? _data->CoopData.Get() : nullptr);
    // Stable, so rewards that compare as equal keep the order in which they were collected.
    std::ranges::stable_sort(rewards, [](const RewardSlotData& x, const RewardSlotData& y) {
        return RewardSlotData::BriefingComparison(x, y) < 0;
    });
    const auto& sizes = UIPrefabConfig::Instance()->RewardSizes;
    std::optional<RewardSizeData> size;
    if (sizes && !sizes->empty()) {
        size = GetRewardSizeData(*sizes, static_cast<int>(rewards.size()), RewardsContent->Width(), std::nullopt);
        // None fits: the smallest layout overflows least.
        if (!size)
            size = sizes->back();
    }
    if (size && _rewardsGrid) {
        _rewardsGrid->SetCellSize(size->Size);
        _rewardsGrid->SetSpacing(size->Spacing);
    }
    // size can still be empty here, when the list is missing or empty or its last entry holds
    // nothing; the default slot is used then.
    const SceneObjectLinkSafe& slotLink = size ? size->UniSlot : UIPrefabConfig::Instance()->ResultUniSlot115;
    for (const RewardSlotData& reward : rewards)
        if (const Ref<UniSlot> slot = SpawnSlot(slotLink, RewardsContent->Node(), reward.Data, reward.SlotData))
            _rewardSlots.push_back(slot);
    Show(RewardsGroup, !_rewardSlots.empty());
    ShowRewards();
}

void BriefingWindow::ShowRewards() {
    for (RoutineHandle& fade : _rewardFades)
        StopRoutine(fade);
    _rewardFades.clear();
    for (size_t i = 0; i < _rewardSlots.size(); ++i) {
        const Ref<UniSlot>& slot = _rewardSlots[i];
        if (!slot || !slot->View)
            continue;
        slot->View->SetCanvasGroupAlpha(0);
        // Slot and delay are parameters, not captures: the coroutine keeps its own copies of
        // parameters, while captures would vanish with the temporary lambda. The delay grows with
        // the index, so slot 3 waits 150 ms.
        _rewardFades.push_back(StartRoutine([](Ref<UniSlot> slot, double delay) -> Routine {
            co_yield WaitSeconds{static_cast<float>(delay / 1000)};
            if (slot && slot->View)
                slot->View->DoCanvasGroupAnimation();
        }(slot, FadeStepMs * static_cast<double>(i))));
    }
}

} // namespace corvane
