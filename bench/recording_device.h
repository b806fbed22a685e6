#pragma once

// A display that rasterises nothing: the engine builds and submits every draw list to it as to OpenGL, and it records
// what a display would take of them. Each texture that a pass draws with or into is uploaded the first time, as the
// display uploads it, and its bytes are counted for as long as it lives and is resident, as a display's copy is kept; a
// texture read from a bundle then lets go of its own pixels, as it does on the display.

#include "engine/graphics/drawing/render_device.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

// Each draw call of a list, one a line, with its shader, blend, textures and triangles, and what parted it from the one
// before it: a change of state, of the shader's values, or textures that one call could not take as well.
std::string DescribeBatches(const RenderPass& pass, const DrawList& list);

class RecordingRenderDevice final : public IRenderDevice {
public:
    void Draw(const RenderPass& pass, const DrawList& list) override;
    void EndFrame(const RenderTexture& screen) override;
    void Prepare(const Texture& texture) override { Upload(&texture, false); }

    // With CORVANE_BENCH_BATCHES set, each frame's draw calls are described as they come (DescribeBatches), and the
    // description of the frame with the most is kept. That costs memory in every frame: it is for finding where the
    // calls go, not for the figures of allocations.
    RecordingRenderDevice();
    // The frame with the most draw calls, described; empty unless CORVANE_BENCH_BATCHES is set.
    const std::string& BusiestFrame() const { return _busiestFrame; }

    // What the last whole frame submitted.
    int64_t FrameDrawCalls() const { return _lastFrameCalls; }
    // The bytes of the display's copies of the textures that still live.
    int64_t UploadedBytes();
    // Those copies, the largest first, for a note of where the memory goes; each with what label says of its texture
    // (who holds it), if given.
    std::string Largest(size_t count, const std::function<std::string(const Texture&)>& label = {});
    // The two notes below walk every triangle of every call to see which texels it draws, which takes most of a frame's
    // time on this device and none on a player's: only with CORVANE_BENCH_SCALES set, so that the frames that the
    // figures time hold the game's work and not the note's.
    // For each texture read from a bundle, the share of the pixels drawn with it over all frames in which it was drawn
    // at less than two thirds of its size (more than 1.5 texels to a pixel along a side), where mipmaps smooth it, and
    // the most texels to a pixel of any triangle, and the share of its area that any triangle drew from.
    std::string Minification() const;
    // Of each page, the sprites of the open bundles that were drawn from it and those that were not, with their bytes,
    // for a note of what a page holds for nothing. It reads every sprite of every open bundle, so it comes last.
    std::string DrawnSprites() const;
    // The pages that were drawn after they had been let go of, and so read again in the frame that drew them.
    const std::vector<std::string>& ReadInFrames() const { return _readInFrames; }
    // The textures that a frame drew for the first time and so uploaded in it, rather than a load before it (Prepare),
    // each with its bytes on the display and the frame, counted from the last ForgetWhatWasDrawn.
    const std::vector<std::string>& UploadedInFrames() const { return _uploadedInFrames; }
    // From now on the shares above, the pages read in frames, the textures uploaded in them and the busiest frame count
    // what is drawn after this, and not before.
    void ForgetWhatWasDrawn() {
        _scales.clear();
        _readInFrames.clear();
        _uploadedInFrames.clear();
        _framesEnded = 0;
        _busiestFrame.clear();
        _mostCalls = -1;
    }

private:
    struct Copy {
        Ref<const Texture> Original; // Tells a new texture at the address of a dead one.
        uint32_t Generation = 0;
        int64_t Bytes = 0;
    };

    struct Scale {
        double Pixels = 0;
        double ShrunkPixels = 0;
        float MostTexelsPerPixel = 0;
        // Which squares of the texture any triangle has drawn from, for a note of how much of a page is drawn.
        int Columns = 0;
        std::vector<bool> Drawn;
    };

    void Upload(const Texture* texture, bool inFrame = true);
    void Measure(const RenderPass& pass, const DrawList& list, const Batch& batch);
    static void MarkDrawn(Scale& scale, Vector2Int size, std::array<Vector2, 3> corners);

    std::unordered_map<const Texture*, Copy> _copies;
    std::unordered_map<std::string, Scale> _scales; // By the texture's path.
    std::vector<std::string> _readInFrames;
    std::vector<std::string> _uploadedInFrames;
    int64_t _calls = 0;
    int64_t _lastFrameCalls = 0;
    size_t _framesEnded = 0;
    bool _describing = false;
    bool _measuring = false;
    std::string _frame;
    std::string _busiestFrame;
    int64_t _mostCalls = -1;
};

} // namespace corvane
