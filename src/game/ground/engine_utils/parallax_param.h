#pragma once

#include "base/fields/describe.h"

namespace corvane {

// How far and how fast a stage background follows the player's ship sideways.
struct ParallaxParam {
    float MaxOffset = 0;
    float MaxSpeed = 5;
    float OffsetSmoothTime = 1; // Seconds.
    bool Invert = false;

    static void Describe(Fields<ParallaxParam>& f);
};

} // namespace corvane
