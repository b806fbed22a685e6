#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

#include <map>

namespace corvane {

class ActivatedGameEventConfig;
class Condition;
class ServerConfig;

// A passive event: always switched on, and never talks to the server.
class LocalActivation final : public Object, public IActivation {
public:
    void Activate() override {}
    bool HasMethod(ActivationMethod) const override { return true; }
    bool IsActive() const override { return true; }
    bool CanActivate() const override { return true; }
};

// The server's activation times of the synchronised events, and the requests that ask for more.
class ISyncEventsSource {
public:
    virtual ~ISyncEventsSource() = default;

    // With the event's config id.
    Signal<uint32_t> ActivationTimeChangeEvent;

    // The minimum date-time when the server has never activated it.
    virtual DateTime LastActivationTime(uint32_t gameEventConfigId) const = 0;
    // Asks the server to activate it, unless a request for it is under way already.
    virtual void Activate(uint32_t gameEventConfigId, DateTime startTime) = 0;
    virtual void OnSyncGameEventActivated(const ServerData::SyncGameEvent& gameEvent) = 0;
};

// Sends one event's activation request after a start delay, and again every retry delay after a refusal, at most
// TryMax times in all. It reports when it has nothing more to send.
class RetryActivateOperation final : public Object, public IDisposable {
public:
    RetryActivateOperation(uint32_t gameEventConfigId, int32_t tryMax, int32_t startDelayMs, int32_t retryDelayMs,
                           Action finished);

    void Run();
    void Dispose() override { StopTimer(); }
    void StopTimer() { _timerHandler.Dispose(); }

private:
    void OnAnswer(bool success);

    int32_t _tryMax;
    uint32_t _gameEventConfigId;
    int32_t _attemptNum = 0;
    bool _repeats = false; // Whether a timer will try again.
    Token _timerHandler;
    Action _finished;
};

class SyncEventsSource final : public Object, public ISyncEventsSource {
public:
    SyncEventsSource(const WireArray<ServerData::SyncGameEvent>& gameEvents, Ptr<ServerConfig> serverConfig);
    ~SyncEventsSource() override;

    DateTime LastActivationTime(uint32_t gameEventConfigId) const override;
    void Activate(uint32_t gameEventConfigId, DateTime startTime) override;
    void OnSyncGameEventActivated(const ServerData::SyncGameEvent& gameEvent) override;

private:
    void Release(uint32_t gameEventConfigId);

    Ptr<ServerConfig> _serverConfig;
    std::map<uint32_t, ServerData::SyncGameEvent> _syncGameEvents;
    std::map<uint32_t, Ptr<RetryActivateOperation>> _activationHandlers;
};

// An event that the server switches on for the current period of its rule.
class SyncActivation final : public Object, public IActivation {
public:
    SyncActivation(Ref<IGameEventAvailability> availability, ISyncEventsSource& syncEventsSource,
                   ActivationMethod activationMethod, const ActivatedGameEventConfig& config);
    ~SyncActivation() override;

    void Activate() override;
    bool HasMethod(ActivationMethod method) const override { return method == _activationMethod; }
    bool IsActive() const override;
    bool CanActivate() const override;

private:
    ISyncEventsSource& _syncEventsSource;
    uint32_t _configId;
    ActivationMethod _activationMethod;
    Ref<IGameEventAvailability> _availability;
    Ptr<Condition> _activationCondition;
    TimeSpan _safeActivationMs;
    Token _sourceToken;
};

} // namespace corvane
