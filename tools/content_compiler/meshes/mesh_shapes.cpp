/*
 * Builds the vertices, normals, texture coordinates and triangles of simple solids. Extrude caps
 * an outline and walls its edges, while Lathe turns a profile about the y axis in flat quads. Both
 * hand their corners to AddFace, which appends them and picks the winding from the normals, so
 * callers need correct normals but may list the corners either way round. Vertices are not shared
 * between faces; smooth shading comes from giving neighbouring faces equal normals where they
 * meet.
 */
#include "content_compiler/meshes/mesh_shapes.h"

#include "engine/physics/triangulate.h"

#include <cmath>
#include <numbers>

namespace corvane::MeshShapes {
namespace {

// The cosine of the widest bend that is still shaded smoothly, about 40 degrees.
constexpr float SmoothBend = 0.76f;

struct Corner {
    Vector3 Position;
    Vector3 Normal;
    Vector2 Uv;
};

// A quarter turn, 0.25, gives (0, 1).
Vector2 Direction(float turns) {
    const double angle = 2 * std::numbers::pi * turns;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// Going up from (0, 0) to (0, 1) gives (1, 0). The two points must differ, or there is no
// direction to normalise.
Vector2 RightOf(Vector2 from, Vector2 to) {
    return Vector2(to.y - from.y, from.x - to.x).Normalized();
}

// A flat convex face, wound so that its front is the side of its normals.
void AddFace(Mesh& mesh, std::initializer_list<Corner> corners) {
    const auto first = static_cast<uint32_t>(mesh.Vertices.size());
    for (const Corner& corner : corners) {
        mesh.Vertices.push_back(corner.Position);
        mesh.Normals.push_back(corner.Normal);
        mesh.Uvs.push_back(corner.Uv);
    }
    const std::vector<Vector3>& at = mesh.Vertices;
    // A fan around the first corner: four corners give the triangles 0 1 2 and 0 2 3.
    for (uint32_t i = first + 1; i + 1 < at.size(); ++i) {
        // A negative value means the corners run against the normal, so two indices are swapped.
        // Zero means a triangle without area, as where a quad of a Lathe cap has two corners on
        // the axis, and it is dropped.
        const float facing = Vector3::Dot(Vector3::Cross(at[i] - at[first], at[i + 1] - at[first]), mesh.Normals[i]);
        if (facing != 0)
            mesh.Triangles.insert(mesh.Triangles.end(), {first, facing > 0 ? i : i + 1, facing > 0 ? i + 1 : i});
    }
}

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. A unit
// square gives 2 or -2, and an empty outline 0.
float TwiceArea(const std::vector<Vector2>& outline) {
    float sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 next = outline[(i + 1) % outline.size()];
        sum += outline[i].x * next.y - next.x * outline[i].y;
    }
    return sum;
}

// The texture covers the outline's bounding rectangle.
void AddCap(Mesh& mesh, const std::vector<Vector2>& outline, float z, float facing) {
    // There must be at least one point here, and the outline needs both width and height, since
    // the corners divide by them. Extrude turns away an empty outline first, by its area of 0.
    const auto [left, right] = std::ranges::minmax(outline, {}, &Vector2::x);
    const auto [bottom, top] = std::ranges::minmax(outline, {}, &Vector2::y);
    const auto corner = [&](Vector2 p) {
        return Corner{{p.x, p.y, z},
                      {0, 0, facing},
                      {(p.x - left.x) / (right.x - left.x), (p.y - bottom.y) / (top.y - bottom.y)}};
    };
    // Both caps use the same triangles, and `facing` alone makes AddFace wind them differently.
    for (const auto& [a, b, c] : Triangulate(outline))
        AddFace(mesh, {corner(a), corner(b), corner(c)});
}

// The normal of one stretch of a profile, at the end where it meets another.
Vector2 NormalAtJoint(const std::vector<Vector2>& profile, size_t stretch, size_t other) {
    const Vector2 own = RightOf(profile[stretch], profile[stretch + 1]);
    // This covers the end of the last stretch and also the start of the first, where `other` is 0
    // - 1 and wraps round to a huge index.
    if (other >= profile.size() - 1)
        return own;
    const Vector2 theirs = RightOf(profile[other], profile[other + 1]);
    // A 15 degree bend has a cosine of 0.97 and is averaged; a right angle has 0 and keeps its
    // edge. Both stretches at a joint work out the same sum, so no seam shows.
    return Vector2::Dot(own, theirs) > SmoothBend ? (own + theirs).Normalized() : own;
}

} // namespace

Mesh Extrude(std::vector<Vector2> outline, float depth) {
    const float area = TwiceArea(outline);
    if (area == 0)
        throw ArgumentError("the outline encloses nothing");
    // The sides need a counter-clockwise outline, because only then does RightOf point outward.
    if (area < 0)
        std::ranges::reverse(outline);
    Mesh mesh;
    const float half = depth / 2;
    AddCap(mesh, outline, -half, -1);
    if (depth <= 0)
        return mesh;
    AddCap(mesh, outline, half, 1);
    // Each side gets four vertices of its own, so the edges stay sharp and the texture covers
    // every side once.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        const Vector3 normal(RightOf(a, b).x, RightOf(a, b).y, 0);
        AddFace(mesh, {{{a.x, a.y, -half}, normal, {0, 0}},
                       {{b.x, b.y, -half}, normal, {1, 0}},
                       {{b.x, b.y, half}, normal, {1, 1}},
                       {{a.x, a.y, half}, normal, {0, 1}}});
    }
    return mesh;
}

Mesh Lathe(const std::vector<Vector2>& profile, int segments) {
    if (profile.size() < 2)
        throw ArgumentError("a profile needs two points or more");
    Mesh mesh;
    for (size_t stretch = 0; stretch + 1 < profile.size(); ++stretch) {
        const auto corner = [&](size_t point, int segment) {
            // The lower end meets the stretch before this one and the upper end the stretch after
            // it, whose index equals `point`.
            const Vector2 normal = NormalAtJoint(profile, stretch, point == stretch ? stretch - 1 : point);
            const Vector2 uv(static_cast<float>(segment) / static_cast<float>(segments),
                             static_cast<float>(point) / static_cast<float>(profile.size() - 1));
            // The last segment ends at u = 1, in the same place as u = 0 but with its own
            // vertices, so the texture does not run backwards over the final quad.
            const Vector2 out = Direction(uv.x);
            const auto turned = [&](Vector2 v) { return Vector3(v.x * out.x, v.y, v.x * out.y); };
            return Corner{turned(profile[point]), turned(normal), uv};
        };
        for (int i = 0; i < segments; ++i)
            AddFace(mesh,
                    {corner(stretch, i), corner(stretch, i + 1), corner(stretch + 1, i + 1), corner(stretch + 1, i)});
    }
    return mesh;
}

// Both ends are included, so 4 steps give 5 points. `steps` must be 1 or more, as it is divided
// by.
std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float to, int steps) {
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(centre +
                         Direction(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * radius);
    return points;
}

} // namespace corvane::MeshShapes
