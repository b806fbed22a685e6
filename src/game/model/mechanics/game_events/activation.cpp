/*
 * Activates game events on the server and tells whether one is active in its current window.
 * SyncActivation checks the window and the condition, then asks the source to activate;
 * SyncEventsSource runs at most one RetryActivateOperation per event and stores the activation
 * times. A successful answer only ends the operation: the event becomes active when
 * OnSyncGameEventActivated records the time and announces it.
 */
#include "game/model/mechanics/game_events/activation.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"

#include <limits>

namespace corvane {

RetryActivateOperation::RetryActivateOperation(uint32_t gameEventConfigId, int32_t tryMax, int32_t startDelayMs,
                                               int32_t retryDelayMs, Action finished)
    : _tryMax(tryMax), _gameEventConfigId(gameEventConfigId), _finished(std::move(finished)) {
    // A zero delay sends from inside the constructor and sets no timer, so the finish callback may
    // run before the caller has the object.
    if (startDelayMs == 0) {
        Run();
        return;
    }
    const Ref<ITimeManager> time = AppController::Time();
    const DateTime first = time->SystemTimeUTC() + TimeSpan::FromMilliseconds(startDelayMs);
    const Action run(this, [this] { Run(); });
    // A retry delay of zero or less gives a one-shot timer, and the first refusal then ends the
    // operation.
    _repeats = retryDelayMs > 0;
    _timerHandler =
        _repeats ? time->AddTimer(first, TimeSpan::FromMilliseconds(retryDelayMs), run) : time->AddTimer(first, run);
}

void RetryActivateOperation::Run() {
    // With _tryMax 3, three runs send. A fourth tick, which comes if the third request is still
    // unanswered, only stops the timer and finishes. A limit of zero finishes without sending.
    if (_attemptNum >= _tryMax) {
        StopTimer();
        _finished();
        return;
    }
    // Counted before sending, because OnAnswer compares this number with the limit.
    ++_attemptNum;
    AppController::Server()->ActivateGameEvent(_gameEventConfigId, {this, [this](bool success) { OnAnswer(success); }});
}

void RetryActivateOperation::OnAnswer(bool success) {
    // A refusal waits for the timer's next attempt, if there is one to come.
    if (success || !_repeats || _attemptNum >= _tryMax) {
        // The timer stops first, and nothing may follow _finished(): the callback can drop the
        // last reference to this operation.
        StopTimer();
        _finished();
    }
}

SyncEventsSource::SyncEventsSource(const WireArray<ServerData::SyncGameEvent>& gameEvents,
                                   Ptr<ServerConfig> serverConfig)
    : _serverConfig(std::move(serverConfig)) {
    for (const ServerData::SyncGameEvent& record : OrEmpty(gameEvents))
        _syncGameEvents.insert_or_assign(record.eventResId, record);
}

// Pending operations hold callbacks that point at this source, so they are disposed along with it.
SyncEventsSource::~SyncEventsSource() {
    for (auto& [id, operation] : _activationHandlers)
        operation->Dispose();
}

// An event without a record gets the earliest possible time, which lies before any window that
// starts later.
DateTime SyncEventsSource::LastActivationTime(uint32_t gameEventConfigId) const {
    const auto found = _syncGameEvents.find(gameEventConfigId);
    return found == _syncGameEvents.end() ? DateTime::MinValue : found->second.activationTime;
}

void SyncEventsSource::Activate(uint32_t gameEventConfigId, DateTime startTime) {
    if (_activationHandlers.contains(gameEventConfigId))
        return;
    const DateTime now = AppController::Time()->SystemTimeUTC();
    const DateTime first =
        DatetimeExtentions::SafeAdd(startTime, TimeSpan::FromMilliseconds(_serverConfig->StartDelayMs));
    // A start 2 s ago with StartDelayMs 5000 leaves 3000 ms; once the moment has passed, the delay
    // stays 0 and the request goes out at once. The cap, about 24.8 days, keeps the cast within
    // int32_t.
    int32_t delay = 0;
    if (first > now)
        delay = static_cast<int32_t>(
            std::min<double>((first - now).TotalMilliseconds(), std::numeric_limits<int32_t>::max()));
    // Held before it runs, since an operation without a delay sends, and may finish, at once.
    _activationHandlers[gameEventConfigId] = nullptr;
    const Ptr<RetryActivateOperation> operation =
        Make<RetryActivateOperation>(gameEventConfigId, _serverConfig->TryMax, delay, _serverConfig->RetryDelayMs,
                                     Action(this, [this, gameEventConfigId] { Release(gameEventConfigId); }));
    // If the operation finished inside its constructor, Release has already erased the placeholder
    // and nothing is stored. Storing it regardless would make Activate ignore this event from then
    // on.
    if (const auto found = _activationHandlers.find(gameEventConfigId); found != _activationHandlers.end())
        found->second = operation;
}

void SyncEventsSource::Release(uint32_t gameEventConfigId) {
    // Without a change event: whoever asked for the activation would only ask again.
    const auto found = _activationHandlers.find(gameEventConfigId);
    if (found == _activationHandlers.end())
        return;
    // Taken out of the map before disposal, so a nested call finds no entry, while this local
    // keeps the operation alive. It is null if the operation finished inside its constructor.
    const Ptr<RetryActivateOperation> operation = std::move(found->second);
    _activationHandlers.erase(found);
    if (operation)
        operation->Dispose();
}

// Retries end first, then the time is stored, and only then is the change announced, so that
// listeners calling IsActive() see the new time.
void SyncEventsSource::OnSyncGameEventActivated(const ServerData::SyncGameEvent& gameEvent) {
    Release(gameEvent.eventResId);
    _syncGameEvents.insert_or_assign(gameEvent.eventResId, gameEvent);
    ActivationTimeChangeEvent(gameEvent.eventResId);
}

SyncActivation::SyncActivation(Ref<IGameEventAvailability> availability, ISyncEventsSource& syncEventsSource,
                               ActivationMethod activationMethod, const ActivatedGameEventConfig& config)
    : _syncEventsSource(syncEventsSource),
      _configId(config.ConfigId()),
      _activationMethod(activationMethod),
      _availability(std::move(availability)),
      _activationCondition(config.ActivationCondition),
      _safeActivationMs(TimeSpan::FromMilliseconds(config.NotActivateEndOffsetMs)) {
    _sourceToken = syncEventsSource.ActivationTimeChangeEvent.Subscribe(this, [this](uint32_t id) {
        if (id == _configId)
            ChangedEvent();
    });
}

SyncActivation::~SyncActivation() {
    _sourceToken.Dispose();
}

// Both ends count as inside. An activation from an earlier run lies before StartTime and so does
// not make this one active.
bool SyncActivation::IsActive() const {
    const DateTime time = _syncEventsSource.LastActivationTime(_configId);
    return _availability->StartTime() <= time && time <= _availability->EndTime();
}

bool SyncActivation::CanActivate() const {
    if (IsActive() || !_activationCondition->Check())
        return false;
    const DateTime now = AppController::Time()->SystemTimeUTC();
    // Activation closes ahead of the end: with an end at 12:00 and an offset of 60000 ms, 11:59 is
    // the last moment that passes.
    const DateTime limit = DatetimeExtentions::SafeAdd(_availability->EndTime(), -_safeActivationMs);
    return _availability->StartTime() <= now && now <= limit;
}

void SyncActivation::Activate() {
    if (CanActivate())
        _syncEventsSource.Activate(_configId, _availability->StartTime());
}

} // namespace corvane
