#pragma once

#include "engine/graphics/texture.h"

#include <unordered_map>

namespace corvane {

// Keeps OpenGL's copy of each texture that is drawn with or drawn into, for as long as the texture lives and is
// resident (a screen's page that has been let go of is not). The copies have premultiplied alpha, so that filtering
// leaves no dark fringes.
class GlTextures {
public:
    // Render textures with a depth buffer get this many samples a pixel. A display that is the only one to draw its
    // world lets a texture read from a bundle go of its pixels once they are uploaded, so that they are not held twice;
    // one of several, as for pictures beside another display, leaves them for the others.
    explicit GlTextures(int samples, bool releasesPixels = false)
        : _samples(samples), _releasesPixels(releasesPixels) {}
    GlTextures(const GlTextures&) = delete;
    ~GlTextures();

    // Brings the copy up to date. This disturbs the bound texture and frame buffers, so it comes before drawing.
    void Prepare(const Texture& texture);
    // Of a prepared texture.
    uint32_t NameOf(const Texture& texture) const { return _copies.at(&texture).Name; }

    uint32_t FramebufferToDraw(const RenderTexture& texture);
    uint32_t FramebufferToRead(const RenderTexture& texture);

    // Deletes the copies of textures that have gone or have been let go of.
    void DropDead();
    size_t CopyCount() const { return _copies.size(); }

private:
    struct Copy {
        Ref<const Texture> Original; // Tells a new texture at the address of a dead one.
        uint32_t Generation = 0;
        Vector2Int Size;
        uint32_t Name = 0;
        std::optional<std::pair<FilterMode, WrapMode>> Sampling;

        uint32_t Framebuffer = 0;
        uint32_t DepthBuffer = 0;
        uint32_t SampledFramebuffer = 0; // Drawn into in place of Framebuffer, and resolved before it is read.
        uint32_t SampledColors = 0;
        bool NeedsResolving = false;
    };

    Copy& CopyOf(const Texture& texture);
    void CreateTarget(Copy& copy, const RenderTexture& texture) const;
    void CreatePicture(const Texture& texture);
    void Upload(const Texture& texture, Texture::RowRange rows);
    static void Resolve(Copy& copy);
    static void Delete(Copy& copy);

    int _samples;
    bool _releasesPixels;
    std::unordered_map<const Texture*, Copy> _copies;
    Bytes _premultiplied;
};

} // namespace corvane
