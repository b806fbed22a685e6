/*
 * Checks where a ship's shadow ends up, either projected along the light or kept at a fixed
 * distance from the ship. MakeShadow builds the ship and its shadow node, and the tests call
 * Project, Follow and ResetProjection by hand and compare positions.
 */
#include "game/model/battle/ships/ship_shadow.h"

#include "game/model/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A ship at (50, 50, 0) whose shadow lies one unit behind it.
class ShipShadowTest : public BattleFixture {
protected:
    Ref<ShipShadow> MakeShadow(float maxDistance) {
        const Ref<SceneObject> owner = SceneObject::Create("ship");
        owner->SetPosition({50, 50, 0});
        const Ref<SceneObject> node = SceneObject::Create("shadow", owner);
        // The node stays inactive until its position and fields are set, so that activation finds
        // the setup complete.
        node->SetActive(false);
        node->SetLocalPosition({0, 0, 1});
        const Ref<ShipShadow> shadow = node->AddComponent<ShipShadow>();
        SetField(*shadow, "UseProjection", true);
        SetField(*shadow, "MaxDistance", maxDistance);
        node->SetActive(true);
        return shadow;
    }

    static void ExpectAt(const Ref<ShipShadow>& shadow, Vector3 expected) {
        const Vector3 at = shadow->Node().Position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_NEAR(at.y, expected.y, 1e-4f);
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
    }
};

TEST_F(ShipShadowTest, TheShadowFallsAlongTheLightWithinItsLimitAndScalesByDepth) {
    const Ref<ShipShadow> free = MakeShadow(0);
    EXPECT_EQ(free->OwnerTransform, free->Node().Parent());
    // The limit of 0 means none. The shadow lies 1 behind its owner, so this light shifts it by
    // the full (3, 4), and the scale is 10 / (10 + 1).
    free->Project({3, 4, 1}, -10);
    ExpectAt(free, {53, 54, 0});
    EXPECT_NEAR(free->Node().LocalScale().x, 10.0f / 11.0f, 1e-5f);

    const Ref<ShipShadow> held = MakeShadow(2);
    // The shift of (3, 4) is 5 long; the limit of 2 shortens it to 2 / 5 of that, which is (1.2,
    // 1.6).
    held->Project({3, 4, 1}, -10);
    ExpectAt(held, {51.2f, 51.6f, 0});

    // A light pointing away from the plane leaves the shadow right under its owner.
    held->Project({3, 4, -1}, -10);
    ExpectAt(held, {50, 50, 0});

    // Back to where it was made.
    held->ResetProjection();
    EXPECT_EQ(held->Node().LocalPosition(), Vector3(0, 0, 1));
}

TEST_F(ShipShadowTest, WithoutProjectionTheShadowKeepsItsDistanceInTheLightsDirection) {
    const Ref<ShipShadow> shadow = MakeShadow(0);
    // Only x and y give the direction: (0, -2) becomes (0, -1) at the distance of 1, and the 5
    // plays no part.
    shadow->Follow({0, -2, 5});
    ExpectAt(shadow, {50, 49, 0});
}

} // namespace
} // namespace corvane
