#pragma once

#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/rules/i_rule_manager.h"

namespace corvane {

class AbstractGameEventConfig;
class TagConfig;

// Inactive; Wait while its rule gives notice; CanActivate while it is open but the server has not switched it on for
// this period; Active.
enum class GameEventStatus : int32_t { Inactive = 0, Wait = 1, CanActivate = 2, Active = 3 };
CORVANE_ENUM(GameEventStatus, Inactive, Wait, CanActivate, Active)

// Who asks the server to switch an event on: the event itself, its screen, or the lobby while it is shown.
enum class ActivationMethod : int32_t { Auto = 0, FromUi = 1, FromLobby = 2 };
CORVANE_ENUM(ActivationMethod, Auto, FromUi, FromLobby)

// Whether an event's rule is open for the player, gated by the event's condition.
class IGameEventAvailability : public IDisposable {
public:
    Signal<> ChangeEvent;

    virtual RuleState State() const = 0;
    // Of the rule's current active interval; the minimum date-time without a rule.
    virtual DateTime StartTime() const = 0;
    virtual DateTime NextStartTime() const = 0;
    virtual DateTime EndTime() const = 0;
    virtual RulePeriod RealPeriod() const = 0;
};

// How an event is switched on for one period of its rule.
class IActivation {
public:
    virtual ~IActivation() = default;

    Signal<> ChangedEvent;

    virtual void Activate() = 0;
    virtual bool HasMethod(ActivationMethod method) const = 0;
    virtual bool IsActive() const = 0;
    virtual bool CanActivate() const = 0;
};

// One game event as it stands for the player now.
class IGameEventData : public IDisposable {
public:
    Signal<IGameEventData&> ChangeEvent;

    virtual const Ptr<AbstractGameEventConfig>& Config() const = 0;
    virtual GameEventStatus Status() const = 0;
    virtual DateTime StartTime() const = 0;
    virtual DateTime NextStartTime() const = 0;
    virtual DateTime EndTime() const = 0;
    // Asks for the event to be switched on, if it can be now.
    virtual void Activate() = 0;
    // Whether its condition holds; the rule is not asked.
    virtual bool Available() const = 0;
    virtual bool HasActivationMethod(ActivationMethod method) const = 0;
    virtual RulePeriod RealPeriod() const = 0;
};

// Holds while the event's status is one of these. With none it never holds.
class GameEventCondition final : public BaseCondition {
public:
    AbstractGameEventConfigLinkSafe GameEventConfig;
    std::vector<GameEventStatus> States;

    bool Check(GameEventStatus status) const { return std::ranges::find(States, status) != States.end(); }

    static void Describe(Fields<GameEventCondition>& f);
};

// The limited-time features of the lobby, each opened by its rule and condition and, for most, switched on by the
// server once a period.
class IGameEventManager : public IManager {
public:
    // Whenever one of the events changes.
    Signal<IGameEventData&> ChangeEvent;
    // An event's activation came with rewards.
    Signal<ConfigId<AbstractGameEventConfig>, const RewardResultBase::List&> ActivationRewardsReceiveEvent;

    // In the order of the manager's config.
    virtual std::vector<Ref<IGameEventData>> GameEvents() const = 0;
    // Null for the invalid id and for an event that it does not hold.
    virtual Ref<IGameEventData> GameEvent(ConfigId<AbstractGameEventConfig> id) const = 0;
    virtual bool HasActiveEventByTag(const Ptr<TagConfig>& tag) const = 0;
    // False for an event that it does not hold.
    virtual bool CheckCondition(const GameEventCondition& condition) const = 0;
    virtual void OpenScreen() = 0;
};

} // namespace corvane
