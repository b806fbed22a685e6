#pragma once

#include "engine/canvas/events/pointer_event.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/unislot_data.h"

#include <map>
#include <optional>
#include <vector>

namespace corvane {

class RectTransform;
class ScrollView;
class UniSlot;

// A strip of reward slots that wraps round without end: a fixed set of slots (those in view and two more) slide in a
// scroll view, and one that leaves on a side jumps to the other and takes the next reward there, so the rewards repeat
// in both directions. It scrolls by itself at a set speed, stops while touched, follows the direction of a drag, can be
// centred on a reward, and can save and give back which reward each position showed. A roulette drives it with its
// own speed through Shift and reads RightItem.
class RewardsCarousel : public Component, public IPressHandler {
public:
    // One slot of the strip and the index of the reward it shows, -1 for none.
    struct ItemHolder {
        Ref<SceneObject> Instance;
        int32_t DataIndex = -1;

        ItemHolder(const Ref<SceneObject>& original, const Ref<SceneObject>& parent, int32_t dataIndex);
        Ref<corvane::UniSlot> UniSlot() const;
        void Destroy();
    };

    static constexpr float DistanceEpsilon = 0.001f;

    float SlotWidth = 66;
    float SlotHeight = 66;
    float Spacing = 11;
    bool Autoscroll = false;
    // Signed, in units a second: positive moves the content to the right.
    float AutoscrollVelocity = 0;
    bool IsStopAutoscrollOnTouch = false;
    bool AutoscrollChangeDirectionAfterDrag = true;

    static void Describe(Fields<RewardsCarousel>& f);

    // A centre index of -1 starts at the left end. Forced, the strip wraps even when all the rewards fit.
    void SetData(std::vector<RewardSlotData> carouselItems, std::optional<std::map<int32_t, RewardSlotData>> startData,
                 int32_t centerItemIndex, bool forceScroll);
    // What each position shows now, to lay the same strip again as start data.
    std::map<int32_t, RewardSlotData> GetRollData() const;
    // The content x that centres the reward of that index.
    float GetCentralItemPosition(int32_t index) const;
    int32_t GetCentralItemIndex() const;
    int32_t RollDataIndex(int32_t index) const;
    // Moves the content by velocity x time; a move of no more than DistanceEpsilon is dropped.
    void Shift(float velocity, float deltaTime);
    void RemoveItems();
    void UpdateData(int32_t centerItemIndex);
    int32_t GetIndex(const ItemHolder& holder) const;
    void OnScrollChanged(Vector2 position);

    const Ref<ScrollView>& Scroll() const { return _scroll; }
    // The slot furthest to the right, or none.
    const ItemHolder* RightItem() const { return _rightItem < 0 ? nullptr : &_items[_rightItem]; }
    const std::vector<ItemHolder>& Items() const { return _items; }
    RectTransform* Content() const;
    int32_t CarouselItemCount() const { return static_cast<int32_t>(_carouselItems.size()); }
    int32_t VisibleSlotCount() const;
    int32_t SlotCount() const { return VisibleSlotCount() + 2; }
    float Pitch() const { return SlotWidth + Spacing; }
    bool HasPitch() const { return Pitch() > 0; }

    void OnCreate() override;
    void OnLateTick() override;
    void OnPointerDown(PointerEvent& event) override { _isClicked = true; }
    void OnPointerUp(PointerEvent& event) override { _isClicked = false; }

private:
    void InitializeScroll(int32_t centerItemIndex, bool forceScroll);
    void CreateItems(int32_t count, const Ref<SceneObject>& parent);
    float XInScroll(const ItemHolder& holder) const;
    void Show(ItemHolder& holder, int32_t dataIndex);
    void FollowDrag();

    SceneObjectLink _unislotPrefab;
    Ref<ScrollView> _scroll;
    std::vector<ItemHolder> _items;
    std::vector<RewardSlotData> _carouselItems;
    std::optional<std::map<int32_t, RewardSlotData>> _startData;
    bool _autoScroll = false;
    bool _isClicked = false;
    bool _isDragged = false;
    bool _initialized = false;
    float _disableTreshold = 0;
    int32_t _rightItem = -1;
    float _dragStartPosition = 0;
};

} // namespace corvane
