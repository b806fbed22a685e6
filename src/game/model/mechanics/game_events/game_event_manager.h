#pragma once

#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/social/notifications/i_notification_manager.h"

#include <map>

namespace corvane {

class GameEventData;
class IConnectionManager;
class ITimeManager;
class SyncEventsSource;
struct SyncGameEventActivatedEventResponse;

// Holds one live object for each configured event, feeds the server's activations to them and announces what the
// activations gave. It plans a push for each coming active interval of an event that has a notification.
class GameEventManager final : public Object, public IGameEventManager, public INotificationSource {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    std::vector<Ref<IGameEventData>> GameEvents() const override;
    Ref<IGameEventData> GameEvent(ConfigId<AbstractGameEventConfig> id) const override;
    bool HasActiveEventByTag(const Ptr<TagConfig>& tag) const override;
    bool CheckCondition(const GameEventCondition& condition) const override;
    void OpenScreen() override;

    NotificationSourceType Type() const override { return NotificationSourceType::Static; }
    std::vector<PushNotifyInfo> GetNotifications() override { return GetActualPushes(); }

private:
    void OnSyncGameEventActivated(const SyncGameEventActivatedEventResponse& event);
    std::vector<PushNotifyInfo> GetActualPushes() const;
    void Release();

    Ref<IConnectionManager> _connectionManager;
    Ref<IRuleManager> _ruleManager;
    Ref<ITimeManager> _timeManager;
    std::vector<uint32_t> _order; // Ids in the order of the config.
    std::map<uint32_t, Ptr<GameEventData>> _events;
    Token _syncGameEventToken;
    Ptr<SyncEventsSource> _syncEventsSource;
};

} // namespace corvane
