#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {

class GameEventData;
class ISyncEventsSource;

// A limited-time feature of the lobby: its screen, its rule, what the player must meet for it to be open, its tags and
// the push that announces it. The class says how the event is switched on. Each kind writes its own fields first,
// then the activation block if it has one, then these.
class AbstractGameEventConfig : public ConfigBase {
public:
    GameEventPresenterConfigLink Presenter;
    RuleConfigLinkSafe ActiveRule;
    Ptr<corvane::Condition> Condition;
    std::optional<std::vector<TagConfigLink>> Tags;
    PushNotificationConfigLink NotificationConfig;

    // The event's live object, on the rule that the rule manager holds for it (or none).
    virtual Ptr<GameEventData> Data(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager) const = 0;

    bool ContainsTag(const Ptr<TagConfig>& tag) const;

    static void Describe(Fields<AbstractGameEventConfig>& f);

protected:
    Ptr<GameEventData> MakeData(Ptr<IActivation> activation, Ptr<IGameEventAvailability> availability) const;
    Ptr<IGameEventAvailability> MakeAvailability(IRuleManager& ruleManager) const;
};

// An event that is open whenever its rule is: nothing to switch on.
class AbstractPassiveGameEventConfig : public AbstractGameEventConfig {
public:
    Ptr<GameEventData> Data(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager) const override;

    static void Describe(Fields<AbstractPassiveGameEventConfig>& f);
};

// An event that the server switches on once for each period of its rule.
class ActivatedGameEventConfig : public AbstractGameEventConfig {
public:
    Ptr<corvane::Condition> ActivationCondition;
    // No activation in the last this many milliseconds of the active interval.
    int32_t NotActivateEndOffsetMs = 3000;

    static void Describe(Fields<ActivatedGameEventConfig>& f);

protected:
    Ptr<GameEventData> MakeSynced(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager,
                                  ActivationMethod method) const;
};

// Switched on by the event itself as soon as it can be.
class AbstractSyncGameEventConfig : public ActivatedGameEventConfig {
public:
    Ptr<GameEventData> Data(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager) const override;

    static void Describe(Fields<AbstractSyncGameEventConfig>& f);
};

// Switched on from the event's screen or button.
class AbstractUiSyncGameEventConfig : public ActivatedGameEventConfig {
public:
    Ptr<GameEventData> Data(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager) const override;

    static void Describe(Fields<AbstractUiSyncGameEventConfig>& f);
};

// A currency that an activation sets: to Value, or with OnlyAdd only up to it.
struct CurrencyValue {
    CurrencyConfigLinkSafe Currency;
    int32_t Value = 0;
    bool OnlyAdd = false;

    static void Describe(Fields<CurrencyValue>& f);
};

class PassiveGameEventConfig final : public AbstractPassiveGameEventConfig {
public:
    static void Describe(Fields<PassiveGameEventConfig>& f);
};

class SyncGameEventConfig final : public AbstractSyncGameEventConfig {
public:
    std::vector<IRewardObjectLinkSafe> ActivationRewards;
    std::vector<CurrencyValue> Currencies;

    static void Describe(Fields<SyncGameEventConfig>& f);
};

class TournamentGameEventConfig final : public AbstractSyncGameEventConfig {
public:
    std::vector<LimitConfigLinkSafe> LimitsToReset;
    std::vector<CurrencyConfigLinkSafe> CurrenciesToReset;

    static void Describe(Fields<TournamentGameEventConfig>& f);
};

class UiSyncGameEventConfig final : public AbstractUiSyncGameEventConfig {
public:
    std::vector<IRewardObjectLinkSafe> ActivationRewards;
    std::vector<CurrencyValue> Currencies;
    std::vector<ItemConfigLink> ItemsToRemove;

    static void Describe(Fields<UiSyncGameEventConfig>& f);
};

class DedurazudGameEventConfig final : public AbstractUiSyncGameEventConfig {
public:
    std::vector<CurrencyConfigLinkSafe> CurrenciesToRemove;
    std::vector<IRewardObjectLinkSafe> ActivationRewards;

    static void Describe(Fields<DedurazudGameEventConfig>& f);
};

class PatrolGameEventConfig final : public AbstractUiSyncGameEventConfig {
public:
    std::vector<ItemConfigLinkSafe> ItemsToRemove;
    std::vector<CurrencyConfigLinkSafe> CurrenciesToRemove;
    std::vector<IRewardObjectLinkSafe> ActivationRewards;
    std::vector<LimitConfigLinkSafe> LimitsToReset;

    static void Describe(Fields<PatrolGameEventConfig>& f);
};

class UniversalGameEventConfig final : public AbstractUiSyncGameEventConfig {
public:
    std::vector<CurrencyConfigLinkSafe> CurrenciesToRemove;
    std::vector<IRewardObjectLinkSafe> ActivationRewards;

    static void Describe(Fields<UniversalGameEventConfig>& f);
};

// Switched on by the lobby while it is shown.
class GameSpentEventConfig final : public AbstractUiSyncGameEventConfig {
public:
    std::vector<IRewardObjectLink> ActivationRewards;

    Ptr<GameEventData> Data(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager) const override;

    static void Describe(Fields<GameSpentEventConfig>& f);
};

// The events that the game holds, each listed once, and the screen that lists them.
class GameEventManagerConfig final : public ManagerConfig<GameEventManagerConfig> {
public:
    PresenterConfigLinkSafe GameEventsPresenter;
    std::vector<AbstractGameEventConfigLinkSafe> Events;

    static void Describe(Fields<GameEventManagerConfig>& f);
};

} // namespace corvane
