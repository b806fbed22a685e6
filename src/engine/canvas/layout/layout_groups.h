#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/text/text_style.h"

#include <algorithm>

namespace corvane {

// Places the active children of its object, in their order, whenever one of them or the object itself has changed.
class LayoutGroup : public CanvasElement {
public:
    static void Describe(Fields<LayoutGroup>& f);

    const Insets& Padding() const { return _padding; }
    void SetPadding(Insets padding) { ChangeLayout(_padding, padding); }
    Alignment Align() const { return _align; }
    void SetAlign(Alignment align) { ChangeLayout(_align, align); }

    LayoutRole Role() const override { return LayoutRole::PlacesChildren; }

protected:
    // Those that take part. Valid until the next call.
    std::span<RectTransform* const> GatherChildren();
    float Room(int axis) const { return Frame().Size()[axis] - _padding.Total()[axis]; }
    // Where a block of this length starts, by the alignment.
    float StartOf(int axis, float length) const;

private:
    Insets _padding;
    Alignment _align = Alignment::TopLeft;
    std::vector<RectTransform*> _children;
};

// Children one after the other. Along an axis that it controls, each gets its preferred size, less if room is short and
// more if it is flexible; along the others they keep their own. Expand makes them all flexible.
//
//     ColumnLayout: {Spacing: 8, Padding: [16, 16, 16, 16], ControlWidth: true, ExpandWidth: true}
class LineLayout : public LayoutGroup {
public:
    static void Describe(Fields<LineLayout>& f);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { ChangeLayout(_spacing, spacing); }
    void SetControl(bool width, bool height);

    SizeWish Wish(int axis) override;
    void Arrange(int axis) override;

protected:
    explicit LineLayout(int axis) : _axis(axis) {}

private:
    struct Item {
        RectTransform* Child;
        SizeWish Wish;
    };

    bool Controls(int axis) const { return axis == 0 ? _controlWidth : _controlHeight; }
    // Fills the items, and gives what they wish for together, without the padding.
    SizeWish Measure(int axis);
    void PlaceInSlot(const Item& item, int axis, float start, float slot) const;

    int _axis;
    float _spacing = 0;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = false;
    bool _expandHeight = false;
    bool _reverse = false;
    std::vector<Item> _items;
};

class RowLayout : public LineLayout {
public:
    RowLayout() : LineLayout(0) {}
};

class ColumnLayout : public LineLayout {
public:
    ColumnLayout() : LineLayout(1) {}
};

// Children in cells of one size, filled row by row with as many columns as fit, or as are stated. With a number of rows
// instead it fills column by column, for lists that scroll sideways.
class GridLayout : public LayoutGroup {
public:
    static void Describe(Fields<GridLayout>& f);

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { ChangeLayout(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { ChangeLayout(_spacing, spacing); }
    // 0 where it is not fixed.
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    // Sizes itself for `cells` cells and places its children in those from `first` on, so that a long list keeps
    // objects only for the cells in view. A negative count goes back to one cell for each child.
    void SetWindow(int cells, int first) {
        ChangeLayout(_windowCells, cells);
        ChangeLayout(_windowFirst, std::max(first, 0));
    }
    // The cells of one line along the axis that it fills first, as its last layout found them.
    int CellsInALine() const;

    SizeWish Wish(int axis) override;
    void Arrange(int axis) override;

private:
    int FillAxis() const { return _columns <= 0 && _rows > 0 ? 1 : 0; }
    int CellCount(int children) const { return _windowCells >= 0 ? _windowCells : children; }
    int CellsAlong(int axis, int count) const;
    float LengthOf(int axis, int cells) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    int _columns = 0;
    int _rows = 0;
    int _windowCells = -1;
    int _windowFirst = 0;
};

} // namespace corvane
