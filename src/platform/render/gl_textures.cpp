/*
 * Builds and refreshes the OpenGL copies that drawing uses, when they are asked for. A request
 * finds or creates a texture's copy, and Prepare then sends changed rows, resolves multisampled
 * drawing, and sets sampling and mipmaps. Asking for a framebuffer to draw into marks the copy as
 * stale, so the next Prepare resolves it before it is sampled or read. A name of 0 stands for a GL
 * object that a copy does without. The destructor, too, needs the GL context to be current.
 */
#include "platform/render/gl_textures.h"

#include "base/log.h"

#include <epoxy/gl.h>

namespace corvane {

namespace {

// Acts on the bound texture. Only Trilinear minifies through mipmaps; the other filters read level
// 0 alone, so a texture without further levels is still complete.
void SetSampling(FilterMode filter, WrapMode wrap) {
    const GLint magnify = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint edge = wrap == WrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                       : wrap == WrapMode::Repeat ? GL_REPEAT
                                                  : GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
}

GLuint BindNewFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    return name;
}

// Attaches to whichever framebuffer is bound, so the caller binds the right one first. With 0
// samples the storage is single-sampled.
GLuint AttachNewBuffer(GLenum attachment, GLenum format, Vector2Int size, int samples) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
    return name;
}

} // namespace

GlTextures::~GlTextures() {
    for (auto& [texture, copy] : _copies)
        Delete(copy);
}

// CopyOf comes first: when it builds a picture's copy it uploads all rows and takes the record of
// changes, which leaves nothing to send twice here.
void GlTextures::Prepare(const Texture& texture) {
    Copy& copy = CopyOf(texture);
    const Texture::RowRange rows = texture.TakeChangedRows();
    const std::pair sampling(texture.Filter, texture.Wrap);
    // A new copy has no Sampling yet, so it cannot return here before its filter and wrap are set.
    if (rows.Begin == rows.End && !copy.NeedsResolving && copy.Sampling == sampling)
        return;

    glBindTexture(GL_TEXTURE_2D, copy.Name);
    if (rows.Begin != rows.End)
        Upload(texture, rows);
    Resolve(copy);
    SetSampling(texture.Filter, texture.Wrap);
    copy.Sampling = sampling;
    // Comes last, because the smaller levels are computed from level 0 as it is now, after
    // uploading and resolving.
    if (texture.Filter == FilterMode::Trilinear)
        glGenerateMipmap(GL_TEXTURE_2D);
}

uint32_t GlTextures::FramebufferToDraw(const RenderTexture& texture) {
    Copy& copy = CopyOf(texture);
    // Also set without multisampling, so that the next Prepare does not return early and a
    // Trilinear target gets new mipmaps.
    copy.NeedsResolving = true;
    return copy.SampledFramebuffer ? copy.SampledFramebuffer : copy.Framebuffer;
}

uint32_t GlTextures::FramebufferToRead(const RenderTexture& texture) {
    Prepare(texture);
    return CopyOf(texture).Framebuffer;
}

void GlTextures::DropDead() {
    // A texture let go of since its copy was made may be resident again by now, read for a screen that has not drawn
    // it yet: the copy is of the pixels let go of all the same, and the next draw makes a new one.
    const auto gone = [](const Copy& copy) {
        return !copy.Original || !copy.Original->IsResident() || copy.Generation != copy.Original->Generation();
    };
    // The GL objects go first, since erasing an entry does not free them.
    for (auto& [texture, copy] : _copies)
        if (gone(copy))
            Delete(copy);
    std::erase_if(_copies, [&](const auto& entry) { return gone(entry.second); });
}

GlTextures::Copy& GlTextures::CopyOf(const Texture& texture) {
    Copy& copy = _copies[&texture];
    // Original is null in an entry that the line above has just made, and once the texture has
    // died. Generation and size catch one that was let go of or resized.
    if (copy.Original && copy.Size == texture.Size() && copy.Generation == texture.Generation())
        return copy;

    // Does nothing for a new entry: its names are 0, which GL ignores.
    Delete(copy);
    copy = {.Original = &texture, .Generation = texture.Generation(), .Size = texture.Size()};
    glGenTextures(1, &copy.Name);
    glBindTexture(GL_TEXTURE_2D, copy.Name);
    if (const auto* target = dynamic_cast<const RenderTexture*>(&texture))
        CreateTarget(copy, *target);
    else
        CreatePicture(texture);
    return copy;
}

// With samples, the multisampled framebuffer is bound last, so the depth buffer, the check and the
// clear below belong to it, and the plain one holds just the resolved colours. A target without
// depth is never multisampled.
void GlTextures::CreateTarget(Copy& copy, const RenderTexture& texture) const {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copy.Size.x, copy.Size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    copy.Framebuffer = BindNewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.Name, 0);
    if (texture.HasDepth()) {
        const int samples = _samples > 1 ? _samples : 0;
        if (samples) {
            copy.SampledFramebuffer = BindNewFramebuffer();
            copy.SampledColors = AttachNewBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, copy.Size, samples);
        }
        copy.DepthBuffer = AttachNewBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, copy.Size, samples);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The graphics driver cannot draw into a texture of {0} x {1}", copy.Size.x, copy.Size.y);
    // New storage has undefined contents. The clear obeys write masks and the scissor test, so it
    // relies on open masks and the test being off.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Brings the cleared colour into the texture even if nothing is drawn before it is sampled.
    copy.NeedsResolving = true;
}

void GlTextures::CreatePicture(const Texture& texture) {
    if (!texture.IsResident()) {
        // Drawn after it was let go of (no screen held it, or its scene did not want it): the frame pays for the read.
        Log::Warning("[Assets] '{0}' is drawn after it was let go of, and is read again in this frame", texture.Path());
        texture.MakeResident();
    }
    if (!texture.HasPixels()) {
        Log::Error("The texture '{0}' has no pixels, or not as many as its size says", texture.Path());
        constexpr Color32 clear;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &clear);
        return;
    }
    const bool isRgba = texture.Format() == TextureFormat::Rgba;
    glTexImage2D(GL_TEXTURE_2D, 0, isRgba ? GL_RGBA8 : GL_R8, texture.Width(), texture.Height(), 0,
                 isRgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Discards the record of changes, as the whole picture goes up next.
    texture.TakeChangedRows();
    Upload(texture, {0, texture.Height()});
    if (_releasesPixels)
        texture.ReleaseUploadedPixels();
}

// In bands, so that the buffer for premultiplying stays small.
void GlTextures::Upload(const Texture& texture, Texture::RowRange rows) {
    constexpr int bandHeight = 128;
    const bool isRgba = texture.Format() == TextureFormat::Rgba;
    const size_t rowSize = static_cast<size_t>(texture.Width()) * texture.BytesPerPixel();
    // Rows have no padding, while GL by default expects them to start at multiples of 4 bytes: a
    // one-byte picture 5 pixels wide would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // 300 rows go up as bands of 128, 128 and 44.
    for (int row = rows.Begin; row < rows.End; row += bandHeight) {
        const int height = std::min(bandHeight, rows.End - row);
        ByteSpan band = texture.Pixels().subspan(row * rowSize, height * rowSize);
        if (isRgba) {
            _premultiplied.assign(band.begin(), band.end());
            // Rounds to the nearest value: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
            // Alpha stays as it is, and opaque pixels are skipped.
            for (uint8_t *pixel = _premultiplied.data(), *end = pixel + band.size(); pixel != end; pixel += 4)
                for (int channel = 0; channel < 3 && pixel[3] != 255; ++channel)
                    pixel[channel] = static_cast<uint8_t>((pixel[channel] * pixel[3] + 127) / 255);
            band = _premultiplied;
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, texture.Width(), height, isRgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                        band.data());
    }
}

void GlTextures::Resolve(Copy& copy) {
    // The exchange stays first, so that the flag is cleared even where there is nothing to blit.
    if (!std::exchange(copy.NeedsResolving, false) || !copy.SampledFramebuffer)
        return;
    const auto [width, height] = copy.Size;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.SampledFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.Framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Leaves the old names in the copy, so callers overwrite or erase it afterwards.
void GlTextures::Delete(Copy& copy) {
    glDeleteFramebuffers(1, &copy.Framebuffer);
    glDeleteFramebuffers(1, &copy.SampledFramebuffer);
    glDeleteRenderbuffers(1, &copy.DepthBuffer);
    glDeleteRenderbuffers(1, &copy.SampledColors);
    glDeleteTextures(1, &copy.Name);
}

} // namespace corvane
