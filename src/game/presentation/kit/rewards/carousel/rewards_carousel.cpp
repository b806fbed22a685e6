/*
 * Fills a horizontal scroll view with a row of slots and makes the row seem endless by reusing
 * them. SetData lays the row out and gives each slot its data; from then on OnScrollChanged takes
 * a slot that has gone too far to one side, puts it at the other end and shows the item due there.
 * Autoscroll moves the content through Shift, which calls that same handler directly. The parts
 * agree through the sibling order, which follows the slots from left to right, and each slot's
 * DataIndex, its place in the item list.
 */
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"

#include <cmath>
#include <limits>

namespace corvane {
namespace {

const Registered<RewardsCarousel> registered;

// Brings any index into the range 0 to count - 1, negative ones too: for -1 of 5, the remainder -1
// plus 5 gives 4. Without items it gives -1, which callers take as nothing to show.
int32_t Wrap(int32_t index, int32_t count) {
    return count > 0 ? ((index % count) + count) % count : -1;
}

} // namespace

RewardsCarousel::ItemHolder::ItemHolder(const Ref<SceneObject>& original, const Ref<SceneObject>& parent,
                                        int32_t dataIndex)
    : DataIndex(dataIndex) {
    // A holder without an original keeps a null Instance and still takes its place in _items, so
    // code that walks the list has to test Instance.
    if (!original)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    Instance = SpawnOrInstantiate(WindowManager::PoolEnabled() ? pool : nullptr, original, parent);
}

Ref<UniSlot> RewardsCarousel::ItemHolder::UniSlot() const {
    return Instance ? Instance->GetComponent<corvane::UniSlot>() : nullptr;
}

void RewardsCarousel::ItemHolder::Destroy() {
    if (Instance)
        DestroyOrMoveToPool(Instance);
    Instance = nullptr;
}

void RewardsCarousel::Describe(Fields<RewardsCarousel>& f) {
    f("SlotWidth", &RewardsCarousel::SlotWidth);
    f("SlotHeight", &RewardsCarousel::SlotHeight);
    f("Spacing", &RewardsCarousel::Spacing);
    f("UnislotPrefab", &RewardsCarousel::_unislotPrefab);
    f("Autoscroll", &RewardsCarousel::Autoscroll);
    f("AutoscrollVelocity", &RewardsCarousel::AutoscrollVelocity);
    f("IsStopAutoscrollOnTouch", &RewardsCarousel::IsStopAutoscrollOnTouch);
    f("AutoscrollChangeDirectionAfterDrag", &RewardsCarousel::AutoscrollChangeDirectionAfterDrag);
}

void RewardsCarousel::OnCreate() {
    _scroll = Node().GetComponent<ScrollView>();
}

RectTransform* RewardsCarousel::Content() const {
    return _scroll && _scroll->Content ? _scroll->Content.Get() : nullptr;
}

// Adds half a slot before rounding up, for slots cut off at the edges: a viewport 500 wide with a
// pitch of 100 gives 5.5, thus 6, while 450 gives exactly 5.
int32_t RewardsCarousel::VisibleSlotCount() const {
    const float width = _scroll ? _scroll->Viewport().Width() : 0;
    return HasPitch() ? static_cast<int32_t>(std::ceil(width / Pitch() + 0.5f)) : 0;
}

void RewardsCarousel::SetData(std::vector<RewardSlotData> carouselItems,
                              std::optional<std::map<int32_t, RewardSlotData>> startData, int32_t centerItemIndex,
                              bool forceScroll) {
    _carouselItems = std::move(carouselItems);
    _startData = std::move(startData);
    // Makes OnScrollChanged and OnLateTick ignore the strip while its slots are being replaced.
    _initialized = false;
    InitializeScroll(centerItemIndex, forceScroll);
}

void RewardsCarousel::InitializeScroll(int32_t centerItemIndex, bool forceScroll) {
    if (!_scroll || !Content())
        return;
    // Slots that take no room cannot be laid out, nor counted across the viewport.
    if (!HasPitch()) {
        Log::Error("the carousel '{0}' needs a SlotWidth and Spacing that add up to more than 0, not {1}",
                   Node().Name(), Pitch());
        // _initialized stays false on this path, so ticks and scroll changes leave the empty strip
        // alone until a later SetData succeeds.
        RemoveItems();
        return;
    }
    // The viewport's width decides the number of slots below, so the layout has to be up to date
    // first.
    CanvasSystem::RebuildNow(RectTransform::Of(Node()));
    _scroll->Scrolled.RemoveAll(this);
    const float pitch = Pitch();
    // With a viewport of 500 and a pitch of 120, four items take 480 and fit, while five take 600
    // and overflow. A row that fits gets one slot per item unless scrolling is forced, and even
    // then it does not autoscroll.
    const bool overflow = _scroll->Viewport().Width() < pitch * static_cast<float>(CarouselItemCount());
    const int32_t count = overflow || forceScroll ? SlotCount() : CarouselItemCount();
    _autoScroll = overflow && Autoscroll;
    RemoveItems();
    CreateItems(count, Ref<SceneObject>(&Content()->Node()));
    // Half the row's length: eight slots of pitch 100 give 400. A slot beyond it jumps the full
    // 800, so one at 410 lands at -390, inside the limit again.
    _disableTreshold = pitch * static_cast<float>(count) * 0.5f;
    _scroll->Scrolled.Add(this, &RewardsCarousel::OnScrollChanged);
    UpdateData(centerItemIndex);
    _initialized = true;
    // Centring an item can leave slots beyond the threshold, so they are wrapped at once rather
    // than at the next scroll.
    if (centerItemIndex >= 0)
        OnScrollChanged(Content()->Node().LocalPosition().XY());
}

void RewardsCarousel::CreateItems(int32_t count, const Ref<SceneObject>& parent) {
    Ref<SceneObject> original = _unislotPrefab.Config();
    if (!original)
        original = UIPrefabConfig::Instance()->ResultUniSlot75.Config();
    const float pitch = Pitch();
    for (int32_t i = 0; i < count; ++i) {
        ItemHolder holder(original, parent, -1);
        if (holder.Instance) {
            // Centres the row on the parent's origin: four slots of pitch 100 stand at -150, -50,
            // 50 and 150.
            const float x = pitch * 0.5f + (-0.5f * static_cast<float>(count) * pitch + pitch * static_cast<float>(i));
            holder.Instance->SetLocalPosition({x, 0, 0});
            // A slot's data follows its place among its siblings, so it goes where it stands: the slots of the
            // offer shown before may still be there until the frame ends.
            holder.Instance->SetSiblingIndex(i);
            RectTransform::Of(*holder.Instance).SetSize({SlotWidth, SlotHeight});
            holder.Instance->SetLocalScale(Vector3::One);
            if (const Ref<UniSlot> slot = holder.UniSlot(); slot && slot->View)
                slot->View->SetCanvasGroupAlpha(1);
        }
        _items.push_back(std::move(holder));
    }
}

void RewardsCarousel::RemoveItems() {
    for (ItemHolder& holder : _items)
        holder.Destroy();
    _items.clear();
    _rightItem = -1;
}

void RewardsCarousel::Show(ItemHolder& holder, int32_t dataIndex) {
    if (const Ref<UniSlot> slot = holder.UniSlot())
        slot->SetData(_carouselItems[dataIndex].Data, _carouselItems[dataIndex].SlotData, {});
}

// Places the content before filling the slots, because the start data is looked up by where each
// slot stands in the scroll view.
void RewardsCarousel::UpdateData(int32_t centerItemIndex) {
    _isClicked = _isDragged = false;
    _rightItem = -1;
    if (centerItemIndex < 0)
        _scroll->SetNormalizedPosition({0, 0});
    else
        Content()->Node().SetLocalPosition({GetCentralItemPosition(centerItemIndex), 0, 0});
    float rightmost = -std::numeric_limits<float>::max();
    for (size_t i = 0; i < _items.size(); ++i) {
        ItemHolder& holder = _items[i];
        if (!holder.Instance)
            continue;
        // Items repeat when there are more slots than items: eight slots over five items show 0 1
        // 2 3 4 0 1 2.
        const int32_t dataIndex = Wrap(holder.Instance->SiblingIndex(), CarouselItemCount());
        const int32_t key = GetIndex(holder);
        if (_startData && _startData->contains(key)) {
            if (const Ref<UniSlot> slot = holder.UniSlot()) {
                const RewardSlotData& start = _startData->at(key);
                slot->SetData(start.Data, start.SlotData, {});
            }
        } else if (dataIndex != -1) {
            Show(holder, dataIndex);
        }
        // Set from the strip's own order even where start data is shown, so later wraps count on
        // from the right item.
        holder.DataIndex = dataIndex;
        if (const float x = holder.Instance->Position().x; x > rightmost) {
            rightmost = x;
            _rightItem = static_cast<int32_t>(i);
        }
    }
}

float RewardsCarousel::XInScroll(const ItemHolder& holder) const {
    return _scroll->Node().InverseTransformPoint(holder.Instance->Position()).x;
}

// Numbers positions by distance from the scroll view's origin, whatever the content's offset. With
// a pitch of 100, slots at -100, 0 and 100 get 0, 1 and 2.
int32_t RewardsCarousel::GetIndex(const ItemHolder& holder) const {
    if (!holder.Instance || !_scroll || !HasPitch())
        return 0;
    const float pitch = Pitch();
    // Halves go up: a strip at rest with a slot on the centre puts its slots on halves, and rounding them to even
    // would give two neighbours the same position.
    return static_cast<int32_t>(std::floor((XInScroll(holder) + pitch * 0.5f) / pitch + 0.5f));
}

// The keys come from GetIndex, as do those UpdateData looks up, so this map can be passed back as
// start data to restore the same slots in the same places. If two slots share a position, the
// first one is kept and the clash is logged.
std::map<int32_t, RewardSlotData> RewardsCarousel::GetRollData() const {
    std::map<int32_t, RewardSlotData> data;
    for (const ItemHolder& holder : _items) {
        const Ref<UniSlot> slot = holder.UniSlot();
        if (!slot)
            continue;
        const int32_t key = GetIndex(holder);
        if (data.contains(key)) {
            Log::Error("double index {0}", key);
            continue;
        }
        data[key] = {slot->Data(), slot->SlotItemData()};
    }
    return data;
}

void RewardsCarousel::OnScrollChanged(Vector2) {
    if (!_initialized)
        return;
    const float pitch = Pitch();
    const auto count = static_cast<int32_t>(_items.size());
    const float jump = pitch * static_cast<float>(count);
    float best = -std::numeric_limits<float>::max();
    for (int32_t i = 0; i < count; ++i) {
        ItemHolder& holder = _items[i];
        if (!holder.Instance)
            continue;
        const float p = XInScroll(holder);
        RectTransform& rect = RectTransform::Of(*holder.Instance);
        int32_t next = -1;
        if (p > _disableTreshold) {
            rect.SetAnchoredPosition(rect.AnchoredPosition() - Vector2{jump, 0});
            holder.Instance->SetLocalScale(Vector3::One);
            holder.Instance->SetAsFirstSibling();
            // A slot moved to the left end steps back by the whole row. In a row showing 0 1 2 3 4
            // 0 1 2, the last slot gets 2 - 8 = -6, wrapped to 4, which rightly precedes 0. Moving
            // the first slot to the right end gives 0 + 8, wrapped to 3, which follows 2.
            next = Wrap(holder.DataIndex - count, CarouselItemCount());
        } else if (p < -_disableTreshold) {
            rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2{jump, 0});
            holder.Instance->SetLocalScale(Vector3::One);
            holder.Instance->SetAsLastSibling();
            next = Wrap(holder.DataIndex + count, CarouselItemCount());
        }
        if (p > best) {
            _rightItem = i;
            best = p;
        }
        // If the number of slots is a multiple of the number of items, the index comes out the
        // same and the slot is not filled again.
        if (next != -1 && next != holder.DataIndex) {
            holder.DataIndex = next;
            Show(holder, next);
        }
    }
}

// Gives the content's local x that centres an item. With a pitch of 100, six visible slots and
// index 2 it is 50 + 300 - 200 = 150; each higher index moves the content one pitch further left.
float RewardsCarousel::GetCentralItemPosition(int32_t index) const {
    const float pitch = Pitch();
    return pitch * 0.5f + pitch * static_cast<float>(VisibleSlotCount()) * 0.5f - pitch * static_cast<float>(index);
}

// Reverses GetCentralItemPosition: in the same example an x of 150 gives (350 - 150) / 100 = 2.
// Fractions are cut off, so an x of 120 also gives 2.
int32_t RewardsCarousel::GetCentralItemIndex() const {
    const float pitch = Pitch();
    const float x = Content() ? Content()->Node().LocalPosition().x : 0;
    if (!HasPitch())
        return 0;
    return static_cast<int32_t>((pitch * 0.5f + pitch * static_cast<float>(VisibleSlotCount()) * 0.5f - x) / pitch);
}

int32_t RewardsCarousel::RollDataIndex(int32_t index) const {
    return Wrap(index, CarouselItemCount());
}

void RewardsCarousel::Shift(float velocity, float deltaTime) {
    const float move = velocity * deltaTime;
    // A move this small is dropped, not carried over to the next call.
    if (std::abs(move) <= DistanceEpsilon || !Content())
        return;
    SceneObject& content = Content()->Node();
    content.SetLocalPosition(content.LocalPosition() + Vector3{move, 0, 0});
    // The scroll view tells of the move only at the end of the frame; the roll reads the right item before then.
    OnScrollChanged(content.LocalPosition().XY());
}

// Acts just when a drag begins or ends. A drag from x = 100 to x = 60 turns an autoscroll velocity
// of 50 into -50; one that ends where it began makes the velocity positive.
void RewardsCarousel::FollowDrag() {
    const bool dragging = _scroll && _scroll->IsDragging();
    if (dragging == _isDragged)
        return;
    _isDragged = dragging;
    const float x = Content() ? Content()->Node().LocalPosition().x : 0;
    if (dragging) {
        _dragStartPosition = x;
    } else if (AutoscrollChangeDirectionAfterDrag) {
        AutoscrollVelocity = std::abs(AutoscrollVelocity) * (x - _dragStartPosition < 0 ? -1.0f : 1.0f);
    }
}

void RewardsCarousel::OnLateTick() {
    if (!_initialized)
        return;
    // Comes before the autoscroll test so that a drag begun in this frame already holds the strip
    // still.
    FollowDrag();
    if (!_autoScroll)
        return;
    if (_isClicked && Input::Get().TouchCount() == 0)
        _isClicked = false;
    // The limit is the smallest normal float, so in effect this tests for a velocity of zero.
    if (std::abs(AutoscrollVelocity) < std::numeric_limits<float>::min() ||
        (IsStopAutoscrollOnTouch && (_isClicked || _isDragged)))
        return;
    Shift(AutoscrollVelocity, Time::Delta());
}

} // namespace corvane
