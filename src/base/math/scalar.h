#pragma once

#include "base/numbers.h"

#include <cmath>
#include <limits>

// Single-precision helpers. Angles are in degrees, except in the trigonometric functions.
namespace corvane::Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float MaxFloat = std::numeric_limits<float>::max();
// The smallest float above zero.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Game code uses these in place of <cmath>'s. They are out of line so that the optimiser cannot fold or rewrite them,
// which would make a seeded battle play differently in debug and release builds.
float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Acos(float value);
float Atan(float value);
float Atan2(float y, float x);
float Pow(float base, float exponent);
float Exp(float value);
float Ln(float value);

inline float Sqrt(float value) {
    return std::sqrt(value);
}
constexpr float Abs(float value) {
    return value <= 0 ? 0 - value : value;
}

// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

// Unlike std::clamp this is defined for min > max: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value < min)
        return min;
    return value > max ? max : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where a value lies between two others, from 0 to 1; 0 if they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

// Equal but for rounding: within a millionth of the larger one.
bool Approximately(float a, float b);

// Wraps a value into 0..length, negative values too. A length of 0 gives 0.
float Repeat(float value, float length);
// Runs from 0 to length and back as the value grows.
float PingPong(float value, float length);
// Like `Lerp`, easing in and out.
float SmoothStep(float from, float to, float t);

// The shortest turn from one angle to another, above -180 and up to 180.
float DeltaAngle(float from, float to);

// One step of a critically damped spring that arrives in about `smoothTime` seconds and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

} // namespace corvane::Math
