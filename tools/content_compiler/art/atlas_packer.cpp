#include "content_compiler/art/atlas_packer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace corvane {
namespace {

struct Shelf {
    size_t Page;
    int Bottom;
    int Used = 0;
};

// Cells start on multiples of the padding, so that the first smaller versions of a page keep them apart too.
int CellSize(int size) {
    constexpr int Step = AtlasLayout::Padding;
    return (size + Step - 1) / Step * Step + 2 * Step;
}

Shelf OpenShelf(std::vector<AtlasLayout::Size>& pages, int height) {
    auto page = std::ranges::find_if(pages, [&](const auto& p) { return p.Height + height <= AtlasLayout::PageSize; });
    if (page == pages.end())
        page = pages.emplace(page);
    const Shelf shelf{static_cast<size_t>(page - pages.begin()), page->Height};
    page->Height += height;
    return shelf;
}

} // namespace

AtlasLayout AtlasLayout::Pack(std::span<const Size> pictures) {
    // Tallest first, so that every later picture fits the height of every shelf.
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::ranges::sort(order, {}, [&](size_t i) { return std::pair(-pictures[i].Height, i); });

    AtlasLayout layout;
    layout.Places.resize(pictures.size());
    std::vector<Shelf> shelves;
    for (const size_t index : order) {
        const int width = CellSize(pictures[index].Width);
        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& s) { return s.Used + width <= PageSize; });
        if (shelf == shelves.end())
            shelf = shelves.insert(shelf, OpenShelf(layout.Pages, CellSize(pictures[index].Height)));
        layout.Places[index] = {shelf->Page, shelf->Used + Padding, shelf->Bottom + Padding};
        shelf->Used += width;
        layout.Pages[shelf->Page].Width = std::max(layout.Pages[shelf->Page].Width, shelf->Used);
    }
    return layout;
}

void AtlasLayout::Draw(const Bitmap& picture, const Place& place, Bitmap& page) {
    for (int y = -Padding; y < picture.Height + Padding; ++y) {
        const int row = std::clamp(y, 0, picture.Height - 1);
        uint8_t* to = page.At(place.X, place.Y + y);
        std::memcpy(to, picture.At(0, row), static_cast<size_t>(picture.Width) * Bitmap::PixelSize);
        for (int x = 1; x <= Padding; ++x) {
            std::memcpy(to - x * Bitmap::PixelSize, picture.At(0, row), Bitmap::PixelSize);
            std::memcpy(to + (picture.Width - 1 + x) * Bitmap::PixelSize, picture.At(picture.Width - 1, row),
                        Bitmap::PixelSize);
        }
    }
}

} // namespace corvane
