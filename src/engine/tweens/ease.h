#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// The shape of a motion over its time. Configs store the numbers. Unset leaves the choice to whoever plays it.
// clang-format off
enum class Ease : int32_t {
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash, // There, back and there again.
};
// clang-format on
CORVANE_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
             InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
             InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
             InOutBounce, Flash, InFlash, OutFlash, InOutFlash)

// How far the motion has come at a time from 0 to 1: exactly 0 at the start and 1 at the end. Unset is linear here.
float Eased(Ease ease, float t);

} // namespace corvane
