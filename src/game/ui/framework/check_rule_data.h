#pragma once

#include "base/fields/describe.h"
#include "base/fields/enum_info.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// What an entry of a rule expression is: a leaf check, a bracket or an operator.
enum class RuleType : int32_t { Common, Open, Close, Or, And, Not };
CORVANE_ENUM(RuleType, Common, Open, Close, Or, And, Not)

// One entry of a rule expression.
struct CheckRuleConfig {
    RuleType Type = RuleType::Common;
    std::string Tag;          // A leaf's name for authors.
    bool ForceResult = false; // The leaf checks nothing and gives ForceResultValue.
    bool ForceResultValue = false;
    int32_t CheckType = 0; // What a leaf checks against the player's state.

    static void Describe(Fields<CheckRuleConfig>& f);

    bool Check() const;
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
