#pragma once

#include "base/math/geometry.h"
#include "engine/graphics/material.h"

#include <array>
#include <optional>

namespace corvane {

// A corner as the display takes it. All that may differ between the objects of one draw call is in here.
struct BatchVertex {
    // How the pixels of the texture are read.
    enum class Reading : uint8_t { Rgba, Alpha, DistanceField };
    static constexpr int ReadingShift = 4;

    Vector3 Position; // In the world.
    Vector2 Uv;
    Color32 Tint;
    Color32 Flash;
    uint8_t Source = 0;   // The texture's slot in the batch, with its Reading from bit ReadingShift up.
    uint8_t Covers = 0;   // 255 hides what lies behind, as far as alpha says; 0 only adds light.
    uint8_t Edge = 0;     // The value at which a distance field is cut...
    uint8_t Softness = 0; // ...and over how many values it fades.
    std::array<int8_t, 4> Normal{};
};

// What a draw call does with the stencil buffer, in which each pixel counts the masks that it lies inside.
enum class StencilUse : uint8_t {
    Ignore,
    Test,  // Draws where the count is the level.
    Raise, // Draws nothing, and adds one to the count where it is the level and the geometry is not clear.
    Lower,
};

// All that must be equal for two pieces of geometry to share a draw call, textures and properties aside.
struct DrawState {
    const Shader* Program = nullptr;
    ShaderKeywords Keywords;
    int Pass = 0;
    BlendMode Blend = BlendMode::Alpha; // Never Additive: see BatchVertex::Covers.
    CullMode Cull = CullMode::None;
    bool DepthTest = false;
    bool DepthWrite = false;
    StencilUse Stencil = StencilUse::Ignore;
    int StencilLevel = 0;
    std::optional<Rect> Clip; // As a part of the view, in which (0, 0, 1, 1) is all of it.

    bool operator==(const DrawState&) const = default;
};

// The value of one of a shader's properties.
struct UniformValue {
    Vector4 Numbers;
    const Texture* Picture = nullptr;

    bool operator==(const UniformValue&) const = default;
};

// One draw call. It reads several textures, so that sprites of different atlases may follow each other in any order.
struct Batch {
    static constexpr int MaxTextures = 8;

    DrawState State;
    std::array<const Texture*, MaxTextures> Textures{};
    int TextureCount = 0;
    bool HasSingleChannel = false; // Whether any of them is not Rgba.
    uint32_t FirstUniform = 0;     // There is one for each of the shader's properties.
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

} // namespace corvane
