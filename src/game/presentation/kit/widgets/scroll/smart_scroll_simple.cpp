/*
 * Grows a list's objects as it is scrolled, binding each to the data item of the same index.
 * SetData rebinds the objects that exist, rebuilds the layout and fills the view; after that, each
 * Scrolled event adds at most one line through TryAddItem. Once SetData returns, _lastSpawnedIndex
 * is the last index filled in both _items and _goTemp. ScrollToItem extends the fill as far as its
 * target, then leaves the move to a routine.
 */
#include "game/presentation/kit/widgets/scroll/smart_scroll_simple.h"

#include "base/error.h"
#include "base/numbers.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<SmartScrollSimple> registered;

ISmartScrollSimpleItem* ItemOn(const SceneObject& object) {
    const Ref<ISmartScrollSimpleItem> item = object.GetComponent<ISmartScrollSimpleItem>();
    return item ? &*item : nullptr;
}

} // namespace

void SmartScrollSimple::Describe(Fields<SmartScrollSimple>& f) {
    f.Base<ScrollView>();
    f("ItemPrefab", &SmartScrollSimple::_itemPrefab);
    f("Layout", &SmartScrollSimple::_layout);
    f("AdditionalLine", &SmartScrollSimple::_additionalLine);
}

void SmartScrollSimple::OnCreate() {
    if (Vertical && Horizontal)
        throw Error("SmartScrollSimple cannot use both vertical and horizontal scrolling");
    // AddItem uses the result of ItemOn without a null test, so the prefab has to pass here first.
    if (!_itemPrefab || !ItemOn(*_itemPrefab))
        throw Error("ItemPrefab doesn't have a ISmartScrollSimpleItem");
}

void SmartScrollSimple::OnEnable() {
    ScrollView::OnEnable();
    Scrolled.Add(this, &SmartScrollSimple::TryAddItem);
}

void SmartScrollSimple::OnDisable() {
    Scrolled.RemoveAll(this);
    ScrollView::OnDisable();
}

void SmartScrollSimple::OnDestroy() {
    _items.clear();
    _goTemp.clear();
    _data.clear();
    StopRoutine(_scrolling);
}

float SmartScrollSimple::Padding(int axis) const {
    if (!_layout)
        return 0;
    const Insets& padding = _layout->Padding();
    return axis == 1 ? padding.Top + padding.Bottom : padding.Left + padding.Right;
}

float SmartScrollSimple::Spacing(int axis) const {
    if (const Ref<GridLayout> grid = _layout.As<GridLayout>())
        return grid->Spacing()[axis];
    if (const Ref<ColumnLayout> column = _layout.As<ColumnLayout>(); column && Vertical)
        return column->Spacing();
    if (const Ref<RowLayout> row = _layout.As<RowLayout>(); row && Horizontal)
        return row->Spacing();
    return 0;
}

// Only a grid heeds the axis. Otherwise the least size along the scroll direction is returned,
// which suffices because ItemsInLineCount asks for the other axis only with a grid.
float SmartScrollSimple::ItemLength(int axis) const {
    if (const Ref<GridLayout> grid = _layout.As<GridLayout>())
        return grid->CellSize()[axis];
    const Ref<LayoutElement> size = _itemPrefab->GetComponent<LayoutElement>();
    if (!size)
        throw Error(Args("{0} needs a LayoutElement with its least size", _itemPrefab->Path()));
    return Vertical ? size->MinHeight() : size->MinWidth();
}

// A horizontal content moves to negative x as it scrolls, so x = -120 reads as 120.
float SmartScrollSimple::ScrolledAlong() const {
    const Vector2 at = Content->AnchoredPosition();
    return Vertical ? at.y : -at.x;
}

// A line of n items has n - 1 gaps, so one spacing is added before dividing: a viewport of 320
// with padding 20, cells of 90 and spacing 15 gives 315 / 105 = 3. The floor of 1 lets a viewport
// narrower than a cell still get items.
int SmartScrollSimple::ItemsInLineCount() const {
    if (!_layout.As<GridLayout>())
        return 1;
    const int across = 1 - Axis();
    const float viewport = Viewport().Size()[across];
    return std::max(FloorToInt((viewport - Padding(across) + Spacing(across)) / (ItemLength(across) + Spacing(across))),
                    1);
}

// How many items should exist at the current scroll position. With a viewport of 500 scrolled by
// 230, padding 20, spacing 10 and items of 90, 720 / 100 rounds up to 8 lines; one additional line
// and 3 items a line make 27, capped by the data.
int SmartScrollSimple::GetItemsCount() const {
    const int along = Axis();
    const float line = Spacing(along) + ItemLength(along);
    const int lines =
        line > 0 ? CeilToInt((Viewport().Size()[along] + ScrolledAlong() - Padding(along) + Spacing(along)) / line) : 0;
    return std::min(ItemsInLineCount() * (lines + _additionalLine), static_cast<int>(_data.size()));
}

// Beyond what the view needs, items are also due until the scroll target has been made.
bool SmartScrollSimple::CanAddItem() const {
    if (_lastSpawnedIndex >= static_cast<int>(_data.size()) - 1)
        return false;
    return static_cast<int>(_items.size()) < GetItemsCount() || _lastSpawnedIndex < _scrollToIndex;
}

void SmartScrollSimple::AddItem() {
    const int index = ++_lastSpawnedIndex;
    // An object kept from earlier data is refilled; a new one is made only past the end of
    // _goTemp.
    if (index >= static_cast<int>(_goTemp.size()))
        _goTemp.push_back(Instantiate(_itemPrefab, &Content->Node()));
    const Ref<SceneObject>& object = _goTemp[index];
    object->SetActive(true);
    ISmartScrollSimpleItem* item = ItemOn(*object);
    item->ResetData();
    item->SetData(_data[index]);
    _items.emplace_back(_data[index], object);
}

// The limit is tested again before each item, so the last line may stay partly filled when the
// data runs out.
void SmartScrollSimple::TryAddItem(Vector2) {
    for (int added = 0; added < ItemsInLineCount() && CanAddItem(); ++added)
        AddItem();
}

void SmartScrollSimple::TryLoopAddItem() {
    while (CanAddItem())
        AddItem();
}

void SmartScrollSimple::SetData(std::vector<Ptr<Object>> data) {
    _items.clear();
    // Back to -1 so that AddItem starts again at index 0 and walks over the kept objects.
    _lastSpawnedIndex = -1;
    _data = std::move(data);
    // With 10 objects and 4 new items, the last 6 are destroyed and the first 4 refilled.
    while (_goTemp.size() > _data.size()) {
        if (const Ref<SceneObject> surplus = _goTemp.back())
            surplus->Destroy();
        _goTemp.pop_back();
    }
    // Kept objects lie beyond the lines in view too; they show the new items at once, not the old ones.
    while (_lastSpawnedIndex + 1 < static_cast<int>(_goTemp.size()))
        AddItem();
    // The count of items due depends on the viewport's size and the content's position, so the
    // layout is brought up to date before the rest is added.
    CanvasSystem::RebuildNow(Frame());
    TryLoopAddItem();
}

// Finds only items that already have an object; null data finds none.
Ref<SceneObject> SmartScrollSimple::ObjectOf(const Ptr<Object>& data) const {
    for (const auto& [each, object] : _items) {
        if (data && each == data)
            return object;
    }
    return nullptr;
}

void SmartScrollSimple::ScrollToItem(const Ptr<Object>& data) {
    const auto found = std::ranges::find(_data, data);
    // Data not in the list gives -1, which makes no further items due.
    _scrollToIndex = found == _data.end() ? -1 : static_cast<int>(found - _data.begin());
    if (_lastSpawnedIndex < _scrollToIndex)
        TryLoopAddItem();
    const Ref<SceneObject> object = ObjectOf(data);
    if (!object) {
        SetNormalizedPosition({0, 1});
        return;
    }
    // A later request replaces one still waiting for the end of its frame.
    StopRoutine(_scrolling);
    _scrolling = StartRoutine(ScrollTo(object));
}

Routine SmartScrollSimple::ScrollTo(Ref<SceneObject> object) {
    co_yield WaitEndOfFrame();
    // Objects made in this frame get their places from the layout, so it runs before the position
    // is read.
    CanvasSystem::RebuildNow(Frame());
    const Vector3 inContent = Content->Node().InverseTransformPoint(object->Position());
    const Vector2 at = Content->AnchoredPosition();
    // An item at y = -340 in the content puts the content at y = 340; an item above the origin
    // gives 0.
    Content->SetAnchoredPosition({at.x, std::max(-inContent.y, 0.0f)});
}

} // namespace corvane
