#pragma once

#include "base/fields/describe.h"
#include "base/fields/enum_info.h"
#include "base/math/curve.h"
#include "base/math/random.h"

namespace corvane {

// A number that each particle draws for itself, written [min, max] or as one number.
struct ParticleRange {
    float Min = 0;
    float Max = 0;

    ParticleRange() = default;
    ParticleRange(float value) : Min(value), Max(value) {}
    ParticleRange(float min, float max) : Min(min), Max(max) {}

    static void Describe(Fields<ParticleRange>& f);

    float Draw(Random& random) const { return random.Range(Min, Max); }
};

// A colour times a gradient, both white unless given. With either "Or" part, each particle has its own blend of the
// two. It is written as one colour, as a gradient's list, or by its fields.
struct ParticleColor {
    corvane::Color Color = corvane::Color::White;
    std::optional<corvane::Color> OrColor;
    std::optional<corvane::Gradient> Gradient;
    std::optional<corvane::Gradient> OrGradient;

    static void Describe(Fields<ParticleColor>& f);

    corvane::Color Evaluate(float time, float blend) const;
};

// Particles that come all at once, written [count], [count, time] or [count, time, cycles, interval].
struct ParticleBurst {
    int Count = 0;
    float Time = 0; // Into each pass of the emitter.
    int Cycles = 1;
    float Interval = 0.1f;

    static void Describe(Fields<ParticleBurst>& f);
};

// Cone and Box send particles up the object's y axis; Circle, in the xy plane, and Sphere send them outward.
enum class EmitterShape : int32_t { Circle, Cone, Box, Sphere };
CORVANE_ENUM(EmitterShape, Circle, Cone, Box, Sphere)

// Local particles move with their object. World ones stay behind, and take only its scale.
enum class ParticleSpace : int32_t { Local, World };
CORVANE_ENUM(ParticleSpace, Local, World)

// What becomes of the object once the last particle of a stopped emitter, and of those below it, has died.
enum class ParticleStopAction : int32_t { None, Deactivate, Destroy };
CORVANE_ENUM(ParticleStopAction, None, Deactivate, Destroy)

} // namespace corvane
