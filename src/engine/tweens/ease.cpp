#include "engine/tweens/ease.h"

#include "base/math/scalar.h"

#include <array>

namespace corvane {
namespace {

using Shape = float (*)(float);

constexpr float BackOvershoot = 1.70158f; // Goes a tenth too far.
constexpr float ElasticPeriod = 0.3f;
constexpr float FlashLegs = 3;

float BounceIn(float t) {
    // Four parabolas of one curvature, each a quarter as high as the one before.
    constexpr float span = 2.75f;
    struct Hop {
        float Peak;
        float HalfWidth;
    };
    constexpr std::array hops = {Hop{0, 1}, Hop{1.5f, 0.5f}, Hop{2.25f, 0.25f}, Hop{2.625f, 0.125f}};

    const float x = (1 - t) * span;
    for (const auto [peak, halfWidth] : hops) {
        if (x < peak + halfWidth)
            return halfWidth * halfWidth - (x - peak) * (x - peak);
    }
    return 0;
}

// The "in" form of each family, in the order of the enum. The other two forms are made by mirroring it.
constexpr std::array<Shape, 10> Families = {
    [](float t) { return 1 - Math::Cos(t * Math::Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return Math::Pow(2, 10 * (t - 1)); },
    [](float t) { return 1 - Math::Sqrt(1 - t * t); },
    [](float t) { return Math::Pow(2, 10 * (t - 1)) * Math::Cos((t - 1) * 2 * Math::Pi / ElasticPeriod); },
    [](float t) { return t * t * ((BackOvershoot + 1) * t - BackOvershoot); },
    BounceIn,
};

float Flashed(Ease ease, float t) {
    constexpr std::array legEases = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};
    const auto index = static_cast<size_t>(ease) - static_cast<size_t>(Ease::Flash);
    return Eased(legEases[index], Math::PingPong(t * FlashLegs, 1));
}

} // namespace

float Eased(Ease ease, float t) {
    if (t <= 0 || t >= 1)
        return Math::Clamp01(t);
    if (ease < Ease::InSine || ease > Ease::InOutFlash)
        return t;
    if (ease >= Ease::Flash)
        return Flashed(ease, t);

    const auto index = static_cast<size_t>(ease) - static_cast<size_t>(Ease::InSine);
    const Shape in = Families[index / 3];
    switch (index % 3) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

} // namespace corvane
