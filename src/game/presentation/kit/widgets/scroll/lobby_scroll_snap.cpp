/*
 * Turns the position of a scroll view's content into a page number and back. When the content's
 * size changes, the two ends of its travel are measured and an anchor position is worked out for
 * each page; drags, swipes, buttons and SetScreen then pick an anchor as the target. The late tick
 * eases the content there, announcing the page when it is near and the end of the move on arrival.
 * Since the page is read back from the position, sizes and anchors have to be refreshed before it
 * is asked for.
 */
#include "game/presentation/kit/widgets/scroll/lobby_scroll_snap.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/presentation/kit/widgets/scroll/list_items_loader.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<LobbyScrollSnap> registered;

// As between two directions, with the lengths in between.
Vector2 Slerp(Vector2 from, Vector2 to, float t) {
    const Vector3 way = Vector3::Slerp({from.x, from.y, 0}, {to.x, to.y, 0}, t);
    return {way.x, way.y};
}

} // namespace

void LobbyScrollSnap::Describe(Fields<LobbyScrollSnap>& f) {
    f("Direction", &LobbyScrollSnap::Direction);
    f("ItemsVisibleAtOnce", &LobbyScrollSnap::ItemsVisibleAtOnce);
    f("AutoLayoutItems", &LobbyScrollSnap::AutoLayoutItems);
    f("LinkScrolbarSteps", &LobbyScrollSnap::LinkScrolbarSteps);
    f("LinkScrolrectScrollSensitivity", &LobbyScrollSnap::LinkScrolrectScrollSensitivity);
    f("UseFastSwipe", &LobbyScrollSnap::UseFastSwipe);
    f("FastSwipeThreshold", &LobbyScrollSnap::FastSwipeThreshold);
    f("FastSwipeFramesLimit", &LobbyScrollSnap::FastSwipeFramesLimit);
    f("NextButton", &LobbyScrollSnap::NextButton);
    f("PrevButton", &LobbyScrollSnap::PrevButton);
    f("ContentBlocker", &LobbyScrollSnap::ContentBlocker);
    f("StartingPage", &LobbyScrollSnap::_startingPage);
    f.Method("NextScreen", &LobbyScrollSnap::NextScreen);
    f.Method("PreviousScreen", &LobbyScrollSnap::PreviousScreen);
}

void LobbyScrollSnap::Init() {
    // The children have to exist before they are counted and measured below.
    if (const Ref<ListItemsLoader> loader = Node().GetComponentInChildren<ListItemsLoader>(Inactive::Include))
        loader->Spawn();
    // An unset page becomes 1, the second one; UpdateListItemPositions lowers it to 0 if there is
    // a single page.
    if (_startingPage < 0)
        _startingPage = 1;
    _lerp = false;
    ShowBlocker(false);
    _scroll = Node().GetComponent<ScrollView>();
    _rect = &RectTransform::Of(Node());
    _container = _scroll->Content;
    UpdateListItemsSize();
    UpdateListItemPositions();
    PageChanged(CurrentPage());
    // Created and started both come here; the buttons are bound once.
    if (!_buttonsBound) {
        _buttonsBound = true;
        if (NextButton)
            NextButton->Clicked.Add(this, &LobbyScrollSnap::NextScreen);
        if (PrevButton)
            PrevButton->Clicked.Add(this, &LobbyScrollSnap::PreviousScreen);
    }
    OnInitialized();
}

int LobbyScrollSnap::ActiveItems() const {
    int count = 0;
    for (const Ptr<SceneObject>& child : _container->Node().Children())
        count += child->IsActive() ? 1 : 0;
    return count;
}

// An item's length is this object's length divided by the items in view: 900 with 3 visible gives
// 300. Layout elements are left alone until UpdateListItemPositions has counted the items, so the
// first Init sets only the size and the minimum sizes follow later.
void LobbyScrollSnap::UpdateListItemsSize() {
    _itemSize = _rect->Size()[Axis()] / static_cast<float>(std::max(ItemsVisibleAtOnce, 1));
    if (LinkScrolrectScrollSensitivity)
        _scroll->WheelStep = _itemSize;
    if (!AutoLayoutItems || _itemsCount <= 0 ||
        _container->Size()[Axis()] / static_cast<float>(_itemsCount) == _itemSize)
        return;
    for (const Ptr<SceneObject>& child : _container->Node().Children()) {
        if (!child->IsActive())
            continue;
        const Ref<LayoutElement> layout = child->GetOrAddComponent<LayoutElement>();
        if (IsVertical())
            layout->SetMinHeight(_itemSize);
        else
            layout->SetMinWidth(_itemSize);
    }
}

// The work hangs on the container's size: while it equals the cached one, the anchors stand. The
// cache starts empty, which equals no size, so the first call goes through.
void LobbyScrollSnap::UpdateListItemPositions() {
    if (_listContainerCachedSize == _container->Size())
        return;
    const int count = ActiveItems();
    _itemsCount = 0;
    _pageAnchorPositions.assign(count, {});
    if (count > 0) {
        // The last page is the one whose items still fill the view: 5 items with 3 visible give 3
        // pages, beginning at items 0, 1 and 2.
        _pages = std::max(count - ItemsVisibleAtOnce + 1, 1);
        const Vector2 at = _container->AnchoredPosition();
        // Each end is measured by scrolling there and reading where the content lies; the old
        // position is put back afterwards.
        if (IsVertical()) {
            _scroll->SetNormalizedPosition(1, 1);
            _listContainerMinPosition = _container->AnchoredPosition().y;
            _scroll->SetNormalizedPosition(1, 0);
            _listContainerMaxPosition = _container->AnchoredPosition().y;
        } else {
            _scroll->SetNormalizedPosition(0, 0);
            _listContainerMaxPosition = _container->AnchoredPosition().x;
            _scroll->SetNormalizedPosition(0, 1);
            _listContainerMinPosition = _container->AnchoredPosition().x;
        }
        _container->SetAnchoredPosition(at);
        _listContainerSize = _listContainerMaxPosition - _listContainerMinPosition;
        for (int i = 0; i < _pages && i < count; ++i) {
            const float step = _itemSize * static_cast<float>(i);
            // Horizontally the content moves against the page order: with the maximum at 0 and
            // items of 300, page 2 lies at x = -600. Vertically the position grows with the page.
            _pageAnchorPositions[i] = IsVertical() ? Vector2(at.x, _listContainerMinPosition + step)
                                                   : Vector2(_listContainerMaxPosition - step, at.y);
        }
        UpdateScrollbar(LinkScrolbarSteps);
        // The page last announced survives a change of size, or gives way to the last page if
        // there are fewer now.
        _startingPage = std::min(_startingPage, _pages - 1);
        ResetPage();
        PageChanged(CurrentPage());
    }
    _itemsCount = count;
    _listContainerCachedSize = _container->Size();
}

// Never a page past the last anchor: one more than there are pages would have nothing to snap to.
int LobbyScrollSnap::CurrentPage() const {
    if (_pages < 1 || _itemSize <= 0)
        return 0;
    const Vector2 at = _container->AnchoredPosition();
    const float travelled = IsVertical() ? at.y - _listContainerMinPosition : _listContainerMaxPosition - at.x;
    // With items of 300 and a maximum of 0, x = -460 gives 1.53 and so page 2. The inner clamp
    // keeps a list that is pulled past its end on an end page.
    const float page = Round(std::clamp(travelled, 0.0f, std::max(_listContainerSize, 0.0f)) / _itemSize);
    return std::clamp(static_cast<int>(page), 0, _pages - 1);
}

void LobbyScrollSnap::PageChanged(int page) {
    const int before = std::exchange(_startingPage, page);
    if (before != page)
        PageChangeEvent(page);
    const auto show = [](const Ref<Button>& button, bool shown) {
        if (!button)
            return;
        button->SetInteractable(shown);
        button->Node().SetActive(shown);
    };
    // A button with nowhere to go is both locked and hidden: the previous one on page 0, the next
    // one on the last page.
    show(NextButton, page < _pages - 1);
    show(PrevButton, page > 0);
    OnPageChange(page);
}

// Steps are off while a drag or a snap moves the content; FinishSnap brings them back if they are
// linked.
void LobbyScrollSnap::UpdateScrollbar(bool linkSteps) {
    const Ref<ScrollBar> bar = IsVertical() ? _scroll->VerticalBar : _scroll->HorizontalBar;
    if (bar)
        bar->SetSteps(linkSteps ? _pages : 0);
}

// With 4 pages, page 1 lies at 1/3 horizontally but at 2/3 vertically, where 1 stands for the
// first page. A single page takes 0, since the divisor would be zero.
void LobbyScrollSnap::ResetPage() {
    const float last = static_cast<float>(_pages - 1);
    if (IsVertical())
        _scroll->SetNormalizedPosition(1, _pages < 2 ? 0 : (last - static_cast<float>(_startingPage)) / last);
    else
        _scroll->SetNormalizedPosition(0, _pages < 2 ? 0 : static_cast<float>(_startingPage) / last);
}

// Only sets the target; OnLateTick does the moving. A page without an anchor starts nothing.
void LobbyScrollSnap::SnapTo(int page) {
    if (page < 0 || page >= static_cast<int>(_pageAnchorPositions.size()))
        return;
    _lerpTarget = _pageAnchorPositions[page];
    _lerp = true;
    ShowBlocker(true);
}

void LobbyScrollSnap::ShowBlocker(bool shown) {
    if (ContentBlocker)
        ContentBlocker->SetActive(shown);
}

void LobbyScrollSnap::OnLateTick() {
    if (!_scroll)
        return;
    if (!_startDrag && Input::Get().TouchCount() == 0) {
        // The finger is gone without an end of its drag.
        _startDrag = true;
        SnapTo(CurrentPage());
    }
    UpdateListItemsSize();
    UpdateListItemPositions();
    if (_lerp) {
        // The list's own glide after the release would carry the page on past its anchor.
        _scroll->StopMovement();
        UpdateScrollbar(false);
        // Takes a share of the way that is left, so the content slows as it nears: at 60 frames a
        // second, 15 / 60 is a quarter each frame. Such steps only approach the anchor, hence the
        // final jump once within ArrivedWithin.
        const Vector2 at = Slerp(_container->AnchoredPosition(), _lerpTarget, Time::Delta() * SnapRate);
        _container->SetAnchoredPosition(at);
        const float left = (at - _lerpTarget).Length();
        if (left < ArrivedWithin)
            FinishSnap();
        // OnPageChange repeats each frame from here until arrival, while PageChangeEvent skips the
        // repeats.
        if (left < NearlyThere)
            PageChanged(CurrentPage());
    }
    if (_fastSwipeTimer)
        ++_fastSwipeCounter;
}

void LobbyScrollSnap::FinishSnap() {
    _container->SetAnchoredPosition(_lerpTarget);
    _lerp = false;
    ShowBlocker(false);
    PageChangeFinishedEvent(CurrentPage());
    UpdateScrollbar(LinkScrolbarSteps);
}

void LobbyScrollSnap::OnBeginDrag(PointerEvent& event) {
    UpdateScrollbar(false);
    _fastSwipeCounter = 0;
    _fastSwipeTimer = true;
    _positionOnDragStart = event.Position;
    _pageOnDragStart = CurrentPage();
}

// Dragging cancels a snap that is under way. The first call of a drag takes the start position,
// page and frame count afresh, so a swipe is measured from there.
void LobbyScrollSnap::OnDrag(PointerEvent& event) {
    _lerp = false;
    ShowBlocker(false);
    if (_startDrag) {
        OnBeginDrag(event);
        _startDrag = false;
    }
}

void LobbyScrollSnap::OnEndDrag(PointerEvent& event) {
    _startDrag = true;
    // Positive means onward: a finger going left from x = 500 to 350 gives 150. With the default
    // limits, that is a swipe if it took at most 10 frames; a slower one goes to the nearest page.
    const float moved =
        IsVertical() ? event.Position.y - _positionOnDragStart.y : _positionOnDragStart.x - event.Position.x;
    if (UseFastSwipe) {
        _fastSwipeTimer = false;
        if (_fastSwipeCounter <= FastSwipeFramesLimit && std::abs(moved) > static_cast<float>(FastSwipeThreshold)) {
            if (moved > 0)
                NextScreenCommand();
            else
                PrevScreenCommand();
            return;
        }
    }
    SnapTo(CurrentPage());
}

// Counts from the page at the start of the drag, as the drag itself may have shifted the current
// one. The step is a whole view, cut at the last page: with 6 pages and 3 visible, page 4 leads to
// 5, not 7.
void LobbyScrollSnap::NextScreenCommand() {
    if (_pageOnDragStart < _pages - 1)
        SwipeTo(std::min(_pages - 1, _pageOnDragStart + ItemsVisibleAtOnce));
}

void LobbyScrollSnap::PrevScreenCommand() {
    if (_pageOnDragStart > 0)
        SwipeTo(std::max(0, _pageOnDragStart - ItemsVisibleAtOnce));
}

// The page is announced at once, before the content starts to move towards it.
void LobbyScrollSnap::SwipeTo(int page) {
    SnapTo(page);
    PageChanged(page);
}

// The anchors are refreshed first, as the content may have changed since the last tick. During a
// snap the step counts from where the content is now, not from the snap's target.
void LobbyScrollSnap::NextScreen() {
    UpdateListItemPositions();
    const int page = CurrentPage();
    if (page < _pages - 1) {
        SnapTo(page + 1);
        PageChanged(page + 1);
    }
}

void LobbyScrollSnap::PreviousScreen() {
    UpdateListItemPositions();
    const int page = CurrentPage();
    if (page > 0) {
        SnapTo(page - 1);
        PageChanged(page - 1);
    }
}

// The range is checked after the refresh, against the current number of pages. The target has to
// be set before ForceMove, which jumps to it.
void LobbyScrollSnap::SetScreen(int page, bool skipAnimation) {
    UpdateListItemsSize();
    UpdateListItemPositions();
    if (page < 0 || page >= _pages)
        return;
    _lerpTarget = page < static_cast<int>(_pageAnchorPositions.size()) ? _pageAnchorPositions[page] : Vector2();
    _lerp = !skipAnimation;
    ShowBlocker(_lerp);
    if (skipAnimation)
        ForceMove();
    PageChanged(page);
}

// Ends the move within this call, finished event included, and has the layout rebuilt at once.
void LobbyScrollSnap::ForceMove() {
    UpdateListItemsSize();
    UpdateListItemPositions();
    FinishSnap();
    PageChanged(CurrentPage());
    CanvasSystem::RebuildNow(*_rect);
}

} // namespace corvane
