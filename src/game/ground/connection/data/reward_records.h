#pragma once

#include "game/ground/connection/item_id.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"

namespace corvane {

// Something that the server has granted. In an array of these, a kind that this client does not know leaves a null,
// which every reader must skip.
struct RewardResponse : Object {
    WireArray<ResourceId> RewardResources; // The reward configs that produced it; the last one counts.

    static void Describe(Fields<RewardResponse>& f);
};

// An amulet.
struct AmuletRewardResponse : RewardResponse {
    ResourceId Config;
    uint32_t Id = 0;
    int32_t CountDelta = 0;

    static void Describe(Fields<AmuletRewardResponse>& f);
};

// A picture for the profile.
struct AvatarRewardResponse : RewardResponse {
    int32_t AvatarId = 0;

    static void Describe(Fields<AvatarRewardResponse>& f);
};

// Points for the active battle pass.
struct BattlePassScoresRewardResponse : RewardResponse {
    ResourceId Config;
    int32_t Delta = 0;

    static void Describe(Fields<BattlePassScoresRewardResponse>& f);
};

// Time for the butler; how much is stated by the reward config.
struct ButlerTimeRewardResponse : RewardResponse {};

// Time under the carrier's shield.
struct CarrierShieldRewardResponse : RewardResponse {
    ResourceId Config;
    int32_t Time = 0;

    static void Describe(Fields<CarrierShieldRewardResponse>& f);
};

// An amount of a currency.
struct CurrencyRewardResponse : RewardResponse {
    ResourceId Config;
    int32_t Delta = 0;

    static void Describe(Fields<CurrencyRewardResponse>& f);
};

// Experience for the drones.
struct ExperienceRewardResponse : RewardResponse {
    int32_t delta = 0;
    ResourceId config;

    static void Describe(Fields<ExperienceRewardResponse>& f);
};

// A new item, or more of one.
struct ItemRewardResponse : RewardResponse {
    ResourceId Config;
    int32_t LevelDelta = 0;
    ItemId Id;
    int32_t CountDelta = 0;

    static void Describe(Fields<ItemRewardResponse>& f);
};

// A new platform for the carrier.
struct PlatformRewardResponse : RewardResponse {
    PlatformId PersistentId;
    ResourceId GeometryId;
    ResourceId StatsId;
    WireArray<ResourceId> Turrets; // One for each slot.
    int16_t Level = 0;
    int16_t EnergyLevel = 0;

    static void Describe(Fields<PlatformRewardResponse>& f);
};

// The premium status.
struct PremiumRewardResponse : RewardResponse {
    ResourceId Resource;

    static void Describe(Fields<PremiumRewardResponse>& f);
};

// A mode's new score. It belongs to a battle's result, and is not shown as a reward.
struct ScoreRewardResponse : RewardResponse {
    ResourceId Config;
    int32_t Score = 0;
    DateTime LastGrowTime;

    static void Describe(Fields<ScoreRewardResponse>& f);
};

// The ratings after a tournament battle. It belongs to the battle's result too.
struct TournamentRatingRewardResponse : RewardResponse {
    int32_t Rating = 0;
    int32_t RatingDelta = 0;
    int32_t BonusRatingDelta = 0;
    int32_t EnemyRating = 0;
    int32_t EnemyRatingDelta = 0;
    DateTime LastGrowTime;

    static void Describe(Fields<TournamentRatingRewardResponse>& f);
};

// A turret.
struct TurretRewardResponse : RewardResponse {
    ResourceId TurretId;
    ResourceId TurretBoxId;
    WireArray<Ptr<RewardResponse>> AlternativeRewards; // If there are any, the first is shown in its place.

    static void Describe(Fields<TurretRewardResponse>& f);
};

} // namespace corvane
