#pragma once

// A display that rasterises nothing: the engine builds and submits every draw list to it as to OpenGL, and it records
// what a display would take of them. Each texture that a pass draws with or into is uploaded the first time, as the
// display uploads it, and its bytes are counted for as long as it lives and is resident, as a display's copy is kept; a
// texture read from a bundle then lets go of its own pixels, as it does on the display.

#include "engine/graphics/drawing/render_device.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace corvane {

class RecordingRenderDevice final : public IRenderDevice {
public:
    void Draw(const RenderPass& pass, const DrawList& list) override;
    void EndFrame(const RenderTexture& screen) override;

    // What the last whole frame submitted.
    int64_t FrameDrawCalls() const { return _lastFrameCalls; }
    int64_t FrameVertices() const { return _lastFrameVertices; }
    // The bytes of the display's copies of the textures that still live.
    int64_t UploadedBytes();
    // Those copies, the largest first, for a note of where the memory goes.
    std::string Largest(size_t count);
    // For each texture read from a bundle, the share of the pixels drawn with it over all frames in which it was drawn
    // at less than two thirds of its size (more than 1.5 texels to a pixel along a side), where mipmaps smooth it, and
    // the most texels to a pixel of any triangle.
    std::string Minification() const;

private:
    struct Copy {
        Ref<const Texture> Original; // Tells a new texture at the address of a dead one.
        uint32_t Generation = 0;
        int64_t Bytes = 0;
    };

    void Upload(const Texture* texture);
    void Measure(const RenderPass& pass, const DrawList& list, const Batch& batch);

    std::unordered_map<const Texture*, Copy> _copies;
    struct Scale {
        double Pixels = 0;
        double ShrunkPixels = 0;
        float MostTexelsPerPixel = 0;
    };
    std::unordered_map<std::string, Scale> _scales; // By the texture's path.
    int64_t _calls = 0;
    int64_t _vertices = 0;
    int64_t _lastFrameCalls = 0;
    int64_t _lastFrameVertices = 0;
};

} // namespace corvane
