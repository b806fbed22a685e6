/*
 * Plays tweens against a world stepped by hand and checks the values, callbacks and lifetimes that
 * result. The shared fixture holds one scene object, which most tests move along x, and a string
 * to which callbacks add one letter each, so that a single comparison shows both which callbacks
 * ran and in what order. A test builds its tweens first, then lets time pass, then reads the
 * position or the letters. The easing curves are checked on their own, without a world.
 */
#include "engine/tweens/tweens.h"

#include "base/block_pool.h"
#include "engine/canvas/graphics/image.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/tweens/value_tween.h"
#include "support/allocations.h"
#include "support/driver.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct Tweening : testing::Test {
    void Run(float seconds) {
        // Steps of an eighth of a second are exact in binary, so times add up without rounding and
        // the tests can compare positions with EXPECT_EQ. Run(1.25f) makes 10 steps.
        for (int i = 0; i < RoundToInt(seconds * 8); ++i)
            driver.GetWorld().Step(0.125f);
    }
    Ref<Tween> MoveTo(float x, float seconds = 1) {
        return Tweens::LocalMove(object, {x, 0, 0}, seconds)->SetEase(Ease::Linear);
    }
    float X() const { return object->LocalPosition().x; }
    Action Note(char mark) {
        // Bound to no owner, so a missing letter means that the tween never made the call, not
        // that the action died with the object.
        return {Owner::None(), [this, mark] { notes += mark; }};
    }

    Driver driver;
    Ref<SceneObject> object = SceneObject::Create("object");
    std::string notes;
};

TEST(Eases, HaveTheirKnownValuesAndNoJumps) {
    // Worked from the curves at 0.5: InQuad gives 0.5 squared, 0.25, and OutCubic gives 1 - 0.5
    // cubed, 0.875. OutBack and OutElastic overshoot 1 on the way.
    const std::pair<Ease, float> atHalf[] = {{Ease::InQuad, 0.25f},      {Ease::OutCubic, 0.875f},
                                             {Ease::InOutExpo, 0.5f},    {Ease::OutBack, 1.0877f},
                                             {Ease::OutBounce, 0.7656f}, {Ease::OutElastic, 1.0156f}};
    for (const auto& [ease, value] : atHalf)
        EXPECT_NEAR(Eased(ease, 0.5f), value, 1e-3) << ToString(ease);
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);

    // Neighbouring samples a thousandth apart may differ by at most 0.05, which catches a curve
    // whose pieces don't join. The last pair compares 0.999 with 1.
    for (int code = 0; code <= 36; ++code) {
        for (float step = 0; step < 1000; ++step)
            ASSERT_NEAR(Eased(Ease(code), step / 1000), Eased(Ease(code), (step + 1) / 1000), 0.05) << code;
    }
}

TEST_F(Tweening, StartsAfterItsDelayFromTheValueOfThatMoment) {
    const Ref<Tween> tween = MoveTo(10)->SetDelay(0.5f)->OnStart(Note('s'))->OnComplete(Note('c'))->OnKill(Note('k'));
    Run(0.25f);
    object->SetLocalPosition({2, 0, 0});
    Run(0.75f);
    // One second has passed, half of it delay, so the move is half done: from 2, where the object
    // was put during the delay, to 10 gives 6. Starting from 0 would give 5.
    EXPECT_EQ(X(), 6);
    driver.WaitFor(tween.Lock());
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(notes, "sck");
    EXPECT_FALSE(tween);
}

TEST_F(Tweening, Loops) {
    // A quarter into the second loop, then past the end. Restart is at 0.25 * 8 = 2, Yoyo is on
    // its way back at 8 - 2 = 6, and Incremental adds to the first loop, 8 + 2 = 10.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 2, 8}, {LoopType::Yoyo, 6, 0}, {LoopType::Incremental, 10, 16}};
    for (const auto& [type, inSecondLoop, atEnd] : cases) {
        object->SetLocalPosition({});
        MoveTo(8)->SetLoops(2, type);
        Run(1.25f);
        EXPECT_EQ(X(), inSecondLoop);
        Run(1);
        EXPECT_EQ(X(), atEnd);
    }
}

TEST_F(Tweening, ASequenceKeepsItsOrderInEveryLoop) {
    Tweens::Sequence(object)
        ->AppendCallback(Note('a'))
        ->Append(MoveTo(8))
        ->Join(Tweens::Scale(object, 3, 0.5f)->OnComplete(Note('b')))
        ->AppendInterval(0.5f)
        ->Append(MoveTo(0, 0.5f))
        ->AppendCallback(Note('c'))
        ->SetLoops(2)
        ->OnComplete(Note('!'));
    // One loop lasts 1 + 0.5 + 0.5 = 2 seconds, as the joined scale runs beside the first move. At
    // 1.75 the way back from 8 is half done; at 2.25 the second loop is a quarter into its first
    // move.
    Run(1.75f);
    EXPECT_EQ(X(), 4);
    Run(0.5f);
    EXPECT_EQ(X(), 2);
    Run(2);
    EXPECT_EQ(notes, "abcabc!");
}

TEST_F(Tweening, CompletesAndKills) {
    const auto sequence = [&](float to) {
        return Tweens::Sequence(object)->Append(MoveTo(to))->AppendCallback(Note('i'))->OnComplete(Note('c'));
    };
    // Killed at once, it adds no letter. The next skips its inner callback and adds only 'c'; the
    // last, completed through KillAll, adds 'i' and 'c'.
    sequence(1)->Kill();
    sequence(2)->Complete(InnerCallbacks::Skip);
    EXPECT_EQ(X(), 2);
    sequence(3);
    Tweens::KillAll(object, true);
    EXPECT_FALSE(Tweens::IsTweening(object));
    Run(2);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(notes, "cic");
}

TEST_F(Tweening, ACallbackMayDestroyTheOwner) {
    const Ref<Tween> tween = Tweens::Sequence(object)
                                 ->AppendCallback({object, [this] { object->DestroyNow(); }})
                                 ->Append(MoveTo(1))
                                 ->OnComplete(Note('c'));
    Run(2);
    EXPECT_FALSE(tween);
    EXPECT_EQ(notes, "");
}

TEST_F(Tweening, OnlyAnUnscaledOneRunsWhileTimeStandsStill) {
    Time::SetScale(0);
    int64_t counter = 0;
    MoveTo(10);
    // Half of the range is odd and needs 33 bits, so interpolating in float or in 32-bit integers
    // would miss it.
    Tweens::Between<int64_t>(object, 0, 9'000'000'002, 1, [&](int64_t value) { counter = value; })
        ->SetEase(Ease::Linear)
        ->SetUnscaled();
    Run(0.5f);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(counter, 4'500'000'001);
}

TEST_F(Tweening, TurnsShakesAndFades) {
    const Ref<SpriteRenderer> sprite = object->AddComponent<SpriteRenderer>();
    const Ref<Image> image = SceneObject::Create("image")->AddComponent<Image>();
    Tweens::Fade(sprite, 0, 1);
    // From() swaps the ends: the image turns red at once and eases back to the white it had.
    Tweens::Tint(image, Color::Red, 1)->From();
    EXPECT_EQ(image->Color(), Color::Red);
    Tweens::LocalRotate(object, {0, 0, 360}, 1, RotateMode::Add)->SetEase(Ease::Linear)->SetLoops(Tween::Forever);
    Tweens::ShakeScale(object, 1, {});
    Run(0.25f);
    EXPECT_NE(object->LocalScale(), Vector3::One);
    Run(1);
    // After 1.25 seconds an endless turn of 360 degrees a second stands at 450, which reads as 90.
    EXPECT_NEAR(object->LocalEulerAngles().z, 90, 0.01);
    EXPECT_EQ(object->LocalScale(), Vector3::One);
    EXPECT_EQ(sprite->Color, Color(1, 1, 1, 0));
    EXPECT_EQ(image->Color(), Color::White);
}

// A bar that eases to each new value makes a tween at every change, within the blocks that the block pool keeps: from
// the second round on, making, playing and dropping them takes nothing from the heap.
TEST_F(Tweening, OnesMadeAgainTakeNoMemoryFromTheHeap) {
    static_assert(sizeof(ValueTween<float>) <= BlockPool::LargestBlock);
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    float value = 0;
    const auto round = [&] {
        for (const float to : {10.0f, 4.0f}) {
            // Both tweens write the same value. The delayed one ends at 0.375 seconds and the
            // looped one at 0.5, so each is over before the next target is set.
            Tweens::To(object, [&] { return value; }, [&](float now) { value = now; }, to, 0.25f)->SetDelay(0.125f);
            Tweens::To(object, [&] { return value; }, [&](float now) { value = now; }, to, 0.25f)->SetLoops(2);
            Run(1);
        }
    };
    // The first round fills the pool and may allocate; only the second is counted.
    round();
    EXPECT_EQ(AllocationsOf(round), 0u);
    EXPECT_EQ(value, 4);
}

} // namespace
} // namespace corvane
