/*
 * Checks two duties of the weapon test scene: a frame rate computed from times that the test hands
 * in, and weapon copies that are placed on a line and later destroyed.
 */
#include "game/presentation/scenes/weapon_test_scene.h"

#include "game/model/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class WeaponTest : public testing::Test, public Stage {
protected:
    WeaponTest() {
        // The cameras serve only as nodes with a position and mark a line from x -4 to 4 at y 1.
        // Their z of 3 differs from the 0 expected of the copies, so a depth taken from the line
        // would show.
        SetField(*scene, "_spawnPosStart", Ref<SceneObject>(&Place<Camera>({-4, 1, 3})->Node()));
        SetField(*scene, "_spawnPosEnd", Ref<SceneObject>(&Place<Camera>({4, 1, 3})->Node()));
    }

    Ref<WeaponTestScene> scene = Place<WeaponTestScene>();
};

TEST_F(WeaponTest, TheRateChangesAtMostEveryThirdOfASecondOverTheFramesSince) {
    scene->ResetRate(10);
    for (int frame = 1; frame <= 6; ++frame)
        scene->CountFrame(10 + frame * 0.04);
    EXPECT_EQ(scene->Fps(), 0) << "0.3 s have not passed yet";
    scene->CountFrame(10.35);
    EXPECT_EQ(scene->Fps(), 20) << "7 frames in 0.35 s";
    // Only 0.15 s have passed since the change at 10.35, so the rate stands, yet this frame is
    // counted towards the next change.
    scene->CountFrame(10.5);
    EXPECT_EQ(scene->Fps(), 20);
    scene->CountFrame(10.75);
    EXPECT_EQ(scene->Fps(), 5) << "2 frames in 0.4 s, counted from the last change";
}

TEST_F(WeaponTest, CopiesGoOnTheLineAtDepthZeroAndClearTakesThemAll) {
    const Ref<SceneObject> weapon = SceneObject::Create("weapon");
    scene->Clear();
    EXPECT_TRUE(scene->Weapons().empty());
    scene->CreateNextGun(weapon);
    scene->CreateNextGun(weapon);
    scene->CreateNextGun(nullptr);
    ASSERT_EQ(scene->Weapons().size(), 2u);
    for (const Ref<SceneObject>& copy : scene->Weapons()) {
        EXPECT_NE(copy, weapon) << "a new instance, not from a pool";
        EXPECT_GE(copy->Position().x, -4);
        EXPECT_LE(copy->Position().x, 4);
        EXPECT_EQ(copy->Position().y, 1);
        EXPECT_EQ(copy->Position().z, 0);
    }
    // Clear empties the scene's own list, so the references are kept here. The world step lets the
    // destruction take place before they are tested.
    const std::vector<Ref<SceneObject>> copies = scene->Weapons();
    scene->Clear();
    EXPECT_TRUE(scene->Weapons().empty());
    TheWorld.Step(0.02f);
    for (const Ref<SceneObject>& copy : copies)
        EXPECT_FALSE(copy) << "destroyed";
}

} // namespace
} // namespace corvane
