#include "game/presentation/kit/widgets/scroll/smart_scroll_simple.h"

#include "engine/canvas/canvas.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {

// An item that remembers the data it shows.
class ShownItem final : public Component, public ISmartScrollSimpleItem {
public:
    static void Describe(Fields<ShownItem>& f) {}
    void SetData(const Ptr<Object>& data) override { Shown = data; }
    void ResetData() override { Shown = nullptr; }

    Ptr<Object> Shown;
};

namespace {

const Registered<ShownItem> registered;

// Cells of 100 with 10 between them: three a line across 340, two lines in a view 210 high, and one line more.
const TestContent::Sources CellSources = {{"a/cell.yaml", "RectTransform: {Size: [100, 100]}\nShownItem: {}"},
                                          {"a/grid.yaml", R"(
Canvas: {}
children:
  Grid:
    RectTransform: {Anchor: Center, Size: [340, 210]}
    SmartScrollSimple: {Content: Content, Horizontal: false, Vertical: true, ItemPrefab: cell, Layout: Content,
                        AdditionalLine: 1}
    children:
      Content:
        RectTransform: {Anchor: StretchTop, Size: [0, 0]}
        GridLayout: {CellSize: [100, 100], Spacing: [10, 10]}
        SizeFitter: {Height: Preferred}
)"}};

std::vector<Ptr<Object>> Items(int count) {
    std::vector<Ptr<Object>> items;
    for (int i = 0; i < count; ++i)
        items.push_back(Make<Object>());
    return items;
}

class LazyList : public testing::Test {
protected:
    LazyList() {
        Driver.Compile(CellSources);
        Driver.Spawn("grid");
        Driver.Step();
        List = Driver.Get<SmartScrollSimple>("Grid");
    }

    Ptr<Object> ShownBy(int position) {
        return Driver.Find("Content")->Children()[position]->GetComponent<ShownItem>()->Shown;
    }

    corvane::Driver Driver;
    Ref<SmartScrollSimple> List;
};

TEST_F(LazyList, ItMakesTheLinesInViewAndOneMore) {
    const std::vector<Ptr<Object>> hundred = Items(100);
    List->SetData(hundred);
    EXPECT_EQ(List->SpawnedCount(), 9);
    List->SetData(Items(4));
    EXPECT_EQ(List->SpawnedCount(), 4);
}

TEST_F(LazyList, NewDataReachesEveryKeptObjectAtOnce) {
    const std::vector<Ptr<Object>> hundred = Items(100);
    List->SetData(hundred);
    List->ScrollToItem(hundred[49]);
    List->ScrollToItem(nullptr);
    EXPECT_EQ(List->SpawnedCount(), 50);

    // Thirty are kept, far more than the lines in view, and none may show the old list.
    const std::vector<Ptr<Object>> shorter = Items(30);
    List->SetData(shorter);
    EXPECT_EQ(List->SpawnedCount(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(ShownBy(i), shorter[i]) << i;
}

TEST_F(LazyList, ScrollingToAnItemMakesTheObjectsUpToItAndBringsItUp) {
    const std::vector<Ptr<Object>> hundred = Items(100);
    List->SetData(hundred);
    List->ScrollToItem(hundred[49]);
    EXPECT_EQ(List->SpawnedCount(), 50);
    EXPECT_EQ(List->Content->AnchoredPosition().y, 0);
    Driver.Step();
    // The 50th cell stands in the 17th line, whose middle is 16 lines and a half cell down.
    EXPECT_NEAR(List->Content->AnchoredPosition().y, 16 * 110 + 50, 0.5f);

    List->ScrollToItem(nullptr);
    EXPECT_NEAR(List->NormalizedPosition().y, 1, 1e-3f);
}

} // namespace
} // namespace corvane
