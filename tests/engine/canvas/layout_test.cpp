/*
 * Checks where the layout puts rectangles and how large it makes them, with sizes worked out by
 * hand from the numbers in each test. A change to a rectangle, a text or a child is laid out by
 * the next Step, or at once by RebuildNow, so a test does one of these before it reads a size that
 * a layout group sets. The last test measures the meshes that an image builds instead.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/instantiate.h"

namespace corvane {
namespace {

using CanvasLayoutTest = CanvasFixture;

TEST_F(CanvasLayoutTest, TheReferenceExpandsToTheScreenAndItsSafeArea) {
    const Ref<SafeAreaFitter> safe = SceneObject::Create("Safe", &_canvas->Node())->AddComponent<SafeAreaFitter>();
    const Ref<RectTransform> corner = Add<RectTransform>("Corner", {48, 48}, {-16, -16}, safe);
    corner->SetAnchors(AnchorPreset::TopRight);

    // The scale is the smaller of 1080 / 540 = 2 and 2400 / 960 = 2.5, so the canvas grows to 540
    // by 1200. In pixels the corner is 96 wide and 32 from the safe area's edges: x is 1080 - 32 -
    // 96 = 952 and y is 2100 - 32 - 96 = 1972.
    Screen::Set({1080, 2400}, Screen::DefaultDpi, Rect{0, 0, 1080, 2100});
    Step();
    EXPECT_EQ(_canvas->Frame().Size(), Vector2(540, 1200));
    EXPECT_EQ(corner->ScreenRect(), Rect(952, 1972, 96, 96));

    // A screen of no size must keep the last layout rather than divide by it.
    Screen::Set({0, 0});
    Step();
    EXPECT_EQ(corner->ScreenRect(), Rect(952, 1972, 96, 96));
    // The screen is shared by the whole process, so the size is put back for the tests that
    // follow.
    Screen::Set(Screen::DefaultSize);
}

TEST_F(CanvasLayoutTest, MovingTheObjectMovesTheRectangleAndItsCopies) {
    const Ref<RectTransform> panel = Add<RectTransform>("Panel", {200, 100});
    const Ref<RectTransform> item = Add<RectTransform>("Item", {10, 10}, {}, panel);
    item->SetAnchors(AnchorPreset::Left);
    // The left anchor lies at -100 in a panel 200 wide, so a local x of -70 is 30 from it. That
    // offset is what is kept: the copy in the canvas of 540 lands at -270 + 30, and after the
    // panel widens to 400 the item lands at -200 + 30.
    item->Node().SetLocalPosition({-70, 5, 0});
    EXPECT_EQ(item->AnchoredPosition(), Vector2(30, 5));

    const Ref<RectTransform> copy = Instantiate(item, Ref(&_canvas->Node()));
    EXPECT_EQ(copy->Node().LocalPosition(), Vector3(-240, 5, 0));
    panel->SetWidth(400);
    EXPECT_EQ(item->Node().LocalPosition(), Vector3(-170, 5, 0));
}

TEST_F(CanvasLayoutTest, ARowSharesOutSpareAndShortRoom) {
    const Ref<RowLayout> row = Add<RowLayout>("Row");
    row->SetControl(true, true);
    row->SetSpacing(10);
    row->SetPadding({5, 0, 5, 0});
    const Ref<LayoutElement> fixed = Add<LayoutElement>("Fixed", {}, {}, row);
    fixed->SetMinWidth(40);
    fixed->SetPreferredWidth(100);
    const Ref<LayoutElement> flexible = Add<LayoutElement>("Flexible", {}, {}, row);
    flexible->SetPreferredWidth(60);
    flexible->SetFlexibleWidth(1);

    // Padding and spacing take 20. Of 300, 280 remain: the first keeps its preferred 100 and the
    // flexible one takes 180. Of 120, 100 remain: 60 above the minimums of 40 and 0, shared by the
    // preferred growth of 60 each, gives 70 and 30. At 10 nothing remains, and both fall to their
    // minimums.
    for (const auto& [width, first, second] : {std::array{300.f, 100.f, 180.f}, {120, 70, 30}, {10, 40, 0}}) {
        row->Frame().SetWidth(width);
        CanvasSystem::RebuildNow(row->Frame());
        EXPECT_FLOAT_EQ(fixed->Frame().Width(), first);
        EXPECT_FLOAT_EQ(flexible->Frame().Width(), second);
        EXPECT_FLOAT_EQ(flexible->Frame().OffsetMin().x, 15 + first);
    }
}

TEST_F(CanvasLayoutTest, AColumnGrowsWithItsTextAndThenCostsNothing) {
    const Ref<ColumnLayout> column = Add<ColumnLayout>("Column", {120, 0});
    column->SetControl(true, true);
    column->Node().AddComponent<SizeFitter>()->SetFit(SizeFit::None, SizeFit::Preferred);
    const Ref<Label> first = AddCaption(column, "One");
    const Ref<Label> second = AddCaption(column, "Two");
    Step();
    const float line = first->Frame().Height();
    EXPECT_FLOAT_EQ(column->Frame().Height(), 2 * line);

    // The longer text wraps to two lines at the width of 120, which pushes the second label down
    // by two lines.
    first->SetText("Hangar doors opening");
    Step();
    EXPECT_NEAR(second->Frame().OffsetMax().y, -2 * line, 0.01f);
    second->Node().SetAsFirstSibling();
    Step();
    EXPECT_NEAR(second->Frame().OffsetMax().y, 0, 0.01f);
    first->Node().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(column->Frame().Height(), line);

    const int64_t rebuilds = CanvasSystem::Get().RebuildCount();
    // Setting the same text again and changing a colour leave the sizes as they are, so five
    // frames must pass without a single rebuild.
    second->SetText("Two");
    second->SetColor(Color::Red);
    Step(5);
    EXPECT_EQ(CanvasSystem::Get().RebuildCount(), rebuilds);
}

TEST_F(CanvasLayoutTest, AGridWrapsAtItsWidth) {
    const Ref<GridLayout> grid = Add<GridLayout>("Grid", {320, 0});
    grid->SetSpacing({10, 20});
    grid->Node().AddComponent<SizeFitter>()->SetFit(SizeFit::None, SizeFit::Preferred);
    Ref<RectTransform> last;
    for (int i = 0; i < 5; ++i)
        last = Add<RectTransform>("Cell", {}, {}, grid);
    Step();
    // Cells of 100 with gaps of 10 fit three to a width of 320. Five cells make two rows, 2 * 100
    // + 20 = 220 high, and the last is the second of the second row.
    EXPECT_EQ(grid->Frame().Height(), 220);
    EXPECT_EQ(last->OffsetMin(), Vector2(110, -220));
}

// A grid over a window of a longer list is as tall as all its cells, and places its children in the window's cells.
TEST_F(CanvasLayoutTest, AGridOverAWindowPlacesItsChildrenInTheWindowsCells) {
    const Ref<GridLayout> grid = Add<GridLayout>("Grid", {320, 0});
    grid->SetSpacing({10, 20});
    grid->Node().AddComponent<SizeFitter>()->SetFit(SizeFit::None, SizeFit::Preferred);
    std::vector<Ref<RectTransform>> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(Add<RectTransform>("Cell", {}, {}, grid));
    // The list has 30 cells, and the first child stands in cell 10. That is row 3 and column 1
    // counted from 0, so x is 110 and the bottom is -(3 * 120 + 100) = -460.
    grid->SetWindow(30, 10);
    Step();
    EXPECT_EQ(grid->Frame().Height(), 10 * 100 + 9 * 20) << "ten rows of three";
    EXPECT_EQ(cells[0]->OffsetMin(), Vector2(110, -460)) << "cell 10: the second of the fourth row";
    EXPECT_EQ(cells[2]->OffsetMin(), Vector2(0, -580)) << "cell 12: the first of the fifth row";

    grid->SetWindow(-1, 0);
    Step();
    EXPECT_EQ(grid->Frame().Height(), 220) << "back to a cell for each child";
    EXPECT_EQ(cells[0]->OffsetMin(), Vector2(0, -100));
}

TEST_F(CanvasLayoutTest, ImagesCoverWhatTheirTypeSays) {
    const Ref<Image> image = Add<Image>("Image", {200, 100});
    // Adds up the areas of the mesh's triangles, taking each as positive so that their winding
    // does not matter. Overlapping triangles or a gap would both move the sum away from the 200 *
    // 100 expected.
    const auto area = [&] {
        const GraphicMesh& mesh = image->BuiltMesh();
        const auto at = [&](size_t i) { return mesh.Vertices[mesh.Indices[i]].Position.XY(); };
        float sum = 0;
        for (size_t i = 0; i < mesh.Indices.size(); i += 3)
            sum += std::abs(Vector2::Cross(at(i + 1) - at(i), at(i + 2) - at(i))) / 2;
        return sum;
    };
    const Ptr<Sprite> sprite = Make<Sprite>(Make<Texture>(64, 64));
    sprite->Border = {16, 16, 16, 16};
    image->SetSprite(sprite);
    EXPECT_NEAR(area(), 20000, 1);
    // The second vertex lies at the inner edge of the left border, -100 + 16 = -84, so the border
    // keeps its size while the middle stretches.
    EXPECT_NEAR(image->BuiltMesh().Vertices[1].Position.x, -84, 0.01f);
    image->SetType(ImageType::Tiled);
    EXPECT_NEAR(area(), 20000, 1);

    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        for (const float amount : {0.0f, 0.375f, 1.0f}) {
            image->SetFill(method, method != FillMethod::Horizontal);
            image->SetFillAmount(amount);
            // At 0.375 the area is 7500 by each method, for the radial fill too, though the image
            // is twice as wide as it is high.
            EXPECT_NEAR(area(), 20000 * amount, 1);
        }
    }
}

} // namespace
} // namespace corvane
