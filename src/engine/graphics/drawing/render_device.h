#pragma once

#include "engine/graphics/drawing/draw_list.h"

namespace corvane {

// What the world's shaders share, besides the global properties.
struct Environment {
    Vector3 LightDirection = Vector3::Forward; // The way the light travels.
    Color LightColor = Color::Black;
    Color AmbientColor = Color::White;
    const Texture* FogColors = nullptr; // From no fog at the left to full fog at the right; alpha is the density.
    Vector2 FogScaleAndOffset;          // Takes a depth to a place in FogColors.
    float Time = 0;
};

// Where a draw list goes, and what happens to the target first.
struct RenderPass {
    const RenderTexture* Target = nullptr;
    Rect Viewport{0, 0, 1, 1}; // As a part of the target.
    std::optional<Color> ClearColor;
    bool ClearDepth = false;
    Environment Surroundings;
};

// Whatever turns draw lists into pixels. The engine works without one, and then builds no geometry at all.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    virtual void Draw(const RenderPass& pass, const DrawList& list) = 0;
    // The frame is complete, and lies in `screen`.
    virtual void EndFrame(const RenderTexture& screen) = 0;
    // Takes the display's copy of the texture now, between frames, as a load does for what its scene is about to draw,
    // so that the frame that first draws with it does not upload it; a device that keeps no copies does nothing.
    virtual void Prepare(const Texture&) {}
};

// Has the geometry built and throws it away, so that draw calls can be counted with no display.
class NullRenderDevice final : public IRenderDevice {
public:
    void Draw(const RenderPass&, const DrawList&) override {}
    void EndFrame(const RenderTexture&) override {}
};

} // namespace corvane
