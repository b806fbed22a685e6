#pragma once

#include "base/math/color.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// A point that a curve passes through. Tangents are slopes in value per unit of time; an infinite one makes a step.
struct CurveKey {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

// What a curve does before its first key and after its last.
enum class CurveWrap : int32_t { Clamp, Loop, PingPong };

// A value over time: cubic Hermite pieces between keys, which are in order of time. Without keys it is 0 everywhere.
struct Curve {
    std::vector<CurveKey> Keys;
    CurveWrap PreWrap = CurveWrap::Clamp;
    CurveWrap PostWrap = CurveWrap::Clamp;

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    bool operator==(const Curve&) const = default;

    float Evaluate(float time) const;
    bool IsEmpty() const { return Keys.empty(); }
    float StartTime() const { return Keys.empty() ? 0 : Keys.front().Time; }
    float EndTime() const { return Keys.empty() ? 0 : Keys.back().Time; }

    // Keeps the order, and replaces a key that has the same time.
    void AddKey(CurveKey key);
    // Set every tangent: for straight lines from key to key, or for a line without corners.
    void StraightenTangents();
    void SmoothTangents();
};

// `Fixed` does not blend: each key's colour holds up to that key's time.
enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    corvane::Color Color;
    float Time = 0;

    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float Alpha = 0;
    float Time = 0;

    bool operator==(const GradientAlphaKey&) const = default;
};

// A colour over the times 0 to 1, with separate keys for alpha, each list in order of time. Without keys it is opaque
// white. Files tell an absent list from an empty one.
struct Gradient {
    GradientMode Mode = GradientMode::Blend;
    std::optional<std::vector<GradientColorKey>> ColorKeys;
    std::optional<std::vector<GradientAlphaKey>> AlphaKeys;

    static Gradient Between(Color from, Color to);

    bool operator==(const Gradient&) const = default;

    Color Evaluate(float time) const;
};

// Smooth gradient noise from 0 to 1, with about one feature to a unit. The same point always gives the same value.
float Noise(float x, float y = 0);

} // namespace corvane
