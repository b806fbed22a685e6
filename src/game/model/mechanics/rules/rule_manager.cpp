/*
 * Builds a RuleData for each configured rule, answers questions about them by config id and hands
 * pushed records to the rule they belong to. Init fills the map and the order list and then starts
 * listening; OnShutdown releases the rules and stops listening. Lookups use the map while Rules()
 * walks the order list, so the two must change together.
 */
#include "game/model/mechanics/rules/rule_manager.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/mechanics/rules/rule_config.h"

namespace corvane {

void RuleCondition::Describe(Fields<RuleCondition>& f) {
    f("RuleConfig", &RuleCondition::RuleConfig);
    f("NeedActive", &RuleCondition::NeedActive);
    f("StartOffset", &RuleCondition::StartOffset);
    f("EndOffset", &RuleCondition::EndOffset);
}

void RuleManagerConfig::Describe(Fields<RuleManagerConfig>& f) {
    f.With(ConfigTypeId{1048});
    f("Rules", &RuleManagerConfig::Rules);
}

const Registered<RuleManagerConfig> registered;

// One active rule in the list is enough; a rule in its notice does not count. A missing or empty
// list gives false, as does a missing manager.
bool RuleHelper::AnyRule(const std::optional<std::vector<RuleConfigLink>>& ruleConfigs) {
    if (!ruleConfigs)
        return false;
    const Ref<IRuleManager> rules = AppController::Rule();
    if (!rules)
        return false;
    for (const RuleConfigLink& link : *ruleConfigs) {
        if (link.Id().Valid()) {
            const Ref<IRuleData> rule = rules->Rule(link.Id());
            if (rule && rule->State() == RuleState::Active)
                return true;
        }
    }
    return false;
}

Ptr<RuleData> RuleManager::RuleDataBuilder::Activate(const RuleConfig& ruleConfig, Ref<ITimeManager> timeManager,
                                                     IConnectionManager& connectionManager) {
    const Ptr<ServerData>& data = connectionManager.Data();
    if (!data || !data->rules) {
        Log::Error("Server Rules is empty.");
    } else {
        for (const Ptr<server_data::ServerRule>& rule : *data->rules) {
            // The first record with the rule's id wins. The time manager is moved only on this
            // returning path, so the fallback below can still use it.
            if (rule && rule->resourceId == ruleConfig.ToResourceId())
                return Make<RuleData>(rule, std::move(timeManager));
        }
    }
    // Covers both a login without rules and a rule without a record, so the caller gets an object
    // in either case.
    return Make<RuleData>(Make<DefaultServerRule>(ruleConfig.ToResourceId()), std::move(timeManager));
}

void RuleManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_timeManager, "_timeManager");
}

void RuleManager::Init(IContainer&, Action ready) {
    Init(RuleManagerConfig::Instance()->Rules, std::make_unique<RuleDataBuilder>(), *_connectionManager);
    // Called after the rules are in place, so whatever waits on it can already look them up.
    ready();
}

void RuleManager::Init(const std::optional<std::vector<RuleConfigLinkSafe>>& ruleConfigs,
                       std::unique_ptr<IRuleDataBuilder> builder, IConnectionManager& connectionManager) {
    // Must come before the builder is replaced, so that the old rules are released by the builder
    // that made them.
    DeactivateAll();
    _ruleBuilder = std::move(builder);
    for (const RuleConfigLinkSafe& link : OrEmpty(ruleConfigs)) {
        // Tested before Activate, so a repeated link does not build a second RuleData with a timer
        // of its own.
        if (_rules.contains(link.Id().Id)) {
            Log::Error("{0} is already added", link.ToString());
            continue;
        }
        const Ptr<RuleData> rule = _ruleBuilder->Activate(*link.Config(), _timeManager, connectionManager);
        // The key comes from the record and not from the link. A builder must therefore return a
        // rule with a record, since both are dereferenced here.
        const uint32_t id = rule->Config()->resourceId.Id;
        if (_rules.emplace(id, rule).second)
            _order.push_back(id);
    }
    _eventToken = connectionManager.AddEventListener<RuleChangedEventResponse>(
        {this, [this](const RuleChangedEventResponse& event) { OnRuleChanged(event); }});
}

void RuleManager::OnShutdown() {
    DeactivateAll();
    _eventToken.Dispose();
}

void RuleManager::DeactivateAll() {
    // There is no builder before the first Init. Each rule is released before the map drops it,
    // which stops its timer.
    if (_ruleBuilder) {
        for (const auto& [id, rule] : _rules)
            _ruleBuilder->Deactivate(*rule);
    }
    _rules.clear();
    _order.clear();
}

std::vector<Ref<IRuleData>> RuleManager::Rules() const {
    std::vector<Ref<IRuleData>> rules;
    // Follows the config's order, which the map would lose: rules listed as 7, 3 would come out of
    // it as 3, 7.
    for (const uint32_t id : _order)
        rules.push_back(_rules.at(id));
    return rules;
}

Ref<IRuleData> RuleManager::Rule(ConfigId<RuleConfig> configId) {
    if (!configId.Valid())
        return nullptr;
    const auto found = _rules.find(configId.Id);
    return found == _rules.end() ? nullptr : Ref<IRuleData>(found->second);
}

// The subscription is to the event of the RuleData held now. A later Init builds new objects, so
// listeners have to subscribe again. An unknown rule gives an empty token.
Token RuleManager::SubscribeOnRuleChange(ConfigId<RuleConfig> configId, Callback<void(const IRuleData&)> callback) {
    const Ref<IRuleData> rule = Rule(configId);
    if (!rule)
        return {};
    return rule->ChangeEvent.Subscribe(std::move(callback));
}

bool RuleManager::Check(const RuleCondition* condition) const {
    // No condition means nothing to fail.
    if (!condition)
        return true;
    return CheckCondition(condition->RuleConfig.Id(), condition->NeedActive, condition->StartOffset,
                          condition->EndOffset);
}

bool RuleManager::CheckCondition(ConfigId<RuleConfig> ruleId, bool needActive, float startOffset,
                                 float endOffset) const {
    const auto found = ruleId.Valid() ? _rules.find(ruleId.Id) : _rules.end();
    // An invalid or unknown rule passes whatever needActive says. Callers that need the rule to
    // exist have to look it up themselves, as RuleActive does.
    if (found == _rules.end())
        return true;
    // Uses the stored period, which may already be the next one, and not the state, because the
    // offsets can reach beyond the active part.
    return RuleData::HoldsAt(found->second->Period().ActiveInterval, _timeManager->SystemTimeUTC(), needActive,
                             startOffset, endOffset);
}

void RuleManager::OnRuleChanged(const RuleChangedEventResponse& event) {
    if (!event.Data)
        return;
    const auto found = _rules.find(event.Data->resourceId.Id);
    // Records for rules that the config does not list are ignored; a push never adds a rule.
    if (found == _rules.end())
        return;
    // The rule is updated, and raises its own event, before the general signal, so listeners to
    // that signal find the new state.
    found->second->UpdateConfig(event.Data);
    OnRuleScheduleChanged();
}

} // namespace corvane
