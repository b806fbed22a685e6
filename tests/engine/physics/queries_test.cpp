/*
 * Checks rays, shape casts and overlap probes against colliders whose answers can be worked out by
 * hand. The shapes are placed by the fixture and queried directly, mostly without a simulation
 * step. Where a limit matters, a test asks once just inside it and once just outside.
 */
#include "physics_fixture.h"

namespace corvane {
namespace {

using PhysicsQueries = PhysicsFixture;

TEST_F(PhysicsQueries, RaysMeetEachKindAtItsSurface) {
    // A circle takes the larger scale without its sign: radius 0.5 times 4 is 2, so a ray at x 1.2
    // meets it at y -1.6.
    Fixed<CircleCollider>("Circle", {0, 0}).Node->SetLocalScale({1, -4, 1});
    Fixed<BoxCollider>("Box", {10, 0}).Node->SetLocalEulerAngles({0, 0, 45});
    // The caps have radius 1 and centres 2 from the middle, so at 0.6 to the side the lower cap is
    // met at -2 - 0.8 = -2.8.
    Fixed<CapsuleCollider>("Capsule", {20, 0}).Area->SetSize({2, 6});
    Fixed<CapsuleCollider>("LyingCapsule", {30, 0}).Area->SetSize({6, 2});
    Fixed<EdgeCollider>("Edge", {40, 0}).Area->SetPoints({{-2, 0}, {0, 0}, {2, 2}});
    // The outline is concave: a ray at x 50 passes between the legs and meets the underside at y
    // 2, while one at 51.5 meets a foot at y 0.
    Fixed<PolygonCollider>("Arch", {50, 0})
        .Area->SetPoints({{-2, 0}, {-2, 3}, {0, 3}, {2, 3}, {2, 0}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}});
    const auto shifted = Fixed<BoxCollider>("Shifted", {60, 0});
    shifted.Area->SetOffset({1, 0});
    // The negative scale also mirrors the offset: the centre lies at 60 - 2 = 58 and the box spans
    // 57 to 59, so x 57.5 hits.
    shifted.Node->SetLocalScale({-2, 2, 1});

    const float half = Math::Sqrt(0.5f);
    const struct {
        float X, Y;
        Vector2 Normal;
    } rows[] = {{1.2f, -1.6f, {0.6f, -0.8f}},
                {10.2f, 0.2f - half, {half, -half}},
                {20.6f, -2.8f, {0.6f, -0.8f}},
                {31.5f, -1, {0, -1}},
                {39, 0, {0, -1}},
                {41, 1, {half, -half}},
                {50, 2, {0, -1}},
                {51.5f, 0, {0, -1}},
                {57.5f, -1, {0, -1}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.X);
        // The direction has length 3, yet the distance must come out in world units.
        const std::optional<CastHit> hit = _physics.Raycast({row.X, -100}, {0, 3}, Math::Infinity);
        ASSERT_TRUE(hit);
        EXPECT_THAT(hit->Point, IsAt(row.X, row.Y));
        EXPECT_THAT(hit->Normal, IsAt(row.Normal.x, row.Normal.y));
        EXPECT_NEAR(hit->Distance, 100 + row.Y, 0.005f);
        EXPECT_FALSE(_physics.Raycast({row.X, -100}, Vector2::Up, 99.9f + row.Y));
    }
    EXPECT_FALSE(_physics.Raycast({2.01f, -100}, Vector2::Up, Math::Infinity));
    // Starts outside the circle and points away from it, so what lies behind the start must not
    // count.
    EXPECT_FALSE(_physics.Raycast({1.9f, 1.9f}, {1, 1}, Math::Infinity));
}

TEST_F(PhysicsQueries, ABufferKeepsTheNearestHitsInOrder) {
    // Made out of order, so that neither the order of creation nor its reverse can pass for the
    // order of distance. The layer equals the height, which lets the mask take out the circle at
    // 4.
    for (const int y : {8, 2, 10, 0, 6, 4})
        Fixed(std::to_string(y), {0, static_cast<float>(y)}).Node->SetLayer(y);
    std::array<CastHit, 3> buffer;
    Lines names;
    for (const CastHit& hit : _physics.Raycast({}, Vector2::Up, 20, ~LayerMatrix::MaskOf(4), buffer))
        names.push_back(hit.Collider->Node().Name());
    EXPECT_EQ(names, (Lines{"0", "2", "6"}));
    // The ray starts inside this circle, which gives distance 0, the start as the point and a
    // normal against the ray.
    EXPECT_EQ(buffer[0].Distance, 0);
    EXPECT_THAT(buffer[0].Point, IsAt(0, 0));
    EXPECT_THAT(buffer[0].Normal, IsAt(0, -1));
    EXPECT_TRUE(_physics.Raycast({}, Vector2::Up, 20, LayerMatrix::All, {}).empty());
}

TEST_F(PhysicsQueries, ProbesSeeWhereObjectsAreNow) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const auto box = Fixed<BoxCollider>("Box", {}, parent);
    box.Area->SetTrigger(true);
    // The step comes before the move, so the queries below must notice the new place without
    // another step.
    Step();
    parent->SetPosition({5, 0, 3});
    EXPECT_EQ(box.Area->WorldBounds(), Bounds({5, 0, 3}, {1, 1, 0}));
    EXPECT_TRUE(box.Area->Contains({5.4f, 0.4f}));
    EXPECT_FALSE(_physics.Overlap(Probe::Point({})));
    // The nearest corner is (5.5, 0.5), about 0.707 from the centre of the probe, so 0.7 misses
    // and 0.72 touches.
    EXPECT_FALSE(_physics.Overlap(Probe::Circle({6, 1}, 0.7f)));
    EXPECT_EQ(_physics.Overlap(Probe::Circle({6, 1}, 0.72f)), box.Area);
    // Turned by 90 degrees, the long side reaches from -5 to 5 along x and meets the box, which
    // begins at 4.5.
    EXPECT_TRUE(_physics.Overlap(Probe::Box({}, {0.1f, 10}, 90)));
    EXPECT_TRUE(_physics.Overlap(Probe::Capsule({0, 1}, {9, 1}, 0.6f)));

    // The face is at 4.5 and the probe's radius is 1, so its centre travels 3.5. The box is a
    // trigger and is still reported.
    const std::optional<CastHit> hit = _physics.Cast(Probe::Circle({}, 1), Vector2::Right, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 3.5f, 0.005f);
    EXPECT_THAT(hit->Point, IsAt(4.5f, 0));

    box.Area->SetEnabled(false);
    EXPECT_FALSE(_physics.Overlap(Probe::Point({5, 0})));
}

} // namespace
} // namespace corvane
