/*
 * Keeps the live game events of the config and connects them with the server, the rules and the
 * push notifications. Init builds one data object per listed event, on a shared source of server
 * activations. An activation message from the server goes through OnSyncGameEventActivated to that
 * source, and the events' own changes come out through the manager's ChangeEvent. The queries find
 * events only between Init and OnShutdown.
 */
#include "game/model/mechanics/game_events/game_event_manager.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/mechanics/game_events/activation.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/game_event_data.h"
#include "game/model/social/notifications/notification_helper.h"
#include "game/model/social/notifications/push_notification_config.h"

namespace corvane {

void GameEventManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_ruleManager, "_ruleManager");
    needs.Inject(_timeManager, "_timeManager");
    // Activation requests go through the server manager, from the first availability check on.
    needs.Require<INotificationManager, IServerManager>();
}

void GameEventManager::Init(IContainer& container, Action ready) {
    // A repeated Init starts from empty lists; with the old events still in place, the first one
    // would count as listed twice.
    Release();
    _syncGameEventToken = _connectionManager->AddEventListener<SyncGameEventActivatedEventResponse>(
        {this, [this](const SyncGameEventActivatedEventResponse& event) { OnSyncGameEventActivated(event); }});
    const Ptr<ServerData>& model = _connectionManager->Data();
    // Made before the loop, since the data of an automatic event can ask for its activation while
    // it is being built. Without server data the source starts from nullopt.
    _syncEventsSource = Make<SyncEventsSource>(model ? model->syncGameEvents : std::nullopt, ServerConfig::Instance());
    for (const AbstractGameEventConfigLinkSafe& link : GameEventManagerConfig::Instance()->Events) {
        const Ptr<AbstractGameEventConfig> config = link.Config();
        if (_events.contains(config->ConfigId()))
            throw ArgumentError(Args("The game event {0} is listed twice", config->ToString()));
        const Ptr<GameEventData> data = config->Data(*_syncEventsSource, *_ruleManager);
        data->ChangeEvent.Add(this, [this](IGameEventData& changed) { ChangeEvent(changed); });
        _events.emplace(config->ConfigId(), data);
        _order.push_back(config->ConfigId());
    }
    if (const Ref<INotificationManager> notifications = container.GetOptional<INotificationManager>())
        notifications->AddNotificationSource(*this);
    ready();
}

void GameEventManager::OnShutdown() {
    Release();
}

// The events are dropped before the source, because SyncActivation holds the source by plain
// reference.
void GameEventManager::Release() {
    for (const auto& [id, data] : _events)
        data->Dispose();
    _events.clear();
    _order.clear();
    _syncGameEventToken.Dispose();
    _syncEventsSource = nullptr;
}

// _events is sorted by id, so the config's order comes from _order: ids listed as 30, 10, 20 are
// returned that way and not as 10, 20, 30. Init and Release change both together, so at finds each
// id.
std::vector<Ref<IGameEventData>> GameEventManager::GameEvents() const {
    std::vector<Ref<IGameEventData>> events;
    for (const uint32_t id : _order)
        events.push_back(_events.at(id));
    return events;
}

Ref<IGameEventData> GameEventManager::GameEvent(ConfigId<AbstractGameEventConfig> id) const {
    if (!id.Valid())
        return nullptr;
    const auto found = _events.find(id.Id);
    return found == _events.end() ? nullptr : Ref<IGameEventData>(found->second);
}

// Only Active counts; an event that still waits in CanActivate does not match.
bool GameEventManager::HasActiveEventByTag(const Ptr<TagConfig>& tag) const {
    return std::ranges::any_of(_events, [&](const auto& entry) {
        return entry.second->Status() == GameEventStatus::Active && entry.second->Config()->ContainsTag(tag);
    });
}

// An event that is not listed fails the condition whatever states it allows, Inactive included.
bool GameEventManager::CheckCondition(const GameEventCondition& condition) const {
    const Ref<IGameEventData> event = GameEvent(condition.GameEventConfig.Id());
    return event && condition.Check(event->Status());
}

void GameEventManager::OpenScreen() {
    const Ptr<AbstractPresenterConfig> presenter = GameEventManagerConfig::Instance()->GameEventsPresenter.Load();
    if (!presenter) {
        Log::Error("[GameEventManager] The content has no screen of the game events to open");
        return;
    }
    presenter->Open(false);
}

void GameEventManager::OnSyncGameEventActivated(const SyncGameEventActivatedEventResponse& event) {
    if (!event.GameEvent)
        return;
    // The rewards are announced first, so their listeners run while the source still holds the
    // previous activation. With no rewards the source is updated all the same.
    const RewardResultBase::List results = RewardsResult(event);
    if (!results.empty())
        ActivationRewardsReceiveEvent(ConfigId<AbstractGameEventConfig>(event.GameEvent->eventResId), results);
    _syncEventsSource->OnSyncGameEventActivated(*event.GameEvent);
}

// Looks at the rule and not at the event's condition, so pushes can be planned for an event that
// the player cannot open yet.
std::vector<PushNotifyInfo> GameEventManager::GetActualPushes() const {
    const DateTime now = _timeManager->SystemTimeUTC();
    std::vector<PushNotifyInfo> pushes;
    for (const uint32_t id : _order) {
        const AbstractGameEventConfig& config = *_events.at(id)->Config();
        if (!config.NotificationConfig || !config.ActiveRule)
            continue;
        const Ptr<PushNotificationConfig> notification = config.NotificationConfig.Load();
        const Ref<IRuleData> rule = notification ? _ruleManager->Rule(config.ActiveRule.Id()) : nullptr;
        if (rule)
            NotificationHelper::AddPushes(pushes, *notification, *rule, now);
    }
    return pushes;
}

} // namespace corvane
