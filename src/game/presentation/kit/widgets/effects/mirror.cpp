/*
 * Rebuilds a quad so that its picture is shown once as it is and again mirrored. ModifyMesh takes
 * the corners from FindCorners, places vertices on and half-way between them, hands out the
 * texture coordinates so that the picture runs back on the far side, and pairs the vertices with
 * the index table of the chosen type.
 */
#include "game/presentation/kit/widgets/effects/mirror.h"

#include "base/fields/fields.h"

namespace corvane::ui {
namespace {

const Registered<Mirror> registered;

struct Corners {
    GraphicVertex LeftTop;
    GraphicVertex LeftBottom;
    GraphicVertex RightTop;
    GraphicVertex RightBottom;
};

// The vertices that lie furthest toward each corner; for a plain quad, its four corners.
Corners FindCorners(const std::vector<GraphicVertex>& vertices) {
    // Needs at least one vertex; ModifyMesh returns early on an empty mesh.
    Corners c{vertices[0], vertices[0], vertices[0], vertices[0]};
    for (size_t i = 1; i < vertices.size(); ++i) {
        const GraphicVertex& v = vertices[i];
        const Vector3 p = v.Position;
        // In a rectangle the order of the vertices does not matter: the true corner beats any
        // other on at least one axis, and once held it is never beaten on either.
        if (p.x < c.LeftTop.Position.x || p.y > c.LeftTop.Position.y)
            c.LeftTop = v;
        if (p.x < c.LeftBottom.Position.x || p.y < c.LeftBottom.Position.y)
            c.LeftBottom = v;
        if (p.x > c.RightBottom.Position.x || p.y < c.RightBottom.Position.y)
            c.RightBottom = v;
        if (p.x > c.RightTop.Position.x || p.y > c.RightTop.Position.y)
            c.RightTop = v;
    }
    return c;
}

// `data` with the picture of `uvs`.
GraphicVertex WithUvOf(GraphicVertex data, const GraphicVertex& uvs) {
    data.Uv = uvs.Uv;
    return data;
}

// Half-way between two corners, with the picture of one and the rest of another.
GraphicVertex Between(const GraphicVertex& a, const GraphicVertex& b, const GraphicVertex& uvs,
                      const GraphicVertex& data) {
    GraphicVertex vertex = WithUvOf(data, uvs);
    vertex.Position = (a.Position + b.Position) * 0.5f;
    return vertex;
}

} // namespace

void Mirror::Describe(Fields<Mirror>& f) {
    f("Type", &Mirror::Type);
}

void Mirror::ModifyMesh(GraphicMesh& mesh) {
    if (mesh.Vertices.empty())
        return;
    // Corners holds copies, so the references below stay valid while mesh.Vertices is replaced.
    const Corners c = FindCorners(mesh.Vertices);
    const GraphicVertex& lt = c.LeftTop;
    const GraphicVertex& lb = c.LeftBottom;
    const GraphicVertex& rt = c.RightTop;
    const GraphicVertex& rb = c.RightBottom;
    std::span<const uint32_t> indexes;
    switch (Type) {
    case MirrorType::Vertical:
        // On a quad 200 wide with u from 0 to 1, u is 0 at x 0, 1 at x 100 and 0 again at x 200.
        mesh.Vertices = {lb, lt, Between(lt, rt, rt, lt), Between(lb, rb, rb, lb), WithUvOf(rt, lt), WithUvOf(rb, lb)};
        indexes = VerticalMirrorIndexes;
        break;
    case MirrorType::Horizontal:
        mesh.Vertices = {lt, rt, Between(rt, rb, rb, rt), Between(lt, lb, lb, lt), WithUvOf(rb, rt), WithUvOf(lb, lt)};
        indexes = HorizontalMirrorIndexes;
        break;
    case MirrorType::Corner:
        // Eight vertices run clockwise from the left top and the centre comes last, as index 8;
        // CornerMirrorIndexes relies on this order.
        mesh.Vertices = {lt,
                         Between(lt, rt, rt, lt),
                         WithUvOf(rt, lt),
                         Between(rt, rb, lb, rt),
                         WithUvOf(rb, lt),
                         Between(lb, rb, rt, lb),
                         WithUvOf(lb, lt),
                         Between(lt, lb, lb, lt),
                         Between(lt, rb, rb, rb)};
        indexes = CornerMirrorIndexes;
        break;
    // Nothing has been written yet, so an unknown type leaves the mesh as it came.
    default: return;
    }
    mesh.Indices.assign(indexes.begin(), indexes.end());
}

} // namespace corvane::ui
