/*
 * Declares the field lists of the math types and names the values of two enums, for TypeOf and
 * ClassOf to find.
 */
#pragma once

#include "base/fields/describe.h"
#include "base/fields/enum_info.h"
#include "base/math/curve.h"
#include "base/math/geometry.h"
#include "base/math/quaternion.h"

namespace corvane {

// The field lists of the mathematical values, which themselves know nothing of field lists.
void Describe(Fields<Vector2>& f);
void Describe(Fields<Vector2Int>& f);
void Describe(Fields<Vector3>& f);
void Describe(Fields<Vector4>& f);
void Describe(Fields<Quaternion>& f);
void Describe(Fields<Color>& f);
void Describe(Fields<Color32>& f);
void Describe(Fields<Rect>& f);
void Describe(Fields<Bounds>& f);
void Describe(Fields<CurveKey>& f);
void Describe(Fields<Curve>& f);
void Describe(Fields<GradientColorKey>& f);
void Describe(Fields<GradientAlphaKey>& f);
void Describe(Fields<Gradient>& f);

// Without these names DescribeValue would take its branch for unnamed enums, and their text could
// be parsed only as numbers.
CORVANE_ENUM(CurveWrap, Clamp, Loop, PingPong)
CORVANE_ENUM(GradientMode, Blend, Fixed)

} // namespace corvane
