/*
 * Estimates the server's clock as an offset from the device's clock, and drives the periodic
 * signals and the timers. Init pings the server, and MeasureOffset sets the offset before ready is
 * called. OnFrame then feeds two accumulators, one for ticks with their timers and one for
 * seconds. After a long enough pause the server is asked again, and the app restarts if the two
 * clocks disagree too much about the time away. The player's own offsets come from the player data
 * and its change events, and are used to convert localized times.
 */
#include "game/ground/app/time/time_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/responses/session_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"

#include <cmath>

namespace corvane {
namespace {

// The longest that the device's clock may move between a ping and its answer for the move to be the ping's round trip:
// a clock set on by hand, or to a new day, while the ping was on its way moves it by more, and then the answer's time
// is taken as it comes.
constexpr double LongestRoundTripSeconds = 60;

// Adds the frame to an accumulator and says whether a period has passed. Only the remainder is kept.
bool Accumulate(float& time, float period) {
    time += Time::UnscaledDelta();
    if (time <= period)
        return false;
    // With a period of 1, an accumulated 3.2 gives one signal and carries 0.2 over, so a long
    // frame causes no burst and the beat keeps its phase.
    time = std::fmod(time, period);
    return true;
}

Callback<void(DateTime)> IgnoringTime(const Action& callback) {
    return {callback.GetOwner(), [callback](DateTime) { callback(); }};
}

// The ends of the calendar stand for "never" and "always", and a shift must not throw over them.
DateTime Shifted(DateTime time, TimeSpan shift) {
    // Clamping happens on ticks: MaxValue moved on by two hours stays at the last tick, and a time
    // near the start moved back stops at 0.
    return DateTime(std::clamp<int64_t>(time.Ticks() + shift.Ticks(), 0, DateTime::MaxTicks), time.Kind());
}

double SecondsBetween(DateTime a, DateTime b) {
    return (a - b).Abs().TotalSeconds();
}

} // namespace

void TimeManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
}

void TimeManager::Init(IContainer&, Action ready) {
    LoopManager::Register(this);
    Global::Register(this);
    FollowPlayerOffsets();
    // The request time is captured as the lambda is built, before the ping is sent, so that the
    // round trip can be measured from it. An answer without a time still leads to ready.
    Ping({this, [this, ready, requestTime = DateTime::UtcNow()](std::optional<DateTime> serverTime) {
              MeasureOffset(requestTime, serverTime);
              ready();
          }});
}

void TimeManager::OnShutdown() {
    _eventToken.Dispose();
    LoopManager::Unregister(this);
    Global::Unregister(this);
    TickEvent.Clear();
    SecondEvent.Clear();
    _timerContainer.Clear();
}

void TimeManager::Ping(Callback<void(std::optional<DateTime>)> callback) {
    _connectionManager->Ping({this, [callback](const Ptr<PingResponse>& answer) {
                                  callback(answer ? std::optional(answer->Response->Ts) : std::nullopt);
                              }});
}

void TimeManager::FollowPlayerOffsets() {
    const auto take = [this](const std::optional<ServerData::Player>& player) {
        if (!player)
            return;
        _currentLocalTimeOffset = TimeSpan::FromSeconds(player->CurrentLocalTimeOffset);
        _randomLocalTimeOffset = TimeSpan::FromSeconds(player->RandomLocalTimeOffset);
        _changeLocalTimeExpire = player->ChangeLocalTimeExpire;
    };
    _eventToken = _connectionManager->AddEventListener<PlayerChangedEventResponse>(
        {this, [take](const PlayerChangedEventResponse& event) { take(event.Data); }});
    // The player may have been loaded before the listener was added, so the data at hand is taken
    // too.
    if (const Ptr<ServerData>& model = _connectionManager->Data())
        take(model->player);
}

void TimeManager::MeasureOffset(DateTime requestTime, std::optional<DateTime> serverTime) {
    const DateTime deviceNow = DateTime::UtcNow();
    const TimeSpan trip = deviceNow - requestTime;
    const double seconds = trip.TotalSeconds();
    // The answer's time is taken to be half a round trip old. Sent at 10:00:00 and answered at
    // 10:00:02 with 10:05:01, it makes the server's time now 10:05:02 and the offset five minutes.
    // A negative trip, from a clock set back meanwhile, adds nothing. Without an answer the offset
    // becomes zero.
    const TimeSpan half(seconds < 0 || seconds > LongestRoundTripSeconds ? 0 : trip.Ticks() / 2);
    const DateTime serverNow = serverTime ? *serverTime + half : deviceNow;
    _timeOffset = serverNow - deviceNow;

    Log::Info("[TimeManager] Ping half-time: {0}", half);
    Log::Info("[TimeManager] SERVER TIME: {0}", SystemTimeUTC());
    Log::Info("[TimeManager] SERVER TIME UTC: {0}", SystemTimeUTC());
    Log::Info("[TimeManager] REAL SERVER TIME: {0}", serverNow);
    Log::Info("[TimeManager] REAL SERVER TIME UTC: {0}", serverNow);
    Log::Info("[TimeManager] OFFSET: {0}", _timeOffset);
}

void TimeManager::OnFrame() {
    if (Accumulate(_tickTime, TickDeltaTime)) {
        TickEvent();
        // Timers are checked on ticks, not on every frame, and after the subscribers of TickEvent
        // have run.
        _timerContainer.ProcessTimers(SystemTimeUTC());
    }
    if (Accumulate(_secondTime, SecondDeltaTime))
        SecondEvent();
}

void TimeManager::OnPause(bool pauseStatus) {
    if (pauseStatus)
        _pauseDateStart = SystemTimeUTC();
    // A run that began in the background has no start of the pause to measure from.
    if (pauseStatus || !_pauseDateStart)
        return;

    const double away = SecondsBetween(SystemTimeUTC(), *_pauseDateStart);
    Log::Info("[TimeManager] Time In Pause: {0}", away);
    if (away < PauseTimeThreshold)
        return;
    Log::Info("[TimeManager] PauseTimeThreshold check passed");
    Ping({this, &TimeManager::CheckClockAfterPause});
}

// Both lengths are measured from the same start of the pause. If the device's clock says 600
// seconds and the server's 100, the delta is 500, and the app restarts when that is above the
// threshold. The answer's travel time is part of the delta, as no half trip is added here.
void TimeManager::CheckClockAfterPause(std::optional<DateTime> serverTime) {
    if (!serverTime) {
        Log::Info("[TimeManager] ping failed");
        return;
    }
    const double local = SecondsBetween(SystemTimeUTC(), *_pauseDateStart);
    const double server = SecondsBetween(*serverTime, *_pauseDateStart);
    const double delta = std::abs(server - local);
    Log::Info("[TimeManager] r.response: {0}, SystemTimeUTC: {1}, _pauseDateStart: {2}", *serverTime, SystemTimeUTC(),
              *_pauseDateStart);
    Log::Info("[TimeManager] restore app, pause time local: {0}, pause time server: {1}", local, server);
    Log::Info("[TimeManager] delta with server: {0}", delta);
    if (delta > DeviationTimeThreshold)
        Runner::RestartApp(Runner::RestartReason());
}

TimeSpan TimeManager::LocalShift(bool ignoreRandomShift) const {
    return _currentLocalTimeOffset + (ignoreRandomShift ? TimeSpan::Zero : _randomLocalTimeOffset);
}

TimeSpan TimeManager::UserShift() const {
    // From one reading of the clock, so that a whole hour stays a whole hour.
    const DateTime deviceNow = DateTime::UtcNow();
    // Holds the time zone and the device clock's error together. For a device at UTC+3 that is
    // five minutes ahead of the server, the offset is minus five minutes and the shift 3:05, so a
    // shifted server time agrees with what the device's clock shows.
    return deviceNow.ToLocalTime() - (deviceNow + _timeOffset);
}

DateTime TimeManager::ToUserTime(DateTime serverUtcTime) const {
    // MaxValue is passed through, since a negative shift would move it off the end and it would no
    // longer compare equal to MaxValue.
    return serverUtcTime == DateTime::MaxValue ? serverUtcTime : Shifted(serverUtcTime, UserShift());
}

DateTime TimeManager::LocalizedServerTimeToUserTime(DateTime serverTime, bool ignoreRandomShift) const {
    if (serverTime == DateTime::MaxValue || serverTime == DateTime::MinValue)
        return serverTime;
    // The localized time already contains the player's shift, which is taken off as the device's
    // is added. 05:00 with a player shift of three hours and a user shift of two becomes 04:00.
    return Shifted(serverTime, UserShift() - LocalShift(ignoreRandomShift));
}

DateTime TimeManager::LocalizedServerUtcToServerUtc(DateTime localizedServerUtc, bool ignoreRandomShift) const {
    return Shifted(localizedServerUtc, -LocalShift(ignoreRandomShift));
}

Token TimeManager::AddTimer(DateTime expireTime, Callback<void(DateTime)> callback) {
    if (expireTime > SystemTimeUTC())
        return _timerContainer.AddTimer(expireTime, TimeSpan::Zero, std::move(callback));
    // A time equal to now counts as past. The callback runs before this call returns, so a caller
    // must be ready for it before it has the token.
    callback(SystemTimeUTC());
    return nullptr;
}

Token TimeManager::AddTimer(DateTime expireTime, Action callback) {
    return AddTimer(expireTime, IgnoringTime(callback));
}

Token TimeManager::AddTimer(DateTime expire, TimeSpan period, Action callback) {
    return _timerContainer.AddTimer(expire, period, IgnoringTime(callback));
}

} // namespace corvane
