#include "content_compiler/art/atlas_packer.h"

#include "base/error.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace corvane {
namespace {

// Cells start on multiples of the padding, so that the first smaller versions of a page keep them apart too.
int CellSize(int size) {
    constexpr int Step = AtlasLayout::Padding;
    return (size + Step - 1) / Step * Step + 2 * Step;
}

struct Cell {
    size_t Picture;
    int Width;
    int Height;
};

// The top edge of what lies on a page, as runs of columns at one height, from the left.
struct Run {
    int X;
    int Y;
    int Width;
};

struct Filled {
    std::vector<std::pair<size_t, AtlasLayout::Place>> Places; // By the cell's index in the list given.
    AtlasLayout::Size Size;
};

// Lays the cells, in their order, each as low as it goes and then as far left, onto a page of that width; those that
// do not fit below the page's top are left for another page.
Filled Fill(const std::vector<Cell>& cells, int width) {
    std::vector<Run> skyline{{0, 0, width}};
    Filled filled;
    for (size_t index = 0; index < cells.size(); ++index) {
        const Cell& cell = cells[index];
        size_t bestRun = skyline.size();
        int bestY = 0;
        for (size_t run = 0; run < skyline.size() && skyline[run].X + cell.Width <= width; ++run) {
            int y = 0;
            for (size_t under = run; under < skyline.size() && skyline[under].X < skyline[run].X + cell.Width; ++under)
                y = std::max(y, skyline[under].Y);
            if (y + cell.Height > AtlasLayout::PageSize)
                continue;
            // The runs go from the left, so of two places as low the first is the one further left.
            if (bestRun == skyline.size() || y < bestY) {
                bestRun = run;
                bestY = y;
            }
        }
        if (bestRun == skyline.size())
            continue;
        const int x = skyline[bestRun].X;
        filled.Places.push_back({index, {0, x + AtlasLayout::Padding, bestY + AtlasLayout::Padding}});
        filled.Size.Width = std::max(filled.Size.Width, x + cell.Width);
        filled.Size.Height = std::max(filled.Size.Height, bestY + cell.Height);

        // The cell's top replaces the runs under it.
        std::vector<Run> next;
        next.reserve(skyline.size() + 2);
        for (const Run& run : skyline) {
            const int end = run.X + run.Width;
            if (end <= x || run.X >= x + cell.Width) {
                next.push_back(run);
                continue;
            }
            if (run.X < x)
                next.push_back({run.X, run.Y, x - run.X});
            if (run.X <= x)
                next.push_back({x, bestY + cell.Height, cell.Width});
            if (end > x + cell.Width)
                next.push_back({x + cell.Width, run.Y, end - x - cell.Width});
        }
        skyline.clear();
        for (const Run& run : next) {
            if (!skyline.empty() && skyline.back().Y == run.Y)
                skyline.back().Width += run.Width;
            else
                skyline.push_back(run);
        }
    }
    return filled;
}

} // namespace

AtlasLayout AtlasLayout::Pack(std::span<const Size> pictures) {
    // Tallest first, so that the lower rows fill before the taller pictures would stand on small ones.
    std::vector<Cell> cells;
    for (size_t i = 0; i < pictures.size(); ++i)
        cells.push_back({i, CellSize(pictures[i].Width), CellSize(pictures[i].Height)});
    std::ranges::sort(cells, {}, [](const Cell& cell) { return std::tuple(-cell.Height, -cell.Width, cell.Picture); });

    // Each page is as large as what it holds: of every width that the widest cell allows, the one that takes the most
    // cells, and of those the least area. What does not fit goes on to the next page.
    AtlasLayout layout;
    layout.Places.resize(pictures.size());
    while (!cells.empty()) {
        const int narrowest = std::ranges::max(cells, {}, &Cell::Width).Width;
        Filled best;
        for (int width = narrowest; width <= PageSize; width += Padding) {
            Filled filled = Fill(cells, width);
            const auto area = [](const Size& size) { return int64_t{size.Width} * size.Height; };
            if (filled.Places.size() > best.Places.size() ||
                (filled.Places.size() == best.Places.size() && area(filled.Size) < area(best.Size)))
                best = std::move(filled);
        }
        if (best.Places.empty())
            throw ArgumentError("A picture is larger than an atlas page");
        const size_t page = layout.Pages.size();
        layout.Pages.push_back(best.Size);
        std::vector<bool> placed(cells.size());
        for (auto [index, place] : best.Places) {
            place.Page = page;
            layout.Places[cells[index].Picture] = place;
            placed[index] = true;
        }
        std::vector<Cell> rest;
        for (size_t i = 0; i < cells.size(); ++i)
            if (!placed[i])
                rest.push_back(cells[i]);
        cells = std::move(rest);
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
