#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <functional>
#include <optional>

namespace corvane {

// A pager over any number of pages with three page views: left, centre and right take turns as the content passes
// half a page, and the one that comes into reach loads its data. Unless Clamped, the last page is followed by the
// first. A swipe settles on the page in view, a fling goes one page on, and the buttons and SetPage slide there, or
// jump to within MaxScrollDictance pages first. The screen that owns it calls OnOpen and OnClose.
class RoundPageScroll final : public Component, public IDragHandler {
public:
    using Converter = std::function<Ptr<Object>(const Ptr<Object>&)>;

    static constexpr float ArrivedWithin = 0.1f;
    static constexpr float FlingDeceleration = 0.001f;

    Ref<RoundPageItem> ItemPrefab;
    float ButtonsScrollSpeed = 1000; // Units a second.
    float ReturnScrollSpeed = 1000;
    float MinScrollVelocity = 1000; // From this release speed on, a drag is a fling.
    int MaxScrollDictance = 1;
    Ref<Button> NextButton;
    Ref<Button> PreviousButton;
    bool Clamped = false;

    Signal<int> PageChangedEvent;

    static void Describe(Fields<RoundPageScroll>& f);

    void OnOpen();
    void OnClose();
    void SetData(std::vector<Ptr<Object>> data, Converter converter = {});
    void SetPage(int index, bool animate);
    void SetPage(const Ptr<Object>& data, bool animate);
    void NextPage();
    void PreviousPage();
    // The same data in another order; the page in view stays.
    void Sort(std::vector<Ptr<Object>> items);

    // Null past the ends.
    Ptr<Object> GetDataByIndex(int index) const;
    int CurrentIndex() const { return _currentIndex; }
    int ItemCount() const { return static_cast<int>(_items.size()); }
    Ref<RoundPageItem> CurrentPageItem() const { return _slots.empty() ? nullptr : _slots[_centerId]; }
    bool Moving() const { return _moveTo.has_value() || _dragging; }
    bool IsInitialized() const { return !_slots.empty() && !_items.empty(); }

    void OnCreate() override;
    void OnLateTick() override;
    void OnAppPause(bool paused) override;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    int Axis() const { return _isVertical ? 1 : 0; }
    Vector2 Along(float length) const { return _isVertical ? Vector2(0, length) : Vector2(length, 0); }
    float PageLength() const { return _itemSize[Axis()]; }
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    static Vector2 PositionOf(const Ref<RoundPageItem>& slot);

    int GetIndex(int index) const;
    void MoveToPage(int index, bool animate, bool dispatch);
    void DispatchPageChanged();
    void UpdateNames();
    void ReArrangeItems();
    void UpdateItemsContent();
    void SafeSetData(const Ref<RoundPageItem>& slot, int offset);
    static void SafeResetData(const Ref<RoundPageItem>& slot);
    void UpdateSelectedItem();
    void PlaceNextItem();
    void PlacePrevItem();
    void Settle();
    void ShowButtons(bool shown);

    Ptr<AudioClip> _soundSwipe;
    Ptr<AudioMixerGroup> _soundGroup;
    Ref<ScrollView> _scroll;
    Ref<RectTransform> _container;
    std::vector<Ref<RoundPageItem>> _slots;
    int _leftId = 0;
    int _centerId = 1;
    int _rightId = 2;
    std::vector<Ptr<Object>> _items;
    Converter _converter;
    Vector2 _itemSize;
    std::optional<Vector2> _moveTo;
    float _currentSpeed = 0;
    bool _dragging = false;
    bool _pageChanged = false;
    bool _allowMove = true;
    bool _isVertical = false;
    std::optional<int> _lastDispatchChangedIndex;
    int _currentIndex = 0;
};

} // namespace corvane
