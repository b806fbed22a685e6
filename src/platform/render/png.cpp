/*
 * Encodes a picture in memory with libpng's simplified API and then writes the finished bytes in
 * one go, so a failed encoding leaves the file untouched.
 */
#include "platform/render/png.h"

#include "base/files.h"
#include "base/format.h"

#include <png.h>

namespace corvane {

void WritePng(const std::filesystem::path& path, const Texture& picture) {
    if (!picture.HasPixels() || picture.Format() != TextureFormat::Rgba)
        throw ArgumentError("Only a texture with Rgba pixels can be saved");
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(picture.Width()),
                    .height = static_cast<png_uint_32>(picture.Height()),
                    .format = PNG_FORMAT_RGBA};
    // A negative stride tells libpng that the bottom row comes first in memory: 100 pixels of 4
    // bytes give -400.
    const png_int_32 bottomUp = -picture.Width() * picture.BytesPerPixel();
    // An upper bound at first; the encoder replaces it with the length used.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, false, picture.Pixels().data(), bottomUp, nullptr))
        throw FileError(Args("Cannot write {0}: {1}", path.string(), std::string(image.message)));
    Files::Write(path, ByteSpan(file).first(size), Files::Survives::Process);
}

} // namespace corvane
