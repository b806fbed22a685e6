/*
 * Shows a list of any length through three pages that trade the roles of left, centre and right.
 * When the centre page is more than half its length out of place, the ring turns: the page at the
 * far end is refilled and put on the other side, and the current index follows. Drags and animated
 * page requests both become a target position for the content, and the late tick moves it there
 * and announces the page on arrival. Pages are filled once both the slots from opening and the
 * data are there, in either order.
 */
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"

#include "engine/audio/audio_mixer.h"
#include "engine/canvas/canvas_system.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<RoundPageScroll> registered;

constexpr std::string_view SlotNames[] = {"RoundPageItemLeft", "RoundPageItemCenter", "RoundPageItemRight"};

// Pages and their strip are placed by their lower left corners, from the lower left corner of what holds them.
void PinToCorner(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
}

Ref<SceneObject> SpawnPage(const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent) {
    const Ref<IPoolManager> pools = AppController::Pool();
    if (const Ref<SpawnPool> pool = pools ? pools->CommonUIPool() : nullptr)
        return pool->Spawn(prefab, parent);
    return Instantiate(prefab, parent);
}

} // namespace

void RoundPageScroll::Describe(Fields<RoundPageScroll>& f) {
    f("ItemPrefab", &RoundPageScroll::ItemPrefab);
    f("ButtonsScrollSpeed", &RoundPageScroll::ButtonsScrollSpeed);
    f("ReturnScrollSpeed", &RoundPageScroll::ReturnScrollSpeed);
    f("MinScrollVelocity", &RoundPageScroll::MinScrollVelocity);
    f("MaxScrollDictance", &RoundPageScroll::MaxScrollDictance);
    f("NextButton", &RoundPageScroll::NextButton);
    f("PreviousButton", &RoundPageScroll::PreviousButton);
    f("Clamped", &RoundPageScroll::Clamped);
    f("SoundSwipe", &RoundPageScroll::_soundSwipe);
    f("SoundGroup", &RoundPageScroll::_soundGroup);
    f.Method("NextPage", &RoundPageScroll::NextPage);
    f.Method("PreviousPage", &RoundPageScroll::PreviousPage);
}

void RoundPageScroll::OnCreate() {
    _scroll = Node().GetComponent<ScrollView>();
    if (!_scroll)
        throw Error(Args("{0} has no ScrollView", Node().Path()));
    _container = _scroll->Content;
    PinToCorner(*_container);
    if (NextButton)
        NextButton->Clicked.Add(this, &RoundPageScroll::NextPage);
    if (PreviousButton)
        PreviousButton->Clicked.Add(this, &RoundPageScroll::PreviousPage);
    // The content's position runs on beyond the three-page strip as the ring turns, so it must not
    // be held within bounds.
    _scroll->Movement = ScrollMovement::Unrestricted;
    // Settle recognises a fling by the scroll view's velocity, and then stops the glide itself.
    if (!_scroll->Inertia) {
        _scroll->Inertia = true;
        _scroll->Deceleration = FlingDeceleration;
    }
    // The pages move by drags and buttons alone.
    _scroll->WheelStep = 0;
    if (_scroll->Horizontal)
        _scroll->Vertical = false;
    // Remembered because SetData switches both directions off for a single page and has to know
    // which one to switch back on. If both were set, horizontal has won above.
    _isVertical = _scroll->Vertical;
}

// It takes all three slots or none: if one page lacks its RoundPageItem, those already made are
// given back. Without data the slots wait unfilled for SetData.
void RoundPageScroll::OnOpen() {
    if (!ItemPrefab)
        throw Error("ItemPrefab is NULL");
    const Ref<SceneObject> prefab(&ItemPrefab->Node());
    std::vector<Ref<RoundPageItem>> slots;
    for (int i = 0; i < 3; ++i) {
        const Ref<SceneObject> instance = SpawnPage(prefab, &_container->Node());
        const Ref<RoundPageItem> slot = instance ? instance->GetComponent<RoundPageItem>() : nullptr;
        if (!slot) {
            DestroyOrMoveToPool(instance);
            Log::Error("{0} does not have RoundPageItem", prefab->Path());
            DestroyOrMoveToPool(slots);
            return;
        }
        instance->SetParent(&_container->Node());
        PinToCorner(slot->Rect());
        instance->SetActive(true);
        slots.push_back(slot);
    }
    _slots = std::move(slots);
    if (_items.empty())
        return;
    UpdateNames();
    ReArrangeItems();
    UpdateItemsContent();
    CurrentPageItem()->OnPageChanged();
}

// Data and converter go with the pages, so the next opening needs a new SetData.
void RoundPageScroll::OnClose() {
    DestroyOrMoveToPool(_slots, [](RoundPageItem& slot) { slot.OnClose(); });
    _items.clear();
    _converter = {};
    _moveTo.reset();
    _pageChanged = false;
    _dragging = false;
}

// Starts at page 0 with the roles in slot order. Forgetting the index last announced lets the next
// arrival be announced even if it is page 0 again. A list of one item or none locks both
// directions and hides the buttons.
void RoundPageScroll::SetData(std::vector<Ptr<Object>> data, Converter converter) {
    _currentIndex = 0;
    _items = std::move(data);
    _converter = std::move(converter);
    std::tie(_leftId, _centerId, _rightId) = std::tuple(0, 1, 2);
    _lastDispatchChangedIndex.reset();
    // A move of the old pages has no place among the new ones.
    _moveTo.reset();
    _pageChanged = false;

    _allowMove = _items.size() > 1;
    _scroll->Vertical = _allowMove && _isVertical;
    _scroll->Horizontal = _allowMove && !_isVertical;
    ShowButtons(_allowMove);
    if (_slots.empty())
        return;
    UpdateNames();
    ReArrangeItems();
    UpdateItemsContent();
    CurrentPageItem()->OnPageChanged();
}

void RoundPageScroll::ShowButtons(bool shown) {
    for (const Ref<Button>& button : {NextButton, PreviousButton}) {
        if (button)
            button->Node().SetActive(shown);
    }
}

void RoundPageScroll::SetPage(int index, bool animate) {
    MoveToPage(index, animate, true);
}

void RoundPageScroll::SetPage(const Ptr<Object>& data, bool animate) {
    const auto found = std::ranges::find(_items, data);
    if (found != _items.end())
        SetPage(static_cast<int>(found - _items.begin()), animate);
}

// The index is passed on unwrapped: from page 4 of 5 it is 5, by which MoveToPage knows that the
// way to page 0 leads forward.
void RoundPageScroll::NextPage() {
    ButtonsScrollSpeed = ReturnScrollSpeed;
    MoveToPage(_currentIndex + 1, true, true);
}

void RoundPageScroll::PreviousPage() {
    ButtonsScrollSpeed = ReturnScrollSpeed;
    MoveToPage(_currentIndex - 1, true, true);
}

// Refills only the two neighbours, so that the centre page is not disturbed by a new order.
// Positions can stay, since moves are reckoned from where the centre page lies, not from its
// index.
void RoundPageScroll::Sort(std::vector<Ptr<Object>> items) {
    const Ptr<Object> current = GetDataByIndex(_currentIndex);
    _items = std::move(items);
    const auto found = std::ranges::find(_items, current);
    _currentIndex = found == _items.end() ? 0 : static_cast<int>(found - _items.begin());
    _lastDispatchChangedIndex.reset();
    if (_slots.empty())
        return;
    SafeResetData(_slots[_leftId]);
    SafeResetData(_slots[_rightId]);
    SafeSetData(_slots[_leftId], -1);
    SafeSetData(_slots[_rightId], 1);
}

Ptr<Object> RoundPageScroll::GetDataByIndex(int index) const {
    return index >= 0 && index < ItemCount() ? _items[index] : nullptr;
}

// With 5 items, 5 becomes 0 and -1 becomes 4; clamped, they become 4 and 0. The remainder of a
// negative number is negative in C++, hence the added count.
int RoundPageScroll::GetIndex(int index) const {
    const int count = ItemCount();
    if (count == 0)
        return 0;
    if (Clamped)
        return std::clamp(index, 0, count - 1);
    index %= count;
    return index < 0 ? index + count : index;
}

// The index may lie outside the list. A request for the current page is dropped, which also stops
// a clamped list at its ends. An animated move ignores dispatch, because Settle announces it on
// arrival.
void RoundPageScroll::MoveToPage(int index, bool animate, bool dispatch) {
    if (!_allowMove || _items.empty() || GetIndex(index) == _currentIndex)
        return;
    // Before opening only the index is noted; OnOpen lays the pages out around it.
    if (!IsInitialized()) {
        _currentIndex = GetIndex(index);
        if (dispatch)
            DispatchPageChanged();
        return;
    }
    CurrentPageItem()->OnStartMove();
    if (!animate) {
        _moveTo.reset();
        _pageChanged = false;
        _currentIndex = GetIndex(index);
        UpdateItemsContent();
        ReArrangeItems();
        if (dispatch)
            DispatchPageChanged();
        return;
    }
    _currentSpeed = ButtonsScrollSpeed;
    // Wrapping can turn the sign: from page 4 of 5 to index 5 the plain delta is 0 - 4 = -4, and
    // adding 5 makes it one step forward.
    int delta = GetIndex(index) - _currentIndex;
    if (delta < 0 && index > _currentIndex)
        delta += ItemCount();
    else if (delta > 0 && index < _currentIndex)
        delta -= ItemCount();
    // At 0 the jump below would land on the target itself, and the second call would return
    // without announcing it.
    MaxScrollDictance = std::max(MaxScrollDictance, 1);
    // A long way is shortened by an unannounced jump: from 0 to 7 of 10 pages with a limit of 2,
    // it jumps to 5 and animates the last two.
    if (std::abs(delta) > MaxScrollDictance) {
        MoveToPage(delta > 0 ? index - MaxScrollDictance : index + MaxScrollDictance, false, false);
        MoveToPage(index, true, true);
        return;
    }
    // The content goes to the negative of the target page's position: a centre page at 800, a
    // length of 400 and a delta of 2 give -1600.
    _moveTo = -(PositionOf(CurrentPageItem()) + Along(static_cast<float>(delta) * PageLength()));
}

// Coming back to the page last announced, as after a short drag, reaches the centre page alone,
// with no event or sound. The index is stored before the listeners run, as they may ask for
// another page in turn.
void RoundPageScroll::DispatchPageChanged() {
    if (_lastDispatchChangedIndex == _currentIndex) {
        if (const Ref<RoundPageItem> centre = CurrentPageItem())
            centre->OnPageChanged();
        return;
    }
    _lastDispatchChangedIndex = _currentIndex;
    if (PageChangedEvent.HasListeners()) {
        PageChangedEvent(_currentIndex);
        Control::PlayClip(_soundSwipe, _soundGroup);
    }
    if (const Ref<RoundPageItem> centre = CurrentPageItem())
        centre->OnPageChanged();
}

void RoundPageScroll::UpdateNames() {
    const int roles[] = {_leftId, _centerId, _rightId};
    for (size_t role = 0; role < 3; ++role)
        _slots[roles[role]]->Node().SetName(std::string(SlotNames[role]));
}

// The layout is rebuilt first, or the size read after it could be out of date. With pages of 400
// and index 2, the content goes to -800 and the pages to 400, 800 and 1200, which brings the
// centre one to 0 in view.
void RoundPageScroll::ReArrangeItems() {
    RectTransform& own = RectTransform::Of(Node());
    CanvasSystem::RebuildNow(own);
    _itemSize = own.Size();
    const Vector2 strip = _isVertical ? Vector2(_itemSize.x, 3 * _itemSize.y) : Vector2(3 * _itemSize.x, _itemSize.y);
    _container->SetSize(strip);
    SetContentPosition(-Along(PageLength() * static_cast<float>(_currentIndex)));
    const int roles[] = {_leftId, _centerId, _rightId};
    for (int k = 0; k < 3; ++k) {
        RectTransform& page = _slots[roles[k]]->Rect();
        page.SetSize(_itemSize);
        page.SetAnchoredPosition(Along(PageLength() * static_cast<float>(_currentIndex - 1 + k)));
    }
}

void RoundPageScroll::UpdateItemsContent() {
    for (const int role : {_leftId, _centerId, _rightId})
        SafeResetData(_slots[role]);
    SafeSetData(_slots[_leftId], -1);
    SafeSetData(_slots[_centerId], 0);
    SafeSetData(_slots[_rightId], 1);
}

// With two items at index 0, offsets -1 and 1 both give item 1 unless clamped. An empty list hands
// over null. A page that throws a standard exception is logged, and the others are still filled.
void RoundPageScroll::SafeSetData(const Ref<RoundPageItem>& slot, int offset) {
    if (!slot)
        return;
    Ptr<Object> value;
    if (!_items.empty()) {
        value = _items[GetIndex(_currentIndex + offset)];
        if (_converter)
            value = _converter(value);
    }
    try {
        slot->SetData(value);
    } catch (const std::exception& error) {
        Log::Error("{0}: {1}\n{2}", "Can't set data", error.what(), slot->Location());
    }
}

void RoundPageScroll::SafeResetData(const Ref<RoundPageItem>& slot) {
    if (!slot)
        return;
    try {
        slot->ResetData();
    } catch (const std::exception& error) {
        Log::Error("{0}: {1}\n{2}", "Can't reset data", error.what(), slot->Location());
    }
}

Vector2 RoundPageScroll::ContentPosition() const {
    return _container->AnchoredPosition();
}

void RoundPageScroll::SetContentPosition(Vector2 position) {
    _container->SetAnchoredPosition(position);
}

Vector2 RoundPageScroll::PositionOf(const Ref<RoundPageItem>& slot) {
    return slot->Rect().AnchoredPosition();
}

// p is where the middle of the centre page lies in view. With pages of 400 it rests at 200; a drag
// of -250 makes it -50, the next page takes the centre and p becomes 350. One call turns at most
// one page.
void RoundPageScroll::UpdateSelectedItem() {
    const float p = (ContentPosition() + PositionOf(CurrentPageItem()) + _itemSize / 2)[Axis()];
    if (p > PageLength()) {
        PlacePrevItem();
        _currentIndex = GetIndex(_currentIndex - 1);
    } else if (p < 0) {
        PlaceNextItem();
        _currentIndex = GetIndex(_currentIndex + 1);
    }
}

// The left slot becomes the right one. Its offset is 2 because _currentIndex still names the old
// centre and is moved on only afterwards. It is placed beside the new centre, not by index: after
// page 4 of 5 at 1600, page 0 comes at 2000.
void RoundPageScroll::PlaceNextItem() {
    std::tie(_leftId, _centerId, _rightId) = std::tuple(_centerId, _rightId, _leftId);
    UpdateNames();
    const Ref<RoundPageItem> right = _slots[_rightId];
    SafeResetData(right);
    SafeSetData(right, 2);
    right->Rect().SetAnchoredPosition(PositionOf(CurrentPageItem()) + Along(PageLength()));
    _pageChanged = true;
}

// The mirror of PlaceNextItem, with the right slot going to the left, two before the old index.
void RoundPageScroll::PlacePrevItem() {
    std::tie(_leftId, _centerId, _rightId) = std::tuple(_rightId, _leftId, _centerId);
    UpdateNames();
    const Ref<RoundPageItem> left = _slots[_leftId];
    SafeResetData(left);
    SafeSetData(left, -2);
    left->Rect().SetAnchoredPosition(PositionOf(CurrentPageItem()) - Along(PageLength()));
    _pageChanged = true;
}

void RoundPageScroll::OnLateTick() {
    if (!IsInitialized())
        return;
    if (_dragging || _moveTo) {
        UpdateSelectedItem();
        if (_dragging) {
            // Renewed each frame of the drag, so that a release finds the page now in the middle
            // as its target.
            _moveTo = -PositionOf(CurrentPageItem());
            // A held mouse button is a touch too; a finger that is gone without an end of its drag has let go.
            if (Input::Get().TouchCount() > 0)
                return;
            _dragging = false;
        }
    }
    if (_moveTo)
        Settle();
}

void RoundPageScroll::Settle() {
    const Vector2 velocity = _scroll->Velocity();
    if (velocity != Vector2()) {
        _currentSpeed = ReturnScrollSpeed;
        // A fling turns a page only if the drag has not turned one already. Going forward moves
        // the content towards negative positions, hence the test for a velocity below 0.
        if (!_pageChanged && velocity.Length() >= MinScrollVelocity) {
            _pageChanged = true;
            const bool forward = velocity[Axis()] < 0;
            _moveTo = -PositionOf(_slots[forward ? _rightId : _leftId]);
        }
        _scroll->StopMovement();
    }
    const Vector2 position = ContentPosition();
    if ((position - *_moveTo).Length() < ArrivedWithin) {
        SetContentPosition(*_moveTo);
        // Cleared before the announcement, so that a move started by a listener is not wiped out.
        _moveTo.reset();
        _pageChanged = false;
        DispatchPageChanged();
        return;
    }
    const float sign = position[Axis()] - (*_moveTo)[Axis()] >= 0 ? 1.0f : -1.0f;
    const float step = sign * _currentSpeed * Time::Delta();
    // The step is taken off both axes and the clamp corrects it: an axis already at its target
    // stays, and the other cannot overshoot. From -300 to -400, a step of 150 gives -450, held at
    // -400.
    Vector2 next = position - Vector2(step, step);
    for (int axis = 0; axis < 2; ++axis)
        next[axis] = std::clamp(next[axis], std::min(position[axis], (*_moveTo)[axis]),
                                std::max(position[axis], (*_moveTo)[axis]));
    SetContentPosition(next);
    UpdateSelectedItem();
}

void RoundPageScroll::OnAppPause(bool paused) {
    if (!paused && IsInitialized())
        UpdateSelectedItem();
}

void RoundPageScroll::OnBeginDrag(PointerEvent& event) {
    if (!IsInitialized() || !_allowMove)
        return;
    _dragging = true;
    // Lets a fling at the end of this drag turn a page again.
    _pageChanged = false;
    // A drag that rests before it lets go leaves no velocity to take the speed from, and would never settle.
    _currentSpeed = ReturnScrollSpeed;
}

// Raises the flag again if OnLateTick has dropped it for want of touches while the drag still goes
// on.
void RoundPageScroll::OnDrag(PointerEvent& event) {
    if (IsInitialized() && _allowMove)
        _dragging = true;
}

// The target from the last tick stays, and the next tick hands it to Settle.
void RoundPageScroll::OnEndDrag(PointerEvent& event) {
    if (IsInitialized() && _allowMove)
        _dragging = false;
}

} // namespace corvane
