/*
 * Replaces a graphic's mesh with a rounded rectangle or frame made of four corner pieces.
 * OnPrepare brings the authored values into range; ModifyMesh then measures the old mesh, fits the
 * radii to it and builds each corner around its own centre. Append moves a corner into the new
 * mesh and Bridge joins it to its neighbour, so a corner must be appended before it is bridged.
 * FindExtremes leaves its result in the static vertices, which Append reads for positions and
 * texture coordinates.
 */
#include "game/presentation/kit/widgets/effects/round_corner_image.h"

#include "base/fields/fields.h"
#include "game/ground/foundation/list_pool.h"

#include <cmath>
#include <limits>

namespace corvane::ui {
namespace {

const Registered<RoundCornerImage> registered;

constexpr float DegreesToRadians = 0.017453292f;
// The distance from a corner's centre to a sharp corner at radius 1: along 45 degrees, radius 10
// times this gives the point (10, 10).
constexpr float Sqrt2 = 1.4142135f;

// 0 degrees points up, 90 right.
Vector2 Direction(float degrees) {
    const float radians = degrees * DegreesToRadians;
    // Sine goes to x and cosine to y, so angles grow clockwise: 180 points down and 270 left.
    return {std::sin(radians), std::cos(radians)};
}

// Comparisons with NaN are false, so an unset extreme is never replaced by comparing alone; that
// is why FindExtremes also tests `first`.
GraphicVertex Unset() {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    GraphicVertex vertex;
    vertex.Position = {nan, nan, nan};
    return vertex;
}

} // namespace

// These hold good from FindExtremes until the last Append of the same rebuild.
GraphicVertex RoundCornerImage::_left;
GraphicVertex RoundCornerImage::_right;
GraphicVertex RoundCornerImage::_top;
GraphicVertex RoundCornerImage::_bottom;

void RoundCornerImage::Describe(Fields<RoundCornerImage>& f) {
    f("RoundSteps", &RoundCornerImage::_roundSteps);
    f("OuterRound", &RoundCornerImage::_outerRound);
    f("InnerRound", &RoundCornerImage::_innerRound);
    f("OuterSoftness", &RoundCornerImage::_outerSoftness);
    f("InnerSoftness", &RoundCornerImage::_innerSoftness);
    f("Empty", &RoundCornerImage::_empty);
    f("SolidColor", &RoundCornerImage::_solidColor);
    f("OuterColor", &RoundCornerImage::_outerColor);
    f("InnerColor", &RoundCornerImage::_innerColor);
    f("LeftTopOuterCornerSize", &RoundCornerImage::_leftTopOuterCornerSize);
    f("RightTopOuterCornerSize", &RoundCornerImage::_rightTopOuterCornerSize);
    f("RightBottomOuterCornerSize", &RoundCornerImage::_rightBottomOuterCornerSize);
    f("LeftBottomOuterCornerSize", &RoundCornerImage::_leftBottomOuterCornerSize);
    f("LeftTopInnerCornerSize", &RoundCornerImage::_leftTopInnerCornerSize);
    f("RightTopInnerCornerSize", &RoundCornerImage::_rightTopInnerCornerSize);
    f("RightBottomInnerCornerSize", &RoundCornerImage::_rightBottomInnerCornerSize);
    f("LeftBottomInnerCornerSize", &RoundCornerImage::_leftBottomInnerCornerSize);
}

// The order matters. The inner radius is made non-negative first because it is the upper bound of
// the clamp, and the outer radius comes after the values it must contain: with an inner radius of
// 18 and both softnesses 1, an outer radius of 15 grows to 20.
void RoundCornerImage::OnPrepare() {
    _innerRound = std::max(_innerRound, 0.0f);
    _outerSoftness = std::max(_outerSoftness, 0.0f);
    _innerSoftness = std::clamp(_innerSoftness, 0.0f, _innerRound);
    _outerRound = std::max({_outerRound, _innerRound + _outerSoftness + _innerSoftness, 0.0f});
    _roundSteps = std::max(_roundSteps, 1);
    MarkMesh();
}

// Walks the indices, so vertices that no triangle uses do not count. The result is false for a
// mesh without indices, width or height, which also keeps Append from dividing by zero.
bool RoundCornerImage::FindExtremes(const GraphicMesh& mesh) {
    _left = _right = _top = _bottom = Unset();
    bool first = true;
    for (const uint32_t index : mesh.Indices) {
        const GraphicVertex& vertex = mesh.Vertices[index];
        const Vector3 p = vertex.Position;
        if (first || p.x < _left.Position.x)
            _left = vertex;
        if (first || p.x > _right.Position.x)
            _right = vertex;
        if (first || p.y > _top.Position.y)
            _top = vertex;
        if (first || p.y < _bottom.Position.y)
            _bottom = vertex;
        first = false;
    }
    return !first && _right.Position.x > _left.Position.x && _top.Position.y > _bottom.Position.y;
}

void RoundCornerImage::ModifyMesh(GraphicMesh& mesh) {
    // Nothing to round: the mesh stays empty, and no setting is clamped to a size of nothing.
    if (!FindExtremes(mesh)) {
        mesh.Vertices.clear();
        mesh.Indices.clear();
        return;
    }
    // The angle of a ring point is divided by this count, so it must not be 0.
    _roundSteps = std::max(_roundSteps, 1);
    // A filled shape has no inner edge, and zeroing its values leaves the whole radius free for
    // the outer fade.
    if (!_empty) {
        _innerRound = 0;
        _innerSoftness = 0;
    }
    const float left = _left.Position.x;
    const float right = _right.Position.x;
    const float top = _top.Position.y;
    const float bottom = _bottom.Position.y;
    // Past half the shorter side the corner centres would cross: a 100 by 40 rectangle allows at
    // most 20. The limits are stored in the fields, so OuterRound() and OuterSoftness() report
    // them.
    _outerRound = std::min({_outerRound, (right - left) / 2, (top - bottom) / 2});
    // The fade gets only what the inner edge leaves. Outer radius 20, inner radius 18 and inner
    // softness 1 leave 1; if the outer radius was cut below the inner one, the room is negative
    // and the fade becomes 0.
    if (const float room = _outerRound - _innerSoftness - _innerRound; _outerSoftness > room)
        _outerSoftness = std::max(0.0f, room);

    const float r = _outerRound;
    const uint32_t surface = _left.Surface;
    GraphicMesh built;
    built.Surfaces = mesh.Surfaces;
    // Each corner sweeps 90 degrees clockwise from its start angle, the left top one from left to
    // up. Taken in this order, the end of one corner faces the start of the next.
    CornerInfo leftTop = BuildCorner(270, _leftTopOuterCornerSize, _leftTopInnerCornerSize);
    CornerInfo rightTop = BuildCorner(0, _rightTopOuterCornerSize, _rightTopInnerCornerSize);
    CornerInfo rightBottom = BuildCorner(90, _rightBottomOuterCornerSize, _rightBottomInnerCornerSize);
    CornerInfo leftBottom = BuildCorner(180, _leftBottomOuterCornerSize, _leftBottomInnerCornerSize);
    // From here on the index lists of a corner refer to the new mesh, as Bridge needs.
    Append(leftTop, {left + r, top - r}, built);
    Append(rightTop, {right - r, top - r}, built);
    Append(rightBottom, {right - r, bottom + r}, built);
    Append(leftBottom, {left + r, bottom + r}, built);
    Bridge(leftTop, rightTop, built.Indices);
    Bridge(rightTop, rightBottom, built.Indices);
    Bridge(rightBottom, leftBottom, built.Indices);
    Bridge(leftBottom, leftTop, built.Indices);
    // Two triangles between the four centres fill the middle. The centres exist because the inner
    // radius was set to 0 above.
    if (!_empty) {
        for (const int index : {leftTop.CenterIndex, rightTop.CenterIndex, rightBottom.CenterIndex,
                                leftBottom.CenterIndex, leftTop.CenterIndex, rightBottom.CenterIndex})
            built.Indices.push_back(static_cast<uint32_t>(index));
    }
    // The whole shape takes the surface of the leftmost vertex, even if the old mesh used several.
    for (GraphicVertex& vertex : built.Vertices)
        vertex.Surface = surface;
    mesh.Vertices.swap(built.Vertices);
    mesh.Indices.swap(built.Indices);
}

RoundCornerImage::CornerInfo RoundCornerImage::BuildCorner(float startAngle, float outerSize, float innerSize) const {
    CornerInfo corner;
    auto outerRing = ListPool<int>::Get();
    auto innerRing = ListPool<int>::Get();
    BuildOuterEdge(corner, startAngle, outerSize, outerRing);
    // A frame with inner radius 0 is built from centres like a filled shape, but ModifyMesh leaves
    // the rectangle between them open: a square of 100 with radius 20 keeps a hole of 60.
    const bool hollow = _empty && _innerRound > 0;
    if (!hollow) {
        corner.CenterIndex = static_cast<int>(corner.Points.size());
        corner.Points.push_back({});
        corner.Colors.push_back(_solidColor);
        corner.StartIndexes.push_back(corner.CenterIndex);
        corner.EndIndexes.push_back(corner.CenterIndex);
        // A fan around the centre; 12 steps give 13 ring points and 12 triangles. A sharp corner
        // has one ring point and gets none here, since the bridges on its two sides meet along its
        // diagonal.
        for (size_t i = 0; i + 1 < outerRing.size(); ++i)
            corner.Triangles.insert(corner.Triangles.end(), {corner.CenterIndex, outerRing[i], outerRing[i + 1]});
        return corner;
    }
    BuildInnerEdge(corner, startAngle, innerSize, innerRing);
    // The solid band between the two rings.
    const auto& o = outerRing;
    const auto& in = innerRing;
    // Two round edges have equally many points and are joined pair by pair. If one edge is sharp,
    // its single point becomes the hub of a fan. If both are sharp, the bridges cover the band
    // alone.
    if (o.size() >= 2 && in.size() >= 2) {
        for (size_t i = 0; i + 1 < o.size() && i + 1 < in.size(); ++i)
            corner.Triangles.insert(corner.Triangles.end(), {o[i], o[i + 1], in[i], in[i], o[i + 1], in[i + 1]});
    } else if (in.size() >= 2 && !o.empty()) {
        for (size_t i = 0; i + 1 < in.size(); ++i)
            corner.Triangles.insert(corner.Triangles.end(), {in[i + 1], in[i], o[0]});
    } else if (o.size() >= 2 && !in.empty()) {
        for (size_t i = 0; i + 1 < o.size(); ++i)
            corner.Triangles.insert(corner.Triangles.end(), {o[i], o[i + 1], in[0]});
    }
    return corner;
}

void RoundCornerImage::BuildOuterEdge(CornerInfo& corner, float startAngle, float outerSize,
                                      std::vector<int>& ring) const {
    const float s = _outerSoftness;
    const bool soft = s > 0;
    const float r = _outerRound;
    // Without softness there is no fade ring, and the outer colour goes unused.
    const Color edge = soft ? _outerColor : _solidColor;
    if (outerSize <= 0) {
        const Vector2 diagonal = Direction(startAngle + 45) * Sqrt2;
        corner.Points.push_back(diagonal * r);
        corner.Colors.push_back(edge);
        corner.StartIndexes.push_back(0);
        corner.EndIndexes.push_back(0);
        if (soft) {
            // With radius 10 and softness 2 the left top corner has its points at (-10, 10) and
            // (-8, 8), so the fade is 2 wide along both sides.
            corner.Points.push_back(diagonal * (r - s));
            corner.Colors.push_back(_solidColor);
            corner.StartIndexes.push_back(1);
            corner.EndIndexes.push_back(1);
        }
        corner.TopArkEmpty = true;
        ring.push_back(soft ? 1 : 0);
        return;
    }
    const float radius = r * outerSize;
    // The fade keeps its full width even on a corner smaller than itself: radius 1 with softness 3
    // gives a ring of 3 around a single inner point. Otherwise the two radii differ by the
    // softness anyway.
    const float ringRadius = radius - s < 0 ? s : radius;
    const float innerRadius = std::max(radius - s, 0.0f);
    // A smaller corner stays tangent to the rectangle's edges.
    const Vector2 shift = (Direction(startAngle) + Direction(startAngle + 90)) * (r - ringRadius);
    // The bound is inclusive, so that the last point lies at exactly 90 degrees, where the bridge
    // begins.
    for (int i = 0; i <= _roundSteps; ++i) {
        const Vector2 direction =
            Direction(startAngle + 90.0f * static_cast<float>(i) / static_cast<float>(_roundSteps));
        corner.Points.push_back(direction * ringRadius + shift);
        // With softness the points alternate, even ones on the faded edge and odd ones on the
        // solid ring. Twelve steps give 26 points, and the corner ends with 24 and 25.
        corner.Colors.push_back(edge);
        if (soft) {
            corner.Points.push_back(direction * innerRadius + shift);
            corner.Colors.push_back(_solidColor);
        }
    }
    const int last = static_cast<int>(corner.Points.size()) - 1;
    corner.StartIndexes.push_back(0);
    corner.EndIndexes.push_back(soft ? last - 1 : last);
    if (soft) {
        corner.StartIndexes.push_back(1);
        corner.EndIndexes.push_back(last);
        for (int j = 0; j < _roundSteps; ++j) {
            const int b = 2 * j;
            corner.Triangles.insert(corner.Triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
    // The ring lists the solid points, to which BuildCorner attaches the fan or the band.
    for (int i = soft ? 1 : 0; i <= last; i += soft ? 2 : 1)
        ring.push_back(i);
}

void RoundCornerImage::BuildInnerEdge(CornerInfo& corner, float startAngle, float innerSize,
                                      std::vector<int>& ring) const {
    const float ri = _innerRound;
    const float si = _innerSoftness;
    const bool soft = si > 0;
    // The inner points follow the outer ones in the same list, so the indices here start from this
    // offset.
    const int first = static_cast<int>(corner.Points.size());
    if (innerSize <= 0) {
        const Vector2 diagonal = Direction(startAngle + 45) * Sqrt2;
        corner.Points.push_back(diagonal * ri);
        corner.Colors.push_back(_solidColor);
        corner.StartIndexes.push_back(first);
        corner.EndIndexes.push_back(first);
        if (soft) {
            corner.Points.push_back(diagonal * (ri - si));
            corner.Colors.push_back(_innerColor);
            corner.StartIndexes.push_back(first + 1);
            corner.EndIndexes.push_back(first + 1);
        }
        corner.BottomArkEmpty = true;
        ring.push_back(first);
        return;
    }
    // The fade runs inward, into the hole. Inner radius 18, share 0.5 and softness 1 give a solid
    // ring of 9 and a fade ring of 8.
    const float c = ri * innerSize - si;
    const float ringRadius = c < 0 ? si : ri * innerSize;
    const float fadeRadius = std::max(c, 0.0f);
    const Vector2 shift = (Direction(startAngle) + Direction(startAngle + 90)) * (ri - ringRadius);
    for (int i = 0; i <= _roundSteps; ++i) {
        const Vector2 direction =
            Direction(startAngle + 90.0f * static_cast<float>(i) / static_cast<float>(_roundSteps));
        corner.Points.push_back(direction * ringRadius + shift);
        corner.Colors.push_back(_solidColor);
        if (soft) {
            corner.Points.push_back(direction * fadeRadius + shift);
            corner.Colors.push_back(_innerColor);
        }
    }
    const int last = static_cast<int>(corner.Points.size()) - 1;
    corner.StartIndexes.push_back(first);
    if (soft) {
        corner.StartIndexes.push_back(first + 1);
        corner.EndIndexes.push_back(last - 1);
        corner.EndIndexes.push_back(last);
        for (int j = 0; j < _roundSteps; ++j) {
            const int b = first + 2 * j;
            corner.Triangles.insert(corner.Triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    } else {
        corner.EndIndexes.push_back(last);
    }
    // The solid points come first in each pair here, so the ring starts at `first` and not one
    // later.
    for (int i = first; i <= last; i += soft ? 2 : 1)
        ring.push_back(i);
}

void RoundCornerImage::Append(CornerInfo& corner, Vector2 center, GraphicMesh& target) const {
    const int offset = static_cast<int>(target.Vertices.size());
    const Vector2 uvMin(_left.Uv.x, _bottom.Uv.y);
    const Vector2 uvSpan(_right.Uv.x - _left.Uv.x, _top.Uv.y - _bottom.Uv.y);
    const float width = _right.Position.x - _left.Position.x;
    const float height = _top.Position.y - _bottom.Position.y;
    for (size_t i = 0; i < corner.Points.size(); ++i) {
        const Vector2 position = corner.Points[i] + center;
        // Texture coordinates follow the position in the old rectangle: 50 from the left in a
        // width of 200 is a quarter of the way from the left u to the right one.
        const Vector2 uv(uvMin.x + uvSpan.x * (position.x - _left.Position.x) / width,
                         uvMin.y + uvSpan.y * (position.y - _bottom.Position.y) / height);
        target.AddVertex(position, Color32(corner.Colors[i]), uv);
    }
    for (const int index : corner.Triangles)
        target.Indices.push_back(static_cast<uint32_t>(index + offset));
    // The lists are shifted in place, so a corner may be appended only once. A centre of -1 means
    // that the corner has none, and it stays as it is.
    for (std::vector<int>* entries : {&corner.StartIndexes, &corner.EndIndexes}) {
        for (int& index : *entries)
            index += offset;
    }
    if (corner.CenterIndex >= 0)
        corner.CenterIndex += offset;
    corner.LastIndex = static_cast<int>(target.Vertices.size());
}

void RoundCornerImage::Bridge(const CornerInfo& from, const CornerInfo& to, std::vector<uint32_t>& indices) {
    const auto& end = from.EndIndexes;
    const auto& start = to.StartIndexes;
    // Neighbouring entries bound one strip along the side, so a filled shape with softness has
    // three entries and two strips, the fade and the solid part. Softness and filling are common
    // to all four corners, so the two lists have equal length.
    for (size_t k = 0; k + 1 < end.size() && k + 1 < start.size(); ++k) {
        for (const int index : {end[k + 1], end[k], start[k], start[k + 1], end[k + 1], start[k]})
            indices.push_back(static_cast<uint32_t>(index));
    }
}

} // namespace corvane::ui
