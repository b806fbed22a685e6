#pragma once

#include "engine/scene/component.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/unislot_data.h"
#include "game/presentation/kit/widgets/scroll/scroll_helpers.h"

#include <functional>
#include <optional>
#include <vector>

namespace corvane {

class RectTransform;
class ScrollView;
class UniSlot;

// The grid of the inspected crafts under an inspection screen's pages, one slot each in the order the screen gives:
// the selected craft's slot is marked and glides into view, and a tap on a slot hands its craft to the screen.
class InspectionInventory final : public Component {
public:
    using SlotDataGetter = std::function<Ptr<UnislotData>(const Ptr<Object>&)>;
    using Click = std::function<void(const Ptr<Object>&)>;

    // Below this squared distance the glide has arrived.
    static constexpr float ArrivedWithin = 0.1f;

    Ref<SceneObject> Grid;
    Ref<SceneObject> EmptyLabel;
    float ScrollToSelectSpeed = 15;
    GridSizeUtility gridSize;

    static void Describe(Fields<InspectionInventory>& f);

    void SetData(const std::vector<Ptr<Object>>& items, PrefabId slotPrefab, SlotDataGetter getSlotData, Click click);
    void UpdateData(const Ptr<Object>& data);
    void Sort(const std::vector<Ptr<Object>>& items);
    void ShowItem(const Ptr<Object>& obj);
    void ResetData();

    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }

    void OnCreate() override;
    void OnTick() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override { ResetData(); }

private:
    void Fill(UniSlot& slot, const Ptr<Object>& item);
    void OnSlotClicked(UniSlot& slot);
    Ref<UniSlot> SlotOf(const Ptr<Object>& item) const;

    Ref<ScrollView> _scroll;
    Ref<RectTransform> _scrollRect;
    Ref<RectTransform> _scrollInner;
    std::vector<Ref<UniSlot>> _slots;
    SlotDataGetter _getSlotData;
    Click _click;
    std::optional<Vector2> _scrollTarget;
};

} // namespace corvane
