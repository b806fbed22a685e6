#pragma once

#include "base/math/color.h"
#include "engine/tweens/ease.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/content/configs/mechanic_config_base.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/maintenance_config.h"
#include "game/model/mechanics/star_reward_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/model/modes/mode_config.h"

namespace corvane {

struct ExperienceValue {
    int32_t Level = 0;
    int32_t Value = 0;

    static void Describe(Fields<ExperienceValue>& f);
};

struct CoopProgressModifier {
    MissionComplexity Complexity = MissionComplexity::None;
    int32_t Delta = 0;

    static void Describe(Fields<CoopProgressModifier>& f);
};

// What the player's ship gets when it spawns at the start of a mission, and when it spawns again after resurrection.
class PlayerBonusEffectBase : public Object {
public:
    std::optional<std::vector<BonusConfigLink>> PlayerBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerEffects;
    std::optional<std::vector<BonusConfigLink>> PlayerResurectBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerResurectEffects;

    const std::optional<std::vector<BonusConfigLink>>& Bonuses(bool normal) const {
        return normal ? PlayerBonuses : PlayerResurectBonuses;
    }
    const std::optional<std::vector<EffectConfigLink>>& Effects(bool normal) const {
        return normal ? PlayerEffects : PlayerResurectEffects;
    }

    static void Describe(Fields<PlayerBonusEffectBase>& f);
};

class PlayerBonusEffectByModePointType final : public PlayerBonusEffectBase {
public:
    ModePointType Type = ModePointType::Common;

    static void Describe(Fields<PlayerBonusEffectByModePointType>& f);
};

class PlayerBonusEffectByGameplayType final : public PlayerBonusEffectBase {
public:
    ModeGameplayType Type = ModeGameplayType{};

    static void Describe(Fields<PlayerBonusEffectByGameplayType>& f);
};

// How a mission complexity looks and sounds when it is picked.
class ComplexityInfo final : public Object {
public:
    corvane::Color Color;
    MissionComplexity Complexity = MissionComplexity::None;
    SpriteLink Icon;
    SoundEventsChainLink SoundSelect;
    std::string Title;

    static void Describe(Fields<ComplexityInfo>& f);
};

// The one global balance record: the stat table, battle speeds and delays, the main modes, rank and complexity looks,
// the player's bonuses by point and gameplay type, the laboratory, nickname rules, window motion and store suffixes.
// What the lower tiers read of it lies in its base.
class MechanicConfig final : public ManagerConfig<MechanicConfig>, public MechanicConfigBase {
public:
    std::string Version;
    std::string AppleAppId;
    std::vector<StatParam> StatParams;
    StatParamIcons StatIcons;
    // Make discounts reach crystal prices of upgrades.
    TagConfigLink DiscountForShipUpgradeByCrystalTag;
    TagConfigLink DiscountForBrobotUpgradeByCrystalTag;
    std::vector<ExperienceValue> ExperienceByLevel;
    // Story points below it are the prologue.
    int32_t TutorialLockLevel = 3;
    // Tech points collected with premium show a bonus of (this - 1) times the amount.
    float PremiumTechPointCoeff = 0;
    // Of the forever kind, the premium offer shows "forever" for its time.
    LimitConfigLink PremiumLimitConfig;
    float SleepTime = 3;           // Seconds that a ship meets its sleep condition before it sleeps.
    float CustomZoneHungTime = 30; // Seconds without progress; 0 or less never reports.
    std::vector<std::string> IgnoreCustomZoneTags;
    BonusConfigLink SleepBonus;
    Ptr<Condition> MateEventCondition;
    float MateEventCoefficient = 2;
    float MateSkinBonusCoefficient = 1.1f;
    // On the currency for helping in co-op, when the helper flies an ace skin.
    float AceSkinHelperCoefficient = 1.1f;
    float StageBaseSpeed = 2;
    float PlayerSpeed = 1;
    float BackgroundSpeed = 0.8f;
    // The slopes of the level shift up to level 100, to 200 and beyond, for the player's side and for enemies.
    float StatAddCoeffPlayer1 = 0;
    float StatAddCoeffPlayer100 = 0.5f;
    float StatAddCoeffPlayer200 = 2.25f;
    float StatAddCoeffEnemy1 = 0;
    float StatAddCoeffEnemy100 = 0.95f;
    float StatAddCoeffEnemy200 = 4.525f;
    int32_t ComboBonusMax = 10;
    float MissionProgressMod = 1;
    float BackgroundScale = 1.1f;
    // Of the plane onto which a floating health bar is projected through the battle camera.
    float HealthBarOffset = -2;
    // Seconds before a mission is left.
    float MissionExitDelayOnDeath = 5;
    float MissionCoopExitDelayOnDeath = 6.5f;
    float MissionExitDelayOnComplete = 5;
    float MissionCoopExitDelayOnComplete = 6.5f;
    float MissionPrefailDelayOnDeath = 1; // Before the resurrection offer.
    // Given to the players' ships at the end; negative gives none.
    int32_t SetFailAltState = -1;
    int32_t SetCompleteAltState = -1;
    // A body that leaves the play area is removed without telling the co-op partner.
    bool DontSendOffscreenDestroyMessage = true;
    SoundEventsChainLink BossMusic;
    SoundEventsChainLink MinibossMusic;
    SoundEventsChainLink StartMissionSound;
    SoundEventsChainLink OnShipBecameOffscreen;
    std::string LeftMateBodyTag;
    std::string RightMateBodyTag;
    TagConfigLink BossTag;
    TagConfigLink TurretTag;
    // The weights of boss damage and distance in mission progress.
    float ProgressBossDamageMod = 0.2f;
    float ProgressDistanceMod = 0.8f;
    ModeConfigLinkSafe StoryModeConfig;
    ModeConfigLink MazeModeConfig;
    ModeConfigLink SweepModeConfig;
    ModeConfigLinkSafe CarrierModeConfig;
    ModeConfigLinkSafe RevengeModeConfig;
    ModeConfigLink SelfAttackModeConfig;
    ModeConfigLink SpecModeConfig;
    ModeConfigLinkSafe TeamUpModeConfig;
    ModeConfigLinkSafe ChallengeModeConfig;
    ModeConfigLink TestModeConfig;
    ModeConfigLinkSafe PatrolModeConfig;
    PresenterConfigLinkSafe LifeRelayPresenter;
    // Shares of the screen's height and width.
    float PlayerSpawnDistanceFromBottom = 0.25f;
    float PlayerSpawnOffsetForCoop = 0;
    MessageBubbleControllerLink PowerNormalizedWindow;
    // The engine's longest frame, in seconds, alone and in co-op.
    float MaxDeltaTime = 0.05f;
    float MaxCoopDeltaTime = 0.2f;
    MessageBubbleControllerLink DefaultMissionCompleteMessage;
    MessageBubbleControllerLink DefaultMissionFailedMessage;
    Color BorderBackColor;
    Color BorderFrontColor;
    float UnitToKilometer = 0.5f; // Of stage distance.
    std::vector<TechnologyConfigLink> Technologies;
    TechCurrencyGeneratorConfigLinkSafe TechCurrencyGenerator;
    corvane::LabConfigLink LabConfig;
    CurrencyConfigLink MateUpgradeCurrency;
    CurrencyConfigLinkSafe TechnologyUpgradeCurrency;
    CurrencyConfigLink MateFreeExperience;
    std::vector<Ptr<PlayerBonusEffectByModePointType>> EffectConfigs;
    std::vector<Ptr<PlayerBonusEffectByGameplayType>> AdditionalGameplayBonusesAndEffects;
    LimitConfigLink EnergyBuyLimit;
    std::string RankFormat; // Shows a rank in its colour and size.
    SceneObjectLink LockedBasement;
    std::vector<Ptr<RankInfo>> RankInfos;
    std::vector<Ptr<ComplexityInfo>> ComplexityInfos;
    std::vector<Ptr<StarRewardConfig>> StarRewards;
    Ptr<StarRewardConfig> EmptyCarouselReward; // Stands in an empty place of the chest carousel.
    // Parts of device model names whose display has a cut-out that the game must leave free.
    std::vector<std::string> DevicesWithAspect;
    std::vector<std::string> CutoutIphones;
    IQuestConfigLink FacebookQuestConfig;
    std::vector<TipValues> Tips;
    int32_t MaxTextureCacheSize = 32;
    std::vector<IRewardObjectLinkSafe> PlayerStartObjects;
    std::vector<CoopProgressModifier> CoopProgressModifiers;
    int16_t CoopProgressLowerThreshold = 0;
    int16_t PvpHelperProgressDelta = 0;
    float CoopMissionExitDelay = 1;       // Seconds once both players are dead and watching.
    float CoopDisableOtherInviteTime = 1; // Seconds.
    std::string SupportRateCategory;      // Of the support page that low ratings open.
    int32_t DistanceMinCap = 0;
    int32_t DistanceMaxCap = 0;
    int32_t DistanceUltimateCap = 0;
    int32_t CreditsMinCap = 0;
    int32_t CreditsMaxCap = 0;
    MaintenanceConfig Maintenance;
    CoopServiceConfigLink CoopServiceConfigPVE;
    CoopServiceConfigLink CoopServiceConfigPVP;
    // Appended to a shop item's product id in each store.
    std::string IosInAppPostfix;
    std::string AndroidInAppPostfix;
    std::string NuvraInAppPostfix;

    // The stat table. Each throws when the table lacks the group or the rank.
    static const StatBonusConfig& GetStatBonusConfig(StatGroup group, Rank rank);
    static SecureParamValues GetParamValuesBase(StatGroup group);
    static SecureParamValues GetParamValuesPerLevel(StatGroup group);
    static SecureParamValues GetParamValuesPerRank(StatGroup group, Rank rank);
    // The highest rank whose level cap is at most the level; C if none is.
    static Rank GetNearestRank(StatGroup group, int32_t level);

    // For a spawn of the player's ship at a point of a mode: at the start when `normal`, after resurrection otherwise.
    // Without an entry for the point's type the mode's own lists hold, even when they are null.
    const std::optional<std::vector<BonusConfigLink>>&
    GetPlayerBonuses(const ModeConfig& mode, const ModePointConfig& point, bool normal) const;
    const std::optional<std::vector<EffectConfigLink>>&
    GetPlayerEffects(const ModeConfig& mode, const ModePointConfig& point, bool normal) const;
    // Null without an entry for the type.
    const std::optional<std::vector<BonusConfigLink>>& GetAdditionalPlayerBonuses(ModeGameplayType type,
                                                                                  bool normal) const;
    const std::optional<std::vector<EffectConfigLink>>& GetAdditionalPlayerEffects(ModeGameplayType type,
                                                                                   bool normal) const;

    // Null for a chapter without one.
    Ptr<StarRewardConfig> GetStarReward(int32_t chapter) const;
    static Ptr<RankInfo> GetRankInfo(Rank rank);
    static SceneObjectLink GetBasementForRank(Rank rank);
    // Falls back to that of Easy.
    static Ptr<ComplexityInfo> GetComplexityInfo(MissionComplexity complexity);

    // The currency for helping in co-op with an ace skin.
    static int32_t ApplyAceCoopBonus(int32_t currencyCount);

    void Deserialize(INetworkStreamReader& reader) override;

    static void Describe(Fields<MechanicConfig>& f);

private:
    const StatParam& FirstRow(StatGroup group, std::string_view error) const;
    const StatParamRank& RankRow(StatGroup group, Rank rank) const;
    const PlayerBonusEffectByModePointType* ForPoint(ModePointType type) const;
    const PlayerBonusEffectByGameplayType* ForGameplay(ModeGameplayType type) const;

    // Three texts that old files hold between the tips and the texture cache; they are read and dropped.
    std::optional<std::string> _reserved1;
    std::optional<std::string> _reserved2;
    std::optional<std::string> _reserved3;
};

} // namespace corvane
