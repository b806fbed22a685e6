#pragma once

#include "base/fields/describe.h"
#include "game/ground/engine_utils/curves/ease_interpolator.h"

namespace corvane {

// How the strip of a reward roulette moves: velocities in the strip's local units per second, negative to the left;
// times in seconds.
struct RouletteMovingParams {
    float AccelerationTime = 0.6f;
    float DecelerationTime = 0.9f;
    float DropDecelerationTime = 0.9f;
    // The cruise.
    float Velocity = -1200;
    // At the end of the deceleration.
    float FinishVelocity = -420;
    // What the last approach slows to.
    float FinalDropVelocity = -110;
    float FirstDropDelay = 3;
    EaseInterpolatorType AccelerationEase = EaseInterpolatorType::BackEaseIn;
    EaseInterpolatorType DecelerationEase = EaseInterpolatorType::QuadEaseOut;

    static void Describe(Fields<RouletteMovingParams>& f);
};

} // namespace corvane
