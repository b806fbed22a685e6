#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/connection/data/wreckage.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/carrier/fake_carrier.h"
#include "game/model/carrier/platforms/platform_upgrade_info.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/carrier/turrets/turret_stats.h"
#include "game/model/modes/mode_config.h"

#include <optional>
#include <vector>

namespace corvane {

class RewardLoot;

// A turret ability and the core level from which it applies.
struct AbilityItem {
    int32_t MinCoreLevel = 0;
    AbilityConfigLinkSafe TurretAbility;

    static void Describe(Fields<AbilityItem>& f);
};

// A step of the core: reached once the story's progress is MinProgress and Chapter holds MinStarCount stars.
struct CoreLevel {
    int16_t Level = 0;
    int32_t MinProgress = 0;
    int32_t MinStarCount = 0;
    int32_t Chapter = 1;
    // What the generator quest pays at this level.
    float GeneratorQuestReward = 0;

    std::string ToString() const;

    static void Describe(Fields<CoreLevel>& f);
};

// Turret stats that the core gives from CoreLevel on.
struct EffectTurretStatsItem {
    int32_t CoreLevel = 0;
    std::optional<corvane::TurretStats> TurretStats;

    static void Describe(Fields<EffectTurretStatsItem>& f);
};

// The loot of the core's idle reward for the core levels from MinLevel up to, not including, MaxLevel.
struct CoreRewardGenerator {
    int32_t MaxLevel = 0;
    int32_t MinLevel = 0;
    ConfigLink<RewardLoot> Reward;

    static void Describe(Fields<CoreRewardGenerator>& f);
};

// What the players of the core levels may keep from a raid. Only carried.
struct SafeConfig {
    int32_t GoldRobberyLimit = 0;
    int32_t ProtectedGold = 0;
    int32_t ProtectedTechPoints = 0;
    int32_t TechPointsRobberyLimit = 0;

    static void Describe(Fields<SafeConfig>& f);
};

// How the carrier screen draws and pays the wreckages of one type.
struct WreckagePrice {
    // Wreckages drawn as one combined object.
    int32_t CombineCount = 0;
    SceneObjectLinkSafe CombinePrefab;
    CurrencyConfigLinkSafe Currency;
    int32_t MaxRangeCost = 0;
    int32_t MinCombineCount = 0;
    int32_t MinRangeCost = 0;
    CurrencyConfigLinkSafe PremiumCurrency;
    int32_t PremiumMaxRangeCost = 0;
    int32_t PremiumMinRangeCost = 0;
    SceneObjectLinkSafe SmallPrefab;
    WreckageType Type = WreckageType::Master;

    struct Drawing {
        int32_t Combined = 0;
        int32_t Single = 0;
    };
    // More than MinCombineCount wreckages are drawn mostly combined, the rest single.
    Drawing Draw(int32_t count) const;

    static void Describe(Fields<WreckagePrice>& f);
};

// The carrier base's balance: its limits, the core-level table and what each level brings, the turret list, the
// idle core reward and how wreckages look. Read-only while the game runs.
class CarrierMechanicsConfig final : public ManagerConfig<CarrierMechanicsConfig> {
public:
    struct CoreRewardsEntry {
        int32_t CoreLevel = 0;
        // Shown beside the granted ones.
        std::optional<std::vector<IRewardObjectLink>> FakeRewards;
        std::optional<std::vector<IRewardObjectLinkSafe>> Rewards;

        static void Describe(Fields<CoreRewardsEntry>& f);
    };

    // Opponents made up for players of a core level. Only carried.
    struct FakeCarrierPlayer {
        std::optional<std::vector<std::optional<FakeCarrier>>> Carriers;
        int32_t CoreLevel = 0;

        static void Describe(Fields<FakeCarrierPlayer>& f);
    };

    struct GameplayTypeSettings {
        ModeGameplayType GameplayType = ModeGameplayType{};
        std::optional<std::vector<CollectableMakerLink>> Pickups;
        // Battle seconds a platform; 0 keeps the carrier's own.
        int32_t PlatformTime = 0;

        static void Describe(Fields<GameplayTypeSettings>& f);
    };

    // A device icon of the platform screens, counting a platform's devices of these kinds.
    struct PlatformUIDeviceInfo {
        SpriteLink Icon;
        std::optional<std::vector<ObstacleConfigLink>> Obstacles;

        static void Describe(Fields<PlatformUIDeviceInfo>& f);
    };

    struct CarrierStageParam {
        int32_t Stage = 0;
        int32_t Time = 0;

        static void Describe(Fields<CarrierStageParam>& f);
    };

    struct TurretRank {
        int32_t MaxLevel = 0;
        int32_t MinLevel = 0;
        corvane::Rank Rank = corvane::Rank::C;

        static void Describe(Fields<TurretRank>& f);
    };

    // A turret multiplier at a core level; levels between entries are interpolated.
    struct TurretsMultEntry {
        int32_t Level = 0;
        float Mult = 1;

        static void Describe(Fields<TurretsMultEntry>& f);
    };

    template <class T>
    using Records = std::optional<std::vector<std::optional<T>>>;
    template <class T>
    using Links = std::optional<std::vector<T>>;

    Records<AbilityItem> AbilityList;
    int32_t AttackLogHistorySize = 0;
    int32_t AwaitRevengeTime = 0;
    // One around the carrier for each ready core reward.
    Links<SceneObjectLinkSafe> BattleshipRewardPrefabs;
    // In ascending progress.
    Records<corvane::CoreLevel> CoreLevels;
    Records<CoreRewardsEntry> CoreRewards;
    Links<CollectableMakerLink> DefaultReactorPickup;
    Links<ShopItemConfigLinkSafe> DefaultStageShopItems;
    int32_t DefenceLogHistorySize = 0;
    Records<EffectTurretStatsItem> EffectTurretStats;
    Records<FakeCarrierPlayer> FakePlayers;
    // Put on platforms that are only shown.
    Records<TurretConfig> FakeTurrets;
    Records<GameplayTypeSettings> gameplayTypeSettingses;
    // The gear score takes the first entry of its level.
    Records<EffectTurretStatsItem> GearScoreEffectTurretStats;
    Records<CoreRewardGenerator> GeneratedRewards;
    int32_t MaxStageCount = 3;
    int32_t MinPlayersInBucketToLevelCalc = 0;
    CurrencyConfigLinkSafe PlatformSellCurrency;
    Records<PlatformUIDeviceInfo> PlatformUiDevices;
    std::optional<corvane::PlatformUpgradeInfo> PlatformUpgradeInfo;
    // The most platforms a player may hold.
    int32_t PlatformRecycleMaxCount = 0;
    Links<MultiOfferStoreConfigLinkSafe> PremiumStageItems;
    SceneObjectLink RandomPlatform;
    SpriteLink RatingIcon;
    float RevengeRewardCoefficient = 0;
    // The most idle core rewards that pile up.
    int32_t RewardGenerateMaxCount = 0;
    // Seconds an idle core reward.
    int32_t RewardGenerateTimeout = 0;
    // Entry i: the safe's capacity in percent at laboratory level i + 1.
    std::optional<std::vector<int32_t>> SafeCapacityByLabLevel;
    Records<SafeConfig> SafeInfoByCoreLevel;
    Records<CarrierStageParam> StageParams;
    CurrencyConfigLink TechPointsGenerated;
    Links<ShopItemConfigLinkSafe> ThirdStageShopItems;
    // In the order of the turret screen.
    Links<TurretClassConfigLink> TurretClassConfigs;
    // Stands in for a turret that raiders destroyed.
    SceneObjectLinkSafe TurretDestroyPrefab;
    Records<TurretRank> TurretRanks;
    Records<TurretsMultEntry> TurretsDamage;
    Records<TurretsMultEntry> TurretsHp;
    Records<TurretsInfo> TurretsList;
    int32_t WreckageLogHistorySize = 0;
    Records<WreckagePrice> WreckagePrices;
    std::optional<TurretStatProgress> MiddleTurretHitpoins;
    std::optional<TurretStatProgress> MiddleTurretDamage;

    // The pickups of the first entry of that gameplay type, else the default ones.
    const std::vector<CollectableMakerLink>& GetCurrentPickups(ModeGameplayType gameplayType) const;
    // 0 without an entry of that gameplay type.
    int32_t GetCurrentPlatformTime(ModeGameplayType gameplayType) const;
    // The core's turret bonuses at a level, all entries up to it added up.
    corvane::TurretStats GetCoreEffectTurretStats(int32_t coreLevel) const;
    // Entries in ascending Level; 1 without entries or when they are out of order.
    static float GetTurretsMult(const Records<TurretsMultEntry>& entries, int32_t level);
    // The loot of the band that holds the core level; null when none does.
    Ptr<RewardLoot> CurrentGeneratedReward(int32_t coreLevel) const;
    // The same at the player's core level.
    Ptr<RewardLoot> CurrentGeneratedReward() const;

    static void Describe(Fields<CarrierMechanicsConfig>& f);
};

} // namespace corvane
