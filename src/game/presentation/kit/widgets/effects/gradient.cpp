/*
 * Recolours a graphic's mesh with two colours. ModifyMesh flattens the mesh, has CornerColors turn
 * the two colours and the direction into four corner colours, and hands those to ColorChars or
 * ColorFull. Both overwrite the tint and leave positions and texture coordinates alone.
 */
#include "game/presentation/kit/widgets/effects/gradient.h"

#include "base/fields/fields.h"

#include <cmath>

namespace corvane::ui {
namespace {

const Registered<Gradient> registered;

// The weighted mean of two colours; on an axis of no length, the plain mean.
Color Blend(Color a, float weightA, Color b, float weightB) {
    const float sum = weightA + weightB;
    // A mesh without width or height gives two zero weights, and dividing by their sum would yield
    // NaN.
    if (sum == 0)
        return (a + b) * 0.5f;
    return (a * weightA + b * weightB) * (1 / sum);
}

} // namespace

void Gradient::Describe(Fields<Gradient>& f) {
    f("Type", &Gradient::Type);
    f("Direction", &Gradient::Direction);
    f("FirstColor", &Gradient::FirstColor);
    f("SecondColor", &Gradient::SecondColor);
}

Gradient::Colors Gradient::CornerColors() const {
    const Color c1 = FirstColor;
    const Color c2 = SecondColor;
    const Color m = (c1 + c2) * 0.5f;
    // The values follow the member order of Colors: left top, left bottom, right top, right
    // bottom. So Diagonal1 gives the first colour to left top, the second to right bottom and the
    // mean to the other two.
    switch (Direction) {
    case GradientDirection::Vertical: return {c1, c2, c1, c2};
    case GradientDirection::Horizontal: return {c1, c1, c2, c2};
    case GradientDirection::Diagonal1: return {c1, m, m, c2};
    case GradientDirection::Diagonal2: return {m, c2, c1, m};
    case GradientDirection::Diagonal3: return {c1, c2, c2, c1};
    case GradientDirection::Diagonal4: return {c2, c1, c1, c2};
    }
    return {c1, c1, c1, c1};
}

void Gradient::ModifyMesh(GraphicMesh& mesh) {
    if (mesh.Vertices.empty())
        return;
    // ColorChars counts vertices in sixes and ignores the indices, so flattening has to come
    // first.
    mesh.Flatten();
    const Colors colors = CornerColors();
    if (Type == GradientType::Char)
        ColorChars(mesh, colors);
    else
        ColorFull(mesh, colors);
}

void Gradient::ColorFull(GraphicMesh& mesh, const Colors& colors) const {
    Vector2 min(mesh.Vertices.front().Position.x, mesh.Vertices.front().Position.y);
    Vector2 max = min;
    for (const GraphicVertex& vertex : mesh.Vertices) {
        min = Vector2::Min(min, {vertex.Position.x, vertex.Position.y});
        max = Vector2::Max(max, {vertex.Position.x, vertex.Position.y});
    }
    for (GraphicVertex& vertex : mesh.Vertices) {
        const float x = vertex.Position.x;
        const float y = vertex.Position.y;
        const float toLeft = std::abs(min.x - x);
        const float toRight = std::abs(max.x - x);
        // In a mesh 100 wide, a vertex 25 from the left takes a quarter of the left colour and
        // three quarters of the right.
        const Color top = Blend(colors.LeftTop, toLeft, colors.RightTop, toRight);
        const Color bottom = Blend(colors.LeftBottom, toLeft, colors.RightBottom, toRight);
        vertex.Tint = Color32(Blend(top, std::abs(max.y - y), bottom, std::abs(min.y - y)));
    }
}

void Gradient::ColorChars(GraphicMesh& mesh, const Colors& colors) {
    // Each character is a quad of two triangles: top left, top right, bottom right, bottom right, bottom left, top
    // left.
    const Color32 corners[6] = {Color32(colors.LeftTop),     Color32(colors.RightTop),   Color32(colors.RightBottom),
                                Color32(colors.RightBottom), Color32(colors.LeftBottom), Color32(colors.LeftTop)};
    // An incomplete last group keeps its tint: of 20 vertices only the first 18 are coloured.
    const size_t whole = mesh.Vertices.size() / 6 * 6;
    for (size_t i = 0; i < whole; ++i)
        mesh.Vertices[i].Tint = corners[i % 6];
}

} // namespace corvane::ui
