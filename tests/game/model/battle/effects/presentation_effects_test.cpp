/*
 * Checks effects that change what is shown rather than the battle: animator parameters, the gray
 * layer, the wiggle and a log line. A test first puts the component that the effect drives on the
 * object's own node or on Eye, then adds the effect through the object's holder and reads the
 * component back. The component has to be there before the effect starts. Ends are brought on by
 * Remove, or by letting the time run out.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/graphics/effects/picture_effects.h"
#include "engine/scene/time.h"
#include "game/model/battle/effects/presentation/message_effects.h"
#include "game/model/battle/effects/presentation/screen_effects.h"
#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class PresentationEffectsTest : public TriggerFixture {
protected:
    // A body whose animator knows a parameter of each kind.
    Holders Animated() {
        const Holders object = SpawnShip(std::nullopt);
        const Ptr<AnimatorController> controller = Make<AnimatorController>();
        // Speed is set up with 3 and Level with 7, numbers that no effect below writes, so a
        // changed reading proves that the effect wrote it.
        controller->Parameters = {{"Open", AnimatorParameterType::Bool},
                                  {"Speed", AnimatorParameterType::Float, 3},
                                  {"Level", AnimatorParameterType::Int, 7},
                                  {"Burst", AnimatorParameterType::Trigger}};
        object.Object.Node->AddComponent<Animator>()->SetController(controller);
        return object;
    }

    static Ref<Animator> AnimatorOf(const Holders& object) { return object.Object.Node->GetComponent<Animator>(); }

    // The config knows its parameter by the number that AnimatorId makes of the name, so the name
    // must be spelled as in Animated.
    template <class T>
    Ptr<T> Parameter(std::string_view name, EffectType type = EffectType::Persistent) {
        const Ptr<T> config = Record<T>(type);
        config->Id = AnimatorId(name).Value;
        return config;
    }
};

TEST_F(PresentationEffectsTest, AParameterTakesItsBeginValueAtStartAndItsEndValueAtTheEnd) {
    const Holders object = Animated();
    const Ref<Animator> animator = AnimatorOf(object);
    // The bool and int configs keep their default begin and end values, which the checks below
    // show to be true and false, 1 and 0.
    const Ptr<BoolParameterAnimatorEffectConfig> open = Parameter<BoolParameterAnimatorEffectConfig>("Open");
    const Ptr<FloatParameterAnimatorEffectConfig> speed = Parameter<FloatParameterAnimatorEffectConfig>("Speed");
    speed->BeginValue = 0.5f;
    speed->EndValue = 2;
    const Ptr<IntParameterAnimatorEffectConfig> level = Parameter<IntParameterAnimatorEffectConfig>("Level");
    // The effects are persistent, so they end only when the test removes them, and the begin
    // values can be read in between.
    const std::vector<Ptr<IEffect>> effects{object.Effects->Add(open, SlotKind::None, false),
                                            object.Effects->Add(speed, SlotKind::None, false),
                                            object.Effects->Add(level, SlotKind::None, false)};
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator->GetInt("Level"), 1);
    for (const Ptr<IEffect>& effect : effects)
        object.Effects->Remove(effect);
    // The end writes the config's end value and does not restore the earlier one: Speed goes from
    // 3 to 0.5 to 2, Level from 7 to 1 to 0.
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
    EXPECT_EQ(animator->GetInt("Level"), 0);

    // Without an animator nothing happens at either end.
    const Holders plain = SpawnShip(std::nullopt);
    plain.Effects->Remove(plain.Effects->Add(open, SlotKind::None, false));
    EXPECT_TRUE(plain.Effects->Effects().empty());
}

TEST_F(PresentationEffectsTest, ATriggerParameterFiresOnceAtStartOrAtTheEnd) {
    for (const bool onDestroy : {false, true}) {
        const Holders object = Animated();
        const Ref<Animator> animator = AnimatorOf(object);
        const Ptr<TriggerAnimatorEffectConfig> config = Parameter<TriggerAnimatorEffectConfig>("Burst");
        config->FireOnDestroy = onDestroy;
        const Ptr<IEffect> effect = object.Effects->Add(config, SlotKind::None, false);
        // Read and then reset before the effect is removed; a trigger still set from the start
        // would otherwise look as if the end had fired it.
        const bool atStart = animator->GetBool("Burst");
        animator->ResetTrigger("Burst");
        object.Effects->Remove(effect);
        EXPECT_EQ(atStart, !onDestroy) << onDestroy;
        EXPECT_EQ(animator->GetBool("Burst"), onDestroy) << onDestroy;
    }
}

TEST_F(PresentationEffectsTest, TheGrayscaleLayerFollowsTheLastEffectAndNothingIsUndoneAtTheEnd) {
    const Ref<GrayscaleLayers> layers = Eye->Node().AddComponent<GrayscaleLayers>();
    // Switched off first, so that finding it on later can only come from the effect.
    layers->SetEnabled(false);
    const Holders object = SpawnShip(std::nullopt);
    const Ptr<GrayScalePostEffectConfig> on = Record<GrayScalePostEffectConfig>(EffectType::Instant);
    on->TurnOn = true;
    // TurnOn keeps its default, which the last check shows to mean off.
    const Ptr<GrayScalePostEffectConfig> off = Record<GrayScalePostEffectConfig>(EffectType::Instant);
    object.Effects->Add(on, SlotKind::None, true);
    Steps(2);
    EXPECT_TRUE(layers->Enabled()) << "the instant effect is gone, the picture stays gray";
    object.Effects->Add(off, SlotKind::None, true);
    EXPECT_FALSE(layers->Enabled());
}

// The strength peaks halfway through the limit and falls again towards its end. With a limit of 2
// seconds, the amplitude is 6 and the distortion 2 at 1 second, and at 1.96 seconds the amplitude
// is below 0.4.
TEST_F(PresentationEffectsTest, AWiggleSwellsOverItsLimitInUnscaledTimeAndStopsAtTheEnd) {
    const Ref<Wiggle> wiggle = Eye->Node().AddComponent<Wiggle>();
    wiggle->SetEnabled(false);
    const Holders object = SpawnShip(std::nullopt);
    const Ptr<WigglePostEffectConfig> config = Record<WigglePostEffectConfig>(EffectType::TimeLimited, 2);
    object.Effects->Add(config, SlotKind::None, true);
    EXPECT_TRUE(wiggle->Enabled());
    const double start = Time::Unscaled();
    // Half a step of slack ends the loop at the step nearest to 1 second, so a rounding error in
    // the clock does not cost one step more.
    while (Time::Unscaled() - start < 1 - Time::FixedDelta / 2)
        Steps(1);
    EXPECT_NEAR(wiggle->AmplitudeX, 6, 0.05f);
    EXPECT_NEAR(wiggle->AmplitudeY, 6, 0.05f);
    EXPECT_NEAR(wiggle->DistortionX, 2, 0.02f);
    while (Time::Unscaled() - start < 1.96)
        Steps(1);
    EXPECT_LT(wiggle->AmplitudeX, 0.4f);
    // Carries the clock from about 1.96 to 2.06 seconds, past the limit of 2.
    Run(0.1f);
    EXPECT_FALSE(object.Effects->HasEffect(*config)) << "its time is up";
    // Exactly 0, so the end must write the values itself; the small rest from the last step would
    // not pass.
    EXPECT_EQ(wiggle->AmplitudeX, 0);
    EXPECT_EQ(wiggle->DistortionY, 0);
    EXPECT_FALSE(wiggle->Enabled());

    // Without the camera's wiggle it is inactive, and goes at its first step.
    wiggle->DestroyNow();
    object.Effects->Add(config, SlotKind::None, true);
    Steps(1);
    EXPECT_FALSE(object.Effects->HasEffect(*config));
}

TEST_F(PresentationEffectsTest, ADebugLineEndsWithTheKindsName) {
    const Holders object = SpawnShip(std::nullopt);
    const Ptr<DebugEffectConfig> config = Record<DebugEffectConfig>(EffectType::Instant);
    // The expectation comes before the add, because an instant effect writes its line while it is
    // being added. With no message set, only the line break and the kind's name are left.
    Logs.Expect("\nDebugEffect");
    object.Effects->Add(config, SlotKind::None, true);
    // The same config is changed and added again, so its message must be read at each add. Error
    // leaves the wording of the line as it is.
    config->Message = "shields low";
    config->Error = true;
    Logs.Expect("shields low\nDebugEffect");
    object.Effects->Add(config, SlotKind::None, true);
}

} // namespace
} // namespace corvane
