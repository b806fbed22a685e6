#pragma once

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"

namespace corvane {

// Makes a scroll view over a row or a column of equal items into a pager: a released drag settles on the nearest
// page, a quick swipe turns a whole screen of items, and the buttons step one page. While the content moves by
// itself, ContentBlocker covers it.
class LobbyScrollSnap : public Component, public IDragHandler {
public:
    enum class ScrollDirection : int32_t { Horizontal, Vertical };

    static constexpr float SnapRate = 15; // Of the way that is left, a second.
    static constexpr float ArrivedWithin = 0.005f;
    static constexpr float NearlyThere = 10;

    ScrollDirection Direction = ScrollDirection::Horizontal;
    int ItemsVisibleAtOnce = 1;
    bool AutoLayoutItems = true;
    bool LinkScrolbarSteps = false;
    bool LinkScrolrectScrollSensitivity = false;
    bool UseFastSwipe = true;
    int FastSwipeThreshold = 100; // Pixels.
    int FastSwipeFramesLimit = 10;
    Ref<Button> NextButton;
    Ref<Button> PrevButton;
    Ref<SceneObject> ContentBlocker;

    // Every page that is announced; only a page unlike the last; the end of every move, with the page it ends on.
    Signal<int> OnPageChange;
    Signal<int> PageChangeEvent;
    Signal<int> PageChangeFinishedEvent;

    static void Describe(Fields<LobbyScrollSnap>& f);

    void NextScreen();
    void PreviousScreen();
    void SetScreen(int page, bool skipAnimation);
    int CurrentPage() const;
    int Pages() const { return _pages; }

    void OnCreate() override { Init(); }
    void OnStart() override { Init(); }
    void OnLateTick() override;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    virtual void OnInitialized() {}

private:
    bool IsVertical() const { return Direction == ScrollDirection::Vertical; }
    int Axis() const { return IsVertical() ? 1 : 0; }
    void Init();
    void UpdateListItemsSize();
    void UpdateListItemPositions();
    void PageChanged(int page);
    void UpdateScrollbar(bool linkSteps);
    void ResetPage();
    void SnapTo(int page);
    void ShowBlocker(bool shown);
    void NextScreenCommand();
    void PrevScreenCommand();
    void SwipeTo(int page);
    void ForceMove();
    void FinishSnap();
    int ActiveItems() const;

    int _startingPage = -1; // After initialisation, the page last announced.
    Ref<ScrollView> _scroll;
    Ref<RectTransform> _rect;
    Ref<RectTransform> _container;
    int _pages = 0;
    std::vector<Vector2> _pageAnchorPositions;
    Vector2 _lerpTarget;
    bool _lerp = false;
    float _listContainerMinPosition = 0;
    float _listContainerMaxPosition = 0;
    float _listContainerSize = 0;
    std::optional<Vector2> _listContainerCachedSize;
    float _itemSize = 0;
    int _itemsCount = 0;
    bool _startDrag = true;
    Vector2 _positionOnDragStart;
    int _pageOnDragStart = 0;
    bool _fastSwipeTimer = false;
    int _fastSwipeCounter = 0;
    bool _buttonsBound = false;
};
CORVANE_ENUM(LobbyScrollSnap::ScrollDirection, Horizontal, Vertical)

} // namespace corvane
