/*
 * Gathers triangles whose vertices each carry the index of a surface, meaning a texture and its
 * glyph settings. Use picks the surface for the vertices that follow. Shadows and outlines are
 * added as recoloured copies with surfaces of their own, and Draw sends the triangles off in runs
 * that share one.
 */
#include "engine/canvas/graphics/graphic_mesh.h"

#include <numeric>

namespace corvane {
namespace {

// Beyond this share of its range a field ends, and the quad's edge would show.
constexpr float FieldReach = 0.44f;

} // namespace

void GraphicMesh::Clear() {
    Vertices.clear();
    Indices.clear();
    // One default surface stays, so index 0 is valid even if Use is not called.
    Surfaces.assign(1, {});
    _surface = 0;
}

void GraphicMesh::Use(const Surface& surface) {
    // A surface not found yields the list's size, which is the very index that the push below
    // gives it.
    _surface = static_cast<uint32_t>(std::ranges::find(Surfaces, surface) - Surfaces.begin());
    if (_surface == Surfaces.size())
        Surfaces.push_back(surface);
}

int GraphicMesh::AddVertex(Vector2 position, Color32 tint, Vector2 uv) {
    Vertices.push_back({{Vector3(position), uv, tint}, _surface});
    return static_cast<int>(Vertices.size()) - 1;
}

void GraphicMesh::AddTriangle(int a, int b, int c) {
    for (const int index : {a, b, c})
        Indices.push_back(static_cast<uint32_t>(index));
}

void GraphicMesh::AddQuad(Rect rect, Rect uv, Color32 tint) {
    const auto first = static_cast<int>(Vertices.size());
    for (const Vector2 corner : {Vector2::Up, Vector2::One, Vector2::Right, Vector2::Zero})
        AddVertex(rect.NormalizedToPoint(corner), tint, uv.NormalizedToPoint(corner));
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

// A quad's 4 vertices become 6, and its indices 0 to 5.
void GraphicMesh::Flatten() {
    static std::vector<GraphicVertex> flat;
    flat.clear();
    for (const uint32_t index : Indices)
        flat.push_back(Vertices.at(index));
    Vertices = flat;
    std::iota(Indices.begin(), Indices.end(), 0);
}

void GraphicMesh::AddShadow(Color color, Vector2 offset, float blur) {
    AddBehind(color, {&offset, 1}, 0, blur);
}

void GraphicMesh::AddOutline(Color color, float width, float blur) {
    const bool hasGlyphs = std::ranges::any_of(Surfaces, [](const Surface& each) { return each.FieldPerUnit > 0; });
    const Vector2 inPlace[] = {{}};
    const Vector2 around[] = {{width, width}, {width, -width}, {-width, width}, {-width, -width}};
    // Glyphs grow through their distance field, so one copy in place is enough. Other pictures
    // have no field and get four copies shifted diagonally: a quad goes from 4 vertices to 20.
    AddBehind(color, hasGlyphs ? std::span<const Vector2>(inPlace) : around, width, blur);
}

void GraphicMesh::AddBehind(Color color, std::span<const Vector2> offsets, float grow, float blur) {
    const auto surfaceCount = static_cast<uint32_t>(Surfaces.size());
    for (uint32_t i = 0; i < surfaceCount; ++i) {
        Surface copy = Surfaces[i];
        // With 0.1 of the field per unit, a grow of 3 gives a Dilate of 0.3. A blur of 5 would
        // then ask for 0.5, but is held to 2 * (0.44 - 0.3) = 0.28. A plain picture has 0 per unit
        // and stays as it was.
        copy.Dilate = std::min(copy.Dilate + grow * copy.FieldPerUnit, FieldReach);
        copy.Softness = std::min(copy.Softness + blur * copy.FieldPerUnit, 2 * (FieldReach - copy.Dilate));
        Surfaces.push_back(copy);
    }

    // Counted before the loop, so each offset copies the original mesh and not the copies made
    // before it.
    const size_t vertexCount = Vertices.size();
    const size_t indexCount = Indices.size();
    for (const Vector2 offset : offsets) {
        const auto first = static_cast<uint32_t>(Vertices.size());
        for (size_t i = 0; i < vertexCount; ++i) {
            GraphicVertex copy = Vertices[i];
            copy.Position += Vector3(offset);
            // A vertex faded to half under a colour of alpha 0.5 gets a copy of alpha 0.25.
            copy.Tint = Color32(color.WithAlpha(color.a * copy.Tint.ToColor().a));
            copy.Surface += surfaceCount;
            Vertices.push_back(copy);
        }
        for (size_t i = 0; i < indexCount; ++i)
            Indices.push_back(first + Indices[i]);
    }
    // Moves the copies' triangles to the front, so they are drawn first and lie behind. Vertices
    // stay in place, which keeps the indices right.
    std::rotate(Indices.begin(), Indices.begin() + static_cast<ptrdiff_t>(indexCount), Indices.end());
}

void GraphicMesh::Draw(DrawList& list, Paint paint, const Matrix4& toWorld) const {
    static std::vector<Vertex> vertices;
    static std::vector<uint32_t> indices;
    const auto surfaceAt = [this](size_t index) { return Vertices.at(Indices[index]).Surface; };
    const size_t count = Indices.size() / 3 * 3;
    for (size_t begin = 0, end = 0; begin < count; begin = end) {
        while (end < count && surfaceAt(end) == surfaceAt(begin))
            end += 3;
        indices.assign(Indices.data() + begin, Indices.data() + end);
        // Only the vertices that the run spans are sent: one that uses 8 to 11 sends four, and its
        // indices become 0 to 3.
        const auto [lowest, highest] = std::ranges::minmax(indices);
        vertices.assign(&Vertices.at(lowest), &Vertices.at(highest) + 1);
        for (uint32_t& index : indices)
            index -= lowest;

        const Surface& surface = Surfaces.at(surfaceAt(begin));
        paint.Picture = surface.Picture.Get();
        paint.Dilate = surface.Dilate;
        paint.Softness = surface.Softness;
        list.SetPaint(paint);
        list.AddTriangles(vertices, indices, toWorld);
    }
}

} // namespace corvane
