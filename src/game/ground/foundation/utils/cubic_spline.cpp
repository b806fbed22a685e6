/*
 * Fits a piecewise cubic through knots and evaluates it. Fit builds one equation per knot, solves
 * them together for the slopes, and turns each interval's two end slopes into the bend
 * coefficients that Eval adds to a straight line. Eval needs a successful Fit first, and walks the
 * intervals once, forward.
 */
#include "game/ground/foundation/utils/cubic_spline.h"

#include "base/error.h"

#include <cmath>

namespace corvane {

namespace {

// Before * k[i - 1] + Own * k[i] + After * k[i + 1] = Right, where k is the slope at each knot.
struct Equation {
    float Before = 0;
    float Own = 0;
    float After = 0;
    float Right = 0;
};

// The curvature is the same on both sides of an inner knot, and zero at a natural end.
Equation SmoothAt(size_t knot, std::span<const float> x, std::span<const float> y) {
    Equation equation;
    float pull = 0;
    const auto addInterval = [&](size_t from, float& weight) {
        // Knots must differ in x, because the interval's width is a divisor here and in Eval.
        const float dx = x[from + 1] - x[from];
        weight = 1 / dx;
        pull += (y[from + 1] - y[from]) / (dx * dx);
    };
    if (knot > 0)
        addInterval(knot - 1, equation.Before);
    if (knot + 1 < x.size())
        addInterval(knot, equation.After);
    // For knots (0,0), (1,1), (2,0) the middle equation is k0 + 4*k1 + k2 = 0, and the first is
    // 2*k0 + k1 = 3. The solved slopes are 1.5, 0 and -1.5.
    equation.Own = 2 * (equation.Before + equation.After);
    equation.Right = 3 * pull;
    return equation;
}

// The Thomas algorithm: a sweep forward, then substitution backward.
std::vector<float> Solve(std::vector<Equation> equations) {
    Equation previous;
    for (Equation& equation : equations) {
        // The first equation has no Before, so the empty `previous` does not affect it. Own is
        // twice the sum of its neighbours' weights, which keeps the pivot above zero for ascending
        // x.
        const float pivot = equation.Own - equation.Before * previous.After;
        equation.After /= pivot;
        equation.Right = (equation.Right - equation.Before * previous.Right) / pivot;
        previous = equation;
    }
    std::vector<float> slopes(equations.size());
    float next = 0;
    // The last equation has no After, so the starting value of `next` drops out.
    for (size_t i = equations.size(); i-- > 0;)
        next = slopes[i] = equations[i].Right - equations[i].After * next;
    return slopes;
}

} // namespace

void CubicSpline::Fit(std::span<const float> x, std::span<const float> y, float startSlope, float endSlope) {
    if (std::isinf(startSlope) || std::isinf(endSlope))
        throw ArgumentError("startSlope and endSlope cannot be infinity.");
    if (x.size() < 2 || x.size() != y.size())
        throw ArgumentError("A spline needs two knots or more, each with an x and a y.");

    std::vector<Equation> equations;
    for (size_t knot = 0; knot < x.size(); ++knot)
        equations.push_back(SmoothAt(knot, x, y));
    // NaN means a natural end, which keeps its equation. A given slope replaces it with k = slope.
    if (!std::isnan(startSlope))
        equations.front() = {.Own = 1, .Right = startSlope};
    if (!std::isnan(endSlope))
        equations.back() = {.Own = 1, .Right = endSlope};
    const std::vector<float> slopes = Solve(std::move(equations));

    // The members change only after the arguments are accepted, so a rejected call leaves the
    // former fit usable.
    _x.assign(x.begin(), x.end());
    _y.assign(y.begin(), y.end());
    _a.clear();
    _b.clear();
    for (size_t i = 0; i + 1 < x.size(); ++i) {
        const float dx = x[i + 1] - x[i];
        const float dy = y[i + 1] - y[i];
        // Both are zero when the end slopes match the straight line. With slopes 1.5 and 0 over a
        // rise of 1 and a width of 1, they are 0.5 and 1.
        _a.push_back(slopes[i] * dx - dy);
        _b.push_back(-slopes[i + 1] * dx + dy);
    }
}

std::vector<float> CubicSpline::Eval(std::span<const float> xs) const {
    if (_a.empty())
        throw StateError("Fit must be called before you can evaluate.");
    std::vector<float> values;
    values.reserve(xs.size());
    size_t i = 0;
    for (const float x : xs) {
        if (x < _x[i])
            throw ArgumentError("The X values to evaluate must be sorted.");
        // A position on an inner knot stays in the piece to its left, with t = 1. The walk stops
        // at the last piece, so positions beyond it get t above 1.
        while (i + 1 < _a.size() && _x[i + 1] < x)
            ++i;
        const float t = (x - _x[i]) / (_x[i + 1] - _x[i]);
        // The bend term vanishes at t = 0 and t = 1, so the curve meets its knots. Halfway along
        // the first piece of that example it gives 0.5 + 0.25 * 0.75 = 0.6875.
        values.push_back((1 - t) * _y[i] + t * _y[i + 1] + t * (1 - t) * (_a[i] * (1 - t) + _b[i] * t));
    }
    return values;
}

} // namespace corvane
