#pragma once

#include "base/math/color.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

class StageBackgroundParamsConfig;

// The colours of the battle's border, by the stage's background and the mission's difficulty.
class BorderUIConfig final : public ManagerConfig<BorderUIConfig> {
public:
    class PackColorsData final : public Object {
    public:
        Color Back = Color::White;
        Color Front = Color::White;

        static void Describe(Fields<PackColorsData>& f);
    };

    class BackgroundColorsData final : public Object {
    public:
        StageBackgroundParamsConfigLink Backdround;
        int32_t IdBackgroundColor = 0; // For every difficulty but Hard.
        int32_t IdHardModeColor = 0;

        static void Describe(Fields<BackgroundColorsData>& f);
    };

    // Both white; not part of the record.
    const Ptr<PackColorsData> Default = Make<PackColorsData>();
    // Addressed by index. An element may be stored as absent.
    std::optional<std::vector<Ptr<PackColorsData>>> PackBorderColors;
    std::optional<std::vector<Ptr<BackgroundColorsData>>> PackBackgroundColors;

    static void Describe(Fields<BorderUIConfig>& f);

    // -1 when no row names the background.
    int32_t GetIndexColor(const StageBackgroundParamsConfig* config, MissionComplexity dataComplexity) const;
    // Default without packs; an index out of range takes the first pack. Null for a pack stored as absent.
    const PackColorsData* GetBackgroundColorsPackById(const StageBackgroundParamsConfig* config,
                                                      MissionComplexity dataComplexity) const;
};

} // namespace corvane
