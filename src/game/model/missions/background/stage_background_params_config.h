#pragma once

#include "base/math/color.h"
#include "base/routine.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

// The side borders' colours from one complexity up.
struct BorderColor {
    MissionComplexity Complexity{};
    Color Back;
    Color Front;

    static void Describe(Fields<BorderColor>& f);
};

// The look of a stage: its flat background, its layers and foreground, the ground's parallax, light and fog, and the
// colours of the play field's borders.
class StageBackgroundParamsConfig final : public ConfigBase {
public:
    // No battle reads it.
    MaterialLink Background;
    // Offset of the flat background per unit of ground.
    float BackgroundSpeed = 0;
    SceneObjectLink BackgroundNew;
    std::optional<std::vector<SceneObjectLinkSafe>> Layers;
    SceneObjectLink Foreground;
    float MaxOffset = 0;
    float MaxSpeed = 5;
    float OffsetSmoothTime = 1;
    bool Invert = false;
    SceneObjectLink GlobalLight;
    Color AmbientColor{0, 0, 0, 0};
    FogConfigLink FogConfig;
    Color ShadowColor{0, 0, 0, 0};
    Color RimColor{0, 0, 0, 0};
    std::optional<std::vector<std::optional<corvane::BorderColor>>> BorderColors;

    static void Describe(Fields<StageBackgroundParamsConfig>& f);

    // The entry of the highest complexity up to this one, or the balance's defaults.
    void GetBorderColor(MissionComplexity complexity, Color& back, Color& front) const;
    // Reads the flat background's template, and fills the backgrounds pool for the layers and then the foreground, a
    // step each.
    Routine PreloadEnumerator() const;
};

} // namespace corvane
