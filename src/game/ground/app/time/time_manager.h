#pragma once

#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/app/time/timer_container.h"

namespace corvane {

class IConnectionManager;

// Learns the device clock's offset from the server once, by a ping at start-up. After a long stay in the background it
// asks again, and restarts the client if the device's clock was moved meanwhile.
class TimeManager final : public Object, public ITimeManager, public IFrameListener, public IPauseListener {
public:
    // In seconds.
    static constexpr float TickDeltaTime = 0.1f;
    static constexpr float SecondDeltaTime = 1.0f;
    static constexpr double PauseTimeThreshold = 60;
    static constexpr double DeviationTimeThreshold = 10;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    DateTime SystemTimeUTC() const override { return DateTime::UtcNow() + _timeOffset; }
    TimeSpan CurrentLocalTimeOffset() const override { return _currentLocalTimeOffset; }
    TimeSpan RandomLocalTimeOffset() const override { return _randomLocalTimeOffset; }
    DateTime ChangeLocalTimeExpire() const override { return _changeLocalTimeExpire; }

    DateTime ToUserTime(DateTime serverUtcTime) const override;
    DateTime LocalizedServerTimeToUserTime(DateTime serverTime, bool ignoreRandomShift) const override;
    DateTime LocalizedServerUtcToServerUtc(DateTime localizedServerUtc, bool ignoreRandomShift) const override;

    Token AddTimer(DateTime expireTime, Callback<void(DateTime)> callback) override;
    Token AddTimer(DateTime expireTime, Action callback) override;
    Token AddTimer(DateTime expire, TimeSpan period, Action callback) override;

private:
    void OnFrame() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Time; }
    void OnPause(bool pauseStatus) override;

    // Calls back with the server's time, or with nothing if the ping failed.
    void Ping(Callback<void(std::optional<DateTime>)> callback);
    void FollowPlayerOffsets();
    void MeasureOffset(DateTime requestTime, std::optional<DateTime> serverTime);
    void CheckClockAfterPause(std::optional<DateTime> serverTime);
    TimeSpan LocalShift(bool ignoreRandomShift) const;
    TimeSpan UserShift() const;

    Ref<IConnectionManager> _connectionManager;
    TimerContainer _timerContainer;
    TimeSpan _timeOffset;
    std::optional<DateTime> _pauseDateStart;
    float _tickTime = 0;
    float _secondTime = 0;

    TimeSpan _currentLocalTimeOffset;
    TimeSpan _randomLocalTimeOffset;
    DateTime _changeLocalTimeExpire;
    Token _eventToken;
};

} // namespace corvane
