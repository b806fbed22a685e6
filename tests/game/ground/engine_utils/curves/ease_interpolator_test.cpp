/*
 * Checks the easing curves at their ends, at their middles, at the joins of the bounce and outside
 * the unit range. Ease passes a kind and a fraction on to the interpolator, and Kind turns a plain
 * number into a kind, so that loops and numbers without a name can reach it too. The expected
 * middles are written out as numbers, so a curve that changes shape fails here even when its ends
 * still hold.
 */
#include "game/ground/engine_utils/curves/ease_interpolator.h"

#include "base/math/scalar.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The first test takes 0 to 31 as kinds and the last one takes 32 as the first unknown number, so
// a new kind has to move both.
constexpr int KindCount = 32;

EaseInterpolatorType Kind(int value) {
    return static_cast<EaseInterpolatorType>(value);
}

float Ease(EaseInterpolatorType kind, float t) {
    return EaseInterpolator::Interpolator(kind, t);
}

TEST(EaseInterpolator, EveryKindRunsFromZeroToOne) {
    for (int kind = 0; kind < KindCount; ++kind) {
        SCOPED_TRACE(ToString(Kind(kind)));
        EXPECT_NEAR(Ease(Kind(kind), 0), 0, 1e-6f);
        EXPECT_NEAR(Ease(Kind(kind), 1), 1, 1e-6f);
    }
    // Where 2^x falls short of the end, the fraction itself is the answer.
    EXPECT_EQ(Ease(EaseInterpolatorType::ExpoEaseIn, 0), 0);
    // At 1 the bare formula gives 1 - 2^-10, about 0.99902, which is why this end is compared
    // exactly.
    EXPECT_EQ(Ease(EaseInterpolatorType::ExpoEaseOut, 1), 1);
    EXPECT_EQ(Ease(EaseInterpolatorType::ExpoEaseInOut, 0), 0);
    EXPECT_EQ(Ease(EaseInterpolatorType::ExpoEaseInOut, 1), 1);
}

TEST(EaseInterpolator, KindsGiveTheirCurvesAtTheMiddle) {
    using enum EaseInterpolatorType;
    // The names do not tell the shape by themselves: QuadEaseOut is the plain square, 0.5 * 0.5 =
    // 0.25, while CubicEaseOut starts fast, 1 - 0.5^3 = 0.875.
    const struct {
        EaseInterpolatorType Kind;
        float AtHalf;
    } table[] = {
        {Default, 0.5f},           {Linear, 0.5f},           {QuadEaseOut, 0.25f},       {QuadEaseIn, 0.75f},
        {ExpoEaseOut, 0.96875f},   {ExpoEaseIn, 0.03125f},   {CubicEaseOut, 0.875f},     {CubicEaseIn, 0.125f},
        {QuartEaseOut, 0.9375f},   {QuartEaseIn, 0.0625f},   {QuintEaseOut, 0.96875f},   {QuintEaseIn, 0.03125f},
        {CircEaseOut, 0.8660254f}, {CircEaseIn, 0.1339746f}, {SineEaseOut, 0.70710677f}, {SineEaseIn, 0.29289323f},
        {BounceEaseOut, 0.71875f}, {BounceEaseIn, 0.28125f}, {QuadEaseInOut, 0.5f},      {CubicEaseInOut, 0.5f},
        {QuartEaseInOut, 0.5f},    {QuintEaseInOut, 0.5f},   {CircEaseInOut, 0.5f},      {SineEaseInOut, 0.5f},
        {BackEaseOut, 1.375f},     {BackEaseIn, -0.375f},    {ExpoEaseInOut, 0.5f},      {BounceEaseInOut, 0.5f},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(ToString(row.Kind));
        EXPECT_NEAR(Ease(row.Kind, 0.5f), row.AtHalf, 2e-6f);
    }
    // The middle alone could not tell this curve from a straight line. Below it the value is 2 *
    // 0.25^2 = 0.125, above it 1 - 2 * 0.25^2 = 0.875.
    EXPECT_NEAR(Ease(QuadEaseInOut, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(Ease(QuadEaseInOut, 0.75f), 0.875f, 1e-6f);
    EXPECT_NEAR(Ease(ElasticEaseOut, 0.1f), 1 + Math::Sin(-20.420353f * 1.1f) * 0.5f, 1e-6f);
    // The first half is BackEaseIn run twice as fast at half the height: half of -0.375, so the
    // curve dips to -0.1875.
    EXPECT_NEAR(Ease(BackEaseInOut, 0.25f), 0.5f * (0.125f - 0.5f), 1e-6f);
}

TEST(EaseInterpolator, BounceIsContinuousAtItsBreaks) {
    for (const float at : {4.0f / 11, 8.0f / 11, 0.9f}) {
        const float step = 1e-4f;
        EXPECT_NEAR(EaseInterpolator::BounceEaseOut(at - step), EaseInterpolator::BounceEaseOut(at + step), 1e-3f)
            << at;
    }
    EXPECT_NEAR(EaseInterpolator::BounceEaseOut(4.0f / 11), 1, 1e-5f);
}

TEST(EaseInterpolator, NothingIsClampedAndUnknownKindsAreLinear) {
    EXPECT_EQ(Ease(EaseInterpolatorType::Linear, 2), 2);
    EXPECT_EQ(Ease(EaseInterpolatorType::QuadEaseOut, -2), 4);
    EXPECT_EQ(Ease(Kind(32), 0.3f), 0.3f);
    EXPECT_EQ(Ease(Kind(-1), 7), 7);
    // The circle needs the root of 1 - 2 * 2 = -3, which is not a number.
    EXPECT_TRUE(std::isnan(Ease(EaseInterpolatorType::CircEaseIn, 2)));

    EXPECT_EQ(EaseInterpolator::Interpolate(EaseInterpolatorType::QuadEaseOut, 10, 20, 0.5f), 12.5f);
    // QuadEaseIn is at 0.75 here, so a quarter of the start is left.
    EXPECT_EQ(EaseInterpolator::Interpolate(EaseInterpolatorType::QuadEaseIn, Vector3(0, 4, -8), Vector3::Zero, 0.5f),
              Vector3(0, 1, -2));
}

} // namespace
} // namespace corvane
