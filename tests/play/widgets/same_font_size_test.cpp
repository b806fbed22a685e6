/*
 * Builds rows of labels at run time on the gallery screen and checks that a column shared by
 * several rows ends at one font size. A row carries its labels in the Items of its component, one
 * entry per column, each with its own size limits. The rows go to SameFontSizeDynamic through
 * AddItem, SetSizes is called once, and the sizes are read from the labels two frames later.
 */
#include "game/presentation/kit/widgets/text/same_font_size.h"

#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Rows made at run time on the gallery's screen, with the kit's type.
class SameSize : public testing::Test {
protected:
    SameSize() {
        // The setting goes in before Boot, and NewRow relies on the Gallery object being there
        // afterwards.
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
    }

    Ref<Label> NewLabel(const Ref<SceneObject>& row, std::string text) {
        const Ref<SceneObject> object = SceneObject::Create("Caption", row);
        RectTransform::Of(*object).SetSize({120, 40});
        const Ref<Label> label = object->AddComponent<Label>();
        label->SetStyle(Client.Get<Label>("Launch/Content/Text")->Style());
        // On a single line, a long text can only fit the 120 wide box by shrinking.
        label->SetWrap(false);
        label->SetText(text);
        return label;
    }

    // A row of columns, each of the labels given.
    Ref<SceneObject> NewRow(const std::vector<std::vector<std::string>>& columns) {
        const Ref<SceneObject> row = SceneObject::Create("Row", Client.Find("Gallery"));
        const Ref<SameFontSizeDynamicItem> item = row->AddComponent<SameFontSizeDynamicItem>();
        for (const std::vector<std::string>& texts : columns) {
            SameFontSizeItemParams& column = item->Items.emplace_back();
            column.FontSizeMin = 10;
            column.FontSizeMax = 40;
            // An empty text becomes a null entry, so the second row tests a column with a gap in
            // it.
            for (const std::string& text : texts)
                column.TextsList.push_back(text.empty() ? nullptr : NewLabel(row, text));
        }
        return row;
    }

    static float Size(const Ref<SceneObject>& row, size_t column, size_t entry) {
        return row->GetComponent<SameFontSizeDynamicItem>()->Items[column].TextsList[entry]->FontSize();
    }

    ClientDriver Client;
};

TEST_F(SameSize, EachColumnReadsAtItsSmallestFittedSize) {
    const Ref<SceneObject> first = NewRow({{"Hull", "Shield generator"}, {"12"}, {"A"}});
    const Ref<SceneObject> second = NewRow({{"Engines", ""}, {"1 250 000"}});
    SameFontSizeDynamic sizes;
    sizes.AddItem(first);
    sizes.AddItem(second);
    // A null row must not disturb the sizes of the two real ones.
    sizes.AddItem(nullptr);
    sizes.SetSizes();
    Client.Step(2);

    const float names = Size(first, 0, 1);
    EXPECT_LT(names, 40);
    EXPECT_FLOAT_EQ(Size(first, 0, 0), names);
    EXPECT_FLOAT_EQ(Size(second, 0, 0), names);
    const float numbers = Size(second, 1, 0);
    EXPECT_LT(numbers, 40);
    // "12" is much shorter than "1 250 000", yet it takes the size of that longer text from the
    // other row.
    EXPECT_FLOAT_EQ(Size(first, 1, 0), numbers);
    // Only two columns are shared by both rows.
    EXPECT_FLOAT_EQ(Size(first, 2, 0), 40);
}

} // namespace
} // namespace corvane
