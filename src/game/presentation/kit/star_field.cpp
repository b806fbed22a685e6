/*
 * Draws a field of falling, twinkling stars as quads, worked out afresh from the clock on each
 * build. No star is stored: every build seeds its generator alike and draws the same numbers in
 * the same order, so a star keeps its size, column, pace and tint while only the time moves it. A
 * tick marks the mesh for rebuilding.
 */
#include "game/presentation/kit/star_field.h"

#include "base/math/random.h"
#include "engine/scene/time.h"

#include <cmath>

namespace corvane {
namespace {

constexpr uint64_t SkySeed = 11;
constexpr float TwinkleDepth = 0.25f;
constexpr float FastestTwinkle = 2.5f; // Radians a second.

const Registered<StarField> registered;

} // namespace

void StarLayer::Describe(Fields<StarLayer>& f) {
    f("Count", &StarLayer::Count);
    f("Size", &StarLayer::Size);
    f("Speed", &StarLayer::Speed);
    f("Alpha", &StarLayer::Alpha);
}

void StarField::Describe(Fields<StarField>& f) {
    f.Base<Graphic>();
    f("Sprite", &StarField::Sprite).Required();
    f("Tints", &StarField::Tints);
    f("Layers", &StarField::Layers);
}

void StarField::BuildMesh(GraphicMesh& mesh) {
    const Rect sky = Frame().LocalRect();
    if (!Sprite || sky.IsEmpty())
        return;
    mesh.Use({Sprite->Atlas});

    const double now = Time::Unscaled();
    Random random(SkySeed);
    for (const StarLayer& layer : Layers) {
        for (int star = 0; star < layer.Count; ++star) {
            // The draws form one sequence across all stars and layers. One draw more or less here
            // shifts every star after it.
            const float size = layer.Size * random.Range(0.6f, 1.0f);
            // A star leaves the sky altogether before it comes back at the top.
            const double course = sky.height + size;
            // With a course of 110, a start at 55 and a speed of 20, three seconds give 115, which
            // wraps to 5.
            const auto fallen = static_cast<float>(std::fmod(random.Value() * course + layer.Speed * now, course));
            const Vector2 center = sky.NormalizedToPoint({random.Value(), 1}) + Vector2(0, size / 2 - fallen);

            const auto wave = static_cast<float>(std::sin(star + now * random.Value() * FastestTwinkle));
            // The wave runs from -1 to 1, so the factor stays between 0.5 and 1.
            const float alpha = layer.Alpha * (1 - TwinkleDepth + TwinkleDepth * wave);
            const corvane::Color tint = Tints.empty() ? Color() : Color() * random.Pick(Tints);
            mesh.AddQuad(Rect::FromCenter(center, {size, size}), Sprite->Uv(), Color32(tint.WithAlpha(tint.a * alpha)));
        }
    }
}

} // namespace corvane
