/*
 * Registers the parallax settings, binds their fields to the names they are described under, and
 * finds a sorting layer's depth offset by a linear search.
 */
#include "game/ground/engine_utils/camera/parallax_config.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

const Registered<ParallaxConfig> registered;

} // namespace

void ParallaxLayerConfig::Describe(Fields<ParallaxLayerConfig>& f) {
    f("SortingLayer", &ParallaxLayerConfig::SortingLayer);
    f("ZOffset", &ParallaxLayerConfig::ZOffset);
}

void ParallaxConfig::Describe(Fields<ParallaxConfig>& f) {
    f.With(ConfigTypeId{88});
    f("ForceDisableParallax", &ParallaxConfig::ForceDisableParallax);
    f("UpdateType", &ParallaxConfig::UpdateType);
    f("SmoothSpeed", &ParallaxConfig::SmoothSpeed);
    f("SmoothDumpTime", &ParallaxConfig::SmoothDumpTime);
    f("SmoothDumpMaxSpeed", &ParallaxConfig::SmoothDumpMaxSpeed);
    f("Layers", &ParallaxConfig::Layers);
}

float ParallaxConfig::GetZOffset(int32_t sortingLayer, float defaultZOffset) const {
    // A missing list counts as empty. value_or returns a copy that lives until the loop ends, so
    // each lookup copies the whole list. Of two entries for one layer, the earlier wins.
    for (const ParallaxLayerConfig& layer : Layers.value_or(std::vector<ParallaxLayerConfig>{}))
        if (layer.SortingLayer == sortingLayer)
            return layer.ZOffset;
    return defaultZOffset;
}

} // namespace corvane
