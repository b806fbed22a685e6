/*
 * Checks the warning sign on a ship that is about to launch a torpedo. The sign's clip runs at its
 * own multiplier times the battle's speed, and it is brought to its end when the AI has launched
 * and its condition's delay is over. The ship's event tells the sign which AI to follow.
 */
#include "game/model/battle/visuals/rocket_warning.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/model/battle/ai/ai_kinds_fixture.h"
#include "game/model/battle/ai/torpedo_ai.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using RocketWarningTest = AIKindsFixture;

TEST_F(RocketWarningTest, TheWarningRunsAtTheBattlesSpeedAndEndsOnceTheTorpedoIsAway) {
    const Flying f = MakeShip({50, 80});
    f.Selector->Target = Player({50, 20});
    const Ref<SceneObject> sign = SceneObject::Create("warning", &f.Ship->Node());
    sign->SetActive(false);
    const Ref<AnimationPlayer> player = sign->AddComponent<AnimationPlayer>();
    const Ptr<AnimationClip> clip = Make<AnimationClip>();
    clip->SetLength(2);
    player->AddClip(clip, std::string(RocketWarningController::DefaultName));
    const Ref<RocketWarningController> warning = sign->AddComponent<RocketWarningController>();
    SetField(*warning, "_speedMultiplier", 1.5f);
    const Object holder;
    // Set before the sign is enabled, so the clip starts at 2 * 1.5 = 3.
    Gameplay->SetSpeedMultiplier(holder, 2, 0);
    ASSERT_FLOAT_EQ(Gameplay->SpeedMultiplier(), 2);
    sign->SetActive(true);
    const Ref<ClipState> state = player->State(RocketWarningController::DefaultName);
    ASSERT_TRUE(state);
    EXPECT_FLOAT_EQ(state->Speed, 3) << "its own multiplier times the battle's speed";

    const Ref<TorpedoAI> ai = Start<TorpedoAI>(f, [](TorpedoAI& torpedo) {
        // The launch falls at 0.5 s and the delay ends at 0.5 + 0.2 = 0.7 s. The ticks reach 0.6
        // and then 0.9, one on each side of that moment.
        torpedo.DelayTime = 0.5f;
        torpedo.ConditionTime = 0.2f;
    });
    // The sign was enabled before this AI existed, so it has to hear of it through the event.
    f.Ship->AIChangedEvent(ai);
    Tick(*ai, 0.6f);
    EXPECT_LT(state->NormalizedTime(), 1) << "launched, but the condition's delay has not run";
    Tick(*ai, 0.3f);
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 1);
}

} // namespace
} // namespace corvane
