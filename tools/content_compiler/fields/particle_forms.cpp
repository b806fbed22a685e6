#include "base/fields/fields.h"
#include "content_compiler/fields/field_reader.h"
#include "engine/particles/particle_values.h"

// The short ways to write an emitter's values.

namespace corvane {
namespace {

// One number is both ends.
bool ReadRange(const YamlNode& node, void* value, FieldReader& reader) {
    if (!node.IsScalar())
        return false;
    float number = 0;
    reader.ReadValue(node, TypeOf<float>(), &number);
    *static_cast<ParticleRange*>(value) = number;
    return true;
}

// A word is a colour, and a list is a gradient.
bool ReadParticleColor(const YamlNode& node, void* value, FieldReader& reader) {
    if (node.IsMap())
        return false;
    ParticleColor& color = *static_cast<ParticleColor*>(value) = {};
    if (node.IsList())
        reader.ReadValue(node, TypeOf<Gradient>(), &color.Gradient.emplace());
    else
        reader.ReadValue(node, TypeOf<Color>(), &color.Color);
    return true;
}

const YamlShortForm Forms[] = {
    {TypeOf<ParticleRange>, ReadRange},
    {TypeOf<ParticleColor>, ReadParticleColor},
};

} // namespace
} // namespace corvane
