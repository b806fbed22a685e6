#include "engine/graphics/texture.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/graphics/graphics.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace corvane {

namespace {

const Registered<Texture> registered;

// A picture's pixels are megabytes in one block. Left to itself, the C library serves a block that large from its heap
// once it has seen one freed (it raises its bound for mapping a block on its own to the largest freed so far), and
// keeps the block among its free memory when it is let go of, so that a process would come to hold every page that it
// ever read. A block of a megabyte or more is mapped on its own instead, and its pages go back to the system in the
// call that frees it: no frame has to hand them back later, which would lock the allocator for as long as it walks its
// free lists.
#ifdef __GLIBC__
constexpr size_t LargeBlock = size_t{1} << 20;
[[maybe_unused]] const bool largeBlocksMapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargeBlock)) == 1;
#endif

void LetGoOf(Bytes& pixels) {
    Bytes().swap(pixels);
}

} // namespace

void Texture::Describe(Fields<Texture>& f) {
    f("Width", &Texture::_width);
    f("Height", &Texture::_height);
    f("Format", &Texture::_format);
    f("Filter", &Texture::Filter);
    f("Wrap", &Texture::Wrap);
    f("LoadedWithScreens", &Texture::LoadedWithScreens);
    f("Pixels", &Texture::_pixels);
}

Texture::Texture(int width, int height, TextureFormat format, Bytes pixels)
    : _format(format), _pixels(std::move(pixels)) {
    SetSize(width, height);
    if (_pixels.empty())
        _pixels.resize(OffsetOf(0, height));
    if (!HasPixels())
        throw ArgumentError(Args("{0} bytes do not make a texture of {1} x {2}", _pixels.size(), width, height));
}

const Ptr<Texture>& Texture::White() {
    static const Ptr<Texture> white = Make<Texture>(1, 1, TextureFormat::Rgba, Bytes{255, 255, 255, 255});
    return white;
}

const Ptr<Texture>& Texture::Black() {
    static const Ptr<Texture> black = Make<Texture>(1, 1);
    return black;
}

bool Texture::HasPixels() const {
    return _width > 0 && _height > 0 && _width <= MaxSide && _height <= MaxSide &&
           _pixels.size() == OffsetOf(0, _height);
}

Color32 Texture::GetPixel(int x, int y) const {
    CheckBlock(x, y, 1, 1);
    const uint8_t* pixel = &_pixels[OffsetOf(x, y)];
    return _format == TextureFormat::Rgba ? Color32(pixel[0], pixel[1], pixel[2], pixel[3])
                                          : Color32(255, 255, 255, pixel[0]);
}

void Texture::SetPixel(int x, int y, Color32 color) {
    const uint8_t channels[] = {color.r, color.g, color.b, color.a};
    Write(x, y, 1, 1, ByteSpan(channels).last(BytesPerPixel()));
}

void Texture::Write(int x, int y, int width, int height, ByteSpan pixels) {
    CheckBlock(x, y, width, height);
    const size_t rowSize = static_cast<size_t>(width) * BytesPerPixel();
    if (pixels.size() != rowSize * height)
        throw ArgumentError(Args("{0} bytes do not fill a block of {1} x {2}", pixels.size(), width, height));
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels.data() + row * rowSize, rowSize, _pixels.data() + OffsetOf(x, y + row));
    _readFromBundle = false;

    const bool wasClean = _changed.Begin == _changed.End;
    _changed = {wasClean ? y : std::min(_changed.Begin, y), std::max(_changed.End, y + height)};
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    Write(0, 0, _width, _height, {reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size_bytes()});
}

void Texture::Resize(int width, int height) {
    Texture resized(width, height, _format);
    const size_t keptBytes = OffsetOf(std::min(width, _width), 0);
    const int keptRows = HasPixels() ? std::min(height, _height) : 0;
    for (int row = 0; row < keptRows; ++row)
        std::copy_n(&_pixels[OffsetOf(0, row)], keptBytes, &resized._pixels[resized.OffsetOf(0, row)]);
    _pixels = std::move(resized._pixels);
    SetSize(width, height);
    _changed = {0, height};
    _readFromBundle = false;
}

Texture::RowRange Texture::TakeChangedRows() const {
    return std::exchange(_changed, {});
}

bool Texture::ReleaseUploadedPixels() const {
    if (!_readFromBundle || _pixels.empty() || _changed.Begin != _changed.End)
        return false;
    LetGoOf(_pixels);
    return true;
}

void Texture::OnLoaded() {
    _readFromBundle = true;
    if (Graphics::Get().WillDraw)
        return;
    Bytes().swap(_pixels);
    _changed = {};
}

void Texture::LetGo() const {
    if (_letGo || !_readAgain || !_readFromBundle)
        return;
    LetGoOf(_pixels);
    _changed = {};
    _letGo = true;
    ++_generation;
}

bool Texture::MakeResident() const {
    if (!_letGo)
        return true;
    if (!Graphics::Get().WillDraw) {
        // Nothing reads the pixels of a world that is never drawn.
        _letGo = false;
        return true;
    }
    Ptr<Texture> read;
    try {
        read = _readAgain();
    } catch (const std::exception& error) {
        Log::Error("[Assets] Can't read the pixels of '{0}' again: {1}", Path(), error.what());
        return false;
    }
    if (!read || read->Size() != Size() || read->_format != _format || !read->HasPixels()) {
        Log::Error("[Assets] The pixels of '{0}' read again do not fit its size", Path());
        return false;
    }
    _pixels = std::move(read->_pixels);
    _changed = {0, _height};
    _letGo = false;
    return true;
}

int64_t Texture::DisplayBytes() const {
    const int64_t bytes = static_cast<int64_t>(_width) * _height * BytesPerPixel();
    return Filter == FilterMode::Trilinear ? bytes * 4 / 3 : bytes;
}

void Texture::SetSize(int width, int height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw ArgumentError(Args("A texture cannot be {0} x {1}", width, height));
    _width = width;
    _height = height;
}

size_t Texture::OffsetOf(int x, int y) const {
    return (static_cast<size_t>(y) * _width + x) * BytesPerPixel();
}

void Texture::CheckBlock(int x, int y, int width, int height) const {
    if (!HasPixels() || x < 0 || y < 0 || width < 0 || height < 0 || width > _width - x || height > _height - y)
        throw RangeError(Args("{0} x {1} pixels at ({2}, {3}) lie outside the texture", width, height, x, y));
}

RenderTexture::RenderTexture(int width, int height, bool hasDepth) : _hasDepth(hasDepth) {
    SetSize(std::clamp(width, 1, MaxSide), std::clamp(height, 1, MaxSide));
}

} // namespace corvane
