#pragma once

#include "game/ground/content/configs/manager_config.h"
#include "game/model/mechanics/rules/rule_data.h"

#include <map>

namespace corvane {

class IConnectionManager;
struct RuleChangedEventResponse;

// The rules that the game follows. Each takes the server's record of the same id.
class RuleManagerConfig final : public ManagerConfig<RuleManagerConfig> {
public:
    std::optional<std::vector<RuleConfigLinkSafe>> Rules;

    static void Describe(Fields<RuleManagerConfig>& f);
};

// Keeps one live RuleData for each configured rule, on the records of the login data, and follows the records that
// the server pushes.
class RuleManager final : public Object, public IRuleManager {
public:
    // Makes the data of one rule and lets it go again.
    class IRuleDataBuilder {
    public:
        virtual ~IRuleDataBuilder() = default;
        virtual Ptr<RuleData> Activate(const RuleConfig& ruleConfig, Ref<ITimeManager> timeManager,
                                       IConnectionManager& connectionManager) = 0;
        virtual void Deactivate(RuleData& ruleData) = 0;
    };

    // Takes each rule's record from the login data, or a DefaultServerRule when the server sent none.
    class RuleDataBuilder final : public IRuleDataBuilder {
    public:
        Ptr<RuleData> Activate(const RuleConfig& ruleConfig, Ref<ITimeManager> timeManager,
                               IConnectionManager& connectionManager) override;
        void Deactivate(RuleData& ruleData) override { ruleData.Release(); }
    };

    // After every record that the server pushes for a rule held here.
    Signal<> OnRuleScheduleChanged;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    std::vector<Ref<IRuleData>> Rules() const override;
    Ref<IRuleData> Rule(ConfigId<RuleConfig> configId) override;
    Token SubscribeOnRuleChange(ConfigId<RuleConfig> configId, Callback<void(const IRuleData&)> callback) override;
    bool Check(const RuleCondition* condition) const override;
    bool CheckCondition(ConfigId<RuleConfig> ruleId, bool needActive, float startOffset,
                        float endOffset) const override;

    void Init(const std::optional<std::vector<RuleConfigLinkSafe>>& ruleConfigs,
              std::unique_ptr<IRuleDataBuilder> builder, IConnectionManager& connectionManager);

private:
    void OnRuleChanged(const RuleChangedEventResponse& event);
    void DeactivateAll();

    Ref<IConnectionManager> _connectionManager;
    Ref<ITimeManager> _timeManager;
    std::vector<uint32_t> _order; // Ids in the order of the config.
    std::map<uint32_t, Ptr<RuleData>> _rules;
    std::unique_ptr<IRuleDataBuilder> _ruleBuilder;
    Token _eventToken;
};

} // namespace corvane
