/*
 * Checks how the lobby camera is bounded and moved: first the CameraBounds arithmetic alone, then
 * a CameraController driven by simulated touches and fixed 0.02 s frames. The fixture writes
 * private fields by reflection, wires a space, a point and the controller together, and lets
 * enabling start the first jump. The touch tests let two frames pass before the finger goes down,
 * so that the jump has ended. After that they feed Input, step a frame or more and read back the
 * camera's position or the controller's state.
 */
#include "game/presentation/lobby/camera_controller.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/lobby/camera_space.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Writes a field by its reflected name. The pointer is cast without a check, so V must be exactly
// the field's type, which is why the point is handed over as Ref<CameraPoint>. ASSERT_NE returns
// only from this helper, so a misspelt name fails the test but the caller runs on.
template <class T, class V>
void Set(T& object, std::string_view name, V value) {
    const FieldInfo* field = ClassOf<T>().FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(ClassOf<T>().AddressOf(object))) = value;
}

CameraBounds Box(Rect from, float zFrom, Rect to, float zTo) {
    CameraBounds bounds;
    bounds._rectFrom = from;
    bounds._zFrom = zFrom;
    bounds._rectTo = to;
    bounds._zTo = zTo;
    return bounds;
}

TEST(CameraBoundsTest, TheCrossSectionFollowsTheDepth) {
    struct Case {
        const char* name;
        CameraBounds bounds;
        Vector3 point;
        bool inside;
        Vector3 clamped;
    };
    // Rect takes a corner and a size, so small spans -1 to 1 and large -3 to 3 on both axes.
    // Between depths 0 and 10 the edges are interpolated: at z 5 they lie at -2 and 2, so x = 2 is
    // on the border. For {5, -5, 20} the depth first becomes 10, then x and y are cut to 3 and -3.
    const Rect small(-1, -1, 2, 2);
    const Rect large(-3, -3, 6, 6);
    const Case cases[] = {
        {"equal depths take the first rectangle", Box(small, 5, large, 5), {2, 0, 5}, false, {1, 0, 5}},
        {"halfway between the depths is halfway between the sizes",
         Box(small, 0, large, 10),
         {2, 0, 5},
         true,
         {2, 0, 5}},
        {"a border counts as inside", Box(small, 0, large, 10), {1, 1, 0}, true, {1, 1, 0}},
        {"a depth outside the range is clamped first", Box(small, 0, large, 10), {5, -5, 20}, false, {3, -3, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bounds.Contains(c.point), c.inside) << c.name;
        EXPECT_TRUE(Vector3::Approximately(c.bounds.Clamp(c.point), c.clamped))
            << c.name << ": " << c.bounds.Clamp(c.point).ToString();
    }
}

// A space whose camera rests within 10 of the origin and may be dragged to 20, and a point at its middle, seen by the
// stage's camera: one pixel is one unit of the plane, and the plane lies 10 ahead.
class CameraControllerTest : public testing::Test, public Stage {
protected:
    CameraControllerTest() {
        Set(*space, "_lockBounds", Box(Rect(-10, -10, 20, 20), -10, Rect(-10, -10, 20, 20), -10));
        Set(*space, "_maxBounds", Box(Rect(-20, -20, 40, 40), -10, Rect(-20, -20, 40, 40), -10));
        Set(*point, "_space", space);
        // The controller is off while its camera and point are filled in, so that switching it on
        // again starts with both in place.
        controller->SetEnabled(false);
        Set(*controller, "_camera", Eye);
        Set(*controller, "_point", Ref<CameraPoint>(point));
        controller->SetEnabled(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            TheWorld.Step(0.02f);
    }

    Vector3 At() const { return Eye->Node().Position(); }

    Ref<BattleshipCameraSpace> space = Place<BattleshipCameraSpace>();
    Ref<BattleshipCameraPoint> point = Place<BattleshipCameraPoint>({0, 0, -10}, Ref<SceneObject>(&space->Node()));
    Ref<CameraController> controller = Eye->Node().AddComponent<CameraController>();
};

TEST_F(CameraControllerTest, EnablingJumpsToThePointAndComesToRest) {
    Frames(1);
    EXPECT_TRUE(Vector3::Approximately(At(), {0, 0, -10})) << At().ToString();
    Frames(1);
    EXPECT_EQ(controller->State(), MoveState::None);
}

TEST_F(CameraControllerTest, ADragPastTheLockBoundsStopsAtTheMaxBoundsAndGlidesBack) {
    Frames(2);
    Input& input = Input::Get();
    input.FeedTouchDown(0, {50, 50});
    Frames(1);
    EXPECT_EQ(controller->GetInputState(), InputState::Down);
    // The finger moves 40 pixels left in eight steps, which pushes the camera right. The lock
    // bounds end at x = 10, but a drag may cross them as far as the max bounds' edge at 20.
    for (int x = 45; x >= 10; x -= 5) {
        input.FeedTouchMove(0, {static_cast<float>(x), 50});
        Frames(1);
    }
    EXPECT_EQ(controller->State(), MoveState::Drag);
    EXPECT_FLOAT_EQ(At().x, 20) << "held at the max bounds, not at 44";
    input.FeedTouchUp(0, {10, 50});
    Frames(1);
    EXPECT_EQ(controller->State(), MoveState::ReturnMoving);
    // One frame has run since the release, so this brings the glide to 21 frames, or 0.42 s. The
    // six frames after it reach 0.54 s, past its end.
    Frames(20);
    EXPECT_GT(At().x, 10.01f) << "still gliding before 0.5 s";
    Frames(6);
    EXPECT_EQ(controller->State(), MoveState::None);
    EXPECT_FLOAT_EQ(At().x, 10) << "back on the lock bounds";
}

TEST_F(CameraControllerTest, AnAnchoredPointHoldsTheCameraOnItself) {
    // An anchored point clamps any position to its own. With _lockOnAnchor off the bounds decide
    // again, and {15, 15} is cut to their corner at 10.
    point->SetIsAnchor(true);
    point->Node().SetPosition({4, 4, -10});
    EXPECT_TRUE(Vector3::Approximately(point->Clamp({15, 15, -10}), {4, 4, -10}));
    Set(*point, "_lockOnAnchor", false);
    EXPECT_TRUE(Vector3::Approximately(point->Clamp({15, 15, -10}), {10, 10, -10})) << "into the lock bounds";
    Set(*point, "_lockOnAnchor", true);
    Frames(2);
    Input::Get().FeedTouchDown(0, {50, 50});
    Frames(1);
    Input::Get().FeedTouchMove(0, {10, 50});
    Frames(2);
    EXPECT_TRUE(Vector3::Approximately(At(), {4, 4, -10})) << At().ToString();
}

TEST_F(CameraControllerTest, TheMoveLockKeepsAPressFromStarting) {
    Frames(2);
    CameraController::SetMoveLocked(true);
    Input::Get().FeedTouchDown(0, {50, 50});
    Frames(1);
    Input::Get().FeedTouchMove(0, {20, 50});
    Frames(1);
    // The lock is set through a static call and is not tied to this fixture's controller, so
    // leaving it on would reach into later tests.
    CameraController::SetMoveLocked(false);
    EXPECT_EQ(controller->GetInputState(), InputState::None);
    EXPECT_TRUE(Vector3::Approximately(At(), {0, 0, -10}));
    Input::Get().FeedTouchUp(0, {20, 50});
    Frames(1);
}

} // namespace
} // namespace corvane
