/*
 * Drags across a turntable built from a small scene and checks the angle of the model it turns.
 * The fixture compiles, spawns and steps the scene before it looks up the point to press.
 */
#include "engine/canvas/canvas.h"
#include "game/presentation/kit/widgets/animation/animation_helpers.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

const TestContent::Sources RotatorSources = {{"a/turntable.yaml", R"(
Canvas: {}
children:
  Turntable:
    RectTransform: {Anchor: Center, Size: [400, 400]}
    Image: {}
    ObjectRotator: {Object: Model, MinAngle: -30, MaxAngle: 30, ReturnTime: 0.5}
    children: {Model: {}}
)"}};

class Turntable : public testing::Test {
protected:
    Turntable() {
        Driver.Compile(RotatorSources);
        Driver.Spawn("turntable");
        Driver.Step();
        Middle = Driver.PointOf(Driver.Find("Turntable"));
    }

    // Degrees from the start, either way.
    float Turn() const {
        // The angle can come back as 0 to 360, so 350 is read as -10.
        float z = Driver.Find("Model")->LocalRotation().EulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    corvane::Driver Driver;
    Vector2 Middle;
};

TEST_F(Turntable, ADragTurnsWithinItsLimitsAndTheObjectComesBack) {
    Driver.PressAt(Middle);
    // Ten moves of 10 pixels go well past the limit, so the angle has to stop at 30. The run after
    // the release is longer than the ReturnTime of 0.5 s.
    for (int step = 1; step <= 10; ++step)
        Driver.MoveTo(Middle + Vector2(10.0f * step, 0));
    EXPECT_NEAR(Turn(), 30, 0.01f);
    Driver.ReleaseAt(Middle + Vector2(100, 0));
    Driver.Run(0.6f);
    EXPECT_NEAR(Turn(), 0, 0.01f);
}

// An angle just under 0 can also be read as just under 360; clamped in that form, it would jump to
// the upper limit of 30.
TEST_F(Turntable, ATurnJustBelowAStartOfZeroStaysThere) {
    Driver.PressAt(Middle);
    for (int step = 1; step <= 4; ++step)
        Driver.MoveTo(Middle - Vector2(5.0f * step, 0));
    EXPECT_LT(Turn(), 0);
    EXPECT_GT(Turn(), -30);
}

} // namespace
} // namespace corvane
