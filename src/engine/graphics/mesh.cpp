/*
 * Measures, shades and joins triangle meshes. Each list of vertex values has to stay either empty
 * or as long as Vertices, and Append fills gaps to keep it so. It also shifts the indices, turns
 * the normals through NormalTransform and drops the cached bounds.
 */
#include "engine/graphics/mesh.h"

#include "base/fields/fields.h"

#include <algorithm>

namespace corvane {

namespace {

const Registered<Mesh> registered;

// Joins two lists of a value that either mesh may lack.
template <class T>
void AppendValues(std::vector<T>& to, size_t before, const std::vector<T>& from, size_t added, T missing) {
    if (to.empty() && from.empty())
        return;
    // Pads for the vertices that were there before; the last resize does the same for the added
    // ones. Joining 4 vertices without colours to 3 with them gives 4 times the missing value,
    // then the 3 colours.
    to.resize(before, missing);
    to.insert(to.end(), from.begin(), from.end());
    to.resize(before + added, missing);
}

} // namespace

void Mesh::Describe(Fields<Mesh>& f) {
    f("Vertices", &Mesh::Vertices);
    f("Normals", &Mesh::Normals);
    f("Uvs", &Mesh::Uvs);
    f("Colors", &Mesh::Colors);
    f("Triangles", &Mesh::Triangles);
}

const Bounds& Mesh::LocalBounds() const {
    static constexpr Bounds nothing;
    // Nothing is cached for an empty mesh, so an unmeasured one can be filled later without a call
    // to RecalculateBounds.
    if (Vertices.empty())
        return nothing;
    if (!_bounds) {
        Vector3 min = Vertices.front();
        Vector3 max = min;
        for (const Vector3 vertex : Vertices) {
            min = Vector3::Min(min, vertex);
            max = Vector3::Max(max, vertex);
        }
        _bounds = Bounds::FromMinMax(min, max);
    }
    return *_bounds;
}

void Mesh::RecalculateNormals() {
    // As long as Vertices, so an index that passes the checked at() calls below is in range here
    // too.
    Normals.assign(Vertices.size(), Vector3::Zero);
    for (size_t i = 0; i + 2 < Triangles.size(); i += 3) {
        const Vector3 first = Vertices.at(Triangles[i]);
        // With sides of unit length, a triangle weighs by the sine of its angle at the first
        // corner and not by its size: right-angled sides of 10 count no more than sides of 1.
        const Vector3 normal = Vector3::Cross((Vertices.at(Triangles[i + 1]) - first).Normalized(),
                                              (Vertices.at(Triangles[i + 2]) - first).Normalized());
        for (size_t corner = i; corner < i + 3; ++corner)
            Normals[Triangles[corner]] += normal;
    }
    for (Vector3& normal : Normals)
        normal = normal.Normalized();
}

void Mesh::Clear() {
    Vertices.clear();
    Normals.clear();
    Uvs.clear();
    Colors.clear();
    Triangles.clear();
    RecalculateBounds();
}

void Mesh::Append(const Mesh& other, const Matrix4& transform) {
    const size_t before = Vertices.size();
    const size_t added = other.Vertices.size();
    for (const Vector3 vertex : other.Vertices)
        Vertices.push_back(transform.TransformPoint(vertex));
    AppendValues(Uvs, before, other.Uvs, added, Vector2::Zero);
    AppendValues(Colors, before, other.Colors, added, Color32(255, 255, 255));
    AppendValues(Normals, before, other.Normals, added, Vector3::Back);

    // Normals that were filled in are turned too, as they lie in the other mesh's space.
    const NormalTransform turn(transform);
    for (size_t i = before; i < Normals.size(); ++i)
        Normals[i] = turn(Normals[i]);

    const size_t firstIndex = Triangles.size();
    // Index 2 of a mesh that is added after 4 vertices becomes 6.
    for (const uint32_t index : other.Triangles)
        Triangles.push_back(static_cast<uint32_t>(before) + index);
    // A mirror makes clockwise corners run the other way. Swapping two, 0 1 2 to 0 2 1, keeps the
    // front in front.
    if (turn.Mirrors())
        for (size_t i = firstIndex; i + 2 < Triangles.size(); i += 3)
            std::swap(Triangles[i + 1], Triangles[i + 2]);
    RecalculateBounds();
}

// The cofactors are the inverse transpose up to a factor, and exist even where an axis is scaled to nothing.
NormalTransform::NormalTransform(const Matrix4& transform) {
    const Vector3 x = transform.Column(0).XYZ();
    const Vector3 y = transform.Column(1).XYZ();
    const Vector3 z = transform.Column(2).XYZ();
    _mirrors = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
    const float area = (x.LengthSquared() + y.LengthSquared() + z.LengthSquared()) / 3;
    // Keeps the cofactors near unit size: an even scale of 100 makes them 10000 long, and the
    // division brings them back to 1. The sign undoes the flip that a mirror gives them. If all
    // axes are zero, so is the result.
    const float scale = area > 0 ? (_mirrors ? -1 : 1) / area : 0;
    _x = Vector3::Cross(y, z) * scale;
    _y = Vector3::Cross(z, x) * scale;
    _z = Vector3::Cross(x, y) * scale;
}

} // namespace corvane
