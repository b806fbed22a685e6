#pragma once

#include "content_compiler/art/bitmap.h"

#include <span>
#include <vector>

namespace corvane {

// Where pictures go on the pages of an atlas. Each has a rim of its own edge pixels around it, so that filtering
// never picks up a neighbour and sliced edges stay solid.
struct AtlasLayout {
    static constexpr int PageSize = 2048;
    static constexpr int Padding = 4;
    static constexpr int LargestPicture = PageSize - 2 * Padding;

    struct Size {
        int Width = 0;
        int Height = 0;
    };
    // The picture's lower left corner, inside its rim.
    struct Place {
        size_t Page = 0;
        int X = 0;
        int Y = 0;
    };

    std::vector<Size> Pages;
    std::vector<Place> Places; // In the order of the pictures.

    static AtlasLayout Pack(std::span<const Size> pictures);
    static void Draw(const Bitmap& picture, const Place& place, Bitmap& page);
};

} // namespace corvane
