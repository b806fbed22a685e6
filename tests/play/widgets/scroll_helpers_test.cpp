/*
 * Spawns a small canvas from text templates and drives the helpers around a scroll view: the reset
 * of an over-scrolled list, the steady drift, the snap to an element and the loader of templates.
 * The drift and the reset sit on the same list, so the tests of exact positions switch the drift
 * off first. Positions are read from the content's anchored y or from the list's normalized
 * position, where 1 is the top and 0 the bottom.
 */
#include "game/presentation/kit/widgets/scroll/scroll_helpers.h"

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "game/presentation/kit/widgets/scroll/list_items_loader.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A list of ten rows 100 high in a view 300 high, which drifts upward by itself, and a loader of two templates.
const TestContent::Sources Sources = {{"a/star.yaml", "RectTransform: {Size: [10, 10]}"}, {"a/list.yaml", R"(
Canvas: {}
children:
  List:
    RectTransform: {Anchor: Center, Size: [300, 300]}
    ScrollView: {Content: Content, Movement: Unrestricted, Inertia: false}
    ScrollsAutoReset: {}
    AutoScroll: {ContentRect: Content, Speed: 60}
    children:
      Content:
        RectTransform: {Anchor: StretchTop, Size: [0, 1000]}
        ScrollViewEnsureVisible: {ScrollableArea: .., Content: .}
        children: {Last: {RectTransform: {Anchor: BottomLeft, Size: [300, 100]}}}
  Stars:
    ListItemsLoader: {Prefabs: [star, star]}
)"}};

class ScrollHelpers : public testing::Test {
protected:
    ScrollHelpers() {
        // The sources have to be compiled before "list" can be spawned by name, and a frame passes
        // before the components are looked up.
        Driver.Compile(Sources);
        Root = Driver.Spawn("list");
        Driver.Step();
        List = Driver.Get<ScrollView>("List");
        Content = List->Content;
    }

    // Zero is the top of the list and 700 the bottom, as 1000 of content pass through a view of
    // 300.
    float ContentY() const { return Content->AnchoredPosition().y; }

    // The type is written with its namespace because the member takes the same name inside the
    // class.
    corvane::Driver Driver;
    Ref<SceneObject> Root;
    Ref<ScrollView> List;
    Ref<RectTransform> Content;
};

TEST_F(ScrollHelpers, AnOverScrolledListComesBackIntoRangeOrToTheTop) {
    const Ref<ScrollsAutoReset> reset = Driver.Get<ScrollsAutoReset>("List");
    reset->SetEnabled(false);
    Driver.Get<AutoScroll>("List")->SetEnabled(false);
    List->SetNormalizedPosition({0, 0.5f});
    // Halfway is within range, so opening must leave the list where it is.
    reset->OnBeforeOpen();
    EXPECT_NEAR(List->NormalizedPosition().y, 0.5f, 1e-3f);

    // Far past the bottom at 700, so the plain reset brings the list to the nearest end, 0 in
    // normalized terms. With FullReset it goes to the top, even though it is back in range by
    // then.
    Content->SetAnchoredPosition({0, 2000});
    reset->OnAfterClose();
    EXPECT_NEAR(List->NormalizedPosition().y, 0, 1e-3f);
    reset->FullReset = true;
    reset->ResetAllScrolls();
    EXPECT_NEAR(List->NormalizedPosition().y, 1, 1e-3f);
}

TEST_F(ScrollHelpers, AHeldListStaysAndALostReleaseLetsItDriftOn) {
    Driver.Run(1);
    const float drifted = ContentY();
    // One second at a speed of 60, with a little room for how the frames fall.
    EXPECT_NEAR(drifted, 60, 2);
    const Vector2 middle = Driver.PointOf(Driver.Find("List"));
    Driver.PressAt(middle);
    Driver.Run(1);
    EXPECT_NEAR(ContentY(), drifted, 2);
    Input::Get().FeedCancel(); // The finger is lost, and no release comes.
    Driver.Run(1);
    // Another full second would add about 60, so 50 leaves some slack for the drift to resume.
    EXPECT_GT(ContentY(), drifted + 50);
}

TEST_F(ScrollHelpers, TheLastElementOfAShortListStopsAtTheBottom) {
    Driver.Get<AutoScroll>("List")->SetEnabled(false);
    const Ref<ScrollViewEnsureVisible> ensure = Driver.Get<ScrollViewEnsureVisible>("Content");
    ensure->SnapTo(*Driver.Get<RectTransform>("Last"), false);
    // The last row begins at 900, but putting it at the top of the view would leave 200 empty
    // below it. The snap stops at 1000 - 300 = 700.
    EXPECT_FLOAT_EQ(ContentY(), 700);
    ensure->ResetPosition();
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollHelpers, ALoaderSpawnsItsTemplatesOnce) {
    const Ref<ListItemsLoader> loader = Driver.Get<ListItemsLoader>("Stars");
    EXPECT_EQ(Driver.Find("Stars")->Children().size(), 2u);
    // The same template listed twice gives two children, and a further call adds none to them.
    loader->Spawn();
    EXPECT_EQ(Driver.Find("Stars")->Children().size(), 2u);
    EXPECT_TRUE(loader->Loaded()[0] && loader->Loaded()[1]);
}

} // namespace
} // namespace corvane
