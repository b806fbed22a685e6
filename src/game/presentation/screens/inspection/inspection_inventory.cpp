/*
 * Keeps a row of slots matched to a list of items, and scrolls the chosen one into view over
 * several frames. SetData reuses the slots it has, spawns what is lacking and gives back the
 * surplus; the other methods then find a slot by the item it holds. ShowItem only works out a
 * scroll target, and OnTick moves the content towards it until it is close enough. Clicks come
 * back through one handler, which passes the slot's item to the callback given to SetData.
 */
#include "game/presentation/screens/inspection/inspection_inventory.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<InspectionInventory> registered;

} // namespace

void InspectionInventory::Describe(Fields<InspectionInventory>& f) {
    f("Grid", &InspectionInventory::Grid);
    f("EmptyLabel", &InspectionInventory::EmptyLabel);
    f("ScrollToSelectSpeed", &InspectionInventory::ScrollToSelectSpeed);
    f("gridSize", &InspectionInventory::gridSize);
}

void InspectionInventory::OnCreate() {
    _scrollTarget.reset();
    // Inactive children are searched too, so the scroll view is found even if it is hidden when
    // this component is made.
    _scroll = Node().GetComponentInChildren<ScrollView>(Inactive::Include);
    if (_scroll) {
        _scrollRect = Ref<RectTransform>(&_scroll->Viewport());
        _scrollInner = _scroll->Content;
    }
    gridSize.Init(Node());
}

// Compares pointers, so an equal but separate object finds no slot. The result is null when the
// item has none.
Ref<UniSlot> InspectionInventory::SlotOf(const Ptr<Object>& item) const {
    for (const Ref<UniSlot>& slot : _slots)
        if (slot && slot->Data() == item)
            return slot;
    return nullptr;
}

// Serves both new and reused slots, so it has to leave the same result however often it runs on
// one slot.
void InspectionInventory::Fill(UniSlot& slot, const Ptr<Object>& item) {
    if (const Ref<ButtonController> button = slot.SlotButton())
        button->SetForceDisableSound(true);
    const Ptr<UnislotData> record = _getSlotData ? _getSlotData(item) : nullptr;
    if (record)
        slot.SetData(item, record, {});
    else
        slot.SetData(item, 0, {});
    // Removing the handler first keeps it subscribed once. Without this, a slot filled twice would
    // report one tap twice.
    slot.UnsubscribeClick({this, &InspectionInventory::OnSlotClicked});
    slot.SubscribeClick({this, &InspectionInventory::OnSlotClicked});
}

void InspectionInventory::SetData(const std::vector<Ptr<Object>>& items, PrefabId slotPrefab,
                                  SlotDataGetter getSlotData, Click click) {
    // Both callbacks are stored before the loop because Fill reads the getter for each item.
    _getSlotData = std::move(getSlotData);
    _click = std::move(click);
    const Ref<SceneObject> original = Load(slotPrefab);
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    size_t laid = 0;
    for (const Ptr<Object>& item : items) {
        // A new slot is made only when the existing ones are used up. If the prefab did not load,
        // the existing slots are still refilled and the loop ends at the first item that needs
        // another.
        if (laid >= _slots.size()) {
            const Ref<SceneObject> spawned = !original ? nullptr : SpawnOrInstantiate(pool, original, Grid);
            const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
            // An object without a UniSlot is given back at once, and the remaining items get no
            // slot. If the second of three items fails this way, laid stays 1.
            if (!slot) {
                if (spawned)
                    DestroyOrMoveToPool(spawned);
                break;
            }
            spawned->SetName(Node().Name() + "_" + std::to_string(laid));
            _slots.push_back(slot);
        }
        if (const Ref<UniSlot>& slot = _slots[laid]) {
            slot->Node().SetActive(true);
            Fill(*slot, item);
        }
        ++laid;
    }
    if (EmptyLabel)
        EmptyLabel->SetActive(laid > 0);
    // Drops the slots past the last laid item, so a shorter list leaves no old items behind. The
    // handler is taken off first because a pooled slot can be used again elsewhere.
    while (_slots.size() > laid) {
        if (const Ref<UniSlot> slot = _slots.back()) {
            slot->UnsubscribeClick({this, &InspectionInventory::OnSlotClicked});
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
        }
        _slots.pop_back();
    }
}

void InspectionInventory::UpdateData(const Ptr<Object>& data) {
    if (!data)
        return;
    if (const Ref<UniSlot> slot = SlotOf(data))
        Fill(*slot, data);
}

// Moves the nodes but leaves _slots in its old order, so a slot's index there need not match its
// place on screen. Items without a slot take no position: if B of A, B, C has none, A gets 0 and C
// gets 1.
void InspectionInventory::Sort(const std::vector<Ptr<Object>>& items) {
    int position = 0;
    for (const Ptr<Object>& item : items)
        if (const Ref<UniSlot> slot = SlotOf(item))
            slot->Node().SetSiblingIndex(position++);
}

void InspectionInventory::ShowItem(const Ptr<Object>& obj) {
    if (!obj || !_scroll || !_scrollInner || !_scrollRect)
        return;
    Ref<UniSlot> target;
    // The loop runs on after a match, since the other slots must lose their mark.
    for (const Ref<UniSlot>& slot : _slots) {
        if (!slot)
            continue;
        const bool selected = slot->Data() == obj;
        if (auto* marked = dynamic_cast<InspectionUniSlot*>(slot.Get()))
            marked->UpdateSelect(selected);
        if (selected)
            target = slot;
    }
    if (!target || !target->Node().GetComponent<RectTransform>())
        return;
    // The layout is brought up to date before sizes and positions are read; slots that were just
    // added or moved would otherwise give old values.
    CanvasSystem::RebuildNow(*_scrollInner);
    const Vector2 viewport = _scrollRect->Size();
    const Vector2 content = _scrollInner->Size();
    if (content.y < viewport.y)
        return;
    const Vector3 at = target->Node().LocalPosition();
    const Vector2 half = viewport * 0.5f;
    Vector3 goal = _scrollInner->Node().LocalPosition();
    if (_scroll->Horizontal)
        goal.x = std::clamp(-at.x - half.x, viewport.x - content.x, 0.0f);
    // Centres the slot, then keeps the content within its ends. With a viewport 400 high, content
    // 1000 high and a slot at -700, the goal is 700 - 200 = 500, inside 0 to 600. A slot at -100
    // gives -100, which becomes 0. The height test above keeps the upper limit from falling below
    // zero.
    if (_scroll->Vertical)
        goal.y = std::clamp(-at.y - half.y, 0.0f, content.y - viewport.y);
    _scrollTarget = Vector2(goal.x, goal.y);
}

void InspectionInventory::OnTick() {
    if (!_scrollTarget || !_scrollInner)
        return;
    SceneObject& content = _scrollInner->Node();
    const Vector3 from = content.LocalPosition();
    const Vector3 to(_scrollTarget->x, _scrollTarget->y, from.z);
    // The share of the remaining way covered this frame. At speed 15 a frame of 0.02 s covers 0.3
    // of it; a frame of 0.1 s would give 1.5, and the clamp to 1 prevents overshooting.
    const float t = std::clamp(ScrollToSelectSpeed * Time::Delta(), 0.0f, 1.0f);
    content.SetLocalPosition(from + (to - from) * t);
    // Clearing the target ends the glide, which would otherwise keep closing in by ever smaller
    // steps and hold the content against the player's scrolling. The limit is squared, so 0.1
    // means about 0.32 units.
    const Vector3 left = to - content.LocalPosition();
    if (left.x * left.x + left.y * left.y < ArrivedWithin)
        _scrollTarget.reset();
}

// Acts on resume only, and pulls a position left outside the scroll range back to its nearest end.
void InspectionInventory::OnAppPause(bool paused) {
    if (paused || !_scroll)
        return;
    const Vector2 position = _scroll->NormalizedPosition();
    _scroll->SetNormalizedPosition({std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)});
}

void InspectionInventory::OnSlotClicked(UniSlot& slot) {
    if (_click)
        _click(slot.Data());
}

void InspectionInventory::ResetData() {
    // The list is emptied before the slots are released, so a second call, such as the one from
    // OnDestroy, finds nothing to release.
    for (const Ref<UniSlot>& slot : std::exchange(_slots, {}))
        if (slot) {
            slot->UnsubscribeClick({this, &InspectionInventory::OnSlotClicked});
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
        }
    _click = nullptr;
}

} // namespace corvane
