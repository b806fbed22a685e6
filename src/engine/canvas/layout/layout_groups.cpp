/*
 * Measures and places the children of rows, columns and grids, one axis at a time. Wish gives the
 * size that the group would like, and Arrange divides the room it really got; both gather the
 * children afresh, so nothing is carried over from one pass to the next. Lines share out room by
 * the wishes of the children, while grids only count cells. Positions run from the left or the top
 * edge and end in PlaceFromStart, which also resets the anchors of a child. A grid with neither
 * columns nor rows fixed needs its width settled before its height means anything.
 */
#include "engine/canvas/layout/layout_groups.h"

#include "engine/canvas/canvas_system.h"

namespace corvane {
namespace {

const Registered<RowLayout, ColumnLayout, GridLayout> registered;

} // namespace

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
    f("Padding", &LayoutGroup::_padding);
    f("Align", &LayoutGroup::_align);
}

// The span looks into a list that the group keeps and refills, which is why the next call
// invalidates it. A single element that stays out of the layout takes its whole object out.
std::span<RectTransform* const> LayoutGroup::GatherChildren() {
    _children.clear();
    for (const Ptr<SceneObject>& child : Node().Children()) {
        RectTransform* rect = child->IsActive() ? RectTransform::On(*child) : nullptr;
        if (rect && std::ranges::none_of(rect->Elements(), &CanvasElement::StaysOutOfLayout))
            _children.push_back(rect);
    }
    return _children;
}

float LayoutGroup::StartOf(int axis, float length) const {
    // The alignment shares out the room left over: with a room of 100, a length of 60 and a share
    // of 0.5, the block starts 20 after the padding. A block longer than the room makes this
    // negative and begins before the padding.
    return _padding.Leading(axis) + (Room(axis) - length) * AlignmentShares(_align)[axis];
}

void LineLayout::Describe(Fields<LineLayout>& f) {
    f.Base<LayoutGroup>();
    f("Spacing", &LineLayout::_spacing);
    f("ControlWidth", &LineLayout::_controlWidth);
    f("ControlHeight", &LineLayout::_controlHeight);
    f("ExpandWidth", &LineLayout::_expandWidth);
    f("ExpandHeight", &LineLayout::_expandHeight);
    f("Reverse", &LineLayout::_reverse);
}

void LineLayout::SetControl(bool width, bool height) {
    ChangeLayout(_controlWidth, width);
    ChangeLayout(_controlHeight, height);
}

SizeWish LineLayout::Wish(int axis) {
    const SizeWish total = Measure(axis);
    const float padding = Padding().Total()[axis];
    return {total.Min + padding, total.Preferred + padding, total.Flexible};
}

SizeWish LineLayout::Measure(int axis) {
    _items.clear();
    SizeWish total{0, 0, 0};
    for (RectTransform* child : GatherChildren()) {
        // A child that keeps its own size may have a fitter, which must run before its size is
        // read below.
        if (!Controls(axis))
            ArrangeAs(LayoutRole::SizesItself, *child, axis);
        // SizeDelta is the whole length only while the anchors of the child meet on this axis, as
        // they do once PlaceFromStart has run.
        const float own = child->SizeDelta()[axis];
        SizeWish wish = Controls(axis) ? WishOf(*child, axis) : SizeWish{own, own, 0};
        if (axis == 0 ? _expandWidth : _expandHeight)
            wish.Flexible = std::max(wish.Flexible, 1.0f);

        if (axis == _axis) {
            // The first child has no gap before it, so the list must still lack the present child
            // here.
            const float gap = _items.empty() ? 0 : _spacing;
            total = {total.Min + gap + wish.Min, total.Preferred + gap + wish.Preferred,
                     total.Flexible + wish.Flexible};
        } else {
            total = {std::max(total.Min, wish.Min), std::max(total.Preferred, wish.Preferred),
                     std::max(total.Flexible, wish.Flexible)};
        }
        _items.push_back({child, wish});
    }
    // Turning the list round after the sums is harmless, as the total does not depend on the
    // order.
    if (_reverse)
        std::ranges::reverse(_items);
    return total;
}

void LineLayout::Arrange(int axis) {
    // Measured again, because the items may still hold the wishes for the other axis.
    const SizeWish total = Measure(axis);
    const float room = Room(axis);
    if (axis != _axis) {
        for (const Item& item : _items) {
            // Across the line each child has a slot of its own. With a room of 300, a minimum of
            // 50 and a preferred 120 it gets 120, or all 300 if it is flexible; with a room of 80
            // it gets 80.
            const float slot = Math::Clamp(room, item.Wish.Min, item.Wish.Flexible > 0 ? room : item.Wish.Preferred);
            PlaceInSlot(item, axis, StartOf(axis, slot), slot);
        }
        return;
    }

    // Short room is shared by how far it reaches from the minimum to the preferred total: with
    // totals of 100 and 200 and a room of 150 this is 0.5, and a child wishing for 40 to 80 gets
    // 60.
    const float towardPreferred = Math::InverseLerp(total.Min, total.Preferred, room);
    const float spare = total.Flexible > 0 ? std::max(room - total.Preferred, 0.0f) : 0;
    // The block counts as no longer than the room, so children that do not fit run out at the far
    // end instead of being pushed before the padding.
    float start = StartOf(axis, std::min(Math::Lerp(total.Min, total.Preferred, towardPreferred) + spare, room));
    for (const Item& item : _items) {
        // A spare 60 with a flexible total of 3 gives 20 to a child of weight 1. Without flexible
        // children the spare room stays empty and the alignment places the block.
        const float share = spare > 0 ? spare * item.Wish.Flexible / total.Flexible : 0;
        const float slot = Math::Lerp(item.Wish.Min, item.Wish.Preferred, towardPreferred) + share;
        PlaceInSlot(item, axis, start, slot);
        start += slot + _spacing;
    }
}

void LineLayout::PlaceInSlot(const Item& item, int axis, float start, float slot) const {
    // A child that is not controlled keeps its length and is aligned within its slot: 40 in a slot
    // of 100, at a share of 0.5, starts 30 in.
    const float length = Controls(axis) ? slot : item.Wish.Preferred;
    item.Child->PlaceFromStart(axis, start + (slot - length) * AlignmentShares(Align())[axis], length);
}

void GridLayout::Describe(Fields<GridLayout>& f) {
    f.Base<LayoutGroup>();
    f("CellSize", &GridLayout::_cellSize);
    f("Spacing", &GridLayout::_spacing);
    f("Columns", &GridLayout::_columns);
    f("Rows", &GridLayout::_rows);
}

SizeWish GridLayout::Wish(int axis) {
    const int count = CellCount(static_cast<int>(GatherChildren().size()));
    const float padding = Padding().Total()[axis];
    // Nothing fixes the columns, so the least is one column and the preferred width makes a square
    // of cells: 10 cells ask for 4 columns.
    if (axis == 0 && _columns <= 0 && _rows <= 0)
        return {padding + _cellSize.x, padding + LengthOf(0, CeilToInt(std::sqrt(count)))};
    const float length = padding + LengthOf(axis, CellsAlong(axis, count));
    return {length, length};
}

void GridLayout::Arrange(int axis) {
    const std::span<RectTransform* const> children = GatherChildren();
    const auto count = static_cast<int>(children.size());
    const int inALine = CellsInALine();
    const float start = StartOf(axis, LengthOf(axis, CellsAlong(axis, CellCount(count))));
    const int first = _windowCells >= 0 ? _windowFirst : 0;
    for (int i = 0; i < count; ++i) {
        const int cell = axis == FillAxis() ? (first + i) % inALine : (first + i) / inALine;
        children[i]->PlaceFromStart(axis, start + cell * (_cellSize + _spacing)[axis], _cellSize[axis]);
    }
}

int GridLayout::CellsInALine() const {
    if (_columns > 0 || _rows > 0)
        return _columns > 0 ? _columns : _rows;
    constexpr float rounding = 0.01f;
    // One spacing is added because n cells have only n - 1 gaps: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110, so 3. The rounding keeps a width that fits exactly from losing a
    // column, and at least 1 is given since callers divide by it.
    return std::max(FloorToInt((Room(0) + _spacing.x + rounding) / (_cellSize.x + _spacing.x)), 1);
}

int GridLayout::CellsAlong(int axis, int count) const {
    // A line that is not full counts only its own cells, so it is aligned by its true length. No
    // cells must give 0 here, as the division below can make one line of them.
    if (axis == FillAxis() || count == 0)
        return std::min(count, CellsInALine());
    return (count - 1) / CellsInALine() + 1;
}

float GridLayout::LengthOf(int axis, int cells) const {
    return cells > 0 ? cells * (_cellSize + _spacing)[axis] - _spacing[axis] : 0;
}

} // namespace corvane
