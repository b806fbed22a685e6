/*
 * Evaluates rule expressions from configs and keeps the table of leaf checks they call.
 * CheckRuleKind objects fill that table as they are constructed; CanStart then walks the entry
 * list, and each Common entry looks up its check by CheckType. Brackets recurse through
 * CheckLinearRules, which hands back the index where the bracket ended so that the outer walk can
 * continue behind it.
 */
#include "game/ground/windows/check_rule_data.h"

#include "base/fields/fields.h"
#include "game/ground/content/conditions/limit_condition.h"
#include "game/ground/windows/check_config.h"

#include <unordered_map>

namespace corvane {

void CheckRuleConfig::Describe(Fields<CheckRuleConfig>& f) {
    f("Type", &CheckRuleConfig::Type);
    f("Tag", &CheckRuleConfig::Tag);
    f("ForceResult", &CheckRuleConfig::ForceResult);
    f("ForceResultValue", &CheckRuleConfig::ForceResultValue);
    f("CheckType", &CheckRuleConfig::CheckType);
    f("TutorialCompleted", &CheckRuleConfig::TutorialCompleted);
    f("ModeConfig", &CheckRuleConfig::ModeConfig);
    f("ModePoint", &CheckRuleConfig::ModePoint);
    f("QuestConfig", &CheckRuleConfig::QuestConfig);
    f("LimitConfig", &CheckRuleConfig::LimitConfig);
    f("LimitCondition", &CheckRuleConfig::LimitCondition);
    f("CurrencyConfig", &CheckRuleConfig::CurrencyConfig);
    f("CurrencyValue", &CheckRuleConfig::CurrencyValue);
    f("BattlePassScores", &CheckRuleConfig::BattlePassScores);
    f("MinLevel", &CheckRuleConfig::MinLevel);
    f("MaxLevel", &CheckRuleConfig::MaxLevel);
    f("NeedVictory", &CheckRuleConfig::NeedVictory);
    f("ItemConfig", &CheckRuleConfig::ItemConfig);
    f("AvailableTimeVariableName", &CheckRuleConfig::AvailableTimeVariableName);
    f("AvailableAfter", &CheckRuleConfig::AvailableAfter);
    f("NeedPushAvailable", &CheckRuleConfig::NeedPushAvailable);
    f("TechType", &CheckRuleConfig::TechType);
    f("TechMinLevel", &CheckRuleConfig::TechMinLevel);
    f("TechMaxLevel", &CheckRuleConfig::TechMaxLevel);
    f("RuleConfig", &CheckRuleConfig::RuleConfig);
    f("StartOffset", &CheckRuleConfig::StartOffset);
    f("EndOffset", &CheckRuleConfig::EndOffset);
    f("NetworkType", &CheckRuleConfig::NetworkType);
    f("PlatformIndex", &CheckRuleConfig::PlatformIndex);
    f("RecPlatformsCount", &CheckRuleConfig::RecPlatformsCount);
}

void CheckRuleData::Describe(Fields<CheckRuleData>& f) {
    f("Rules", &CheckRuleData::Rules);
}

void CheckConfig::Describe(Fields<CheckConfig>& f) {
    f.With(ConfigTypeId{101});
    f("RuleData", &CheckConfig::RuleData);
}

const Registered<CheckConfig> registered;

namespace {

// Built on first use, because CheckRuleKind objects at namespace scope in other source files may
// be constructed before this file's own statics.
std::unordered_map<VarType, CheckRuleKind::Check>& Checks() {
    static std::unordered_map<VarType, CheckRuleKind::Check> checks;
    return checks;
}

} // namespace

CheckRuleKind::CheckRuleKind(VarType type, Check check) {
    Checks()[type] = check;
}

CheckRuleKind::Check CheckRuleKind::Find(VarType type) {
    const auto found = Checks().find(type);
    return found == Checks().end() ? nullptr : found->second;
}

bool CheckRuleConfig::Check() const {
    // Comes before the lookup, so a forced leaf can pass even when its CheckType has no check.
    if (ForceResult)
        return ForceResultValue;
    const CheckRuleKind::Check check = CheckRuleKind::Find(CheckType);
    // A type without a check gives false, so a Not before it gives true.
    return check && check(*this);
}

std::string CheckRuleConfig::GetHeaderString() const {
    switch (Type) {
    case RuleType::Common: return Tag;
    case RuleType::Open: return "(";
    case RuleType::Close: return ")";
    case RuleType::Or: return "ИЛИ";
    case RuleType::And: return "И";
    case RuleType::Not: return "НЕ";
    }
    // Reached by a stored number that is no RuleType, since the cases cover every enumerator.
    return "ERR";
}

int CheckRuleData::Count() const {
    return Rules ? static_cast<int>(Rules->size()) : 0;
}

// Rules must be set and index below Count(). An entry without a value gives -1, which matches no
// RuleType, so the walk skips it.
RuleType CheckRuleData::TypeAt(int index) const {
    const std::optional<CheckRuleConfig>& entry = (*Rules)[static_cast<size_t>(index)];
    return entry ? entry->Type : static_cast<RuleType>(-1);
}

bool CheckRuleData::CanStart() const {
    int exit = 0;
    return Count() > 0 && CheckLinearRules(0, exit);
}

bool CheckRuleData::CheckLinearRules(int startIndex, int& exitIndex) const {
    std::optional<bool> result;
    bool andMode = false;
    bool negate = false;
    // Not flips the combined value, which after an operator equals flipping the new operand: And
    // gets here only with true before it, Or only with false. For true And Not B, the result is
    // !(true && B), that is !B.
    const auto combine = [&](bool value) {
        if (result)
            value = andMode ? value && *result : value || *result;
        result = value;
        if (std::exchange(negate, false))
            result = !*result;
    };
    // A bracket without any value gives false. A Not with no operand after it flips what the
    // bracket has so far.
    const auto finish = [&] {
        if (std::exchange(negate, false) && result)
            result = !*result;
        return result.value_or(false);
    };
    for (int i = startIndex; i < Count(); ++i) {
        switch (TypeAt(i)) {
        case RuleType::Common: combine((*Rules)[static_cast<size_t>(i)]->Check()); break;
        case RuleType::Open: {
            int end = i;
            const bool inner = CheckLinearRules(i + 1, end);
            combine(inner);
            // The loop's own increment then steps past the Close.
            i = end;
            break;
        }
        case RuleType::Close: exitIndex = i; return finish();
        case RuleType::Or:
            // An unset result equals neither true nor false, so an operator before the first value
            // only sets the mode. In ( A Or B ) And C with A true, the inner call stops at entry 2
            // and exits at the Close, entry 4; the outer walk goes on with And.
            if (result == true) {
                exitIndex = ExitIndex(i);
                return true;
            }
            andMode = false;
            break;
        case RuleType::And:
            // Without precedence, A And B Or C with A false is false at once, and C is not read.
            if (result == false) {
                exitIndex = ExitIndex(i);
                return false;
            }
            andMode = true;
            break;
        case RuleType::Not: negate = !negate; break;
        }
    }
    exitIndex = Count();
    return finish();
}

int CheckRuleData::ExitIndex(int startIndex) const {
    // Starts inside one bracket, so a nested pair cancels out. At the top level no Close brings
    // the depth to 0 in a balanced list, and the end is returned.
    int depth = 1;
    for (int i = startIndex; i < Count(); ++i) {
        if (TypeAt(i) == RuleType::Open)
            ++depth;
        else if (TypeAt(i) == RuleType::Close && --depth == 0)
            return i;
    }
    return Count();
}

} // namespace corvane
