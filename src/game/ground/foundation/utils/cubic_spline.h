#pragma once

#include <limits>
#include <span>
#include <vector>

namespace corvane {

// A smooth function through given knots, such as one coordinate of a ship's path through its waypoints.
class CubicSpline {
public:
    // As a slope: the end is left to run straight out.
    static constexpr float Natural = std::numeric_limits<float>::quiet_NaN();

    CubicSpline() = default;
    CubicSpline(std::span<const float> x, std::span<const float> y, float startSlope = Natural,
                float endSlope = Natural) {
        Fit(x, y, startSlope, endSlope);
    }

    // Takes two knots or more, with x ascending.
    void Fit(std::span<const float> x, std::span<const float> y, float startSlope = Natural, float endSlope = Natural);

    // The values at ascending positions from the first knot on. Past the last knot the last piece continues.
    std::vector<float> Eval(std::span<const float> xs) const;

private:
    std::vector<float> _x;
    std::vector<float> _y;
    // For each interval, how far its start and its end bend away from the straight line.
    std::vector<float> _a;
    std::vector<float> _b;
};

} // namespace corvane
