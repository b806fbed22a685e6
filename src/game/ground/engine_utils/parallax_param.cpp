/*
 * Ties each parallax setting to a name given as a string, which does not follow when the member is
 * renamed.
 */
#include "game/ground/engine_utils/parallax_param.h"

#include "base/fields/fields.h"

namespace corvane {

void ParallaxParam::Describe(Fields<ParallaxParam>& f) {
    f("MaxOffset", &ParallaxParam::MaxOffset);
    f("MaxSpeed", &ParallaxParam::MaxSpeed);
    f("OffsetSmoothTime", &ParallaxParam::OffsetSmoothTime);
    f("Invert", &ParallaxParam::Invert);
}

} // namespace corvane
