#pragma once

#include "base/fields/enum_info.h"
#include "base/math/vector.h"

namespace corvane {

// The easing curve that scene data and configs choose. The two Quad kinds are named the other way round from the curves
// they give (QuadEaseOut is the quadratic ease-in), and stored data depends on that.
enum class EaseInterpolatorType {
    Default,
    Linear,
    QuadEaseOut,
    QuadEaseIn,
    ExpoEaseOut,
    ExpoEaseIn,
    CubicEaseOut,
    CubicEaseIn,
    QuartEaseOut,
    QuartEaseIn,
    QuintEaseOut,
    QuintEaseIn,
    CircEaseOut,
    CircEaseIn,
    SineEaseOut,
    SineEaseIn,
    ElasticEaseOut,
    ElasticEaseIn,
    BounceEaseOut,
    BounceEaseIn,
    BackEaseOut,
    BackEaseIn,
    QuadEaseInOut,
    ExpoEaseInOut,
    CubicEaseInOut,
    QuartEaseInOut,
    QuintEaseInOut,
    CircEaseInOut,
    SineEaseInOut,
    ElasticEaseInOut,
    BounceEaseInOut,
    BackEaseInOut,
};
CORVANE_ENUM(EaseInterpolatorType, Default, Linear, QuadEaseOut, QuadEaseIn, ExpoEaseOut, ExpoEaseIn, CubicEaseOut,
             CubicEaseIn, QuartEaseOut, QuartEaseIn, QuintEaseOut, QuintEaseIn, CircEaseOut, CircEaseIn, SineEaseOut,
             SineEaseIn, ElasticEaseOut, ElasticEaseIn, BounceEaseOut, BounceEaseIn, BackEaseOut, BackEaseIn,
             QuadEaseInOut, ExpoEaseInOut, CubicEaseInOut, QuartEaseInOut, QuintEaseInOut, CircEaseInOut, SineEaseInOut,
             ElasticEaseInOut, BounceEaseInOut, BackEaseInOut)

// Easing curves for values that the game moves itself rather than through tweens: each maps a time fraction, normally
// 0 to 1, to an eased fraction. Nothing is clamped, so fractions outside 0..1 extrapolate.
class EaseInterpolator {
public:
    // Any value outside the enumeration is linear.
    static float Interpolator(EaseInterpolatorType equation, float t);
    static float Interpolate(EaseInterpolatorType equation, float from, float to, float t);
    static Vector3 Interpolate(EaseInterpolatorType equation, Vector3 from, Vector3 to, float t);

    static float Linear(float p) { return p; }
    static float QuadraticEaseIn(float p);
    static float QuadraticEaseOut(float p);
    static float QuadraticEaseInOut(float p);
    static float CubicEaseIn(float p);
    static float CubicEaseOut(float p);
    static float CubicEaseInOut(float p);
    static float QuarticEaseIn(float p);
    static float QuarticEaseOut(float p);
    static float QuarticEaseInOut(float p);
    static float QuinticEaseIn(float p);
    static float QuinticEaseOut(float p);
    static float QuinticEaseInOut(float p);
    static float SineEaseIn(float p);
    static float SineEaseOut(float p);
    static float SineEaseInOut(float p);
    static float CircularEaseIn(float p);
    static float CircularEaseOut(float p);
    static float CircularEaseInOut(float p);
    static float ExponentialEaseIn(float p);
    static float ExponentialEaseOut(float p);
    static float ExponentialEaseInOut(float p);
    static float ElasticEaseIn(float p);
    static float ElasticEaseOut(float p);
    static float ElasticEaseInOut(float p);
    static float BackEaseIn(float p);
    static float BackEaseOut(float p);
    static float BackEaseInOut(float p);
    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);
};

} // namespace corvane
