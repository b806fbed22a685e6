/*
 * Checks that a chain of bones whose target is out of reach is laid straight towards it with the
 * bones' spacing kept, and that an aim component without a target logs an error. The chain's
 * lengths, directions and rotations are written into the component's fields by hand and must agree
 * with where the bones are placed.
 */
#include "game/battle/visuals/ik_animation.h"

#include "game/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using IkAnimationTest = BattleFixture;

TEST_F(IkAnimationTest, ATargetBeyondReachStretchesTheChainStraightTowardsIt) {
    const Ref<SceneObject> arm = SceneObject::Create("arm");
    // Keeps the component from running until its fields are filled in.
    arm->SetActive(false);
    std::vector<Ref<SceneObject>> bones;
    for (int i = 0; i < 3; ++i) {
        bones.push_back(SceneObject::Create("bone", arm));
        bones.back()->SetPosition({static_cast<float>(i), 0, 0});
    }
    const Ref<SceneObject> target = SceneObject::Create("target");
    // Five units from the first bone, against a chain of 1 + 1 = 2. The bones, laid along x, must
    // end up at y 0, 1 and 2.
    target->SetPosition({0, 5, 0});
    const Ref<SceneObject> pole = SceneObject::Create("pole");
    pole->SetPosition({5, 5, 0});
    const Ref<IKAnimation> ik = arm->AddComponent<IKAnimation>();
    SetField(*ik, "_target", target);
    SetField(*ik, "_pole", pole);
    SetField(*ik, "_bones", bones);
    SetField(*ik, "_bonesLength", std::vector<float>{1, 1});
    SetField(*ik, "_completeLength", 2.0f);
    SetField(*ik, "_startDirectionSucc", std::vector<Vector3>{{1, 0, 0}, {1, 0, 0}});
    SetField(*ik, "_startRotationBone", std::vector<Quaternion>(3, Quaternion::Identity));
    arm->SetActive(true);
    Steps();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bones[static_cast<size_t>(i)]->Position().x, 0, 1e-4) << i;
        EXPECT_NEAR(bones[static_cast<size_t>(i)]->Position().y, i, 1e-4) << i;
    }
    // The first bone now points up, along the chain.
    EXPECT_NEAR((bones[0]->Rotation() * Vector3(1, 0, 0)).y, 1, 1e-4);

    // Must be registered before the component is placed, as placing it without a target is what
    // logs the message.
    Logs.Expect("The target is null!");
    Place<IKAnimationAim>();
}

} // namespace
} // namespace corvane
