#pragma once

#include "game/ground/content/configs/manager_config.h"

#include <optional>
#include <vector>

namespace corvane {

// How the game server matches raids. The client reads only MatchmakingTime; the rating tables travel with the
// configs for the server.
class MatchmakingConfig final : public ManagerConfig<MatchmakingConfig> {
public:
    struct RatingStage {
        int32_t RatingFrom = 0;
        int32_t RatingTo = 0;
        int32_t MinGold = 0;
        int32_t MinTechPoint = 0;
        int32_t MinMatchmakingDelta = 0;
        int32_t MaxMatchmakingDelta = 0;

        static void Describe(Fields<RatingStage>& f);
    };
    struct ComplexityMatchModifier {
        // A MissionComplexity.
        int32_t Complexity = 0;
        int32_t Modifier = 0;
        int32_t LevelShift = 0;

        static void Describe(Fields<ComplexityMatchModifier>& f);
    };
    struct PlatformsPassedCoef {
        std::optional<std::vector<int32_t>> Ka;
        std::optional<std::vector<int32_t>> Kd;

        static void Describe(Fields<PlatformsPassedCoef>& f);
    };
    struct ELOConstants {
        int32_t DividerA = 0;
        int32_t DividerD = 0;
        int32_t StartA = 0;
        int32_t StartD = 0;
        int32_t MaxA = 0;
        int32_t MaxD = 0;
        std::optional<std::vector<std::optional<PlatformsPassedCoef>>> PlatformsPassed;

        static void Describe(Fields<ELOConstants>& f);
    };
    struct BucketDescription {
        int32_t RatingFrom = 0;
        int32_t RatingTo = 0;

        static void Describe(Fields<BucketDescription>& f);
    };

    std::optional<std::vector<std::optional<RatingStage>>> RatingStages;
    int32_t CarriersToSearch = 0;
    // Seconds that a found carrier stays attackable: the raid screens count down from ExpireTime - MatchmakingTime
    // to ExpireTime.
    int32_t MatchmakingTime = 0;
    int32_t BattleTime = 0;
    int32_t AttackPauseTime = 0;
    std::optional<std::vector<std::optional<ComplexityMatchModifier>>> StoryPvpModifiers;
    int32_t AFKTime = 0;
    std::optional<corvane::MatchmakingConfig::ELOConstants> ELOConstants;
    std::optional<std::vector<std::optional<BucketDescription>>> Buckets;
    uint8_t MaxSandboxCoreLevel = 0;
    int32_t MaxSandboxRating = 0;
    float RatingAToRatingDCoef = 0;

    static void Describe(Fields<MatchmakingConfig>& f);
};

} // namespace corvane
