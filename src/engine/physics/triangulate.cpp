#include "engine/physics/triangulate.h"

namespace corvane {
namespace {

using Triangle = std::array<Vector2, 3>;

// Positive where the way from a over b to c turns left.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return Vector2::Cross(b - a, c - b);
}

bool IsClockwise(const std::vector<Vector2>& outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i)
        area += Vector2::Cross(outline[i], outline[(i + 1) % outline.size()]);
    return area < 0;
}

Triangle CornerAt(const std::vector<Vector2>& outline, size_t index) {
    const size_t count = outline.size();
    return {outline[(index + count - 1) % count], outline[index], outline[(index + 1) % count]};
}

// A corner can go if it has no area, or if it points outward and no other point of the outline reaches into it.
bool CanCutOff(const Triangle& corner, const std::vector<Vector2>& outline) {
    const auto& [a, b, c] = corner;
    const auto reachesIn = [&](Vector2 point) {
        return point != a && point != b && point != c && Turn(a, b, point) >= 0 && Turn(b, c, point) >= 0 &&
               Turn(c, a, point) >= 0;
    };
    const float turn = Turn(a, b, c);
    return turn == 0 || (turn > 0 && std::ranges::none_of(outline, reachesIn));
}

} // namespace

std::vector<Triangle> Triangulate(std::vector<Vector2> outline) {
    if (IsClockwise(outline))
        std::ranges::reverse(outline);

    std::vector<Triangle> triangles;
    for (size_t i = 0; outline.size() >= 3 && i < outline.size();) {
        const Triangle corner = CornerAt(outline, i);
        if (!CanCutOff(corner, outline)) {
            ++i;
            continue;
        }
        if (Turn(corner[0], corner[1], corner[2]) > 0)
            triangles.push_back(corner);
        outline.erase(outline.begin() + static_cast<ptrdiff_t>(i));
        i = 0;
    }
    return triangles;
}

} // namespace corvane
