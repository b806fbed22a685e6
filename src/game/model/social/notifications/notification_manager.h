#pragma once

#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/services/sdk/nuvra_sdk.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/model/social/notifications/pushes_state.h"

namespace corvane {

class IConnectionManager;
class ISceneManager;
class ITimeManager;

// While the game runs only static pushes stay planned, and each is withdrawn about a minute before its time so that
// the player is not told what the game shows; in the background the dynamic ones join them, and they are withdrawn
// on the return.
class NotificationManager final : public Object,
                                  public INotificationManager,
                                  public IPauseListener,
                                  public INuvraNotificationCenterAuthorizationDelegate {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    void UpdatePushes() override;
    void AddNotificationSource(INotificationSource& source) override;
    void ApplyNotificationSettings() override;
    void TryToGetPushPermissions(Callback<void(bool)> callback) override;

    void OnPause(bool pauseStatus) override;
    void OnRequestUserNotificationsAuthorizationWithResult(bool granted) override;

    // For tests and the debug panel.
    const PushesState* Plan() const { return _plan ? &*_plan : nullptr; }

private:
    DateTime UtcNow() const;
    void Schedule(DateTime now, NotificationSourceType sourceType, int offsetMinutes);
    void ReScheduleStaticPushes(DateTime now);
    void ReScheduleDynamicPushes();
    void UpdatePushes(DateTime now);
    void OnSecond();
    std::vector<std::shared_ptr<PushNotifyInfo>> Candidates(NotificationSourceType sourceType);

    std::optional<PushesState> _plan;
    int32_t _lastPushId = 0;
    DateTime _lastUpdateTime = DateTime::MinValue;
    DateTime _lastStaticSchedule = DateTime::MinValue;
    int32_t _rescheduleInterval = 1;
    bool _isPushesDisabled = false;
    bool _dynamicPlanned = false;
    bool _paused = false;
    bool _plannedOnce = false;
    bool _settingsJustSent = false;
    Token _delayedUpdate;
    Token _secondEvents;
    std::vector<Token> _sourceEvents;
    std::vector<Callback<void(bool)>> _permissionCallbacks;
    std::function<void(int, const std::string&, int64_t)> _addLocalPush;
    std::function<void(int)> _removeLocalPush;
    std::function<void()> _removeAllLocalNotifications;
    Ref<ITimeManager> _timeManager;
    Ref<IConnectionManager> _connectionManager;
    Ref<ISceneManager> _sceneManager;
};

} // namespace corvane
