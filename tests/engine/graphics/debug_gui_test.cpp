/*
 * Feeds touches to a scrolling debug panel, one world step at a time, and checks which rows are
 * clicked and whether the canvases are blocked from the touch.
 */
#include "engine/debug/debug_gui.h"

#include "engine/canvas/events/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace corvane {

namespace {

TEST(DebugGui, ATapClicksAndADragScrollsWithoutReachingTheCanvases) {
    World world;
    float scroll = 0;
    std::vector<int> clicked;
    DebugGui::Get().Building.Add(Owner::None(), [&](DebugGui& gui) {
        gui.Style.RowHeight = 50;
        gui.Area({0, 0, 200, 500});
        gui.Scroll(200, scroll, [&] {
            for (int i = 0; i < 10; ++i)
                if (gui.Button("Row"))
                    clicked.push_back(i);
        });
    });
    const auto swipe = [&](Vector2 from, Vector2 to) {
        Input::Get().FeedTouchDown(0, from);
        world.Step(0);
        const bool blocked = EventSystem::Get().IsBlocked();
        Input::Get().FeedTouchMove(0, to);
        world.Step(0);
        Input::Get().FeedTouchUp(0, to);
        world.Step(0);
        world.Step(0);
        return blocked;
    };

    EXPECT_TRUE(swipe({100, 425}, {100, 425}));
    // The drag moves the list by 100, two rows of 50, so the next tap at 425 lands on row 3 where
    // the first found row 1.
    EXPECT_TRUE(swipe({100, 325}, {100, 425}));
    EXPECT_TRUE(swipe({100, 425}, {100, 425}));
    // This is 200 below a point in the list, and the list shows only 200.
    EXPECT_FALSE(swipe({100, 225}, {100, 225})) << "a row that is scrolled out of sight";
    EXPECT_EQ(clicked, (std::vector{1, 3}));
}

} // namespace

} // namespace corvane
