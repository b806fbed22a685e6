#pragma once

#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/mechanics/rules/rule_period.h"

namespace corvane {

class RuleConfig;

enum class RuleState : int32_t { Notify = 1, Active = 2, Inactive = 3 };
CORVANE_ENUM(RuleState, Notify, Active, Inactive)

// The bit of a state is 1 shifted left by its value.
enum class RuleStateMask : int32_t { Notify = 2, Active = 4, Inactive = 8 };
CORVANE_FLAGS(RuleStateMask, Notify, Active, Inactive)

namespace RuleStateExtensions {
inline constexpr RuleState Min = RuleState::Notify;
inline constexpr RuleState Max = RuleState::Inactive;
inline constexpr RuleState Values[] = {RuleState::Notify, RuleState::Active, RuleState::Inactive};

constexpr RuleStateMask MaskOf(RuleState state) {
    return static_cast<RuleStateMask>(1 << static_cast<int32_t>(state));
}
} // namespace RuleStateExtensions

// The live state of one schedule rule.
class IRuleData {
public:
    virtual ~IRuleData() = default;

    // After a change of state, and after every change of the server's record.
    Signal<const IRuleData&> ChangeEvent;

    virtual const Ptr<const server_data::ServerRule>& Config() const = 0;
    // The period that the state refers to: the current one, or the next once the current active part is over.
    virtual const RulePeriod& Period() const = 0;
    // The period that holds the moment of the last update.
    virtual const RulePeriod& RealPeriod() const = 0;
    virtual RuleState State() const = 0;
    virtual const IScheduleCalculator& ScheduleCalculator() const = 0;
    // The earliest moment at which the rule enters one of these states; DateTime::MaxValue if it never does.
    virtual DateTime GetNextSwitchTo(RuleStateMask mask) const = 0;
};

// A condition that holds while a rule is active, or while it is not, its active part stretched by the offsets.
struct RuleCondition : BaseCondition {
    RuleConfigLink RuleConfig;
    bool NeedActive = false;
    float StartOffset = 0; // In seconds.
    float EndOffset = 0;

    static void Describe(Fields<RuleCondition>& f);
};

// The schedule rules that the server gives, which switch features on and off.
class IRuleManager : public IManager {
public:
    // In the order of the manager's config.
    virtual std::vector<Ref<IRuleData>> Rules() const = 0;
    // Null for the invalid id and for a rule that it does not hold.
    virtual Ref<IRuleData> Rule(ConfigId<RuleConfig> configId) = 0;
    // An empty token, with nothing subscribed, for a rule that it does not hold.
    [[nodiscard]] virtual Token SubscribeOnRuleChange(ConfigId<RuleConfig> configId,
                                                      Callback<void(const IRuleData&)> callback) = 0;
    // True without a condition.
    virtual bool Check(const RuleCondition* condition) const = 0;
    // True for a rule that it does not hold. Both ends of the stretched active part count as inside.
    virtual bool CheckCondition(ConfigId<RuleConfig> ruleId, bool needActive, float startOffset,
                                float endOffset) const = 0;
};

namespace RuleHelper {
// Whether any rule that these name is active now.
bool AnyRule(const std::optional<std::vector<RuleConfigLink>>& ruleConfigs);
} // namespace RuleHelper

} // namespace corvane
