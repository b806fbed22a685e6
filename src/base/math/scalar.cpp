/*
 * Computes the scalar functions that are kept out of line: trigonometry and powers, then
 * comparison, wrapping, easing and damping. PingPong and DeltaAngle both rest on Repeat, so its
 * handling of negative values carries over to them.
 */
#include "base/math/scalar.h"

#include "base/math/vector.h"

#include <algorithm>

namespace corvane::Math {

// Each is worked out in double precision and rounded once, which also hides nearly all differences between C libraries.

float Sin(float radians) {
    return static_cast<float>(std::sin(double{radians}));
}

float Cos(float radians) {
    return static_cast<float>(std::cos(double{radians}));
}

float Tan(float radians) {
    return static_cast<float>(std::tan(double{radians}));
}

float Acos(float value) {
    return static_cast<float>(std::acos(double{value}));
}

float Atan(float value) {
    return static_cast<float>(std::atan(double{value}));
}

float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}

float Pow(float base, float exponent) {
    return static_cast<float>(std::pow(double{base}, double{exponent}));
}

float Exp(float value) {
    return static_cast<float>(std::exp(double{value}));
}

float Ln(float value) {
    return static_cast<float>(std::log(double{value}));
}

bool Approximately(float a, float b) {
    constexpr float RelativeTolerance = 1e-6f;
    // Equality is tested first because two equal infinities differ by NaN. Near zero the tolerance
    // shrinks to a few of the smallest floats, so 1e-20 does not pass as 0.
    return a == b || Abs(b - a) < std::max(RelativeTolerance * std::max(Abs(a), Abs(b)), 8 * Epsilon);
}

float Repeat(float value, float length) {
    if (length == 0)
        return 0;
    // Rounding down wraps negatives upward: -30 in 360 gives 330. The clamp catches rounding
    // errors, so the result can equal `length` itself.
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // With length 5, a value of 7 stays 7 within 10 and gives 5 - 2 = 3.
    return length - Abs(Repeat(value, 2 * length) - length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: a t of 0.25 becomes 0.15625.
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; the other way, 340 becomes -20.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Runs the vector version along x. The caller must keep `velocity` between steps, as it is
    // both read and updated.
    Vector2 alongX(velocity, 0);
    const Vector2 next = Vector2::SmoothDamp({current, 0}, {target, 0}, alongX, smoothTime, maxSpeed, deltaTime);
    velocity = alongX.x;
    return next.x;
}

} // namespace corvane::Math
