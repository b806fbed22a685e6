/*
 * Plans local pushes on the device and withdraws them again, as the game runs, pauses and returns.
 * A static plan is made first and clears what was planned before; a pause or shutdown makes it
 * afresh and adds the dynamic pushes on top. Both go through Schedule, which collects candidates
 * from the sources, lets the plan choose among them and hands the chosen ones to the device. A
 * timer driven by second events withdraws static pushes that are nearly due, and the same pass
 * clears dynamic ones after a return.
 */
#include "game/model/social/notifications/notification_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/engine_utils/vibration.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/model/social/notifications/notification_helper.h"

namespace corvane {
namespace {

const TimeSpan UpdatePeriod = TimeSpan::FromSeconds(60);
// A static push is withdrawn once its time is this close, since the update runs about once a minute.
const TimeSpan WithdrawAhead = TimeSpan::FromMinutes(1);
// The static plan starts this far ahead because anything nearer falls within WithdrawAhead and
// would be withdrawn by the next update.
constexpr int StaticOffsetMinutes = 1;
constexpr int FramesAfterReturn = 2;

} // namespace

void NotificationManager::Declare(Dependencies& needs) {
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_sceneManager, "_sceneManager");
}

DateTime NotificationManager::UtcNow() const {
    return _timeManager->SystemTimeUTC();
}

void NotificationManager::Init(IContainer&, Action ready) {
    const NotificationManagerConfig& config = *NotificationManagerConfig::Instance();
    // Set before the center is started below, so that the delegate is in place when an
    // authorization result arrives.
    NuvraNotificationCenter::SetAuthorizationDelegate(this);
    const Settings& settings = *Settings::Instance();
    if (NuvraManager::IsNotificationsAllowed() && settings.EnabledNotifications() != 0 &&
        !settings.NotificationsDisabled()) {
        Log::Info("[NotificationManager] NuvraNotificationCenter.manuallyStartCenter()");
        NuvraNotificationCenter::EnableNuvraNotifications(NuvraNotificationsType::All);
    }
    _addLocalPush = [](int id, const std::string& message, int64_t time) {
        NuvraManager::Instance().AddLocalPush(id, message, time);
    };
    _removeLocalPush = [](int id) { NuvraManager::Instance().RemoveLocalPush(id); };
    _removeAllLocalNotifications = [] { NuvraManager::Instance().RemoveAllLocalNotifications(); };
    // Sources can register only from here on: AddNotificationSource ignores a call made while
    // there is no plan.
    _plan.emplace(config.MaxNotificationsCount, config);
    Global::Register(this);
    _sceneManager->RunOnLobbyFirstLoad({this, [this] { ReScheduleStaticPushes(UtcNow()); }});
    _secondEvents = _timeManager->SecondEvent.Subscribe(this, [this] { OnSecond(); });
    _rescheduleInterval = config.RescheduleInterval;
    _isPushesDisabled = config.DisableNotifications;
    ready();
}

void NotificationManager::OnShutdown() {
    NuvraNotificationCenter::SetAuthorizationDelegate(nullptr);
    Global::Unregister(this);
    // Pushes for the time after the game closes are planned here. If a pause has already planned
    // them, _dynamicPlanned makes this do nothing.
    if (_plan)
        ReScheduleDynamicPushes();
    _secondEvents.Dispose();
    _delayedUpdate.Dispose();
    ObservableUtils::ReleaseTokens(_sourceEvents);
}

void NotificationManager::AddNotificationSource(INotificationSource& source) {
    if (!_plan)
        return;
    // Sources are compared by address, so two objects of the same class both register.
    const auto known = std::ranges::find_if(
        _plan->Sources, [&](const Ref<INotificationSource>& held) { return held.Get() == &source; });
    if (known != _plan->Sources.end())
        return;
    _plan->Sources.push_back(Ref<INotificationSource>(&source));
    // The token stays until shutdown, even when its source has dropped out of the plan.
    _sourceEvents.push_back(source.PushChangeEvent.Subscribe(this, [this] { ReScheduleStaticPushes(UtcNow()); }));
}

void NotificationManager::ApplyNotificationSettings() {
    const Settings& settings = *Settings::Instance();
    _connectionManager->SendRequest(Make<SetNotificationSettingsRequest>(
        settings.PushNotifyStart(), static_cast<int32_t>(settings.EnabledNotifications()), settings.PushNotifyEnd()));
}

void NotificationManager::UpdatePushes() {
    if (_plan && _plan->SettingsChanged()) {
        ApplyNotificationSettings();
        // Tells ReScheduleStaticPushes, which the update below may reach, not to send the same
        // settings a second time.
        _settingsJustSent = true;
    }
    UpdatePushes(UtcNow());
    _settingsJustSent = false;
}

// A source that is gone drops out; one that throws is logged and skipped.
std::vector<std::shared_ptr<PushNotifyInfo>> NotificationManager::Candidates(NotificationSourceType sourceType) {
    std::erase_if(_plan->Sources, [](const Ref<INotificationSource>& source) { return !source; });
    std::vector<std::shared_ptr<PushNotifyInfo>> candidates;
    // The loop walks a copy, since a source that registers another one while it is asked would
    // grow the list and invalidate the iteration.
    for (const Ref<INotificationSource>& source : std::vector(_plan->Sources)) {
        try {
            if (!source || source->Type() != sourceType)
                continue;
            for (PushNotifyInfo& push : source->GetNotifications())
                candidates.push_back(std::make_shared<PushNotifyInfo>(std::move(push)));
        } catch (const std::exception& failure) {
            Log::Exception(failure, "a notification source");
        }
    }
    return candidates;
}

// Adds to whatever is planned already and removes nothing; callers clear first where they need to.
// With all kinds switched off it plans nothing.
void NotificationManager::Schedule(DateTime now, NotificationSourceType sourceType, int offsetMinutes) {
    const uint32_t enabled = Settings::Instance()->EnabledNotifications();
    Log::Warning("Test scheduling: {0} {1}", !_plan, enabled);
    if (!_addLocalPush || !_plan || enabled == 0)
        return;
    const DateTime at = now.AddMinutes(offsetMinutes);
    PushTimeLine timeLine =
        _plan->CreatePushTimeLine(Candidates(sourceType), at, NotificationHelper::GetNotifyIntervalUtc(*_timeManager));
    const PushesState::Selection selection = _plan->SelectPushes(timeLine);
    Log::Warning("Test scheduling - count: {0} {1}", selection.Chosen.size(), selection.Discarded.size());
    for (const PushTimeLine::Node& node : selection.Chosen) {
        for (const std::shared_ptr<PushNotifyInfo>& push : node.Pushes) {
            // Numbering starts at 1 after a static plan and runs on into the dynamic one: after
            // five static pushes the first dynamic push gets 6, so the ids don't clash.
            push->Id = ++_lastPushId;
            const int64_t unix = TimeUtils::ToUnixTime(node.Time);
            Log::Warning("Test scheduling - push: {0} {1} unix {2} current unix {3}", push->Id, push->Message, unix,
                         TimeUtils::ToUnixTime(UtcNow()));
            _addLocalPush(push->Id, push->Message, unix);
            _plan->AddScheduled(push, node.Time, sourceType);
        }
    }
    for (const std::shared_ptr<PushNotifyInfo>& push : selection.Discarded)
        _plan->AddDiscarded(push);
}

// Removing all notifications removes only delivered ones, so each planned push is withdrawn by its id as well;
// otherwise an old plan would still fire, even after the player switched notifications off. Changed settings are
// sent here too, or the next login would bring back the server's copy.
void NotificationManager::ReScheduleStaticPushes(DateTime now) {
    if (_isPushesDisabled || !_plan)
        return;
    _removeAllLocalNotifications();
    const Settings& settings = *Settings::Instance();
    std::vector<int> planned;
    for (const auto& [id, interval] : settings.StaticPushes)
        planned.push_back(id);
    for (const auto& [id, interval] : settings.DynamicPushes)
        planned.push_back(id);
    for (const int id : planned)
        _removeLocalPush(id);
    // The first plan of a run sends nothing; later ones send only when the settings differ and
    // UpdatePushes has not just done so.
    if (_plannedOnce && _plan->SettingsChanged() && !_settingsJustSent)
        ApplyNotificationSettings();
    _plannedOnce = true;
    // Ids can start over because the pushes that held the old ones were withdrawn above.
    _lastPushId = 0;
    _plan->Reset();
    Schedule(now, NotificationSourceType::Static, StaticOffsetMinutes);
    _lastStaticSchedule = now;
}

// Runs once per stay in the background. The flag is cleared only by the delayed update after a
// return, so a new pause before that update keeps the plan already made.
void NotificationManager::ReScheduleDynamicPushes() {
    if (_dynamicPlanned)
        return;
    _dynamicPlanned = true;
    if (_isPushesDisabled)
        return;
    const DateTime now = UtcNow();
    // The static plan must come first: it withdraws dynamic pushes too and restarts the ids.
    ReScheduleStaticPushes(now);
    Schedule(now, NotificationSourceType::Dynamic, 0);
}

void NotificationManager::UpdatePushes(DateTime now) {
    if (_isPushesDisabled || !_plan)
        return;
    // With an interval of 1, a plan made at 10:00 is made again at the first update from 11:00 on.
    // _lastUpdateTime is not moved on this path, so when OnSecond led here the next second event
    // runs the withdrawal below.
    if (_plan->SettingsChanged() || (now - _lastStaticSchedule).TotalHours() >= _rescheduleInterval)
        return ReScheduleStaticPushes(now);
    _lastUpdateTime = now;
    const Settings& settings = *Settings::Instance();
    std::vector<int> withdrawn;
    for (const auto& [id, interval] : settings.StaticPushes) {
        // At 12:00:00 a push for 12:00:40 is withdrawn, while one for 12:01:30 waits for the pass
        // a minute later.
        if (interval.Start <= now + WithdrawAhead)
            withdrawn.push_back(id);
    }
    // Dynamic pushes go whatever their time, since they are meant for the background only.
    for (const auto& [id, interval] : settings.DynamicPushes)
        withdrawn.push_back(id);
    // The ids were gathered first so that RemoveScheduled is not called while the maps are being
    // walked.
    for (const int id : withdrawn) {
        Log::Warning("Test scheduling - remove push with id {0}", id);
        _removeLocalPush(id);
        _plan->RemoveScheduled(id);
    }
}

// While paused no update runs, or it would withdraw the dynamic pushes.
void NotificationManager::OnSecond() {
    if (_paused)
        return;
    const DateTime now = UtcNow();
    // _lastUpdateTime begins at the minimum date, so the first second event passes at once.
    if (now - _lastUpdateTime >= UpdatePeriod)
        UpdatePushes(now);
}

void NotificationManager::OnPause(bool pauseStatus) {
    _paused = pauseStatus;
    // Cancels an update still waiting from an earlier return; it would otherwise withdraw the
    // dynamic pushes during the new pause.
    _delayedUpdate.Dispose();
    if (pauseStatus) {
        ReScheduleDynamicPushes();
        return;
    }
    _delayedUpdate = ObservableUtils::NextFrames(FramesAfterReturn, {this, [this] {
                                                                         _dynamicPlanned = false;
                                                                         UpdatePushes(UtcNow());
                                                                     }});
}

// The postponed question is switched off whatever the outcome. The callback runs at once if
// notifications are allowed (true) or the device is not on iOS (false); on iOS it waits for the
// authorization result.
void NotificationManager::TryToGetPushPermissions(Callback<void(bool)> callback) {
    NotificationHelper::DisablePostponePushPermissionsRequest();
    if (NuvraManager::IsNotificationsAllowed())
        return callback(true);
    if (!Vibration::IsIOS)
        return callback(false);
    _permissionCallbacks.push_back(std::move(callback));
    NuvraNotificationCenter::EnableNuvraNotifications(NuvraNotificationsType::All);
}

void NotificationManager::OnRequestUserNotificationsAuthorizationWithResult(bool granted) {
    Log::Info("[NotificationManager] OnRequestUserNotificationsAuthorizationWithResult {0}", granted);
    // One result answers all waiting requests. They are moved out before the calls, so a callback
    // that asks again joins a new list instead of changing the one being walked.
    const std::vector<Callback<void(bool)>> callbacks = std::move(_permissionCallbacks);
    _permissionCallbacks.clear();
    for (const Callback<void(bool)>& callback : callbacks)
        callback(granted);
}

} // namespace corvane
