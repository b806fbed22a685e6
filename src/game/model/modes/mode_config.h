#pragma once

#include "game/ground/connection/data/mode_coop_type.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/model/modes/mode_point_config.h"

namespace corvane {

class IModeData;

// The kind of play of a mode. 0 is none of them.
enum class ModeGameplayType : int32_t {
    Arcade = 100,
    Story = 300,
    Offline = 400,
    TestDrive = 600,
    Challenge = 800,
    Sweep = 900,
    Carrier = 1000,
    SelfAttack = 1200,
    Revenge = 1400,
    TeamUp = 1500,
    Tournament = 1600,
    Universal = 1700,
    Patrol = 1800,
    UniversalTutorial = 1900,
};
CORVANE_ENUM(ModeGameplayType, Arcade, Story, Offline, TestDrive, Challenge, Sweep, Carrier, SelfAttack, Revenge,
             TeamUp, Tournament, Universal, Patrol, UniversalTutorial)

// One paid resurrection offer of a mode.
class PaidResurrectInfo final : public Object {
public:
    // Of the first, second, ... resurrection; the last repeats.
    std::optional<std::vector<Ptr<ShopItemConfigPrice>>> PaidResurrectPrices;
    // The resurrection that also refills the attack booster.
    bool OverdriveRefuel = false;
    bool CheckAttackBooster = false;
    bool ActiveAttackBooster = false;
    Ptr<corvane::Condition> AvailableCondition;

    static void Describe(Fields<PaidResurrectInfo>& f);

    // Never with both booster flags set.
    bool Check() const;
    // The real price of that attempt, clamped to the prices there are. Throws when there are none.
    Ptr<ShopItemConfigPrice> Price(int32_t attemptIdx) const;
};

// A way of playing: its availability, prices, modifiers, resurrections, what a battle's result counts, and the
// screens that belong to it. Derived configs store their own fields before these, which always come last.
class ModeConfig : public ConfigBase {
public:
    bool Enabled = true;
    // Its points earn stars, and its chapters join the star chapters.
    bool IsForStars = false;
    ModeGameplayType GameplayType = static_cast<ModeGameplayType>(0);
    ModeCoopType CoopType = ModeCoopType::None;
    Ptr<ShopItemConfigPrice> CoopPrice;
    std::string Title;
    SpriteLink Icon;
    // The mode is available while it holds.
    Ptr<corvane::Condition> Condition;
    // The core level with which the mode opens.
    int32_t UnlockCoreLevel = 0;
    std::string DisableWarningDescription;
    std::optional<std::vector<std::string>> DisableWarningParameters;
    // Of a flight, unless the point has its own.
    Ptr<ShopItemConfigPrice> Price;
    ShopItemConfigLink StartShopItemConfig;
    // Before the point's own; absent behaves as empty.
    std::optional<std::vector<Ptr<ConditionalComplexityModifier>>> Modifiers;
    std::optional<std::vector<PowerUpConfigLinkSafe>> PowerUps;
    // Given to the player's ship at a normal spawn and at every other one, unless the mechanic config has its own for
    // the point's type.
    std::optional<std::vector<BonusConfigLink>> PlayerBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerEffects;
    std::optional<std::vector<BonusConfigLink>> PlayerResurectBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerResurectEffects;
    bool ResultWindowAllowed = true;
    bool RewardsAllowed = true;
    bool CoinsAllowed = true;
    bool DistanceAllowed = true;
    bool NormalizationAllowed = true;
    bool EnemiesTagAllowed = true;
    bool CollectablesTagAllowed = true;
    // Score for each coin picked up.
    int32_t CoinsScoreMultiplier = 100;
    LimitConfigLink ResurrectPlayerLimitConfig;
    LimitConfigLink LifeRelayResurrectPlayerLimitConfig;
    ShopItemConfigLink LifeRelayShopItemConfig;
    std::optional<std::vector<ShopItemConfigLink>> PaidResurrectShopItems;
    std::optional<std::vector<Ptr<PaidResurrectInfo>>> PaidResurrects;
    LimitConfigLink RemoteResurrectPlayerLimitConfig;
    bool FreeResurrect = false;
    ItemLabelConfigLink BlessPotionItemLabelConfig;
    // Its resets plan the mode's local notifications, unless one rule times them.
    LimitConfigLink AutoResetLimitConfig;
    LimitConfigLink ResetConditionLimit;
    Ptr<ShopItemConfigPrice> FindPrice;
    // The four delays below apply; otherwise the mechanic config's.
    bool OverrideCompleteExitTime = false;
    bool ShowDefaultCompleteMessages = true;
    float MissionExitDelayOnDeath = 5.0f;        // Seconds.
    float MissionCoopExitDelayOnDeath = 6.5f;    // Seconds.
    float MissionExitDelayOnComplete = 5.0f;     // Seconds.
    float MissionCoopExitDelayOnComplete = 6.5f; // Seconds.
    bool DisallowHardSyncInCoop = false;
    bool EnableExitConfirmation = true;
    // The texts of that confirmation.
    std::optional<PopupYesNoLocalizationData> ExitConfirmationText;
    PushNotificationConfigLink NotificationConfig;
    std::optional<std::vector<CollectableLimitSettings>> CollectableLimitSettings;
    std::optional<std::vector<corvane::GlobalCollectableSettings>> GlobalCollectableSettings;
    StoreConfigLink StoreConfig;
    PresenterConfigLink BriefingPresenter;
    PresenterConfigLink MissionsPresenter;
    int32_t CoopInviteBatchSizeMultiplier = 0;
    SpriteLink DebriefingIcon;
    // Left empty by a mode without a result screen of its own.
    PresenterConfigLink DebriefingPresenter;
    MessageBubbleControllerLink MissionCompleteMessage;
    MessageBubbleControllerLink MissionFailedMessage;
    SpriteLink CustomCounterCompleteIcon;
    SpriteLink CustomCounterIncompleteIcon;

    static void Describe(Fields<ModeConfig>& f);

    // The warning's text with its parameters.
    std::string DisableWarningFormatted() const;

    // The mode's runtime data. A config without data of its own logs why and gives null.
    virtual Ptr<IModeData> CreateModeData();
    // Null if the mode has no point of that number.
    virtual Ptr<ModePointConfig> GetPoint(int32_t number) const;
    // The option for a flight's complexity, or null.
    virtual Ptr<ModeComplexityOption> GetComplexityOption(MissionComplexity complexity) const;
};

// A mode of one point, whatever number is asked for.
class SinglePointMode : public ModeConfig {
public:
    Ptr<ModePointConfig> Point;
    std::optional<std::vector<Ptr<ModeComplexityOption>>> ComplexityOptions;

    static void Describe(Fields<SinglePointMode>& f);

    Ptr<ModePointConfig> GetPoint(int32_t number) const override;
    Ptr<ModeComplexityOption> GetComplexityOption(MissionComplexity complexity) const override;
};

// A map of numbered points grouped into chapters.
class MultiplyPointMode : public ModeConfig {
public:
    // What every point of a type gets besides its own.
    class DefaultMissionReward final : public Object {
    public:
        ModePointType PointType = ModePointType::Common;
        std::optional<std::vector<IMissionRewardObjectLinkSafe>> MissionRewards;

        static void Describe(Fields<DefaultMissionReward>& f);
    };

    std::optional<std::vector<Ptr<ModeChapter>>> Chapters;
    std::optional<std::vector<Ptr<ModePointConfig>>> Points;
    // A point is locked while the mode's next point has a lower number.
    bool ChainPointsProgression = true;
    // The highest number that exists; negative means no bound.
    int32_t MaxPoint = -1;
    std::optional<std::vector<Ptr<ModeComplexityOption>>> ComplexityOptions;
    std::optional<std::vector<Ptr<DefaultMissionReward>>> DefaultMissionRewards;

    static void Describe(Fields<MultiplyPointMode>& f);

    Ptr<ModePointConfig> GetPoint(int32_t number) const override;
    Ptr<ModeComplexityOption> GetComplexityOption(MissionComplexity complexity) const override;
    // Those of every entry for the type, in stored order.
    std::vector<IMissionRewardObjectLinkSafe> GetDefaultMissionRewards(ModePointType type) const;
    // The defaults of the point's type joined, first occurrences only, with the point's own.
    std::vector<IMissionRewardObjectLinkSafe> GetMissionRewards(const ModePointConfig& point) const;
};

// Carried by the sweep mode; nothing reads it.
class ShipRandomRule final : public Object {
public:
    int32_t ShipCount = 0;
    std::optional<std::vector<ShipConfigLink>> Ships;

    static void Describe(Fields<ShipRandomRule>& f);
};

} // namespace corvane
