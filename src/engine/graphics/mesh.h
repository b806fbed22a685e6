#pragma once

#include "base/fields/describe.h"
#include "base/math/color.h"
#include "base/math/geometry.h"
#include "engine/assets/asset.h"

#include <optional>
#include <vector>

namespace corvane {

// Triangles in an object's own space. The front of a triangle is the side from which its corners run clockwise.
// Normals, coordinates and colours are each either empty or one for every vertex.
class Mesh : public Asset {
public:
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    std::vector<Color32> Colors;
    std::vector<uint32_t> Triangles; // Three indices each.

    static void Describe(Fields<Mesh>& f);

    // Worked out when first asked for. Whoever moves the vertices after that calls RecalculateBounds.
    const Bounds& LocalBounds() const;
    void RecalculateBounds() { _bounds.reset(); }
    // Triangles that share a vertex are shaded smoothly across it.
    void RecalculateNormals();

    // Keeps the memory, for meshes that are rebuilt every frame.
    void Clear();
    // Adds a transformed copy of another mesh.
    void Append(const Mesh& other, const Matrix4& transform);

private:
    mutable std::optional<Bounds> _bounds;
};

// Takes normals through a transform, which may stretch or mirror.
class NormalTransform {
public:
    explicit NormalTransform(const Matrix4& transform);

    Vector3 operator()(Vector3 normal) const { return (_x * normal.x + _y * normal.y + _z * normal.z).Normalized(); }
    // A mirror also turns the order of a triangle's corners round.
    bool Mirrors() const { return _mirrors; }

private:
    Vector3 _x, _y, _z;
    bool _mirrors;
};

} // namespace corvane
