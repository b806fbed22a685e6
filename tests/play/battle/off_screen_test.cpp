/*
 * Flies pooled objects in and out of a battle camera's view and checks when they go back to their
 * pool. The fixture boots a client, compiles a small spline and two prefabs, switches off the
 * cameras it finds and sets up an orthographic one beside a visibility checker. Launch spawns from
 * the enemy ships pool, and the tests then run the client's time and compare visibility, activity
 * and the pool's count. The prefabs must be compiled before Launch loads them by name.
 */
#include "base/fields/fields.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/camera/default_visibility_checker.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Flies its object along a spline from where it was spawned.
class SplineFlyer final : public Component {
public:
    Ptr<SplineData> Spline;
    float Speed = 1;

    static void Describe(Fields<SplineFlyer>& f) {
        f("Spline", &SplineFlyer::Spline);
        f("Speed", &SplineFlyer::Speed);
    }

    // The flight is relative to where the node stands when it is enabled, so the position has to
    // be set before that. Resetting the distance lets a reused object start its flight from the
    // beginning.
    void OnEnable() override {
        _start = Node().Position();
        _travelled = 0;
    }
    void OnFixedTick() override {
        _travelled += Speed * Time::Delta();
        SplinePoint point;
        // When Get reports no point for the distance, the node stays where the last step put it.
        if (Spline->Get(_travelled, point))
            Node().SetPosition(_start + point.Position);
    }

private:
    Vector3 _start;
    float _travelled = 0;
};

// The flyer prefab names SplineFlyer in its text, so the type is registered at start-up, before a
// fixture compiles that text.
const Registered<SplineFlyer> registered;

class OffScreen : public testing::Test {
protected:
    OffScreen() {
        Client.Boot();
        // Straight up, 40 units; the compiler moves it to start at the origin.
        Client.Compile({{"flight/climb.yaml", R"(
type: SplineData
Nodes:
  - {Position: [3, 3, 0], Speed: 1, Tension: 5}
  - {Position: [3, 43, 0], Speed: 1, Tension: 5})"},
                        {"flight/flyer.yaml", "{SpriteRenderer: {}, SplineFlyer: {Spline: climb, Speed: 7}}"},
                        {"flight/idler.yaml", "{SpriteRenderer: {}}"}});

        // The lobby's carrier is not looked at: only the battle's camera sees the flight.
        for (const Ref<Camera>& camera : World::Current().FindComponents<Camera>())
            camera->Node().SetActive(false);
        // Shows y from -10 to 10 of the game plane.
        const Ref<SceneObject> eye = SceneObject::Create("Battle camera");
        eye->SetPosition({0, 0, -10});
        const Ref<Camera> camera = eye->AddComponent<Camera>();
        camera->Orthographic = true;
        camera->OrthographicSize = 10;
        eye->AddComponent<GameCamera>();
        // The bounds reach well past x = 100, where the idler waits, so its test measures the time
        // limit and not the bounds.
        SceneObject::Create("Checker")->AddComponent<VisibilityChecker>()->MaxBounds =
            Bounds(Vector3::Zero, Vector3(400, 400, 100));
        Pool = AppController::Pool()->EnemyShipsPool();
    }

    Ref<SceneObject> Launch(std::string_view name, Vector3 at) {
        const Ptr<SceneObject> prefab = Client.Load<SceneObject>(name);
        // The compiled prefabs have an empty SpriteRenderer. The sprite is set on the prefab
        // before the spawn, so the spawned object has something to be seen by.
        prefab->GetComponent<SpriteRenderer>()->Sprite = Make<Sprite>(Texture::White(), 1);
        return Pool->Spawn(prefab, at, Quaternion::Identity);
    }

    ClientDriver Client;
    Ref<SpawnPool> Pool;
};

// The balance config keeps 5 % of the screen free at the top and 3 % at the bottom: 1 and 0.6 units of this view.
TEST_F(OffScreen, TheSafeAreaLeavesTheMarginsOut) {
    // The limits are 10 - 1 = 9 at the top and -10 + 0.6 = -9.4 at the bottom. The last argument
    // extends the point: 8.5 + 1 = 9.5 is outside, 7.5 + 1 = 8.5 is inside.
    const Camera& camera = *GameCamera::GameplayCamera();
    EXPECT_TRUE(CameraHelper::InSafeArea(camera, {0, 0, 0}));
    EXPECT_FALSE(CameraHelper::InSafeArea(camera, {0, 9.5f, 0}));
    EXPECT_TRUE(CameraHelper::InSafeArea(camera, {0, -9.2f, 0}));
    EXPECT_FALSE(CameraHelper::InSafeArea(camera, {0, -9.7f, 0}));
    EXPECT_FALSE(CameraHelper::InSafeArea(camera, {0, 8.5f, 0}, {0, 1}));
    EXPECT_TRUE(CameraHelper::InSafeArea(camera, {0, 7.5f, 0}, {0, 1}));
}

// Moving the first node from (3, 3) to the origin takes (3, 3) off both nodes, so the last one
// lands on (0, 40) and the length stays 40.
TEST_F(OffScreen, TheCompilerStoresTheDistanceTable) {
    const Ptr<SplineData> climb = Client.Load<SplineData>("climb");
    EXPECT_NEAR(climb->Length(), 40, 1e-3f);
    ASSERT_GE(climb->Samples().size(), 2);
    EXPECT_EQ(climb->Nodes()[0].Position(), Vector3::Zero);
    EXPECT_LT(Vector3::Distance(climb->Last().Position, {0, 40, 0}), 1e-3f);
}

TEST_F(OffScreen, AFlyerThatLeavesTheViewGoesBackAtTheNextStep) {
    const Ref<SceneObject> flyer = Launch("flyer", {0, -12, 0});
    const Ref<SpriteRenderer> sprite = flyer->GetComponent<SpriteRenderer>();
    // The prefab's text lists no such component; it has been added by the time Launch returns.
    EXPECT_TRUE(flyer->GetComponent<DefaultVisibilityChecker>());

    Client.WaitUntil([&] { return sprite->IsVisible(); });
    const double appeared = Time::PreciseNow();
    Client.WaitUntil([&] { return !sprite->IsVisible(); });
    // The view is 20 units high and the sprite adds its own height of one, so at speed 7 it is
    // seen for 21 / 7 = 3 seconds. The spline ends at y = 28, so the flyer is still moving when it
    // leaves.
    EXPECT_NEAR(Time::PreciseNow() - appeared, 3, 0.1);
    EXPECT_TRUE(flyer->IsActiveInHierarchy());
    EXPECT_EQ(Pool->Count(), 1);
    // Losing sight of the sprite does not return it by itself: it is still active and counted
    // here, and exactly one more fixed step takes it back.
    const int64_t steps = Time::FixedStepCount();
    Client.WaitUntil([&] { return !flyer->IsActiveInHierarchy(); }, 0.1f);
    EXPECT_EQ(Time::FixedStepCount(), steps + 1);
    EXPECT_EQ(Pool->Count(), 0);
}

TEST_F(OffScreen, OneThatIsNeverSeenGoesBackAfterFifteenSeconds) {
    const Ref<SceneObject> idler = Launch("idler", {100, 0, 0});
    // The two runs end at 14.9 and 15.1 seconds, on either side of the limit.
    Client.Run(14.9f);
    EXPECT_TRUE(idler->IsActiveInHierarchy());
    Client.Run(0.2f);
    EXPECT_FALSE(idler->IsActiveInHierarchy());
    EXPECT_EQ(Pool->Count(), 0);
}

} // namespace
} // namespace corvane
