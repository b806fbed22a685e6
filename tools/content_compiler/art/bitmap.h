#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

// Pixels of four bytes (red, green, blue, straight alpha), in rows from the bottom up as textures hold them.
struct Bitmap {
    static constexpr int PixelSize = 4;

    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    Bitmap() = default;
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(size_t{PixelSize} * width * height) {}

    uint8_t* At(int x, int y) { return &Pixels[(static_cast<size_t>(y) * Width + x) * PixelSize]; }
    const uint8_t* At(int x, int y) const { return const_cast<Bitmap*>(this)->At(x, y); }
};

} // namespace corvane
