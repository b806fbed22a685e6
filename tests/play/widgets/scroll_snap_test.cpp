#include "engine/canvas/controls/button.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "game/presentation/kit/widgets/scroll/lobby_scroll_snap.h"
#include "game/presentation/kit/widgets/scroll/scroll_helpers.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Five ships, three in view at once, on the widgets page of the gallery.
class ScrollSnap : public testing::Test {
protected:
    ScrollSnap() {
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
        Client.Tap("WidgetsTab");
        Client.Run(0.3f);
        Snap = Client.Get<LobbyScrollSnap>("Fleet");
        Snap->PageChangeEvent.Add(Owner::None(), [this](int page) { Changes.push_back(page); });
        Snap->PageChangeFinishedEvent.Add(Owner::None(), [this](int page) { Finished.push_back(page); });
    }

    // Over some frames, and then it lets go and the pager settles.
    void Swipe(Vector2 by, int frames) {
        const Vector2 from = Client.PointOf(Client.Find("Fleet"));
        Client.PressAt(from);
        for (int frame = 1; frame <= frames; ++frame)
            Client.MoveTo(from + by * static_cast<float>(frame) / static_cast<float>(frames));
        Client.ReleaseAt(from + by);
        Client.Run(1);
    }

    float ContentX() { return Client.Get<RectTransform>("Fleet/Viewport/Content")->AnchoredPosition().x; }

    ClientDriver Client;
    Ref<LobbyScrollSnap> Snap;
    std::vector<int> Changes;
    std::vector<int> Finished;
};

TEST_F(ScrollSnap, AQuickSwipeTurnsAScreenAndASlowOneSettlesOnTheNearestPage) {
    EXPECT_EQ(Snap->Pages(), 3);
    Snap->SetScreen(0, true);
    const float first = ContentX();
    const float page = Client.Get<RectTransform>("Fleet")->Width() / 3;
    Changes.clear();

    Swipe({-150, 0}, 6);
    EXPECT_EQ(Snap->CurrentPage(), 2);
    EXPECT_EQ(Changes, std::vector{2});
    EXPECT_EQ(Finished.back(), 2);
    EXPECT_NEAR(ContentX(), first - 2 * page, 0.01f);

    // The same way slowly is most of a page: it settles on the page next to where it began.
    Swipe({150, 0}, 20);
    EXPECT_EQ(Snap->CurrentPage(), 1);
    EXPECT_NEAR(ContentX(), first - page, 0.01f);
    Swipe({40, 0}, 20);
    EXPECT_EQ(Snap->CurrentPage(), 1);
    EXPECT_EQ(Changes, (std::vector{2, 1}));
}

TEST_F(ScrollSnap, PagesOutsideAreIgnoredAndARepeatIsAnnouncedOnce) {
    int announced = 0;
    Snap->OnPageChange.Add(Owner::None(), [&](int) { ++announced; });
    Snap->SetScreen(1, true);
    Snap->SetScreen(1, true);
    EXPECT_EQ(Changes, std::vector{1});
    EXPECT_EQ(announced, 4); // Twice for each move, once as it starts and once as it ends.
    Snap->SetScreen(-1, true);
    Snap->SetScreen(3, true);
    EXPECT_EQ(Snap->CurrentPage(), 1);

    Snap->NextScreen();
    Client.Run(1);
    EXPECT_EQ(Snap->CurrentPage(), 2);
    EXPECT_FALSE(Snap->NextButton);
    Snap->NextScreen();
    Client.Run(1);
    EXPECT_EQ(Snap->CurrentPage(), 2);
}

TEST_F(ScrollSnap, ALostTouchSnapsOnTheNextFrame) {
    Snap->SetScreen(0, true);
    const float first = ContentX();
    const Vector2 from = Client.PointOf(Client.Find("Fleet"));
    Client.PressAt(from);
    for (int step = 1; step <= 10; ++step)
        Client.MoveTo(from - Vector2(10.0f * step, 0));
    // The window loses the touch: no end of the drag arrives.
    Input::Get().FeedCancel();
    Client.Run(1);
    EXPECT_EQ(Snap->CurrentPage(), 1);
    EXPECT_NEAR(ContentX(), first - Client.Get<RectTransform>("Fleet")->Width() / 3, 0.01f);
}

// A pager made at run time both starts and is created, and its arrow still runs one turn a click: a click tells it
// as much as a single turn does.
TEST_F(ScrollSnap, AnArrowOfANewPagerTurnsOnePage) {
    const Ref<Button> next = SceneObject::Create("FleetNext", Client.Find("Gallery"))->AddComponent<Button>();
    Snap->NextButton = next;
    const Ref<LobbyScrollSnap> copy = Instantiate(Snap, Client.Find("Gallery"));
    Client.Run(0.3f);
    int announced = 0;
    copy->OnPageChange.Add(Owner::None(), [&](int) { ++announced; });
    const auto turn = [&](const std::function<void()>& how) {
        copy->SetScreen(0, true);
        announced = 0;
        how();
        Client.Run(1);
        EXPECT_EQ(copy->CurrentPage(), 1);
        return announced;
    };
    EXPECT_EQ(turn([&] { next->Clicked(); }), turn([&] { copy->NextScreen(); }));
    EXPECT_EQ(Snap->CurrentPage(), 0);
}

TEST(GridSize, CountsTheCellsThatFitAnArea) {
    Driver driver;
    const Ref<SceneObject> owner = SceneObject::Create("Shop");
    const Ref<SceneObject> area = SceneObject::Create("Area", owner);
    RectTransform::Of(*area).SetSize({345, 230});
    const Ref<GridLayout> grid = area->AddComponent<GridLayout>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    GridSizeUtility size;
    size.RectScrollableArea = &RectTransform::Of(*area);
    driver.ExpectLog("The grid layout is not set");
    size.Init(*owner);
    EXPECT_EQ(size.GetCountInCol(), 3);
    EXPECT_EQ(size.GetCountInRow(), 3);
    EXPECT_EQ(size.GetCountElementInGrid(), 9);

    const GridSizeUtility unset;
    EXPECT_EQ(unset.GetCountElementInGrid(), 9);
}

} // namespace
} // namespace corvane
