#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Condition;
class ShopItemConfigPrice;

enum class ModePointType : int32_t { Common, MiniBoss, Boss, Reward, Labyrinth, Carrier, Escort };
CORVANE_ENUM(ModePointType, Common, MiniBoss, Boss, Reward, Labyrinth, Carrier, Escort)

enum class CollectableReason : int32_t { Other = 0, Death = 1, Damage = 2 };
CORVANE_ENUM(CollectableReason, Other, Death, Damage)

// Whether two complexities share a flag; None shares none.
inline bool SharesFlag(MissionComplexity a, MissionComplexity b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

// The challenge allowance of a point.
class ModePointOptionsConfig : public ConfigBase {
public:
    // Its expiry resets the point's count of challenge flights.
    LimitConfigLink ChallengeLimit;
    // Challenge flights a period; 0 or below allows one.
    int32_t ChallengeMax = -1;

    static void Describe(Fields<ModePointOptionsConfig>& f);
};

class ModePointComplexityCurrencyReward final : public Object {
public:
    CurrencyConfigLink CurrencyConfig;
    int32_t Count = 0;

    static void Describe(Fields<ModePointComplexityCurrencyReward>& f);
};

// What a flight at one complexity earns. Matched by equality: a set of flags never matches a flight.
class ModePointComplexityReward final : public Object {
public:
    MissionComplexity Complexity = MissionComplexity::Easy;
    std::optional<std::vector<IRewardObjectLink>> Rewards;
    std::optional<std::vector<Ptr<ModePointComplexityCurrencyReward>>> CurrencyRewards;
    // While it holds the currency amounts are scaled by the mod. Absent, they are not scaled.
    Ptr<corvane::Condition> CurrencyRewardsAlternativeCondition;
    float CurrencyRewardsAlternativeMod = 0.5f;

    static void Describe(Fields<ModePointComplexityReward>& f);

    // The factor for the currency amounts now.
    float CurrencyFactor() const;
    // count times the factor, to the nearest integer with halves to even.
    int32_t ScaledCount(int32_t count) const;
};

// Holds while the number of a mode's last completed point lies within the bounds; 0 stands for none completed.
class ModePointCondition final : public BaseCondition {
public:
    ModeConfigLink Mode;
    int32_t MinPointNumber = 0;
    int32_t MaxPointNumber = 0;
    bool Not = false;

    static void Describe(Fields<ModePointCondition>& f);

    // Through the mode manager; without one the mode counts as absent.
    bool Check() const;
};

// A point of some mode, by number.
class LinkedModePoint final : public Object {
public:
    ModeConfigLink Mode;
    int32_t PointNumber = 0;

    static void Describe(Fields<LinkedModePoint>& f);
};

// A chapter runs from its first point to the point before the next chapter's first.
class ModeChapter final : public Object {
public:
    int32_t Chapter = 0;
    int32_t FirstPoint = 0;

    static void Describe(Fields<ModeChapter>& f);
};

class ModeComplexityOption final : public Object {
public:
    // None matches every complexity; otherwise any shared flag does.
    MissionComplexity Complexity = MissionComplexity::None;
    float SpeedMultiplier = 1.0f;

    static void Describe(Fields<ModeComplexityOption>& f);
};

// A mode-wide modifier that applies at some complexities, while its condition holds. An absent condition holds.
class ConditionalComplexityModifier final : public Object {
public:
    MissionComplexity Complexity = MissionComplexity::None;
    Ptr<corvane::Condition> Condition;
    ComplexityModifierConfigLinkSafe Modifier;

    static void Describe(Fields<ConditionalComplexityModifier>& f);

    bool AppliesAt(MissionComplexity complexity) const;
};

struct CollectableLimitSettings {
    CollectableTagConfigLinkSafe Tag;
    Ptr<corvane::Condition> Condition;
    int32_t MinCount = 0;
    int32_t MaxCount = 0;
    int32_t Delay = 0; // Seconds from the battle's start.

    static void Describe(Fields<CollectableLimitSettings>& f);
};

struct CollectableSettings {
    CollectableReason Reason = CollectableReason::Other;
    CollectableMakerLink CollectableMaker;

    static void Describe(Fields<CollectableSettings>& f);
};

struct GlobalCollectableSettings {
    std::optional<std::vector<CollectableSettings>> Collectables;
    Ptr<corvane::Condition> Condition;

    static void Describe(Fields<GlobalCollectableSettings>& f);
};

// One place of a mode that a mission can be flown at, stored inside its mode.
class ModePointConfig : public Object {
public:
    int16_t Number = 0;
    std::string Title;
    std::string Description;
    SpriteLink BossImage;
    ModePointType PointType = ModePointType::Common;
    // When it names a currency or an item it goes before the mode's price.
    Ptr<ShopItemConfigPrice> Price;
    ModePointOptionsConfigLink OptionsConfig;
    GameMissionConfigLink Mission;
    // Their number also says how many stars each complexity is worth.
    std::optional<std::vector<Ptr<ModePointComplexityReward>>> ComplexityRewards;
    // At every complexity, after the mode's conditional ones.
    std::optional<std::vector<ComplexityModifierConfigLinkSafe>> Modifiers;
    std::optional<std::vector<IRewardObjectLink>> Rewards;
    std::optional<std::vector<IMissionRewardObjectLinkSafe>> MissionRewards;
    std::optional<std::vector<IRewardObjectLink>> FriendHelpRewards;
    // The progress that the reward for helping at this point is measured from; below 1 the number is.
    int32_t HelpCompareIndex = 0;
    bool DisallowHardSyncInCoop = false;
    corvane::Rank ChallengeModeComplexity = corvane::Rank::C;
    SpriteLink ChallengeIcon;
    // Locked while the player's rank of this ship is below LockShipRank. Empty locks nothing.
    ShipConfigLink LockShipConfig;
    corvane::Rank LockShipRank = corvane::Rank::C;
    // Locked while the linked mode's last completed point is below the linked number.
    Ptr<LinkedModePoint> LockPoint;

    static void Describe(Fields<ModePointConfig>& f);

    // The first entry for exactly that complexity, or null.
    Ptr<ModePointComplexityReward> ComplexityReward(MissionComplexity complexity) const;
    int32_t ComplexityRewardCount() const {
        return ComplexityRewards ? static_cast<int32_t>(ComplexityRewards->size()) : 0;
    }
};

} // namespace corvane
