/*
 * Exercises lists that keep views only for the rows near the visible part and reuse them as the
 * content moves. The lists are put together by hand on the gallery screen, given data through
 * SetData, and then moved by dragging, by ShowItem or by setting the content's position. The
 * checks compare the number of views, the first and last index and the content's position with the
 * row arithmetic. A grid with padding and the gallery's snapping hour picker are covered as well.
 */
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"

#include "support/allocations.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {

// A row that only remembers what it shows, so that scrolling it costs nothing of its own.
class CountedRow final : public SmartScrollItemBase {
public:
    static void Describe(Fields<CountedRow>& f) {}
    // The bare pointer owns nothing, so the list's data has to keep the object alive. The tests
    // only compare it.
    void SetData(const Ptr<Object>& data, int num) override { Shown = data.Get(); }
    void Reset() override { Shown = nullptr; }

    const Object* Shown = nullptr;
};

namespace {

// Registers the row type at namespace scope, so it is known before a test adds the component.
const Registered<CountedRow> registeredRows;

// A vertical list of rows 100 high, 10 apart, in a view 500 high, on the gallery's screen.
class SmartList : public testing::Test {
protected:
    SmartList() {
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
        const Ref<SceneObject> root = SceneObject::Create("LongList", Client.Find("Gallery"));
        // The root stays off while it is put together, so that the list becomes active only with
        // its content, prototype row and spacing in place.
        root->SetActive(false);
        RectTransform::Of(*root).SetAnchors(AnchorPreset::Center);
        RectTransform::Of(*root).SetSize({300, 500});
        const Ref<SceneObject> content = SceneObject::Create("Content", root);
        const Ref<SceneObject> row = SceneObject::Create("Row", root);
        // This row is only the prototype for the views: it is switched off and sits beside the
        // content, not in it.
        row->SetActive(false);
        RectTransform::Of(*row).SetSize({300, 100});
        const Ref<ScrollView> scroll = root->AddComponent<ScrollView>();
        scroll->Content = &RectTransform::Of(*content);
        List = root->AddComponent<SmartScroll>();
        List->ItemPrefab = row->AddComponent<CountedRow>();
        List->Spacing = 10;
        root->SetActive(true);
    }

    // Every entry is an object of its own, so comparing pointers tells which item a view shows.
    static std::vector<Ptr<Object>> Rows(int count) {
        std::vector<Ptr<Object>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(Make<SmartScrollValue>(ToText(i)));
        return rows;
    }
    float ContentY() { return Client.Get<RectTransform>("LongList/Content")->AnchoredPosition().y; }

    ClientDriver Client;
    Ref<SmartScroll> List;
};

TEST_F(SmartList, AThousandRowsKeepSixViewsWhileDraggedAndShowAnItemWhereItStays) {
    List->SetData(Rows(1000));
    // Rows start 110 apart. From an offset of 90 the view spans 90 to 590 and touches rows 0 to 5,
    // which is six. Seven can't be touched at once, since from the end of one row to the start of
    // the sixth after it is 560, more than 500.
    EXPECT_EQ(List->ViewCount(), 6);
    const Vector2 from = Client.PointOf(Client.Find("LongList"));
    Client.PressAt(from);
    int most = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        Client.MoveTo(from + Vector2(0, 10.0f * frame));
        // The peak is taken after every move, so a view made too many for a single frame would
        // still be caught.
        most = std::max(most, List->ViewCount());
    }
    Client.ReleaseAt(from + Vector2(0, 400));
    EXPECT_LE(most, 6);
    EXPECT_GT(List->StartIndex(), 0);

    List->ShowItem(50, true);
    Client.Step();
    // Row 50 begins at 50 * 110 = 5500 and so stands 100 below the top of the view. Row 49 spans
    // 5390 to 5490 and is still partly visible, which makes it the start index.
    EXPECT_FLOAT_EQ(ContentY(), 5400);
    // Running on for a second checks that nothing left over from the drag carries the list away.
    Client.Run(1);
    EXPECT_FLOAT_EQ(ContentY(), 5400);
    EXPECT_EQ(List->StartIndex(), 49);
    EXPECT_TRUE(List->ViewOf(50));
}

TEST_F(SmartList, TenThousandRowsScrollWithoutAllocating) {
    List->SetData(Rows(10000));
    const Ref<RectTransform> content = Client.Get<RectTransform>("LongList/Content");
    Client.Step();
    for (int row = 1; row <= 3; ++row) {
        content->SetAnchoredPosition({0, 110.0f * row});
        List->OnLateTick(); // Warms what is kept from one frame to the next.
    }
    size_t allocations = 0;
    for (int row = 4; row <= 200; ++row) {
        // Steps of 55 are half a row, so the first row in view changes only on some of the ticks.
        // The run starts at 220, a little back from the 330 of the warm-up, and ends at 11000,
        // where row 100 begins.
        content->SetAnchoredPosition({0, 55.0f * row});
        // Only the tick is measured, so the cost of moving the content is left out.
        allocations += AllocationsOf([&] { List->OnLateTick(); });
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_LE(List->ViewCount(), 6);
    // A reused view must have been given the data of the row it now stands for.
    EXPECT_EQ(List->ViewOf(List->StartIndex()).As<CountedRow>()->Shown, List->Data()[List->StartIndex()].Get());
}

TEST_F(SmartList, AnEmptyListHasNoViewsAndARequestWaitsForItsMeasure) {
    List->SetData({});
    EXPECT_EQ(List->ViewCount(), 0);
    EXPECT_EQ(List->StartIndex(), 0);
    // With a start of 0 and a last of -1, a loop from the first to the last index does nothing.
    EXPECT_EQ(List->LastIndex(), -1);

    // Data and request both arrive while the list is inactive. The request has to be kept until
    // the list is switched on and its view can be measured.
    Client.Find("LongList")->SetActive(false);
    List->SetData(Rows(20));
    List->ShowItem(19, false);
    Client.Step();
    EXPECT_EQ(List->ViewCount(), 0);
    Client.Find("LongList")->SetActive(true);
    Client.Step();
    // Twenty rows end at 2190; the view shows the last 500.
    EXPECT_FLOAT_EQ(ContentY(), 1690);
    EXPECT_EQ(List->LastIndex(), 19);
}

// A grid counts its rows by the cells that fit inside its padding, so that its last row can be reached.
TEST(SmartGrid, CountsRowsInsideItsPaddingAndReachesTheLastItem) {
    ClientDriver client;
    client.Options.Settings["Debug.Gallery"] = "true";
    client.Boot();
    const Ref<SceneObject> root = SceneObject::Create("Grid", client.Find("Gallery"));
    root->SetActive(false);
    RectTransform::Of(*root).SetAnchors(AnchorPreset::Center);
    RectTransform::Of(*root).SetSize({340, 300});
    const Ref<SceneObject> content = SceneObject::Create("Content", root);
    const Ref<SceneObject> cell = SceneObject::Create("Cell", root);
    cell->SetActive(false);
    RectTransform::Of(*cell).SetSize({100, 100});
    root->AddComponent<ScrollView>()->Content = &RectTransform::Of(*content);
    const Ref<SmartScrollGrid> grid = root->AddComponent<SmartScrollGrid>();
    grid->ItemPrefab = cell->AddComponent<CountedRow>();
    grid->Spacing = 10;
    // This leaves 340 - 40 = 300 across. Three cells need 3 * 100 + 2 * 10 = 320, two need 210.
    grid->Padding.Left = grid->Padding.Right = 20;
    root->SetActive(true);

    std::vector<Ptr<Object>> items;
    for (int i = 0; i < 11; ++i)
        items.push_back(Make<SmartScrollValue>(ToText(i)));
    grid->SetData(items);
    client.Step();
    // Three cells would fit the whole width, but only two fit between the paddings: six rows.
    EXPECT_EQ(grid->RowSize(), 2);
    // Eleven items in pairs need five full rows and a sixth with one item. The height counts a gap
    // after the last row too, so it is 660 and not 650.
    EXPECT_FLOAT_EQ(RectTransform::Of(*content).Size().y, 6 * 110);

    // Item 10 is alone in the sixth row, from 550 to 650. Counting three to a row would give four
    // rows, 440 in all, and the scroll would end short of it.
    grid->ShowItem(10, false);
    client.Run(1);
    EXPECT_TRUE(grid->ViewOf(10));
    EXPECT_EQ(grid->ViewOf(10).As<CountedRow>()->Shown, items[10].Get());
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The hour picker of the gallery: a sideways list that snaps an hour under its mark.
TEST(HourPicker, ASidewaysFlingRestsOnAnHourAndAShownHourStaysUnderTheMark) {
    ClientDriver client;
    client.Options.Settings["Debug.Gallery"] = "true";
    client.Boot();
    client.Tap("WidgetsTab");
    client.Run(0.3f);
    const Ref<SmartScroll> hours = client.Get<SmartScroll>("Hours");
    const Ref<RectTransform> content = client.Get<RectTransform>("Hours/Viewport/Content");
    const float step = hours->ItemSize() + hours->Spacing;
    EXPECT_EQ(hours->SnapIndex(), 0);

    client.Fling("Hours", {-200, 0});
    client.Run(3);
    const int hour = hours->SnapIndex();
    EXPECT_GT(hour, 0);
    // The content moves left by one step for each hour, so at rest its x is minus the snapped
    // index times the step.
    EXPECT_NEAR(content->AnchoredPosition().x, -step * static_cast<float>(hour), 0.5f);
    EXPECT_EQ(client.Get<Label>("Hours/Viewport/Content/hour_item/Text")->Text().empty(), false);

    hours->ShowItem(10, true);
    client.Run(2);
    EXPECT_EQ(hours->SnapIndex(), 10);
    EXPECT_NEAR(content->AnchoredPosition().x, -step * 10, 0.5f);

    // Dragged back past the first hour, it comes back to it.
    client.Fling("Hours", {2000, 0});
    client.Run(3);
    EXPECT_EQ(hours->SnapIndex(), 0);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 0.5f);
}

} // namespace
} // namespace corvane
