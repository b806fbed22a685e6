#pragma once

#include "engine/graphics/property_block.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class PropertyKind { Float, Vector, Texture }; // A colour is a vector.

struct ShaderProperty {
    PropertyId Id;
    PropertyKind Kind = PropertyKind::Float;
    Vector4 Default; // A texture that is not set is black and transparent.
};

// A way to colour triangles, which materials choose by name. The engine only knows which values it reads; the display
// compiles its text. A shader registers itself beside the code that feeds it:
//
//     const RegisteredShader pulse({
//         .Name = "Corvane/Pulse",
//         .Properties = {{"_Rate", PropertyKind::Float, {4, 0, 0, 0}}},
//         .Fragment = "vec4 Shade() { return MainTexture(Uv) * Tint * abs(sin(Time * _Rate)); }",
//     });
//
// The text is GLSL ES 3.0, and all its colours have premultiplied alpha, except for the properties. It may use its
// properties, the material's keywords and `PASS` as macros, and:
//
//     Uv, Tint, WorldPosition, Normal      of the pixel
//     Time, CameraPosition                 of the frame
//     MainTexture(uv), MainTexelSize()     the sprite's or the material's texture
//     LightDirection, LightColor           the way the light travels, and its colour
//     Lighting(normal)                     ambient plus directional light
//     Premultiply(color), Luminance(rgb)
//
// What Shade returns is then flashed, greyed ("_GRAYSCALE_ON") and fogged ("FOG") as the material says. Geometry is
// drawn together only while these properties are equal, so a shader for many objects should have few.
struct Shader {
    static constexpr std::string_view SpriteName = "Corvane/Sprite";
    static constexpr std::string_view LitName = "Corvane/Lit";

    std::string Name;
    std::vector<ShaderProperty> Properties;
    std::string Fragment; // Defines `vec4 Shade()`.
    std::string Vertex;   // May define `vec3 Displace(vec3 worldPosition, vec2 uv)`, which returns the new position.
    int PassCount = 1;

    // Null if there is none of that name.
    static const Shader* Find(std::string_view name);
    static std::vector<const Shader*> All();
    // The texture times the colour, unlit.
    static const Shader& Default();

    const ShaderProperty* FindProperty(PropertyId id) const;
};

struct RegisteredShader {
    explicit RegisteredShader(Shader shader);
};

// Switches in a shader's text, such as "BLOOM". Each set that is used is compiled once.
class ShaderKeywords {
public:
    // Throws RangeError once the process has met more than 64 names.
    void Set(std::string_view keyword, bool enabled);
    bool Has(std::string_view keyword) const;
    std::vector<std::string_view> Names() const;

    auto operator<=>(const ShaderKeywords&) const = default;

private:
    uint64_t _bits = 0;
};

} // namespace corvane
