/*
 * Shows a long list through a small set of views, made for the items in reach and handed from item
 * to item as the content scrolls. SetData measures and fills the list, or leaves that to a later
 * OnTick while the node is inactive or the viewport has no size. OnTick carries out pending jumps
 * and glides; OnLateTick then snaps the content and swaps views to follow. The subclasses supply
 * the geometry, in a single line or in rows. UpdateSize has to succeed before item positions and
 * index ranges are asked for, since it sets the sizes they read.
 */
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"

#include "base/numbers.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

const Registered<SmartScroll, SmartScrollGrid> registered;

// Positions are read from the top left corner of the content.
void PinToTopLeft(RectTransform& rect, bool stretchAcross, bool horizontal) {
    // Stretching runs across the scroll direction: a horizontal list's content hangs on the left
    // edge over the full height, a vertical one's on the top edge over the full width. Without it
    // both anchors meet in the corner, and the size set later is the real size.
    const Vector2 max = !stretchAcross ? Vector2(0, 1) : horizontal ? Vector2(0, 1) : Vector2(1, 1);
    const Vector2 min = stretchAcross && horizontal ? Vector2(0, 0) : Vector2(0, 1);
    rect.SetAnchors(min, max);
    rect.SetPivot({0, 1});
}

// Truncation equals rounding down only from zero up. The callers either divide a Shift(), which is
// never negative, by a positive step, or raise the result to at least 1.
int TruncateNonNegative(float value) {
    return TruncateToInt(value);
}

} // namespace

void SmartScrollBase::Describe(Fields<SmartScrollBase>& f) {
    f("ItemPrefab", &SmartScrollBase::ItemPrefab);
    f("Spacing", &SmartScrollBase::Spacing);
    f("SnapToItem", &SmartScrollBase::SnapToItem);
    f("PositionToSnap", &SmartScrollBase::PositionToSnap);
    f("SnapSpeed", &SmartScrollBase::SnapSpeed);
    f("FirstSibling", &SmartScrollBase::FirstSibling);
    f("SortSibling", &SmartScrollBase::SortSibling);
    f("UpToDownSibling", &SmartScrollBase::UpToDownSibling);
    f("ScrollToSelectSpeed", &SmartScrollBase::ScrollToSelectSpeed);
    f("Padding", &SmartScrollBase::Padding);
    f("PoolName", &SmartScrollBase::PoolName);
    f("ScrollCustom", &SmartScrollBase::_scrollCustom);
}

void SmartScrollGrid::Describe(Fields<SmartScrollGrid>& f) {
    f.Base<SmartScrollBase>();
    f("AutoSpacing", &SmartScrollGrid::AutoSpacing);
    f("UseAutoSpacingForRows", &SmartScrollGrid::UseAutoSpacingForRows);
    f("UseAutoSpacingForSide", &SmartScrollGrid::UseAutoSpacingForSide);
    f("CenterRowItems", &SmartScrollGrid::CenterRowItems);
    f("SidePadding", &SmartScrollGrid::SidePadding);
}

void SmartScrollBase::OnCreate() {
    _scrollTarget.reset();
    _scroll = Node().GetComponent<ScrollView>();
    // The list runs along exactly one axis; with both or neither switched on it becomes vertical.
    if (_scroll->Horizontal == _scroll->Vertical) {
        _scroll->Horizontal = false;
        _scroll->Vertical = true;
    }
    if (SnapToItem)
        _scroll->Inertia = true;
    _container = _scroll->Content;
    _viewport = &_scroll->Viewport();
    PinToTopLeft(*_container, true, Horizontal());
    _childs.reserve(16);
    _free.reserve(16);
}

// The old views are released before the data is replaced, so none is left showing an index of the
// new list. An inactive node is not measured; the flag makes OnTick do it.
void SmartScrollBase::SetData(std::vector<Ptr<Object>> data) {
    RemoveAllItems();
    _data = std::move(data);
    if (Node().IsActiveInHierarchy())
        UpdateSizeAndSelectedIndex();
    else
        _forceUpdateSizeAfterEnable = true;
}

// Only records the wish, so it may come before the data or the size is there. A later call
// replaces an earlier one, and the index is checked when the jump is made. If the list has yet to
// be measured, the jump is immediate whatever was asked.
void SmartScrollBase::ShowItem(int index, bool immediately) {
    _isLateMoveToSelectedIndex = true;
    _saveSelectedIndex = index;
    _moveToIndexImmediately = immediately;
}

// Null for an item that is out of reach and so has no view.
Ref<SmartScrollItemBase> SmartScrollBase::ViewOf(int index) const {
    for (const auto& [each, view] : _childs) {
        if (each == index)
            return view;
    }
    return nullptr;
}

Vector2 SmartScrollBase::ContentPosition() const {
    return _container->AnchoredPosition();
}

// The distance scrolled grows towards later items on both axes, but a horizontal content moves
// left for it: 120 becomes x -120, or y 120 in a vertical list.
void SmartScrollBase::SetContentAlong(float along) {
    const Vector2 at = ContentPosition();
    _container->SetAnchoredPosition(Horizontal() ? Vector2(-along, at.y) : Vector2(at.x, along));
}

float SmartScrollBase::ContentLength() const {
    return _container->Size()[Horizontal() ? 0 : 1];
}

// How far the leading padding has been left behind: with a Lead() of 20, a content scrolled by 150
// gives 130. A content pulled before its start gives 0, which keeps the index arithmetic from
// going negative.
float SmartScrollBase::Shift() const {
    return std::max(0.0f, Along(ContentPosition()) - Lead());
}

// The order matters: the jump needs the sizes, and the views are made after it so that they belong
// to the destination. When measuring fails, the flag is set again and OnTick retries.
void SmartScrollBase::UpdateSizeAndSelectedIndex() {
    _forceUpdateSizeAfterEnable = false;
    if (!UpdateSize())
        return;
    if (_isLateMoveToSelectedIndex)
        JumpToSelectedIndex(_saveSelectedIndex, false);
    ReArrangeItems();
}

bool SmartScrollBase::UpdateSize() {
    const Vector2 viewport = _viewport->Size();
    const int axis = Horizontal() ? 0 : 1;
    _viewportSize = viewport[axis];
    // Despite the name, this is the extent across the scroll direction, so in a vertical list it
    // is the width.
    _viewportHeight = viewport[1 - axis];
    if (_viewportSize < 1 || _viewportHeight < 1) {
        _forceUpdateSizeAfterEnable = true;
        return false;
    }
    // With AutoSize the items fill the room across, less the padding: 400 with 10 on either side
    // gives 380. Their length along the list still comes from the prefab.
    const Vector2 item = ItemPrefab->Rect().Size();
    if (!AutoSize())
        _itemVSize = item;
    else if (Horizontal())
        _itemVSize = {item.x, _viewportHeight - Padding.Top - Padding.Bottom};
    else
        _itemVSize = {_viewportHeight - Padding.Left - Padding.Right, item.y};
    _itemSize = item[axis];
    // The grid works out its row size inside this call, so the viewport and item sizes have to be
    // set by now.
    const float full = FullSize();
    _container->SetSize(Horizontal() ? Vector2(full, _viewportHeight) : Vector2(_viewportHeight, full));
    // Measured once and then kept, so moving the marker later does not move the snap point.
    if (!_snapPoint) {
        if (PositionToSnap) {
            // From the top left corner of the view, as the content's own position is.
            const Vector3 local = _viewport->Node().InverseTransformPoint(PositionToSnap->Node().Position());
            const Rect view = _viewport->LocalRect();
            // Downward is negative: a view whose top is at 300 and a marker at 100 give a y of
            // -200.
            _snapPoint = Vector2(local.x - view.x, local.y - (view.y + view.height));
        } else {
            _snapPoint = Vector2();
        }
    }
    OnSizeUpdate();
    return true;
}

// Appends without looking for views already shown, so _childs has to be empty, as SetData leaves
// it. The number passed on is the place among these first views; an item that scrolls in later
// gets -1. An empty list has a last index of -1 and adds nothing.
void SmartScrollBase::ReArrangeItems() {
    for (int num = 0; LastIndex() >= StartIndex() + num; ++num)
        AddItem(StartIndex() + num, nullptr, num);
}

void SmartScrollBase::RemoveAllItems() {
    // The exchange empties _childs before any view is reset, and gives its storage away, hence the
    // new reserve.
    for (const auto& [index, view] : std::exchange(_childs, {}))
        Release(view);
    _childs.reserve(16);
}

void SmartScrollBase::Release(const Ref<SmartScrollItemBase>& view) const {
    if (!view)
        return;
    view->Reset();
    DestroyOrMoveToPool(&view->Node());
}

// The index has to lie within the data. A view passed in still shows another item and is reset
// before it gets new data; a null one asks for a spawned view.
void SmartScrollBase::AddItem(int index, Ref<SmartScrollItemBase> view, int num) {
    const Vector2 position = GetItemPosition(index);
    if (!view)
        view = SpawnNewPrefab();
    else
        view->Reset();
    if (!view)
        return;
    SetItemPosition(*view, position);
    if (FirstSibling)
        view->Node().SetSiblingIndex(0);
    view->SetData(_data[index], num);
    _childs.emplace_back(index, view);
}

Ref<SmartScrollItemBase> SmartScrollBase::SpawnNewPrefab() {
    const Ref<SceneObject> prefab(&ItemPrefab->Node());
    const Ref<SceneObject> parent(&_container->Node());
    Ref<SceneObject> instance;
    // A missing name, pool manager or pool, or a spawn that yields nothing, all end in a plain
    // instantiation.
    if (!PoolName.empty()) {
        if (const Ref<IPoolManager> pools = AppController::Pool()) {
            if (const Ref<SpawnPool> pool = (*pools)[PoolName])
                instance = pool->Spawn(prefab, parent);
        }
    }
    if (!instance)
        instance = Instantiate(prefab, parent);
    instance->SetParent(parent);
    instance->SetActive(true);
    const Ref<SmartScrollItemBase> view = instance->GetComponent<SmartScrollItemBase>();
    PinToTopLeft(view->Rect(), false, Horizontal());
    return view;
}

void SmartScrollBase::SetItemPosition(SmartScrollItemBase& view, Vector2 position) const {
    RectTransform& rect = view.Rect();
    rect.SetSize(_itemVSize);
    const Vector2 pivot = rect.Pivot();
    // Positions count down from the top left corner while y grows upward, and the anchored
    // position is that of the pivot. An item of 100 by 40 with a centred pivot, placed at (0,
    // 200), therefore gets (50, -220).
    rect.SetAnchoredPosition({position.x + pivot.x * _itemVSize.x, -position.y - _itemVSize.y * (1 - pivot.y)});
}

// The size comes first because a jump depends on it; that branch also carries out a pending jump
// itself. The glide runs last and so starts in the tick in which it was asked for.
void SmartScrollBase::OnTick() {
    if (_forceUpdateSizeAfterEnable)
        UpdateSizeAndSelectedIndex();
    else if (_isLateMoveToSelectedIndex)
        JumpToSelectedIndex(_saveSelectedIndex, !_moveToIndexImmediately);
    ScrollSmoothToTarget();
}

void SmartScrollBase::OnLateTick() {
    if (_data.empty() || _forceUpdateSizeAfterEnable)
        return;
    // A glide and a snap would pull the content to different places, so snapping waits until the
    // glide is over.
    if (!_scrollTarget) {
        UpdateSnapTarget();
        SnapMove(Time::Delta());
    }
    const int start = StartIndex();
    const int last = LastIndex();
    // Views that scroll out go to those that scroll in before any new one is made.
    std::erase_if(_childs, [&](const std::pair<int, Ref<SmartScrollItemBase>>& entry) {
        if (entry.first >= start && entry.first <= last)
            return false;
        _free.push_back(entry.second);
        return true;
    });
    int order = 0;
    for (int i = start; i <= last; ++i) {
        Ref<SmartScrollItemBase> view = ViewOf(i);
        if (!view) {
            Ref<SmartScrollItemBase> reused;
            if (!_free.empty()) {
                reused = std::move(_free.back());
                _free.pop_back();
            }
            AddItem(i, std::move(reused), -1);
            view = ViewOf(i);
        }
        // Numbering upward puts the first item first among the siblings. Putting each at 0 in turn
        // pushes the earlier ones back, so the last item ends up first.
        if (SortSibling && view)
            view->Node().SetSiblingIndex(UpToDownSibling ? order++ : 0);
    }
    // What no item took over is given up here, so _free holds nothing between frames.
    for (const Ref<SmartScrollItemBase>& view : _free)
        Release(view);
    _free.clear();
    ChangePosition(*_scroll);
}

void SmartScrollBase::JumpToSelectedIndex(int index, bool smooth) {
    // Cleared before the checks, so an index out of range is dropped instead of tried again each
    // frame, while the ShowItem call below can set it anew.
    _isLateMoveToSelectedIndex = false;
    if (index < 0 || index >= Count())
        return;
    if (_forceUpdateSizeAfterEnable) {
        ShowItem(index, !smooth);
        return;
    }
    const Vector2 item = GetItemPosition(index);
    const float itemAlong = Horizontal() ? item.x : item.y;
    // The content never rests past its ends, however short it is.
    const float farthest = std::max(0.0f, ContentLength() - _viewportSize);
    float along = std::clamp(itemAlong, 0.0f, farthest);
    // With a marker the target is not clamped, since the first or last item may have to pass the
    // content's ends to reach it. Without one the item is shown one item length after the start
    // where there is room: an item at 300 of length 100 asks for 200, and the first stays at 0.
    const bool marked = PositionToSnap && _snapPoint;
    // A list that snaps shows the item where a snap would leave it, which its padding does not shift.
    if (marked && SnapToItem)
        along = (_itemSize + Spacing) * static_cast<float>(index) + Along(*_snapPoint);
    else if (marked)
        along = itemAlong + Along(*_snapPoint);
    else
        along = std::clamp(itemAlong - _itemVSize[Horizontal() ? 0 : 1], 0.0f, farthest);
    const Vector2 at = ContentPosition();
    const Vector2 target = Horizontal() ? Vector2(-along, at.y) : Vector2(at.x, along);
    // Nothing moves yet; ScrollSmoothToTarget covers the way over the coming ticks.
    if (smooth) {
        _scrollTarget = target;
        return;
    }
    _scrollTarget.reset();
    _container->SetAnchoredPosition(target);
    // What is left of a fling would carry the item away again.
    StopBoth();
    // Only a list that snaps has a place to settle on; any other stays where it was put.
    if (SnapToItem)
        _targetPos = (_itemSize + Spacing) * static_cast<float>(index) + Along(*_snapPoint);
}

void SmartScrollBase::ScrollSmoothToTarget() {
    if (!_scrollTarget)
        return;
    // Each tick covers a share of what is left: at a speed of 5 and a frame of 0.02 seconds, a
    // tenth. The steps shrink towards the end, so arrival is judged by a small distance and not by
    // equality.
    const Vector2 at = Vector2::Lerp(ContentPosition(), *_scrollTarget, Time::Delta() * ScrollToSelectSpeed);
    _container->SetAnchoredPosition(at);
    if ((at - *_scrollTarget).LengthSquared() < ArrivedWithinSquared)
        _scrollTarget.reset();
}

// A snap starts at SnapSpeed or faster, keeping a higher speed that is already there.
void SmartScrollBase::SetTarget(float along) {
    _targetPos = along;
    _velocity = std::max(_velocity, SnapSpeed);
}

// Picks the item to settle on, and keeps a target once chosen until it is reached or a drag drops
// it. Here b is where the content stands with the first item on the snap point, and c is where it
// stands now.
void SmartScrollBase::UpdateSnapTarget() {
    if (_targetPos || !SnapToItem || !_snapPoint)
        return;
    const float speed = Along(_scroll->Velocity());
    const float b = Along(*_snapPoint);
    const float c = Along(ContentPosition());
    const float length = ContentLength();
    const float step = _itemSize + Spacing;
    const int n = Count();
    std::optional<float> pastEnd;
    // Outside the items the nearest end wins at any speed. Take b as 0 and five items of 100 with
    // a spacing of 10, so a length of 540 without padding: past 440 the content returns to 440,
    // which is four steps of 110.
    if (b > c)
        pastEnd = b;
    else if (b < c - length + _itemSize)
        pastEnd = b + step * static_cast<float>(n - 1);
    if (pastEnd) {
        SetTarget(*pastEnd);
        for (const Ref<ScrollView>& view : {_scroll, _scrollCustom}) {
            // An unrestricted view has nothing of its own to hold it at the ends. The huge speed
            // lets SnapMove cover the distance in one step, since that step is capped by the
            // distance.
            if (view && view->Movement == ScrollMovement::Unrestricted) {
                _velocity = std::numeric_limits<float>::max();
                view->SetVelocity({});
            }
        }
        return;
    }
    // A fling is left to run until it is slower than SnapSpeed; the second test guards the
    // division below.
    if (std::abs(speed) >= SnapSpeed || step <= 0)
        return;
    const float k = std::abs(b - c) / step;
    constexpr float tiny = std::numeric_limits<float>::min();
    // The direction of movement decides. At 250 with b at 0 and a step of 110, k is 2.27: moving
    // on gives item 3, moving back item 2, and standing still the nearest, 2.
    const float m = speed > tiny ? std::ceil(k) : speed < -tiny ? std::floor(k) : Round(k);
    SetTarget(b + step * std::clamp(m, 0.0f, static_cast<float>(std::max(n - 1, 0))));
}

void SmartScrollBase::SnapMove(float delta) {
    if (!_targetPos)
        return;
    const float at = Along(ContentPosition());
    const float distance = std::abs(*_targetPos - at);
    // Capped by the distance, so the content does not overshoot: a speed of 1000 over 0.02 seconds
    // is 20 units, but only 12 if 12 are left.
    const float step = std::min(_velocity * delta, distance);
    _velocity = std::max(_velocity - delta, 1.0f);
    const float moved = at + (*_targetPos >= at ? step : -step);
    SetContentAlong(moved);
    const float left = *_targetPos - moved;
    if (left * left < ArrivedWithinSquared) {
        // The exact target is written so that no remainder adds up. The views' own speed must go
        // too, or inertia would carry the content off again, and zeroing _velocity lets the next
        // snap start from SnapSpeed.
        SetContentAlong(*_targetPos);
        _targetPos.reset();
        StopBoth();
        _velocity = 0;
    }
}

void SmartScrollBase::StopBoth() {
    for (const Ref<ScrollView>& view : {_scroll, _scrollCustom}) {
        if (view)
            view->SetVelocity({});
    }
}

// Pulling further out past either end stops the views and switches their inertia off; any other
// drag switches it on again. The snap target is dropped in each case, so that it does not pull
// against the finger.
void SmartScrollBase::OnDrag(PointerEvent& event) {
    if (SnapToItem && PositionToSnap && _snapPoint) {
        const float d = Along(event.Delta);
        const float b = Along(*_snapPoint);
        const float c = Along(ContentPosition());
        const bool furtherPast = (d < 0 && b > c) || (d > 0 && b < c - ContentLength() + _itemSize);
        for (const Ref<ScrollView>& view : {_scroll, _scrollCustom}) {
            if (!view)
                continue;
            view->Inertia = !furtherPast;
            if (furtherPast)
                view->StopMovement();
        }
    }
    _targetPos.reset();
}

// The item nearest the marker, or -1 when there is no marker or it has not been measured yet.
int SmartScrollBase::SnapIndex() const {
    if (!PositionToSnap || !_snapPoint || _itemSize + Spacing <= 0)
        return -1;
    return RoundToInt(std::abs(Along(*_snapPoint) - Along(ContentPosition())) / (_itemSize + Spacing));
}

// Null or unknown data gives the origin, the same as a real position there would; data listed
// twice gives the first place.
Vector2 SmartScrollBase::GetItemPosition(const Ptr<Object>& item) const {
    const auto found = std::ranges::find(_data, item);
    return !item || found == _data.end() ? Vector2() : GetItemPosition(static_cast<int>(found - _data.begin()));
}

void SmartScrollBase::ResetScrollPosition() {
    _scroll->SetNormalizedPosition({0, 1});
}

// Gaps lie between the items and not after the last: three of 100 with a spacing of 10 take 320
// plus the padding, and an empty list takes the padding alone.
float SmartScroll::FullSize() {
    const int n = Count();
    const float items = n < 1 ? 0 : _itemSize * static_cast<float>(n) + Spacing * static_cast<float>(n - 1);
    return items + Lead() + Trail();
}

// GetItemPosition reads these copies, so changed padding moves the items from the next measurement
// on.
void SmartScroll::OnSizeUpdate() {
    _scrollSpacing = Lead();
    _sideSpacing = Side();
}

Vector2 SmartScroll::GetItemPosition(int index) const {
    const float along = _scrollSpacing + Step() * static_cast<float>(index);
    return Horizontal() ? Vector2(along, _sideSpacing) : Vector2(_sideSpacing, along);
}

int SmartScroll::StartIndex() const {
    const int n = Count();
    if (n == 0 || Step() <= 0)
        return 0;
    // Rounding down keeps an item that is partly scrolled out: a shift of 250 with a step of 110
    // gives 2.
    return std::clamp(TruncateNonNegative(Shift() / Step()), 0, n - 1);
}

int SmartScroll::LastIndex() const {
    const int n = Count();
    if (n == 0 || Step() <= 0)
        return -1;
    // Rounding up covers the item that slides in while the first is sliding out. With a viewport
    // of 300, a step of 110 and a start of 2, 4.73 becomes 5, and item 5 begins at 550, just where
    // the view ends at a shift of 250.
    return std::clamp(CeilToInt((_viewportSize + Step() * static_cast<float>(StartIndex())) / Step()), 0, n - 1);
}

// A row is what stands side by side across the scroll direction, so in a horizontal list it runs
// downward. With 350 across, no padding, cells of 100 and a spacing of 10, 3.18 gives three a row;
// a viewport too narrow for one still gets one, which keeps later divisions valid.
void SmartScrollGrid::CalculateSpacingsAndRowSize() {
    const float padding = Across();
    const float cell = _itemVSize[Horizontal() ? 1 : 0];
    _rowSize =
        std::max(TruncateNonNegative((_viewportHeight - padding - (SidePadding ? Spacing : 0)) / (cell + Spacing)), 1);
    float side = 0;
    if (AutoSpacing) {
        // Here 50 is left over: two gaps of 25 between three items or, with SidePadding, four of
        // 12.5 counting both sides.
        const float free = _viewportHeight - cell * static_cast<float>(_rowSize) - padding;
        if (SidePadding) {
            _gridSpacing = free / static_cast<float>(_rowSize + 1);
            side = _gridSpacing;
        } else {
            // One item a row has no gap to spread the room over.
            _gridSpacing = _rowSize > 1 ? free / static_cast<float>(_rowSize - 1) : Spacing;
        }
    } else {
        _gridSpacing = Spacing;
        if (SidePadding) {
            // With fixed gaps, the room left is halved between the sides: 350 less 300 for cells
            // and 20 for gaps leaves 15 on either side.
            side = UseAutoSpacingForSide ? (_viewportHeight - cell * static_cast<float>(_rowSize) -
                                            Spacing * static_cast<float>(_rowSize - 1) - padding) *
                                               0.5f
                                         : Spacing;
        }
    }
    _scrollSpacing = Lead();
    _sideSpacing = side + Side();
    _rowSpacing = UseAutoSpacingForRows ? _gridSpacing : Spacing;
}

// Rows of _rowSize, so that the last items can always be reached.
float SmartScrollGrid::FullSize() {
    // The other methods divide by _rowSize, so it has to be worked out here, when the list is
    // measured.
    CalculateSpacingsAndRowSize();
    const int n = Count();
    // Rounded up, so seven items at three a row make three rows.
    const int rows = n == 0 ? 0 : (n + _rowSize - 1) / _rowSize;
    const float along = ItemPrefab->Rect().Size()[Horizontal() ? 0 : 1];
    // Unlike the single line, each row brings its spacing along, the last one too.
    const float items = rows < 1 ? 0 : static_cast<float>(rows) * (along + _rowSpacing);
    return items + Lead() + Trail();
}

Vector2 SmartScrollGrid::GetItemPosition(int index) const {
    const int n = Count();
    int column = index % _rowSize;
    const int row = index / _rowSize;
    // Shifts a last row that is not full. Of seven items at three a row, item 6 stands alone and
    // moves from column 0 to 1. The halving drops fractions, so one item in a row of four also
    // moves by one. When the rows come out even no index passes the test.
    if (CenterRowItems && index >= _rowSize * (n / _rowSize) && index <= n - 1)
        column += (_rowSize - n % _rowSize) / 2;
    const float cell = _itemVSize[Horizontal() ? 1 : 0];
    const float across = _sideSpacing + (cell + _gridSpacing) * static_cast<float>(column);
    const float along = _scrollSpacing + Step() * static_cast<float>(row);
    return Horizontal() ? Vector2(along, across) : Vector2(across, along);
}

int SmartScrollGrid::StartIndex() const {
    const int n = Count();
    if (n == 0 || Step() <= 0)
        return 0;
    // The first item of the first row in reach, so a row is never begun in the middle: row 2 at
    // three a row gives 6.
    return std::clamp(_rowSize * TruncateNonNegative(Shift() / Step()), 0, n - 1);
}

int SmartScrollGrid::LastIndex() const {
    const int n = Count();
    if (n == 0 || Step() <= 0)
        return -1;
    const int row = TruncateNonNegative(Shift() / Step());
    const int rows = CeilToInt((_viewportSize + Step() * static_cast<float>(row)) / Step());
    // Runs to the end of a whole row. From row 2 with a viewport of 300 and a step of 110, rows is
    // 5 and the result 17, the last item of row 5, unless the data ends sooner.
    return std::clamp(_rowSize + rows * _rowSize - 1, 0, n - 1);
}

} // namespace corvane
