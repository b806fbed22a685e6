#pragma once

#include "platform/render/gl_programs.h"
#include "platform/render/gl_textures.h"

namespace corvane {

// Draws the engine's lists with OpenGL ES 3, one call a batch. It is the current world's device for as long as it
// lives, and needs a current GL context throughout. Between its calls, masks on writing are open and all tests are off.
class GlRenderer final : public IRenderDevice {
public:
    // How many samples a pixel smooth the edges of meshes.
    static constexpr int NoSmoothing = 1;
    static constexpr int Smoothing = 4;
    static constexpr Color32 SideColor{4, 6, 15};

    // The only display of its world may let its textures go of the pixels that it has uploaded (see GlTextures).
    explicit GlRenderer(int samples, bool onlyDisplay = false);
    ~GlRenderer() override;

    // Smoothing, unless the current context draws in software, where it would halve the frame rate.
    static int AffordableSamples();

    void Draw(const RenderPass& pass, const DrawList& list) override;
    void EndFrame(const RenderTexture& screen) override;
    void Prepare(const Texture& texture) override { _textures.Prepare(texture); }

    // Puts the last frame in the middle of a window of this size, between dark sides: into the context's own buffer, or
    // into a texture that stands for the window.
    void Present(Vector2Int windowSize, const RenderTexture* standIn = nullptr);
    // Null before the first.
    Ref<const RenderTexture> LastFrame() const { return _screen; }
    // The textures that the display keeps a copy of, the screen and the targets among them.
    size_t CopiesKept() const { return _textures.CopyCount(); }
    // Its colours are premultiplied, which makes no difference where it is opaque.
    Ptr<Texture> ReadBack(const RenderTexture& texture);

private:
    void PrepareTextures(const RenderPass& pass, const DrawList& list);
    void UploadFrame(const RenderPass& pass, const DrawList& list);
    void DrawBatch(const Batch& batch, std::span<const UniformValue> uniforms);
    void BindTexture(int unit, const Texture* texture);

    GlPrograms _programs;
    GlTextures _textures;
    uint32_t _vertexArray = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    uint32_t _frameBlock = 0;
    Ref<const RenderTexture> _screen;
};

} // namespace corvane
