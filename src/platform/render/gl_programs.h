#pragma once

#include "engine/graphics/drawing/render_device.h"

#include <map>

namespace corvane {

// Compiles the engine's shaders for OpenGL, once for each way in which a batch uses them.
class GlPrograms {
public:
    // A batch's own textures take the units from 0.
    static constexpr int FogUnit = Batch::MaxTextures;
    static constexpr int FirstPropertyUnit = FogUnit + 1;

    struct Program {
        uint32_t Name = 0; // 0 if it did not compile, which has been logged.
        std::vector<int> PropertyLocations;
    };

    GlPrograms() = default;
    GlPrograms(const GlPrograms&) = delete;
    ~GlPrograms();

    const Program& For(const Batch& batch);

private:
    struct Variant {
        const Shader* Source;
        ShaderKeywords Keywords;
        int Pass;
        int TextureCount; // Rounded up to a power of two.
        bool HasSingleChannel;
        bool ShapesMask;

        auto operator<=>(const Variant&) const = default;
    };

    static std::string Preamble(const Variant& variant);
    static Program Build(const Variant& variant);

    std::map<Variant, Program> _programs;
};

// The uniform block "Frame" of every program, in std140 layout.
struct FrameUniforms {
    Matrix4 WorldToClip;
    Vector4 DepthPlane;
    Vector4 CameraAndTime;
    Vector4 LightDirection;
    Color LightColor;
    Color AmbientColor;
    Vector4 FogScaleAndOffset;
};

} // namespace corvane
