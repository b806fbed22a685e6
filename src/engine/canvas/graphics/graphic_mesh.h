#pragma once

#include "engine/graphics/drawing/draw_list.h"

namespace corvane {

struct GraphicVertex : Vertex {
    uint32_t Surface = 0; // Into GraphicMesh::Surfaces. A triangle has that of its first corner.
};

// The flat triangles of one graphic or text, in its own space. Each vertex knows its texture, so an effect may copy,
// reorder and replace vertices freely.
class GraphicMesh {
public:
    struct Surface {
        Ptr<Texture> Picture;   // Null is the material's, or white.
        float FieldPerUnit = 0; // For glyphs: the share of the distance field's range in one unit of length.
        float Dilate = 0;
        float Softness = 0;

        bool operator==(const Surface&) const = default;
    };

    std::vector<GraphicVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Surface> Surfaces{1};

    void Clear();

    // Holds for the vertices added from here on.
    void Use(const Surface& surface);
    int AddVertex(Vector2 position, Color32 tint, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    // Corners: top left, top right, bottom right, bottom left. Triangles: 0 1 2 and 2 3 0.
    void AddQuad(Rect rect, Rect uv, Color32 tint);

    // Gives each triangle three vertices of its own, in order.
    void Flatten();

    // These put a copy of the mesh, in one colour, behind it. Lengths are in the mesh's units; only glyphs can be
    // blurred, and their outline grows to a seventh of the font size.
    void AddShadow(Color color, Vector2 offset, float blur);
    void AddOutline(Color color, float width, float blur);

    // `paint` gives all but what the surfaces hold.
    void Draw(DrawList& list, Paint paint, const Matrix4& toWorld) const;

private:
    void AddBehind(Color color, std::span<const Vector2> offsets, float grow, float blur);

    uint32_t _surface = 0;
};

} // namespace corvane
