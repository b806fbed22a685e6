#pragma once

#include "game/ground/content/configs/manager_config.h"

#include <optional>
#include <vector>

namespace corvane {

enum class ParallaxUpdateType : int32_t { Default = 0, Smooth = 1, SmoothDamp = 2 };
CORVANE_ENUM(ParallaxUpdateType, Default, Smooth, SmoothDamp)

// How far in front of or behind the play a sorting layer lies.
struct ParallaxLayerConfig {
    int32_t SortingLayer = 0;
    float ZOffset = 0;

    static void Describe(Fields<ParallaxLayerConfig>& f);
};

// How the parallax of the battle's layers follows the camera.
class ParallaxConfig final : public ManagerConfig<ParallaxConfig> {
public:
    bool ForceDisableParallax = false;
    ParallaxUpdateType UpdateType = ParallaxUpdateType::Default;
    float SmoothSpeed = 15;
    float SmoothDumpTime = 0.3f;
    float SmoothDumpMaxSpeed = 10;
    std::optional<std::vector<ParallaxLayerConfig>> Layers;

    static void Describe(Fields<ParallaxConfig>& f);

    // Of the first entry for the sorting layer; the default without one.
    float GetZOffset(int32_t sortingLayer, float defaultZOffset) const;
};

} // namespace corvane
