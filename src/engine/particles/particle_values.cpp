/*
 * Names the fields of ranges, colours and bursts, and mixes a particle's colour from up to two
 * plain colours and two gradients.
 */
#include "engine/particles/particle_values.h"

#include "base/fields/fields.h"

namespace corvane {

void ParticleRange::Describe(Fields<ParticleRange>& f) {
    f.Positional();
    f("Min", &ParticleRange::Min);
    f("Max", &ParticleRange::Max);
}

void ParticleColor::Describe(Fields<ParticleColor>& f) {
    f("Color", &ParticleColor::Color);
    f("OrColor", &ParticleColor::OrColor);
    f("Gradient", &ParticleColor::Gradient);
    f("OrGradient", &ParticleColor::OrGradient);
}

void ParticleBurst::Describe(Fields<ParticleBurst>& f) {
    f.Positional();
    f("Count", &ParticleBurst::Count);
    f("Time", &ParticleBurst::Time);
    f("Cycles", &ParticleBurst::Cycles);
    f("Interval", &ParticleBurst::Interval);
}

// A blend of 0 takes the first of each pair and 1 the second. The plain colour multiplies the
// gradient, so white leaves it as it is; without Gradient, OrGradient is ignored.
Color ParticleColor::Evaluate(float time, float blend) const {
    const corvane::Color plain = OrColor ? Color::Lerp(Color, *OrColor, blend) : Color;
    if (!Gradient)
        return plain;
    const corvane::Color graded = Gradient->Evaluate(time);
    return plain * (OrGradient ? Color::Lerp(graded, OrGradient->Evaluate(time), blend) : graded);
}

} // namespace corvane
