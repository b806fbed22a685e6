/*
 * Works in shares from 0 to 1, which are mapped onto the area and the picture's UVs only when
 * vertices are added. Simple, sliced, tiled and straight fills come down to quads from AddPart, a
 * radial fill to a fan from AddSector. The area must not be empty, since sizes are divided by it.
 */
#include "engine/canvas/graphics/image_shapes.h"

namespace corvane {
namespace {

constexpr Rect Whole{0, 0, 1, 1};
constexpr float MostTilesInARow = 64;

Rect PartOf(Rect rect, Rect shares) {
    return {rect.NormalizedToPoint(shares.Min()), Vector2::Scale(rect.Size(), shares.Size())};
}

// Where a ray from the centre leaves the unit square.
Vector2 EdgePoint(float degrees) {
    const Vector2 direction = Vector2::FromAngle(90 - degrees);
    // The division brings the larger component to 0.5, onto an edge. At 45 degrees both become
    // 0.5, which gives the corner (1, 1).
    return Whole.Center() + direction / (2 * std::max(Math::Abs(direction.x), Math::Abs(direction.y)));
}

} // namespace

void ImageShapes::Simple() const {
    AddPart(Whole, Whole);
}

void ImageShapes::Sliced(Vector2 size, Vector4 border, bool fillCenter) const {
    const Vector2 low{border.x, border.y};
    const Vector2 high{border.z, border.w};
    // One factor serves both axes. Borders of 30 and 30 in a width of 40 give 40 / 60, and the top
    // and bottom shrink by it too.
    float shrink = 1;
    for (const int axis : {0, 1}) {
        if (low[axis] + high[axis] > Area.Size()[axis])
            shrink = std::min(shrink, Area.Size()[axis] / (low[axis] + high[axis]));
    }
    const auto cuts = [&](Vector2 whole) {
        return std::array<Vector2, 4>{Vector2::Zero, Vector2{low.x / whole.x, low.y / whole.y},
                                      Vector2{1 - high.x / whole.x, 1 - high.y / whole.y}, Vector2::One};
    };
    const auto cell = [](const std::array<Vector2, 4>& at, int column, int row) {
        return Rect::FromMinMax({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
    };
    // Enlarging the area has the same effect on the shares as shrinking the borders: 30 of 60 is
    // 0.5, so the two sides meet in the middle. The picture is still cut at its full borders.
    const auto ofArea = cuts(Area.Size() / shrink);
    const auto ofPicture = cuts(size);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (fillCenter || row != 1 || column != 1)
                AddPart(cell(ofArea, column, row), cell(ofPicture, column, row));
        }
    }
}

void ImageShapes::Tiled(Vector2 size) const {
    // A tile of 40 in an area of 100 is 0.4, so tiles start at 0, 0.4 and 0.8, and the last shows
    // half the picture. The lower limit also keeps the loops moving when the size is zero.
    const Vector2 tile = Vector2::Max({size.x / Area.width, size.y / Area.height}, Vector2::One / MostTilesInARow);
    for (float y = 0; y < 1; y += tile.y) {
        for (float x = 0; x < 1; x += tile.x) {
            const Vector2 shown = Vector2::Min(tile, {1 - x, 1 - y});
            AddPart({{x, y}, shown}, {0, 0, shown.x / tile.x, shown.y / tile.y});
        }
    }
}

void ImageShapes::Filled(FillMethod method, float amount, bool reverse, float startAngle) const {
    amount = Math::Clamp01(amount);
    if (method == FillMethod::Radial) {
        const float sweep = amount * 360;
        // A reversed sweep ends at the start angle: a quarter from 0 runs from 270 to 360.
        const float from = Math::Repeat(reverse ? startAngle - sweep : startAngle, 360);
        AddSector(from, from + sweep);
        return;
    }
    const float start = reverse ? 1 - amount : 0;
    const Rect part = method == FillMethod::Horizontal ? Rect{start, 0, amount, 1} : Rect{0, start, 1, amount};
    AddPart(part, part);
}

void ImageShapes::AddPart(Rect ofArea, Rect ofPicture) const {
    if (!ofArea.IsEmpty())
        Mesh.AddQuad(PartOf(Area, ofArea), PartOf(Uv, ofPicture), Tint);
}

void ImageShapes::AddSector(float from, float to) const {
    const auto add = [this](Vector2 share) {
        return Mesh.AddVertex(Area.NormalizedToPoint(share), Tint, Uv.NormalizedToPoint(share));
    };
    // Checked before a vertex is added; written this way, it also turns away angles that are not
    // numbers.
    if (!(to > from))
        return;
    const int center = add(Whole.Center());
    int previous = add(EdgePoint(from));
    // Stops at each corner of the rectangle on the way, as a triangle across one would cut it off.
    // From 0 to 90 it makes two triangles, 0 to 45 and 45 to 90.
    for (float corner = 45; from < to; corner += 90) {
        if (corner <= from)
            continue;
        from = std::min(corner, to);
        const int next = add(EdgePoint(from));
        Mesh.AddTriangle(center, previous, next);
        previous = next;
    }
}

} // namespace corvane
