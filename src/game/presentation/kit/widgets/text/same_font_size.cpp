/*
 * Gives groups of labels a common font size: each label may first size itself between two bounds,
 * and after a wait the smallest size found is applied to the group. SameFontSize does this for one
 * list each time it is enabled. SameFontSizeDynamic does it per column across rows collected by
 * AddItem, once SetSizes is called.
 */
#include "game/presentation/kit/widgets/text/same_font_size.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/global.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace corvane {
namespace {

const Registered<SameFontSize, SameFontSizeDynamicItem> registered;

// Of the labels that are there; none when none is.
std::optional<float> Smallest(const std::vector<Ref<Label>>& labels) {
    std::optional<float> smallest;
    for (const Ref<Label>& label : labels) {
        if (label)
            smallest = std::min(smallest.value_or(std::numeric_limits<float>::max()), ShownFontSize(*label));
    }
    return smallest;
}

} // namespace

// Size 40 arranged at scale 0.5 counts as 20.
float ShownFontSize(const Label& label) {
    return label.FontSize() * label.Arranged().Scale();
}

// The style is copied, changed and set back whole, so its other settings stay.
void FitBetween(Label& label, float smallest, float largest) {
    TextStyle style = label.Style();
    style.MinSize = smallest;
    style.Size = largest;
    label.SetStyle(style);
}

void SameFontSize::Describe(Fields<SameFontSize>& f) {
    f("FontSizeMin", &SameFontSize::_fontSizeMin);
    f("FontSizeMax", &SameFontSize::_fontSizeMax);
    f("TextsList", &SameFontSize::_textsList);
}

void SameFontSize::OnCreate() {
    for (const Ref<Label>& label : _textsList) {
        if (label)
            FitBetween(*label, _fontSizeMin, _fontSizeMax);
    }
}

void SameFontSize::OnEnable() {
    if (!_textsList.empty())
        StartRoutine(Harmonise());
}

Routine SameFontSize::Harmonise() {
    co_yield NextFrame();
    const std::optional<float> smallest = Smallest(_textsList);
    if (!smallest)
        co_return;
    for (const Ref<Label>& label : _textsList) {
        // Of 18, 24 and 20, the last two become 18 and the first is not touched.
        if (label && ShownFontSize(*label) > *smallest)
            label->SetFontSize(*smallest);
    }
}

void SameFontSizeItemParams::Describe(Fields<SameFontSizeItemParams>& f) {
    f("FontSizeMin", &SameFontSizeItemParams::FontSizeMin);
    f("FontSizeMax", &SameFontSizeItemParams::FontSizeMax);
    f("TextsList", &SameFontSizeItemParams::TextsList);
}

void SameFontSizeDynamicItem::Describe(Fields<SameFontSizeDynamicItem>& f) {
    f("Items", &SameFontSizeDynamicItem::Items);
}

// A null object, or one without the row component, is passed over.
void SameFontSizeDynamic::AddItem(const Ref<SceneObject>& object) {
    if (const Ref<SameFontSizeDynamicItem> row = object ? object->GetComponent<SameFontSizeDynamicItem>() : nullptr)
        _items.push_back(row);
}

// Covers the rows added so far; a row added afterwards needs another call.
void SameFontSizeDynamic::SetSizes() {
    if (_items.empty())
        return;
    for (const Ref<SameFontSizeDynamicItem>& row : _items) {
        for (const SameFontSizeItemParams& column : row->Items) {
            for (const Ref<Label>& label : column.TextsList) {
                if (label)
                    FitBetween(*label, column.FontSizeMin, column.FontSizeMax);
            }
        }
    }
    // The routine holds its own copy of the rows, so changes to _items while it waits don't reach
    // it.
    Global::Recursive(Harmonise(_items));
}

// Columns past the shortest row's are left alone.
Routine SameFontSizeDynamic::Harmonise(std::vector<Ref<SameFontSizeDynamicItem>> rows) {
    co_yield WaitEndOfFrame();
    // A row may have gone during the wait, and its Items are read below.
    std::erase_if(rows, [](const Ref<SameFontSizeDynamicItem>& row) { return !row; });
    if (rows.empty())
        co_return;
    // The first row replaces this starting value; rows of 3 and 2 columns give 2, which keeps
    // Items[i] in range for every row.
    size_t columns = std::numeric_limits<size_t>::max();
    for (const Ref<SameFontSizeDynamicItem>& row : rows)
        columns = std::min(columns, row->Items.size());
    // Each column is settled on its own: if its smallest label is 22 in one row and 17 in another,
    // its labels in both rows get 17.
    for (size_t i = 0; i < columns; ++i) {
        std::optional<float> size;
        for (const Ref<SameFontSizeDynamicItem>& row : rows) {
            if (const std::optional<float> smallest = Smallest(row->Items[i].TextsList))
                size = std::min(size.value_or(*smallest), *smallest);
        }
        // No row has a label left in this column.
        if (!size)
            continue;
        for (const Ref<SameFontSizeDynamicItem>& row : rows) {
            for (const Ref<Label>& label : row->Items[i].TextsList) {
                if (label)
                    label->SetFontSize(*size);
            }
        }
    }
}

} // namespace corvane
