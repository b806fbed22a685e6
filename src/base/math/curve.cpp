/*
 * Evaluates curves and gradients over time and makes noise over a plane. Curve::Evaluate wraps a
 * time outside the keys, finds the two keys around it and hands them to Hermite;
 * Gradient::Evaluate runs Sample once for colour and once for alpha. Both rely on keys in order of
 * time, which AddKey keeps for curves, while gradient lists must arrive sorted.
 */
#include "base/math/curve.h"

#include "base/math/vector.h"

#include <algorithm>

namespace corvane {

namespace {

// Clamp leaves the time outside the keys; Evaluate then finds no piece there and gives the end
// key's value.
float Wrapped(float time, float start, float end, CurveWrap wrap) {
    switch (wrap) {
    case CurveWrap::Loop: return start + Math::Repeat(time - start, end - start);
    case CurveWrap::PingPong: return start + Math::PingPong(time - start, end - start);
    default: return time;
    }
}

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
    // An infinite tangent holds the value until the next key's time, where Evaluate moves on to
    // the next piece; the formula below would not stay finite.
    if (std::isinf(from.OutTangent) || std::isinf(to.InTangent))
        return from.Value;
    // Above zero, since Evaluate picks keys with from.Time <= time < to.Time.
    const float span = to.Time - from.Time;
    const float t = (time - from.Time) / span;
    // The straight line plus how far the tangents bend away from it, so that flat pieces stay exactly flat.
    const float rise = to.Value - from.Value;
    const float bend = (from.OutTangent * span - rise) * (1 - t) + (rise - to.InTangent * span) * t;
    // With flat tangents and values from 0 to 1, t = 0.25 gives bend -0.5 and so 0.25 - 0.09375 =
    // 0.15625.
    return from.Value + rise * t + bend * t * (1 - t);
}

float Slope(const CurveKey& from, const CurveKey& to) {
    return to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0;
}

template <class Key, class Value>
Value Sample(const std::optional<std::vector<Key>>& keys, Value Key::* value, Value fallback, GradientMode mode,
             float time) {
    if (!keys || keys->empty())
        return fallback;
    const auto next = std::ranges::find_if(*keys, [&](const Key& key) { return key.Time >= time; });
    if (next == keys->end())
        return keys->back().*value;
    // Fixed takes the first key at or after the time: with keys at 0.5 and 1, time 0.5 gets the
    // first and 0.6 the second.
    if (next == keys->begin() || mode == GradientMode::Fixed)
        return *next.*value;
    const Key& previous = next[-1];
    return previous.*value + (*next.*value - previous.*value) * Math::InverseLerp(previous.Time, next->Time, time);
}

// One of eight unit directions, fixed for each corner of the grid.
Vector2 CornerSlope(uint32_t x, uint32_t y) {
    constexpr float Diagonal = 0.70710678f;
    static constexpr Vector2 Directions[] = {{1, 0},  {Diagonal, Diagonal},   {0, 1},  {-Diagonal, Diagonal},
                                             {-1, 0}, {-Diagonal, -Diagonal}, {0, -1}, {Diagonal, -Diagonal}};
    uint32_t hash = x * 0x9E3779B1u + y * 0x85EBCA77u;
    hash = (hash ^ (hash >> 15)) * 0xC2B2AE3Du;
    hash = (hash ^ (hash >> 13)) * 0x27D4EB2Fu;
    return Directions[hash >> 29];
}

// Goes from 0 to 1 with first and second derivatives of 0 at both ends, so cells join without a
// crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

Curve Curve::Constant(float value) {
    return {.Keys = {{0, value}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    Curve curve = EaseInOut(startTime, startValue, endTime, endValue);
    curve.StraightenTangents();
    return curve;
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // Tangents stay at 0, so the curve leaves and arrives flat. Equal times leave one key, the
    // end's.
    Curve curve;
    curve.AddKey({startTime, startValue});
    curve.AddKey({endTime, endValue});
    return curve;
}

float Curve::Evaluate(float time) const {
    if (Keys.empty())
        return 0;
    if (time < StartTime()) {
        time = Wrapped(time, StartTime(), EndTime(), PreWrap);
    } else if (time > EndTime()) {
        time = Wrapped(time, StartTime(), EndTime(), PostWrap);
    }
    const auto next = std::ranges::upper_bound(Keys, time, {}, &CurveKey::Time);
    if (next == Keys.begin())
        return Keys.front().Value;
    if (next == Keys.end())
        return Keys.back().Value;
    return Hermite(next[-1], *next, time);
}

void Curve::AddKey(CurveKey key) {
    const auto place = std::ranges::lower_bound(Keys, key.Time, {}, &CurveKey::Time);
    if (place != Keys.end() && place->Time == key.Time) {
        *place = key;
    } else {
        Keys.insert(place, key);
    }
}

void Curve::StraightenTangents() {
    for (size_t i = 1; i < Keys.size(); ++i)
        Keys[i - 1].OutTangent = Keys[i].InTangent = Slope(Keys[i - 1], Keys[i]);
}

void Curve::SmoothTangents() {
    for (size_t i = 0; i < Keys.size(); ++i) {
        // The slope between the neighbours; an end key stands in for its missing one. Keys (0, 0),
        // (1, 1), (3, 1) get 1, 1/3 and 0.
        Keys[i].InTangent = Keys[i].OutTangent =
            Slope(Keys[i == 0 ? 0 : i - 1], Keys[std::min(i + 1, Keys.size() - 1)]);
    }
}

Gradient Gradient::Between(Color from, Color to) {
    return {GradientMode::Blend, std::vector<GradientColorKey>{{from, 0}, {to, 1}},
            std::vector<GradientAlphaKey>{{from.a, 0}, {to.a, 1}}};
}

Color Gradient::Evaluate(float time) const {
    // The alpha inside the colour keys is replaced, not multiplied.
    return Sample(ColorKeys, &GradientColorKey::Color, Color::White, Mode, time)
        .WithAlpha(Sample(AlphaKeys, &GradientAlphaKey::Alpha, 1.0f, Mode, time));
}

float Noise(float x, float y) {
    // Negative cells wrap in unsigned form, so -1 plus 1 is cell 0 and neighbours agree on shared
    // corners.
    const auto cellX = static_cast<uint32_t>(FloorToLong(x));
    const auto cellY = static_cast<uint32_t>(FloorToLong(y));
    const Vector2 inCell(x - std::floor(x), y - std::floor(y));
    const auto corner = [&](int right, int up) {
        return Vector2::Dot(CornerSlope(cellX + right, cellY + up), inCell - Vector2Int(right, up).ToVector2());
    };
    const float lower = Math::Lerp(corner(0, 0), corner(1, 0), Fade(inCell.x));
    const float upper = Math::Lerp(corner(0, 1), corner(1, 1), Fade(inCell.x));
    // The blend reaches half a diagonal either way.
    constexpr float ToHalfUnit = 0.70710678f;
    return Math::Clamp01(0.5f + Math::Lerp(lower, upper, Fade(inCell.y)) * ToHalfUnit);
}

} // namespace corvane
