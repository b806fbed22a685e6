#pragma once

#include "base/ordered_map.h"
#include "engine/graphics/shader.h"

#include <optional>

namespace corvane {

// Alpha and Additive are drawn together; a change to or from the others costs a draw call.
enum class BlendMode : uint8_t { Alpha, Additive, Multiply, Opaque };
CORVANE_ENUM(BlendMode, Alpha, Additive, Multiply, Opaque)

// Which side of a triangle is left out.
enum class CullMode : uint8_t { None, Back, Front };
CORVANE_ENUM(CullMode, None, Back, Front)

// A shader with the values that it reads and the way its result meets the picture. A material is shared by all who
// name it: one object's own values go into its renderer's Overrides. As authored:
//
//     Shader: Corvane/Lit
//     Blend: Opaque
//     Cull: Back
//     Color: "#38D6FF"
//     Floats: {_Gloss: 0.5}
//     Keywords: [FOG]
class Material : public Asset {
public:
    BlendMode Blend = BlendMode::Alpha;
    CullMode Cull = CullMode::None;
    bool DepthTest = true;
    std::optional<bool> DepthWrite; // Unless stated, only opaque materials write.

    Material() = default;
    explicit Material(const Shader& shader) : _shaderName(shader.Name) {}

    static void Describe(Fields<Material>& f);

    // What draws whatever has no material: the sprite shader, alpha-blended.
    static const Material& Default();
    // The same, adding its light to the picture.
    static const Ptr<Material>& Additive();

    Ptr<Material> Clone() const;

    // A name that no shader has is logged once, and the default shader stands in.
    const Shader& GetShader() const { return *Resolved().Program; }
    bool WritesDepth() const { return DepthWrite.value_or(Blend == BlendMode::Opaque); }

    // Whether it is set here, or is one of the shader's own.
    bool HasProperty(PropertyId id) const;
    const PropertyBlock& Properties() const { return Resolved().Values; }

    void SetFloat(PropertyId id, float value) { Resolved().Values.SetFloat(id, value); }
    void SetColor(PropertyId id, Color value) { Resolved().Values.SetColor(id, value); }
    void SetVector(PropertyId id, Vector4 value) { Resolved().Values.SetVector(id, value); }
    void SetTexture(PropertyId id, Ptr<Texture> value) { Resolved().Values.SetTexture(id, std::move(value)); }

    // What is not set reads as the shader's default.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Ptr<Texture> GetTexture(PropertyId id) const { return Properties().GetTexture(id); }

    Vector2 MainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);
    Vector2 MainTextureScale() const;

    const ShaderKeywords& Keywords() const { return Resolved().Keywords; }
    bool IsKeywordEnabled(std::string_view keyword) const { return Keywords().Has(keyword); }
    void SetKeyword(std::string_view keyword, bool enabled) { Resolved().Keywords.Set(keyword, enabled); }

private:
    struct State {
        const Shader* Program = nullptr;
        PropertyBlock Values;
        ShaderKeywords Keywords;
    };

    State& Resolved() const {
        if (!_state.Program)
            Resolve();
        return _state;
    }
    void Resolve() const;

    // As authored. They are read once, on first use.
    std::string _shaderName{Shader::SpriteName};
    Ptr<Texture> _texture;
    Color _color = Color::White;
    Vector2 _tiling = Vector2::One;
    Vector2 _offset;
    OrderedMap<std::string, float> _floats;
    OrderedMap<std::string, Color> _colors;
    OrderedMap<std::string, Vector4> _vectors;
    OrderedMap<std::string, Ptr<Texture>> _textures;
    std::vector<std::string> _keywords;

    mutable State _state;
};

} // namespace corvane
