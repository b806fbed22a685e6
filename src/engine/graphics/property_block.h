#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/graphics/texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The name of a value that shaders read, such as "_Color". Making one looks the name up, so code that runs every frame
// keeps it in a constant.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    std::string_view Name() const { return _name ? std::string_view(*_name) : std::string_view(); }
    bool operator==(const PropertyId&) const = default;

private:
    const std::string* _name = nullptr;
};

// The properties that work with every shader. They travel in the vertices, so objects that differ only in these are
// still drawn together.
struct StandardProperties {
    PropertyId MainTexture = "_MainTex";
    PropertyId MainTextureTransform = "_MainTexTransform"; // Scale in x and y, offset in z and w.
    PropertyId Tint = "_Color";
    PropertyId AlphaFactor = "_AlphaFactor";
    PropertyId Flash = "_HitColorNew"; // Covers the picture as far as its alpha says.

    static const StandardProperties& Get();
};

// Values for shaders, by name: those of a material, those that one renderer overrides, or the global ones. Floats,
// colours and vectors are all kept as four numbers. What is not set reads as zero.
class PropertyBlock {
public:
    struct Entry {
        PropertyId Id;
        Vector4 Numbers;
        Ptr<Texture> Picture;
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetVector(PropertyId id, Vector4 value) { FindOrAdd(id).Numbers = value; }
    void SetTexture(PropertyId id, Ptr<Texture> value) { FindOrAdd(id).Picture = std::move(value); }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Ptr<Texture> GetTexture(PropertyId id) const;

    const Entry* Find(PropertyId id) const;
    bool Has(PropertyId id) const { return Find(id) != nullptr; }
    bool IsEmpty() const { return _entries.empty(); }
    void Remove(PropertyId id);
    void Clear() { _entries.clear(); }

private:
    Entry& FindOrAdd(PropertyId id);

    std::vector<Entry> _entries;
};

} // namespace corvane
