#pragma once

#include "base/bytes.h"
#include "base/fields/describe.h"
#include "base/fields/enum_info.h"
#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/assets/asset.h"

#include <functional>
#include <span>

namespace corvane {

enum class TextureFormat {
    Rgba,          // Four bytes a pixel, with straight alpha.
    Alpha,         // One byte a pixel: the opacity of white.
    DistanceField, // One byte a pixel: 128 on a shape's edge, more inside. Drawn sharp at any size.
};
CORVANE_ENUM(TextureFormat, Rgba, Alpha, DistanceField)

// Trilinear also makes mipmaps, for pictures that are shown much smaller than they are.
enum class FilterMode { Point, Bilinear, Trilinear };
CORVANE_ENUM(FilterMode, Point, Bilinear, Trilinear)

enum class WrapMode { Clamp, Repeat, Mirror };
CORVANE_ENUM(WrapMode, Clamp, Repeat, Mirror)

// A picture in memory. Its rows run from the bottom up, so pixel (0, 0) and the texture coordinate (0, 0) are both the
// lower left corner. It may be changed at any time; the display picks up the rows that changed.
class Texture : public Asset {
public:
    static constexpr int MaxSide = 8192;

    struct RowRange {
        int Begin = 0;
        int End = 0;
    };

    FilterMode Filter = FilterMode::Bilinear;
    WrapMode Wrap = WrapMode::Clamp;
    // A page of a screen's own art: the display keeps it only while a screen that draws it is open, or for a while
    // after (see ScreenArt), and it is read from its bundle again when such a screen is asked for.
    bool LoadedWithScreens = false;

    Texture() = default;
    // Without pixels it is clear. Throws ArgumentError if the size is out of range or the pixels do not match it.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba, Bytes pixels = {});

    static void Describe(Fields<Texture>& f);

    // One shared pixel each. The black one is also transparent.
    static const Ptr<Texture>& White();
    static const Ptr<Texture>& Black();

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2Int Size() const { return {_width, _height}; }
    TextureFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == TextureFormat::Rgba ? 4 : 1; }
    ByteSpan Pixels() const { return _pixels; }
    // False for a render texture, for one read from a bundle in a world that nothing will draw or once the display has
    // its copy, and for one whose stored size and pixels disagree.
    bool HasPixels() const;

    // These throw RangeError outside the picture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Replaces a block with tightly packed pixels in the texture's own format.
    void Write(int x, int y, int width, int height, ByteSpan pixels);

    // Replaces the whole of an Rgba texture.
    void SetPixels(std::span<const Color32> pixels);
    // Keeps every pixel that still fits where it is; new ones are clear.
    void Resize(int width, int height);

    // For the display: the rows written since the last call.
    RowRange TakeChangedRows() const;
    // For the display, once its own copy holds every pixel: a texture read from a bundle lets go of its pixels, which
    // nothing but the upload reads, so that the picture is not held twice. One made or written by the game keeps them.
    // True if they were let go.
    bool ReleaseUploadedPixels() const;

    // In a world that no display will ever draw, lets go of the pixels and keeps the size and the format, which is all
    // that sprites and layouts read.
    void OnLoaded() override;

    // Of a texture read from a bundle that can read its pixels again (a screen's page): once let go of, the texture
    // keeps its size, lets go of its pixels, and the display drops its copy before its next frame. A display that is
    // to draw it makes it resident first, which reads the pixels again. Each call of LetGo makes a new Generation.
    bool IsResident() const { return !_letGo; }
    uint32_t Generation() const { return _generation; }
    void LetGo() const;
    // False if the pixels could not be read again; the texture then stays as it was let go of.
    bool MakeResident() const;
    // How the pixels are read again, for the bundle's reader to say.
    void SetReadAgain(std::function<Ptr<Texture>()> read) { _readAgain = std::move(read); }
    bool CanReadAgain() const { return static_cast<bool>(_readAgain); }
    // The bytes that the display's copy takes: a third more with mipmaps.
    int64_t DisplayBytes() const;

protected:
    void SetSize(int width, int height);

private:
    size_t OffsetOf(int x, int y) const;
    void CheckBlock(int x, int y, int width, int height) const;

    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::Rgba;
    // Only the display lets go of them, through a texture that it draws with and may not change.
    mutable Bytes _pixels;
    mutable RowRange _changed;
    bool _readFromBundle = false;
    mutable bool _letGo = false;
    mutable uint32_t _generation = 0;
    std::function<Ptr<Texture>()> _readAgain;
};

// A texture that cameras and full-screen passes draw into. Its pixels exist only on the display.
class RenderTexture : public Texture {
public:
    // A camera needs the depth buffer for solid meshes and for masks.
    RenderTexture(int width, int height, bool hasDepth = true);

    bool HasDepth() const { return _hasDepth; }

private:
    bool _hasDepth;
};

} // namespace corvane
