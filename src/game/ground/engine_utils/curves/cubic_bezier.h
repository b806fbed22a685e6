#pragma once

#include "base/math/vector.h"

namespace corvane {

// A cubic Bezier curve in space, from p0 to p3 with the handles p1 and p2.
class CubicBezier {
public:
    static constexpr float ApproximatePrecision = 0.001f; // World units.

    CubicBezier() = default;
    CubicBezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) : _p0(p0), _p1(p1), _p2(p2), _p3(p3) {}

    Vector3 operator[](float t) const;
    Vector3 Derivative(float t) const;
    // Extrapolates for t outside 0..1.
    void SplitAt(float t, CubicBezier& left, CubicBezier& right) const;
    // The arc length, to within the precision above for each quadratic piece.
    float Length() const;

    Vector3 P0() const { return _p0; }
    Vector3 P3() const { return _p3; }

    static Vector3 QuadraticBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t);
    // The closed form of the length of a quadratic curve.
    static float QuadraticBezierLength(Vector3 p0, Vector3 p1, Vector3 p2);

private:
    // How far one quadratic stays within the precision of this curve.
    float Tmax() const;

    Vector3 _p0, _p1, _p2, _p3;
};

} // namespace corvane
