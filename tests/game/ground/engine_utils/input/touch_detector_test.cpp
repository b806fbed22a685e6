#include "game/ground/engine_utils/input/touch_detector.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using enum TouchPhase;

struct Step {
    std::vector<TouchPoint> Touches;
    int Id; // Of the followed touch; -1 for none.
    TouchPhase Phase = Began;
};

void Play(const std::vector<Step>& steps) {
    TouchDetector detector;
    int frame = 0;
    for (const Step& step : steps) {
        detector.Update({.IsTouchMode = true, .Touches = step.Touches});
        SCOPED_TRACE(frame++);
        EXPECT_EQ(detector.ActiveTouch().Id, step.Id);
        if (step.Id >= 0)
            EXPECT_EQ(detector.ActiveTouch().Phase, step.Phase);
    }
}

TEST(TouchDetector, TheFingerThatMovedFarthestIsFollowed) {
    Play({
        {{{0, Began, {10, 10}}}, 0, Began},
        {{{0, Stationary, {10, 10}}}, -1},                             // Held still: nothing.
        {{{0, Moved, {10, 20}}, {1, Began, {50, 50}}}, 0, Moved},      // A new finger never beats a moving one,
        {{{0, Stationary, {10, 20}}, {1, Moved, {50, 52}}}, 1, Moved}, // and a still one never beats a moving one.
        {{{0, Moved, {10, 23}}, {1, Moved, {50, 55}}}, 0, Moved},      // Equal moves: the earlier finger.
        {{{0, Ended, {10, 23}}, {1, Stationary, {50, 55}}}, 0, Ended},
        {{}, -1},
        {{{150, Began, {1, 1}}}, -1}, // Ids past the arrays are ignored.
    });
}

TEST(TouchDetector, ACancelledTouchEndsEvenWithoutMoving) {
    Play({
        {{{2, Began, {10, 10}}}, 2, Began},
        {{{2, Canceled, {10, 10}}}, 2, Canceled},
    });
}

TEST(TouchDetector, AMovedTouchTellsItsMovementSinceTheLastFrameOfItsId) {
    TouchDetector detector;
    const std::vector<TouchPoint> frames[] = {{{3, Began, {5, 5}}}, {{3, Moved, {8, 9}}}, {{3, Began, {40, 40}}}};
    detector.Update({.IsTouchMode = true, .Touches = frames[0]});
    detector.Update({.IsTouchMode = true, .Touches = frames[1]});
    EXPECT_EQ(detector.ActiveTouch().DeltaPosition, Vector2(3, 4));
    detector.Update({.IsTouchMode = true, .Touches = frames[2]});
    EXPECT_EQ(detector.ActiveTouch().DeltaPosition, Vector2::Zero);
}

struct MouseFrame {
    bool Pressed = false;
    bool Released = false;
    bool Down = false;
    Vector2 Position;
    int Id;
    TouchPhase Phase = Began;
};

TEST(TouchDetector, TheMouseIsFingerZeroAndLosesNoTap) {
    const MouseFrame frames[] = {
        {false, false, true, {1, 1}, -1}, // Held since before the start.
        {false, true, false, {1, 1}, -1},
        {true, false, true, {5, 5}, 0, Began},
        {false, false, true, {5, 9}, 0, Moved},
        {false, false, true, {5, 9}, 0, Stationary},
        {false, true, false, {5, 9}, 0, Ended},
        {true, false, true, {20, 20}, 0, Began}, // A new press right after a release begins anew.
        {false, true, false, {20, 20}, 0, Ended},
        {true, true, false, {30, 30}, 0, Began},   // Down and up within one frame,
        {false, false, false, {30, 30}, 0, Ended}, // ends in the next.
        {false, false, false, {30, 30}, -1},
        {true, true, false, {40, 40}, 0, Began},
        {true, false, true, {40, 40}, 0, Ended},  // A press while that release is told
        {false, false, true, {40, 40}, 0, Began}, // begins in the frame after it.
        {false, true, false, {40, 40}, 0, Ended},
        {true, true, false, {50, 50}, 0, Began},
        {true, true, false, {50, 50}, 0, Ended}, // And so does a whole tap there.
        {false, false, false, {50, 50}, 0, Began},
        {false, false, false, {50, 50}, 0, Ended},
        {false, false, false, {50, 50}, -1},
    };
    TouchDetector detector;
    int index = 0;
    for (const MouseFrame& frame : frames) {
        SCOPED_TRACE(index++);
        detector.Update({.IsMousePressed = frame.Pressed,
                         .IsMouseReleased = frame.Released,
                         .IsMouseDown = frame.Down,
                         .MousePosition = frame.Position});
        EXPECT_EQ(detector.ActiveTouch().Id, frame.Id);
        if (frame.Id >= 0) {
            EXPECT_EQ(detector.ActiveTouch().Phase, frame.Phase);
            EXPECT_EQ(detector.ActiveTouch().Position, frame.Position);
        }
    }
}

} // namespace
} // namespace corvane
