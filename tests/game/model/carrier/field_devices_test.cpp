/*
 * Tests two devices that act on the battlefield: a consumer that works out its body's hit points,
 * and a circular field that changes the power and speed of bullets. Components are built on
 * inactive nodes, get their private fields through SetField, and are then activated, so they wake
 * with their final values. The field's results depend on distance from the centre, on which half
 * the bullet is in and on the side of a line, and the expected numbers are built from those same
 * parts.
 */
#include "game/model/carrier/devices/field_devices.h"

#include "engine/physics/colliders.h"
#include "game/model/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane {
namespace {

using FieldDevices = BattleFixture;

TEST_F(FieldDevices, AConsumerTakesItsHitPointsFromThePlatformAndTheCoreLevel) {
    struct Case {
        float Base;
        std::vector<HitPointsConsumer::CoreHitpointsItem> Core;
        float Expected;
    };
    // Expected is base + 500 * 0.5 + the bonus listed for core level 3. First case: 100 + 250 + 50
    // = 400, so the 7 of level 2 is not added in. Second: level 3 has no item, which leaves 350.
    // Third: -900 + 250 is below zero and is held at 0.
    const Case cases[] = {{100, {{2, 7}, {3, 50}}, 400}, {100, {{2, 7}}, 350}, {-900, {}, 0}};
    for (const Case& c : cases) {
        const Made made = Spawn({.Hitpoints = 10, .Inactive = true});
        const Ref<HitPointsConsumer> consumer = made.Node->AddComponent<HitPointsConsumer>();
        SetField(*consumer, "Body", made.Body);
        SetField(*consumer, "HitPoints", c.Base);
        SetField(*consumer, "PointsMultipler", 0.5f);
        SetField(*consumer, "CoreHitpoints", c.Core);
        Activate(made, BodyLayer::NormalEnemy);
        EXPECT_EQ(made.Body->HitpointsMax(), 10) << "the template's until it has its data";
        consumer->SetData(500, 3);
        EXPECT_EQ(made.Body->HitpointsMax(), c.Expected);
        EXPECT_EQ(made.Body->Hitpoints(), c.Expected);
    }
}

TEST_F(FieldDevices, OnlyAConsumerWithItsSpawnEventOnIsAnnounced) {
    int heard = 0;
    const Token listening =
        HitPointsConsumer::ConsumerSpawn().Subscribe(Gameplay.Get(), [&heard](HitPointsConsumer&) { ++heard; });
    for (const bool announced : {false, true}) {
        const Ref<SceneObject> node = SceneObject::Create("consumer");
        // The flag has to be in place before the node wakes, because waking is what announces the
        // consumer.
        node->SetActive(false);
        SetField(*node->AddComponent<HitPointsConsumer>(), "SpawnEventEnabled", announced);
        node->SetActive(true);
    }
    EXPECT_EQ(heard, 1);
}

class AffectorTest : public BattleFixture {
protected:
    // A field of radius 2 at (50, 50).
    Ref<Affector> Field(bool splice, float polarity = 1) {
        const Ref<SceneObject> node = SceneObject::Create("field");
        // Kept inactive until the collider and the numbers are set, so the component does not wake
        // half configured.
        node->SetActive(false);
        node->SetPosition(Vector3(50, 50, 0));
        const Ref<CircleCollider> circle = node->AddComponent<CircleCollider>();
        circle->SetRadius(2);
        const Ref<Affector> field = node->AddComponent<Affector>();
        SetField(*field, "Collider", circle);
        SetField(*field, "Power", 0.5f);
        SetField(*field, "Polarity", polarity);
        SetField(*field, "SpeedAdd", Vector2(1, 3));
        SetField(*field, "Splice", splice);
        node->SetActive(true);
        return field;
    }
};

TEST_F(AffectorTest, TheFieldGrowsTowardItsCentreAndFlipsAcrossItsLines) {
    const Ref<Affector> field = Field(true);
    // The centre is read back from the field, not assumed to be (50, 50), so the distances below
    // hold wherever the projection puts it.
    const Vector2 c = field->ProjectedPosition().XY();
    // Above the centre, one unit off: half = +1; the side is that of the line from the origin through the centre.
    const Vector3 above(c.x, c.y + 1, 0);
    const float side = Affector::IsLeft(c, above.XY()) ? -1.0f : 1.0f;
    // Radius 2 over distance 1 gives the factor 2, and with power 0.5 the result is 100 or -100,
    // depending on the side.
    EXPECT_FLOAT_EQ(field->CurrentPower(above), 2 * 100 * side * 0.5f);
    EXPECT_FLOAT_EQ(field->CurrentSpeedAdditive(above).y, 3 * 2 * side);
    const Vector3 below(c.x, c.y - 4, 0);
    const float belowSide = Affector::IsLeft(c, below.XY()) ? -1.0f : 1.0f;
    // Four units off, 2 / 4 gives 0.5, and the lower half turns the sign: 25 in size, against 100
    // close to the centre.
    EXPECT_FLOAT_EQ(field->CurrentPower(below), 0.5f * 100 * belowSide * -1 * 0.5f);

    EXPECT_EQ(Field(false)->CurrentPower(above), 0) << "a field that does not splice changes nothing";
    EXPECT_EQ(Field(false)->CurrentSpeedAdditive(above), Vector2());
}

// At the very centre the radius over the smallest float overflows: no infinite or undefined velocity.
TEST_F(AffectorTest, ABulletAtTheCentreIsLeftAlone) {
    const Ref<Affector> field = Field(true);
    const Vector3 centre = field->ProjectedPosition();
    const float power = field->CurrentPower(centre);
    const Vector2 push = field->CurrentSpeedAdditive(centre);
    // Infinity or NaN would fail the comparison with 0 as well; this check makes the reason plain
    // in the output.
    EXPECT_TRUE(std::isfinite(power));
    EXPECT_EQ(power, 0);
    EXPECT_EQ(push, Vector2());
}

} // namespace
} // namespace corvane
