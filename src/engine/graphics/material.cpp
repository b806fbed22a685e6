/*
 * Turns a material's authored names and values into the state that drawing reads: a shader, a
 * block of values and a set of keywords. Resolve does this on the first call that needs the state.
 * From then on the getters and setters work on that state, and the authored fields are not read
 * for it again.
 */
#include "engine/graphics/material.h"

#include "base/fields/fields.h"
#include "base/log.h"

namespace corvane {

namespace {

const Registered<Material> registered;

// Scale 1 in x and y, offset 0 in z and w.
constexpr Vector4 Untransformed(1, 1, 0, 0);

} // namespace

void Material::Describe(Fields<Material>& f) {
    f("Shader", &Material::_shaderName);
    f("Blend", &Material::Blend);
    f("Cull", &Material::Cull);
    f("DepthTest", &Material::DepthTest);
    f("DepthWrite", &Material::DepthWrite);
    f("Texture", &Material::_texture);
    f("Color", &Material::_color);
    f("Tiling", &Material::_tiling);
    f("Offset", &Material::_offset);
    f("Floats", &Material::_floats);
    f("Colors", &Material::_colors);
    f("Vectors", &Material::_vectors);
    f("Textures", &Material::_textures);
    f("Keywords", &Material::_keywords);
}

const Material& Material::Default() {
    static const Material material;
    return material;
}

const Ptr<Material>& Material::Additive() {
    static const Ptr<Material> additive = [] {
        Ptr<Material> material = Make<Material>();
        material->Blend = BlendMode::Additive;
        return material;
    }();
    return additive;
}

Ptr<Material> Material::Clone() const {
    // Resolving first lets the copy take the finished state along, so a missing shader is not
    // looked up and logged again for each clone. Values set at run time are in that state too.
    Resolved();
    return Make<Material>(*this);
}

bool Material::HasProperty(PropertyId id) const {
    return Properties().Has(id) || GetShader().FindProperty(id);
}

Color Material::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vector4 Material::GetVector(PropertyId id) const {
    if (const PropertyBlock::Entry* entry = Properties().Find(id))
        return entry->Numbers;
    // The standard properties are answered before the shader is asked, so a default that a shader
    // declares under these names is not read here.
    const StandardProperties& standard = StandardProperties::Get();
    if (id == standard.Tint || id == standard.AlphaFactor)
        return Vector4::One;
    if (id == standard.MainTextureTransform)
        return Untransformed;
    const ShaderProperty* property = GetShader().FindProperty(id);
    return property ? property->Default : Vector4::Zero;
}

Vector2 Material::MainTextureOffset() const {
    const Vector4 transform = GetVector(StandardProperties::Get().MainTextureTransform);
    return {transform.z, transform.w};
}

void Material::SetMainTextureOffset(Vector2 offset) {
    // Scale and offset share one vector, so the scale is read back and written again. With a scale
    // of (2, 2), an offset of (0.5, 0) is stored as (2, 2, 0.5, 0).
    const Vector2 scale = MainTextureScale();
    SetVector(StandardProperties::Get().MainTextureTransform, {scale.x, scale.y, offset.x, offset.y});
}

Vector2 Material::MainTextureScale() const {
    return GetVector(StandardProperties::Get().MainTextureTransform).XY();
}

void Material::Resolve() const {
    _state.Program = Shader::Find(_shaderName);
    if (!_state.Program) {
        // Program also marks the state as resolved. Left null, it would make every later access
        // resolve and log again.
        _state.Program = &Shader::Default();
        Log::Error("Shader not found ({0})", _shaderName);
    }

    const StandardProperties& standard = StandardProperties::Get();
    PropertyBlock& values = _state.Values;
    if (_texture)
        values.SetTexture(standard.MainTexture, _texture);
    // White, like the untransformed vector below, is what GetVector answers for an unset value, so
    // it needs no entry.
    if (_color != Color::White)
        values.SetColor(standard.Tint, _color);
    if (const Vector4 transform(_tiling.x, _tiling.y, _offset.x, _offset.y); transform != Untransformed)
        values.SetVector(standard.MainTextureTransform, transform);
    // The named lists come after the single fields and win over them: a "_Color" among the colours
    // replaces the authored Color, since a block keeps one entry for a name.
    for (const auto& [name, value] : _floats)
        values.SetFloat(name, value);
    for (const auto& [name, value] : _colors)
        values.SetColor(name, value);
    for (const auto& [name, value] : _vectors)
        values.SetVector(name, value);
    for (const auto& [name, value] : _textures)
        values.SetTexture(name, value);
    for (const std::string& keyword : _keywords)
        _state.Keywords.Set(keyword, true);
}

} // namespace corvane
