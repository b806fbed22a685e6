/*
 * Checks that the view holder places its object on the line from its clamped parent position
 * toward the battle camera, gives it a set rotation, and stops doing so once disabled.
 */
#include "game/ground/engine_utils/camera/camera_view_holder.h"

#include "game/model/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The battle camera looks from (50, 50, -10) at the plane z = 0.
using CameraViewHolderTest = BattleFixture;

TEST_F(CameraViewHolderTest, HoldsItsObjectTowardTheCameraFromTheClampedParent) {
    const Ref<SceneObject> parent = SceneObject::Create("turret");
    parent->SetPosition({90, 50, 0});
    const Ref<SceneObject> sign = SceneObject::Create("sign", parent);
    // Kept inactive until the fields are set, so the holder starts with the full setup.
    sign->SetActive(false);
    const Ref<CameraViewHolder> holder = sign->AddComponent<CameraViewHolder>();
    SetField(*holder, "_distance", 5.f);
    SetField(*holder, "_rotation", Vector3(0, 0, 90));
    SetField(*holder, "_clampPosition", true);
    SetField(*holder, "_minPosition", Vector2(0, 0));
    // The parent's x of 90 is cut to 50, right in front of the camera, so the shift of five units
    // changes z alone.
    SetField(*holder, "_maxPosition", Vector2(50, 100));
    sign->SetActive(true);
    Steps(1);
    const Vector3 held = sign->Position();
    EXPECT_NEAR(held.x, 50, 1e-4f) << "the parent's place is held inside the rectangle";
    EXPECT_NEAR(held.y, 50, 1e-4f);
    EXPECT_NEAR(held.z, -5, 1e-4f) << "five units from there toward the camera";
    EXPECT_NEAR(Quaternion::Angle(sign->Rotation(), Quaternion::Euler(0, 0, 90)), 0, 0.01f);

    sign->SetActive(false);
    const Vector3 local = sign->LocalPosition();
    // A holder still at work would follow to x = 20 and change the local position.
    parent->SetPosition({20, 50, 0});
    Steps(1);
    EXPECT_EQ(sign->LocalPosition(), local) << "a disabled holder has left the loop";
}

} // namespace
} // namespace corvane
