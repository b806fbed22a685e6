/*
 * Gives the math types their field lists through free Describe functions. BuildClass finds the
 * right overload by its Fields argument when ClassOf is first called for the type, and each call
 * of `f` works out the member's offset and type from the member pointer. In a positional type the
 * order of the calls matters, because authors may write such a value as a bare list.
 */
#include "base/fields/math_fields.h"

#include "base/fields/fields.h"

namespace corvane {

void Describe(Fields<Vector2>& f) {
    f.Positional();
    f("x", &Vector2::x);
    f("y", &Vector2::y);
}

void Describe(Fields<Vector2Int>& f) {
    f.Positional();
    f("x", &Vector2Int::x);
    f("y", &Vector2Int::y);
}

void Describe(Fields<Vector3>& f) {
    f.Positional();
    f("x", &Vector3::x);
    f("y", &Vector3::y);
    f("z", &Vector3::z);
}

void Describe(Fields<Vector4>& f) {
    f.Positional();
    f("x", &Vector4::x);
    f("y", &Vector4::y);
    f("z", &Vector4::z);
    f("w", &Vector4::w);
}

void Describe(Fields<Quaternion>& f) {
    f.Positional();
    f("x", &Quaternion::x);
    f("y", &Quaternion::y);
    f("z", &Quaternion::z);
    f("w", &Quaternion::w);
}

void Describe(Fields<Color>& f) {
    f.Positional();
    f("r", &Color::r);
    f("g", &Color::g);
    f("b", &Color::b);
    f("a", &Color::a);
}

void Describe(Fields<Color32>& f) {
    f.Positional();
    f("r", &Color32::r);
    f("g", &Color32::g);
    f("b", &Color32::b);
    f("a", &Color32::a);
}

void Describe(Fields<Rect>& f) {
    f.Positional();
    f("x", &Rect::x);
    f("y", &Rect::y);
    f("width", &Rect::width);
    f("height", &Rect::height);
}

// This list does not set IsPositional, and neither do those of Curve and Gradient.
void Describe(Fields<Bounds>& f) {
    f("Center", &Bounds::Center);
    f("Extents", &Bounds::Extents);
}

void Describe(Fields<CurveKey>& f) {
    f.Positional();
    f("Time", &CurveKey::Time);
    f("Value", &CurveKey::Value);
    f("InTangent", &CurveKey::InTangent);
    f("OutTangent", &CurveKey::OutTangent);
}

void Describe(Fields<Curve>& f) {
    f("Keys", &Curve::Keys);
    f("PreWrap", &Curve::PreWrap);
    f("PostWrap", &Curve::PostWrap);
}

// The color comes before the time here, whereas CurveKey starts with its time, so lists of the two
// read differently.
void Describe(Fields<GradientColorKey>& f) {
    f.Positional();
    f("Color", &GradientColorKey::Color);
    f("Time", &GradientColorKey::Time);
}

void Describe(Fields<GradientAlphaKey>& f) {
    f.Positional();
    f("Alpha", &GradientAlphaKey::Alpha);
    f("Time", &GradientAlphaKey::Time);
}

void Describe(Fields<Gradient>& f) {
    f("Mode", &Gradient::Mode);
    f("ColorKeys", &Gradient::ColorKeys);
    f("AlphaKeys", &Gradient::AlphaKeys);
}

} // namespace corvane
