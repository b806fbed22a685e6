/*
 * Checks two controllers that move a battle's visuals: one lays a chain of bones towards a target,
 * the other passes the battle's speed on to clips and animators. The chain gets its measurements
 * as ready values before it is enabled, and the battle's steps then solve it. The speed controller
 * acts on an event, so that test raises the event by hand and compares speeds before, during and
 * after a pause in listening.
 */
#include "game/model/battle/visuals/ik_animation.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/visuals/ani_speed_multiplier_controller.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using IkAnimationTest = BattleFixture;

TEST_F(IkAnimationTest, ATargetBeyondReachStretchesTheChainStraightTowardsIt) {
    const Ref<SceneObject> arm = SceneObject::Create("arm");
    arm->SetActive(false);
    std::vector<Ref<SceneObject>> bones;
    for (int i = 0; i < 3; ++i) {
        // The bones are siblings under the arm and not nested in one another, so moving one does
        // not carry the next along.
        bones.push_back(SceneObject::Create("bone", arm));
        bones.back()->SetPosition({static_cast<float>(i), 0, 0});
    }
    const Ref<SceneObject> target = SceneObject::Create("target");
    // The target is 5 away and the chain is 2 long, so it can only stretch: the bones end up at
    // heights 0, 1 and 2 on the line towards the target.
    target->SetPosition({0, 5, 0});
    const Ref<SceneObject> pole = SceneObject::Create("pole");
    // The pole lies off to the side, yet at full stretch there is no bend for it to steer, so x
    // stays 0.
    pole->SetPosition({5, 5, 0});
    const Ref<IKAnimation> ik = arm->AddComponent<IKAnimation>();
    SetField(*ik, "_target", target);
    SetField(*ik, "_pole", pole);
    SetField(*ik, "_bones", bones);
    // These values have to agree with the positions above: two gaps of 1, a sum of 2, and both
    // segments pointing along x.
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

    // The message has to be announced before Place, which creates an aim without a target and so
    // causes it.
    Logs.Expect("The target is null!");
    Place<IKAnimationAim>();
}

using AniSpeedMultiplierTest = BattleFixture;

TEST_F(AniSpeedMultiplierTest, ClipsFollowEachSpeedChangeOfTheBattleTimesTheirOwnMultiplierWhileEnabled) {
    const Ref<SceneObject> object = SceneObject::Create("engine glow");
    object->SetActive(false);
    const Ref<AnimationPlayer> clips = object->AddComponent<AnimationPlayer>();
    const Ptr<AnimationClip> clip = Make<AnimationClip>();
    clip->SetLength(1);
    clips->AddClip(clip, "glow");
    const Ref<Animator> animator = object->AddComponent<Animator>();
    const Ref<AniSpeedMultiplierController> controller = object->AddComponent<AniSpeedMultiplierController>();
    SetField(*controller, "_speedMultiplier", 1.5f);
    object->SetActive(true);
    const Ref<ClipState> state = clips->State("glow");
    ASSERT_TRUE(state);
    EXPECT_FLOAT_EQ(state->Speed, 1) << "nothing at enabling";

    Gameplay->SpeedChangeEvent(2, 0, 0, 0);
    // The battle's 2 times the controller's own 1.5; the animator on the same object gets the same
    // speed.
    EXPECT_FLOAT_EQ(state->Speed, 3);
    EXPECT_FLOAT_EQ(animator->Speed, 3);

    object->SetActive(false);
    Gameplay->SpeedChangeEvent(4, 0, 0, 0);
    EXPECT_FLOAT_EQ(state->Speed, 3) << "a disabled controller no longer listens";
    object->SetActive(true);
    // The speed is worked out afresh from each event, 1 * 1.5, and does not build on the 3 left
    // from before.
    Gameplay->SpeedChangeEvent(1, 0, 0, 0);
    EXPECT_FLOAT_EQ(state->Speed, 1.5f) << "and listens once again when enabled";
}

} // namespace
} // namespace corvane
