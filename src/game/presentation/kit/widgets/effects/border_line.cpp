/*
 * Draws a rounded rectangular outline as a textured band and moves the texture along it. BuildMesh
 * limits the settings to what the rectangle allows, then has AddCorner append four arcs clockwise
 * to a reused buffer, each joined to the one before, and finally closes the ring. OnTick advances
 * the shift over time, and ApplyShift writes it to a material cloned for this line. Rebuilding the
 * mesh drops that clone, and the next applied shift makes a new one.
 */
#include "game/presentation/kit/widgets/effects/border_line.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <cmath>
#include <numbers>

namespace corvane::ui {
namespace {

const Registered<BorderLineColorProvider, BorderLine> registered;

// What a border line is drawn with: its texture moved along v, in the provider's colour.
const RegisteredShader shader({
    .Name = "Corvane/UI/BorderLine",
    .Properties = {{"_VShift"}, {"_Color", PropertyKind::Vector, {1, 1, 1, 1}}},
    .Fragment = "vec4 Shade() { return MainTexture(vec2(Uv.x, Uv.y + _VShift)) * Tint * Premultiply(_Color); }",
});

constexpr float DegreesToRadians = 0.017453292f;
// A starting size and not a limit: 3 steps per corner need 34 vertices, while 32 steps need 266
// and make the vectors grow.
constexpr int BufferCapacity = 100;
constexpr float ShiftWrap = 100; // The shift stays within this, so that it keeps its precision.

// Angles run clockwise from straight up: 0 gives (0, 1) and 90 gives (1, 0).
Vector2 Direction(float degrees) {
    const float radians = degrees * DegreesToRadians;
    return {std::sin(radians), std::cos(radians)};
}

} // namespace

void BorderLineColorProvider::Describe(Fields<BorderLineColorProvider>& f) {
    f("Color", &BorderLineColorProvider::Color);
}

void BorderLine::Describe(Fields<BorderLine>& f) {
    f.Base<RawImage>();
    f("Thickness", &BorderLine::Thickness);
    f("Round", &BorderLine::Round);
    f("Steps", &BorderLine::Steps);
    f("TxScale", &BorderLine::TxScale);
    f("ShiftSpeed", &BorderLine::ShiftSpeed);
    f("ShiftStep", &BorderLine::ShiftStep);
}

BorderLine::ElementSet::ElementSet() {
    Vertices.reserve(BufferCapacity);
    Colors.reserve(BufferCapacity);
    Uvs.reserve(BufferCapacity);
    Triangles.reserve(BufferCapacity);
    Left.reserve(BufferCapacity);
    Right.reserve(BufferCapacity);
}

// Clearing a vector keeps its capacity, so later rebuilds can reuse the memory.
void BorderLine::ElementSet::Clear() {
    Vertices.clear();
    Colors.clear();
    Uvs.clear();
    Triangles.clear();
    Left.clear();
    Right.clear();
}

void BorderLine::OnCreate() {
    RawImage::OnCreate();
    _colorProvider = Node().GetComponent<BorderLineColorProvider>();
}

void BorderLine::BuildMesh(GraphicMesh& mesh) {
    const Rect rect = Frame().LocalRect();
    if (rect.IsEmpty())
        return;
    const float w = rect.width;
    const float h = rect.height;
    // The order matters: Round is raised to at least the limited Thickness, so the inner radius,
    // Round - Thickness, cannot be negative. The limited values are written back to the fields, so
    // a line that was once small keeps them after it grows.
    Thickness = std::max(std::min(Thickness, std::min(w, h)), 1.0f);
    Round = std::max(std::min({w / 2, h / 2, Round}), Thickness);
    Steps = std::clamp(Steps, 3, 32);
    TxScale = std::max(TxScale, 0.1f);

    const Vector2 center = rect.Center();
    const float vertical = h - 2 * Round;
    const float horizontal = w - 2 * Round;
    // Arc length of one corner, measured along the middle of the band. For 200 by 100 with Round
    // 20 and Thickness 4, the straight parts are 60 and 160, a quarter is about 28.3 and the whole
    // ring about 553.
    const float quarter = (Round - Thickness / 2) * std::numbers::pi_v<float> / 2;
    const float length = 2 * vertical + 2 * horizontal + 4 * quarter;
    // Dividing a length by this gives its share of v, so that v runs from 0 to TxScale over the
    // whole ring. A ring of zero length uses 1 to avoid dividing by zero.
    const float scale = length != 0 ? length / TxScale : 1;
    const Vector2 reach(w / 2 - Round, h / 2 - Round);

    _buffer.Clear();
    struct Placed {
        Corner Which;
        Vector2 Sign;
        float Angle;
        float EdgeAfter;
    };
    // Clockwise from the top right. EdgeAfter is the straight side that follows the corner, so the
    // top right one is followed by the vertical right side.
    const Placed corners[] = {{Corner::RightTop, {1, 1}, 0, vertical},
                              {Corner::RightBottom, {1, -1}, 90, horizontal},
                              {Corner::LeftBottom, {-1, -1}, 180, vertical},
                              {Corner::LeftTop, {-1, 1}, 270, horizontal}};
    float v = 0;
    for (const Placed& corner : corners) {
        AddCorner(corner.Which, center + Vector2::Scale(reach, corner.Sign), corner.Angle, v, quarter / scale);
        // Moves past the arc and the side after it, whose quad is made by the next corner or by
        // the closing strip.
        v += quarter / scale + corner.EdgeAfter / scale;
    }

    const Color32 tint(Color());
    const int extraInner = static_cast<int>(_buffer.Vertices.size());
    // The first pair is repeated at the same place with v at TxScale. Reusing the original
    // vertices, whose v is 0, would squeeze the whole texture backwards into the last side.
    _buffer.Vertices.push_back(_buffer.Vertices[_buffer.Left[0]]);
    _buffer.Vertices.push_back(_buffer.Vertices[_buffer.Left[1]]);
    _buffer.Uvs.push_back({0, TxScale});
    _buffer.Uvs.push_back({1, TxScale});
    _buffer.Colors.push_back(tint);
    _buffer.Colors.push_back(tint);
    const int lastInner = _buffer.Right[_buffer.Right.size() - 2];
    const int lastOuter = _buffer.Right.back();
    _buffer.Triangles.insert(_buffer.Triangles.end(),
                             {lastInner, lastOuter, extraInner + 1, lastInner, extraInner, extraInner + 1});

    mesh.Use({Texture()});
    for (size_t i = 0; i < _buffer.Vertices.size(); ++i)
        mesh.AddVertex(_buffer.Vertices[i], _buffer.Colors[i], _buffer.Uvs[i]);
    for (size_t i = 0; i + 2 < _buffer.Triangles.size(); i += 3)
        mesh.AddTriangle(_buffer.Triangles[i], _buffer.Triangles[i + 1], _buffer.Triangles[i + 2]);
    // The next shift makes a fresh copy of whatever the graphic draws with; the old one goes when nothing holds it.
    _material = nullptr;
}

// Appends Steps + 1 pairs of vertices, inner then outer, with u 0 on the inner edge and 1 on the
// outer. Pair i therefore starts at first + 2 * i, which the index arithmetic here and in
// BuildMesh relies on.
void BorderLine::AddCorner(Corner corner, Vector2 center, float startAngle, float v, float span) {
    const Color32 tint(Color());
    const int first = static_cast<int>(_buffer.Vertices.size());
    for (int i = 0; i <= Steps; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(Steps);
        const Vector2 direction = Direction(startAngle + 90 * share);
        const float at = v + span * share;
        _buffer.Vertices.push_back(center + direction * (Round - Thickness));
        _buffer.Uvs.push_back({0, at});
        _buffer.Vertices.push_back(center + direction * Round);
        _buffer.Uvs.push_back({1, at});
        _buffer.Colors.push_back(tint);
        _buffer.Colors.push_back(tint);
        if (i > 0) {
            const int inner = first + 2 * i;
            // Two triangles join this pair to the one before: with first at 0, the second pair
            // gives 0, 1, 2 and 2, 1, 3.
            _buffer.Triangles.insert(_buffer.Triangles.end(),
                                     {inner - 2, inner - 1, inner, inner, inner - 1, inner + 1});
        }
    }
    // The top right corner has no predecessor, so it has to be added first, to a cleared buffer.
    if (corner != Corner::RightTop) {
        // Joined to the end of the corner before.
        const int previousInner = _buffer.Right[_buffer.Right.size() - 2];
        const int previousOuter = _buffer.Right.back();
        _buffer.Triangles.insert(_buffer.Triangles.end(),
                                 {previousInner, previousOuter, first + 1, previousInner, first + 1, first});
    }
    // Left collects the first pair of each corner and Right the last. They are added after the
    // join above, which still needs the end of the previous corner at the back of Right.
    _buffer.Left.insert(_buffer.Left.end(), {first, first + 1});
    const int last = first + 2 * Steps;
    _buffer.Right.insert(_buffer.Right.end(), {last, last + 1});
}

void BorderLine::OnTick() {
    if (Math::Approximately(ShiftSpeed, 0))
        return;
    _shift += ShiftSpeed * Time::Delta();
    // Without a step the texture glides. With a step of 0.25, a shift of 0.6 holds two whole steps
    // and is applied as 0.5, and the material is left alone until the count changes at 0.75.
    if (Math::Approximately(ShiftStep, 0)) {
        ApplyShift(_shift);
    } else if (const int steps = static_cast<int>(_shift / ShiftStep); steps != _numShift) {
        _numShift = steps;
        ApplyShift(ShiftStep * static_cast<float>(steps));
    }
    // Keeps the sign: 100.5 becomes 0.5 and -100.5 becomes -0.5. As the wrap is a whole number, a
    // texture that repeats every 1 in v shows no jump.
    if (std::abs(_shift) > ShiftWrap)
        _shift -= std::copysign(ShiftWrap, _shift);
}

void BorderLine::ApplyShift(float value) {
    // Cloned so that the shift moves this line alone and not everything that draws with the same
    // material.
    if (!_material) {
        _material = (Material ? *Material : corvane::Material::Default()).Clone();
        Material = _material;
    }
    _material->SetFloat(PropertyId(ShiftProperty), value);
    // The colour is copied together with the shift, so a change in the provider becomes visible at
    // the next applied shift.
    if (_colorProvider)
        _material->SetColor(PropertyId(ColorProperty), _colorProvider->Color);
    _applied = value;
}

} // namespace corvane::ui
