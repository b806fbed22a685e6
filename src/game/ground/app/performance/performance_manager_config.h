#pragma once

#include "game/ground/content/configs/manager_config.h"
#include "game/ground/engine_utils/dpi_manager.h"

namespace corvane {

class PerformanceManagerConfig final : public ManagerConfig<PerformanceManagerConfig> {
public:
    // A v-sync count or frame rate below 1 sets no constraint.
    struct Limit {
        float Scale = 1;
        int VSync = 0;
        int FrameRate = 0;

        static void Describe(Fields<Limit>& f);
    };

    struct TierCondition {
        GraphicsTier Tier = {};
        std::vector<std::string> IgnoredModels;

        static void Describe(Fields<TierCondition>& f);
        // Whether that model of device may run at this tier.
        bool Check(std::string_view model) const;
    };

    struct TierLimit {
        GraphicsTier Tier = {};
        PerformanceManagerConfig::Limit Limit;

        static void Describe(Fields<TierLimit>& f);
    };

    static const Limit DefaultLimit;

    std::vector<TierCondition> Conditions;
    std::vector<TierLimit> Limits;
    std::vector<Limit> Rates;
    int MaxRateAtStart = 1;

    // In seconds; a threshold is a share of its interval.
    float FpsInterval = 0.5f;
    float DelayAfterStart = 3;
    float DelayAfterPause = 15;
    float LowInterval = 10;
    float LowThreshold = 0.5f;
    float HighInterval = 30;
    float HighThreshold = 0.75f;

    int MarkForwardInterval = 120; // Frames.

    static void Describe(Fields<PerformanceManagerConfig>& f);

    // Both fall back on the nearest lower tier that has an entry. The lowest tier has no condition.
    const TierCondition* GetCondition(GraphicsTier tier) const;
    const Limit& GetLimit(GraphicsTier tier) const;
    const Limit& GetRateLimit(int rate) const;
};

} // namespace corvane
