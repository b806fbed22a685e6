/*
 * Evaluates, splits and measures a cubic curve. Length drives the rest: Tmax says how much of the
 * curve one quadratic can stand for, SplitAt cuts that part off, and QuadraticBezierLength
 * measures it, until the remainder fits in a single quadratic.
 */
#include "game/ground/engine_utils/curves/cubic_bezier.h"

#include "base/math/scalar.h"

#include <cmath>

namespace corvane {
namespace {

constexpr float PrecisionFactor = 0.0051961527f; // 3 √3 × ApproximatePrecision
constexpr double LinearDiscriminant = 0.000001;

bool Equal(Vector3 a, Vector3 b) {
    return Vector3::DistanceSquared(a, b) < 1e-10f;
}

} // namespace

Vector3 CubicBezier::operator[](float t) const {
    const float u = 1 - t;
    return _p0 * (u * u * u) + _p1 * (3 * u * u * t) + _p2 * (3 * u * t * t) + _p3 * (t * t * t);
}

Vector3 CubicBezier::Derivative(float t) const {
    // The slope of a cubic is a quadratic over the tripled differences of neighbouring points.
    return QuadraticBezier((_p1 - _p0) * 3, (_p2 - _p1) * 3, (_p3 - _p2) * 3, t);
}

Vector3 CubicBezier::QuadraticBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

// Repeated interpolation: a, d and e, c become the inner handles, and both halves share m, so they
// join without a gap.
void CubicBezier::SplitAt(float t, CubicBezier& left, CubicBezier& right) const {
    const Vector3 a = Vector3::LerpUnclamped(_p0, _p1, t);
    const Vector3 b = Vector3::LerpUnclamped(_p1, _p2, t);
    const Vector3 c = Vector3::LerpUnclamped(_p2, _p3, t);
    const Vector3 d = Vector3::LerpUnclamped(a, b, t);
    const Vector3 e = Vector3::LerpUnclamped(b, c, t);
    const Vector3 m = (*this)[t];
    left = {_p0, a, d, m};
    right = {m, e, c, _p3};
}

float CubicBezier::Tmax() const {
    // The curve's cubic coefficient; near zero the curve is already a quadratic, and the division
    // below would blow up.
    const float third = (_p3 - _p2 * 3 + _p1 * 3 - _p0).Length();
    if (third < Math::Epsilon)
        return 1;
    // A coefficient of 5.196 gives the cube root of 0.001, so t = 0.1.
    return Math::Pow(PrecisionFactor / third, 0.33333334f);
}

// Cuts the curve where one quadratic would stray too far, and sums the lengths of the quadratics. The pieces are
// summed as they are cut, so the length needs no list.
float CubicBezier::Length() const {
    float length = 0;
    const auto add = [&](const CubicBezier& piece) {
        // The mean of (3 p1 - p0) / 2 and (3 p2 - p3) / 2, the controls suggested by either end.
        const Vector3 control = (piece._p2 * 3 - piece._p3 + piece._p1 * 3 - piece._p0) / 4;
        length += QuadraticBezierLength(piece._p0, control, piece._p3);
    };
    CubicBezier current = *this;
    // Each cut shrinks the remainder's cubic coefficient, so Tmax grows, from 0.1 to about 0.111,
    // and reaches 1 in the end.
    for (float t = current.Tmax(); t < 1; t = current.Tmax()) {
        CubicBezier left, right;
        current.SplitAt(t, left, right);
        add(left);
        current = right;
    }
    add(current);
    return length;
}

float CubicBezier::QuadraticBezierLength(Vector3 p0, Vector3 p1, Vector3 p2) {
    // With equal ends the curve runs halfway to p1 and back, which adds up to the full distance to
    // p1.
    if (Equal(p0, p2))
        return Equal(p0, p1) ? 0 : (p1 - p0).Length();
    if (Equal(p1, p0) || Equal(p1, p2))
        return (p2 - p0).Length();
    const Vector3 a = p1 - p0;
    const Vector3 b = p0 - p1 * 2 + p2;
    if (Equal(b, Vector3::Zero))
        return 2 * a.Length();

    // The squared speed along the curve is aa t² + bb t + c, and s is the speed at t = 1. b is not
    // near zero here, which the divisions by aa rely on.
    const float c = 4 * a.LengthSquared();
    const float bb = 8 * Vector3::Dot(a, b);
    const float aa = 4 * b.LengthSquared();
    const float s = Math::Sqrt(aa + bb + c);
    const float l = ((2 * aa + bb) * s - bb * Math::Sqrt(c)) * 0.25f / aa;
    const float q = 4 * c * aa - bb * bb;
    // Near zero the curve is practically straight and the logarithmic term fades out.
    if (static_cast<double>(q) < LinearDiscriminant)
        return l;
    // Rounding can leave a logarithm nothing positive to take on a nearly straight curve; it is straight enough.
    const float upper = 2 * aa + bb + 2 * Math::Sqrt(aa * (aa + bb + c));
    const float lower = bb + 2 * Math::Sqrt(c * aa);
    if (!(upper > 0) || !(lower > 0))
        return l;
    return l + q / (8 * Math::Pow(aa, 1.5f)) * (Math::Ln(upper) - Math::Ln(lower));
}

} // namespace corvane
