/*
 * Turns a fraction of elapsed time into an eased fraction and blends floats or vectors with it.
 * Interpolate asks Interpolator for the eased value, and Interpolator picks one of the curve
 * functions by the enum. The curves run from 0 at 0 to 1 at 1, up to rounding, and hold no state.
 * The fraction is not clamped on the way, so keeping it within 0 to 1 is up to the caller.
 */
#include "game/ground/engine_utils/curves/ease_interpolator.h"

#include "base/math/scalar.h"

#include <cmath>

namespace corvane {
namespace {

constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
constexpr float ElasticFrequency = 20.420353f; // 13 half turns

float Exp2(float value) {
    return std::exp2(value);
}

} // namespace

float EaseInterpolator::Interpolator(EaseInterpolatorType equation, float t) {
    using enum EaseInterpolatorType;
    switch (equation) {
    case QuadEaseOut: return QuadraticEaseIn(t);
    case QuadEaseIn: return QuadraticEaseOut(t);
    case ExpoEaseOut: return ExponentialEaseOut(t);
    case ExpoEaseIn: return ExponentialEaseIn(t);
    // The class name is needed where a function shares its name with an enumerator: `using enum`
    // hides the member function inside this block.
    case CubicEaseOut: return EaseInterpolator::CubicEaseOut(t);
    case CubicEaseIn: return EaseInterpolator::CubicEaseIn(t);
    case QuartEaseOut: return QuarticEaseOut(t);
    case QuartEaseIn: return QuarticEaseIn(t);
    case QuintEaseOut: return QuinticEaseOut(t);
    case QuintEaseIn: return QuinticEaseIn(t);
    case CircEaseOut: return CircularEaseOut(t);
    case CircEaseIn: return CircularEaseIn(t);
    case SineEaseOut: return EaseInterpolator::SineEaseOut(t);
    case SineEaseIn: return EaseInterpolator::SineEaseIn(t);
    case ElasticEaseOut: return EaseInterpolator::ElasticEaseOut(t);
    case ElasticEaseIn: return EaseInterpolator::ElasticEaseIn(t);
    case BounceEaseOut: return EaseInterpolator::BounceEaseOut(t);
    case BounceEaseIn: return EaseInterpolator::BounceEaseIn(t);
    case BackEaseOut: return EaseInterpolator::BackEaseOut(t);
    case BackEaseIn: return EaseInterpolator::BackEaseIn(t);
    case QuadEaseInOut: return QuadraticEaseInOut(t);
    case ExpoEaseInOut: return ExponentialEaseInOut(t);
    case CubicEaseInOut: return EaseInterpolator::CubicEaseInOut(t);
    case QuartEaseInOut: return QuarticEaseInOut(t);
    case QuintEaseInOut: return QuinticEaseInOut(t);
    case CircEaseInOut: return CircularEaseInOut(t);
    case SineEaseInOut: return EaseInterpolator::SineEaseInOut(t);
    case ElasticEaseInOut: return EaseInterpolator::ElasticEaseInOut(t);
    case BounceEaseInOut: return EaseInterpolator::BounceEaseInOut(t);
    case BackEaseInOut: return EaseInterpolator::BackEaseInOut(t);
    // Values without a case of their own ease linearly.
    default: return t;
    }
}

float EaseInterpolator::Interpolate(EaseInterpolatorType equation, float from, float to, float t) {
    // From 10 to 20 with an eased value of 0.125 gives 11.25. Back and elastic curves leave 0 to
    // 1, so the result can pass either end.
    return (to - from) * Interpolator(equation, t) + from;
}

Vector3 EaseInterpolator::Interpolate(EaseInterpolatorType equation, Vector3 from, Vector3 to, float t) {
    // All components share one eased value, so the point stays on the straight line through both
    // ends.
    return (to - from) * Interpolator(equation, t) + from;
}

float EaseInterpolator::QuadraticEaseIn(float p) {
    return p * p;
}

float EaseInterpolator::QuadraticEaseOut(float p) {
    return -(p * (p - 2));
}

float EaseInterpolator::QuadraticEaseInOut(float p) {
    // Both halves give 0.5 at p = 0.5, so the curve has no jump there.
    return p < 0.5f ? 2 * p * p : -2 * p * p + 4 * p - 1;
}

float EaseInterpolator::CubicEaseIn(float p) {
    return p * p * p;
}

float EaseInterpolator::CubicEaseOut(float p) {
    // f runs from -1 to 0, and its odd power keeps the sign: p = 0.5 gives -0.125 + 1 = 0.875.
    const float f = p - 1;
    return f * f * f + 1;
}

float EaseInterpolator::CubicEaseInOut(float p) {
    if (p < 0.5f)
        return 4 * p * p * p;
    // Doubled so that f again starts at -1 in the second half: p = 0.75 gives f = -0.5 and 0.9375.
    const float f = 2 * p - 2;
    return 0.5f * f * f * f + 1;
}

float EaseInterpolator::QuarticEaseIn(float p) {
    return p * p * p * p;
}

float EaseInterpolator::QuarticEaseOut(float p) {
    const float f = p - 1;
    // A fourth power would lose the sign of f, so the last factor is 1 - p: p = 0.5 gives 1 -
    // 0.0625 = 0.9375.
    return f * f * f * (1 - p) + 1;
}

float EaseInterpolator::QuarticEaseInOut(float p) {
    if (p < 0.5f)
        return 8 * p * p * p * p;
    // f is not doubled here, hence the factor 8: at p = 0.5 it is -0.5, and 1 - 8 * 0.0625 = 0.5
    // meets the first half.
    const float f = p - 1;
    return -8 * f * f * f * f + 1;
}

float EaseInterpolator::QuinticEaseIn(float p) {
    return p * p * p * p * p;
}

float EaseInterpolator::QuinticEaseOut(float p) {
    const float f = p - 1;
    return f * f * f * f * f + 1;
}

float EaseInterpolator::QuinticEaseInOut(float p) {
    if (p < 0.5f)
        return 16 * p * p * p * p * p;
    const float f = 2 * p - 2;
    return 0.5f * f * f * f * f * f + 1;
}

float EaseInterpolator::SineEaseIn(float p) {
    // Uses the sine's rise from -1 to 0, lifted by 1, so it starts flat and ends steep.
    return Math::Sin((p - 1) * HalfPi) + 1;
}

float EaseInterpolator::SineEaseOut(float p) {
    return Math::Sin(p * HalfPi);
}

float EaseInterpolator::SineEaseInOut(float p) {
    return 0.5f * (1 - Math::Cos(p * Pi));
}

// Square roots of negative arguments give NaN, as they do in <cmath>.
float EaseInterpolator::CircularEaseIn(float p) {
    return 1 - Math::Sqrt(1 - p * p);
}

float EaseInterpolator::CircularEaseOut(float p) {
    // The circular ease-in turned around: 0.4 gives the root of 0.64, 0.8, where the ease-in at
    // 0.6 gives 0.2.
    return Math::Sqrt((2 - p) * p);
}

float EaseInterpolator::CircularEaseInOut(float p) {
    if (p < 0.5f)
        return 0.5f * (1 - Math::Sqrt(1 - 4 * (p * p)));
    // The product equals 1 - (2p - 2)², which is 0 at p = 0.5 and 1 at p = 1, so the halves meet
    // at 0.5.
    return 0.5f * (Math::Sqrt(-(2 * p - 3) * (2 * p - 1)) + 1);
}

// 2^x never reaches the ends exactly, so the ends are the fraction itself.
float EaseInterpolator::ExponentialEaseIn(float p) {
    // Only the start needs the exception: at 1 the power is exactly 1, but at 0 it would leave
    // 2^-10, about 0.001.
    return Math::Approximately(p, 0) ? p : Exp2(10 * (p - 1));
}

float EaseInterpolator::ExponentialEaseOut(float p) {
    return Math::Approximately(p, 1) ? p : 1 - Exp2(-10 * p);
}

float EaseInterpolator::ExponentialEaseInOut(float p) {
    if (Math::Approximately(p, 0) || Math::Approximately(p, 1))
        return p;
    // Both exponents are 0 at p = 0.5, so either half gives 0.5.
    if (p < 0.5f)
        return 0.5f * Exp2(20 * p - 10);
    return -0.5f * Exp2(-20 * p + 10) + 1;
}

float EaseInterpolator::ElasticEaseIn(float p) {
    // At p = 1 the sine is 1 and the power is 1, so the growing swings end on 1 at a peak.
    return Math::Sin(ElasticFrequency * p) * Exp2(10 * (p - 1));
}

float EaseInterpolator::ElasticEaseOut(float p) {
    // The shift by 1 makes the sine -1 at p = 0, which cancels the added 1; at p = 1 it is 0.
    return Math::Sin(-ElasticFrequency * (p + 1)) * Exp2(-10 * p) + 1;
}

float EaseInterpolator::ElasticEaseInOut(float p) {
    if (p < 0.5f)
        return 0.5f * Math::Sin(ElasticFrequency * (2 * p)) * Exp2(10 * (2 * p - 1));
    return 0.5f * (Math::Sin(-ElasticFrequency * (2 * p)) * Exp2(-10 * (2 * p - 1)) + 2);
}

float EaseInterpolator::BackEaseIn(float p) {
    // Dips below 0 before it rises: p = 0.5 gives 0.125 - 0.5 = -0.375.
    return p * p * p - p * Math::Sin(p * Pi);
}

float EaseInterpolator::BackEaseOut(float p) {
    // Mirrors BackEaseIn in time and value, so it overshoots: 1.375 at p = 0.5.
    const float f = 1 - p;
    return 1 - (f * f * f - f * Math::Sin(f * Pi));
}

float EaseInterpolator::BackEaseInOut(float p) {
    if (p < 0.5f) {
        const float f = 2 * p;
        return 0.5f * (f * f * f - f * Math::Sin(f * Pi));
    }
    // Runs from 1 down to 0 over the second half; p = 0.75 gives f = 0.5 and a result of 1.1875.
    const float f = 1 - (2 * p - 1);
    return 0.5f * (1 - (f * f * f - f * Math::Sin(f * Pi))) + 0.5f;
}

float EaseInterpolator::BounceEaseIn(float p) {
    return 1 - BounceEaseOut(1 - p);
}

// Four parabolas meeting at 4/11, 8/11 and 0.9.
float EaseInterpolator::BounceEaseOut(float p) {
    // Every joint lies at 1, and between joints the value falls back to 0.7, then about 0.91, then
    // about 0.97. The coefficients belong together: changing one parabola alone opens a jump at
    // its joints.
    if (p < 0.36363637f)
        return 121 * p * p * 0.0625f;
    if (p < 0.72727275f)
        return 9.075f * p * p - 9.9f * p + 3.4f;
    if (p < 0.9f)
        return 12.066482f * p * p - 19.635458f * p + 8.898061f;
    return 10.8f * p * p - 20.52f * p + 10.72f;
}

float EaseInterpolator::BounceEaseInOut(float p) {
    // The halves meet at 0.5, as BounceEaseIn ends on 1 and BounceEaseOut starts from 0.
    if (p < 0.5f)
        return 0.5f * BounceEaseIn(p * 2);
    return 0.5f * BounceEaseOut(p * 2 - 1) + 0.5f;
}

} // namespace corvane
