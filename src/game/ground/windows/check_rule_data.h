#pragma once

#include "base/fields/describe.h"
#include "base/fields/enum_info.h"
#include "base/object.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// What an entry of a rule expression is: a leaf check, a bracket or an operator.
enum class RuleType : int32_t { Common, Open, Close, Or, And, Not };
CORVANE_ENUM(RuleType, Common, Open, Close, Or, And, Not)

class LimitCondition;

// What a leaf of a rule expression checks. The numbers are stored in configs; the missing ones check nothing.
enum class VarType : int32_t {
    None = 0,
    TutorialCompleted = 1,
    ModePointCompleted = 2,
    QuestCompleted = 3,
    LimitCondition = 5,
    CurrencyValue = 6,
    PlayerLevel = 8,
    ShipLevel = 9,
    MateLevel = 10,
    HasItem = 14,
    LastMissionResult = 15,
    BetterMate = 16,
    HasResult = 17,
    FacebookLoggedIn = 18,
    TechLevel = 19,
    AvailableTime = 20,
    PushAvailable = 21,
    RuleNotify = 22,
    EventsAvailable = 23,
    CoreLevel = 24,
    BattlePassScores = 25,
    RuleActive = 26,
    TournamentActive = 27,
    NetworkSignedIn = 28,
    PlatformDestroyed = 29,
    RecyclablePlatformsCount = 30,
    HasRevenge = 31,
};
CORVANE_ENUM(VarType, None, TutorialCompleted, ModePointCompleted, QuestCompleted, LimitCondition, CurrencyValue,
             PlayerLevel, ShipLevel, MateLevel, HasItem, LastMissionResult, BetterMate, HasResult, FacebookLoggedIn,
             TechLevel, AvailableTime, PushAvailable, RuleNotify, EventsAvailable, CoreLevel, BattlePassScores,
             RuleActive, TournamentActive, NetworkSignedIn, PlatformDestroyed, RecyclablePlatformsCount, HasRevenge)

// One entry of a rule expression. Every field is stored whatever the type; a leaf reads those of its check.
struct CheckRuleConfig {
    RuleType Type = RuleType::Common;
    std::string Tag;          // A leaf's name for authors.
    bool ForceResult = false; // The leaf checks nothing and gives ForceResultValue.
    bool ForceResultValue = false;
    VarType CheckType = VarType::None;
    TutorialConfigLink TutorialCompleted;
    ModeConfigLink ModeConfig;
    int32_t ModePoint = 0; // The number of the mode's last completed point is at least this.
    IQuestConfigLink QuestConfig;
    LimitConfigLink LimitConfig; // Carried for authors; no check reads it.
    Ptr<corvane::LimitCondition> LimitCondition;
    CurrencyConfigLink CurrencyConfig;
    int32_t CurrencyValue = 0;
    int32_t BattlePassScores = 0;
    int32_t MinLevel = 0; // Both ends count, for the player's, ship's, drone's and core's levels.
    int32_t MaxLevel = 0;
    bool NeedVictory = false;
    ItemConfigLink ItemConfig;
    std::string AvailableTimeVariableName; // A date in the local settings.
    bool AvailableAfter = false;           // Passes after that date rather than before it.
    bool NeedPushAvailable = false;
    int32_t TechType = 0;
    int32_t TechMinLevel = 0;
    int32_t TechMaxLevel = 0;
    RuleConfigLink RuleConfig;
    float StartOffset = 0;
    float EndOffset = 0;
    int32_t NetworkType = 0;
    int32_t PlatformIndex = 0;
    int32_t RecPlatformsCount = 0;

    static void Describe(Fields<CheckRuleConfig>& f);

    // By the check registered for CheckType; false for a type that has none.
    bool Check() const;
    // What the config editor shows for the entry.
    std::string GetHeaderString() const;
};

// How the leaves of one VarType answer. A check reads the player's state, which the tiers above the windows keep, so
// each registers itself beside the code that it reads, in a table of its file:
//
//     bool HasResult(const CheckRuleConfig& rule);
//     const CheckRuleKind kinds[] = {{VarType::HasResult, HasResult}};
struct CheckRuleKind {
    using Check = bool (*)(const CheckRuleConfig& rule);

    // A second check for the same type replaces the first.
    CheckRuleKind(VarType type, Check check);

    // Null when no check is registered for the type.
    static Check Find(VarType type);
};

// A rule expression: read from left to right, with brackets, And, Or and Not, and no precedence. An Or after a true
// part and an And after a false part end their bracket at once with that value.
struct CheckRuleData {
    std::optional<std::vector<std::optional<CheckRuleConfig>>> Rules;

    static void Describe(Fields<CheckRuleData>& f);

    // False for no rules.
    bool CanStart() const;
    bool CheckLinearRules(int startIndex, int& exitIndex) const;
    // The Close of the bracket that holds startIndex, or the end of the list.
    int ExitIndex(int startIndex) const;

private:
    RuleType TypeAt(int index) const;
    int Count() const;
};

} // namespace corvane
