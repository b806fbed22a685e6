/*
 * Keeps count of the timed rewards that an event has made due since the last claim. The server's
 * record seeds the clock, and UpdateStatus works out the due count from it when the event changes,
 * when the timer fires and after a successful claim. HasRewards and GetCurrentRewards read that
 * stored count, so they are as fresh as the last UpdateStatus. Release takes the handler off the
 * event, which the destructor does not do, so it has to run before the object goes.
 */
#include "game/model/economy/bonuses/daily_reward_generator_data.h"

#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

#include <cmath>

namespace corvane {

int32_t GeneratorClock::Update(const RulePeriod& period, DateTime now, float periodDuration) {
    const DateTime activeStart = period.ActiveInterval.Start;
    const DateTime activeEnd = period.ActiveInterval.End;
    DateTime until = now;
    if (activeStart <= now && now < activeEnd) {
        // A last time before this start comes from an earlier run or from no claim at all. Without
        // the reset, the gap between the runs would count as due rewards.
        if (LastTime < activeStart) {
            LastIndex = 0;
            LastTime = activeStart;
        }
    } else if (activeEnd <= now && now < period.Period.End) {
        if (LastTime < activeStart) {
            LastIndex = 0;
            LastTime = activeStart;
        }
        until = activeEnd;
    } else {
        return 0;
    }
    if (periodDuration <= 0)
        return 0;
    const auto seconds = static_cast<float>((until - LastTime).TotalSeconds());
    // Rounding up makes a reward due as soon as its period begins: with 3600-second periods, 1
    // second gives 1, 3600 seconds still give 1 and 5400 give 2.
    return static_cast<int32_t>(std::ceil(seconds / periodDuration));
}

DailyRewardGeneratorData::DailyRewardGeneratorData(Ptr<DailyRewardGeneratorConfig> config,
                                                   Ref<IGameEventData> gameEvent, Ref<ITimeManager> timeManager,
                                                   Ref<IServerManager> serverManager,
                                                   const ServerData::DailyRewardGenerator* record)
    : _config(std::move(config)),
      _gameEvent(std::move(gameEvent)),
      _timeManager(std::move(timeManager)),
      _serverManager(std::move(serverManager)) {
    _active = _gameEvent->Status() == GameEventStatus::Active;
    _gameEvent->ChangeEvent.Add({this, [this](IGameEventData&) { UpdateStatus(); }});
    if (record) {
        _clock.LastTime = record->lastTime;
        _clock.LastIndex = record->point;
    }
    UpdateStatus();
}

DailyRewardGeneratorData::~DailyRewardGeneratorData() {
    _timer.Dispose();
}

void DailyRewardGeneratorData::UpdateStatus() {
    _timer.Dispose();
    const bool wasActive = _active;
    const int32_t wasDue = _dueCount;
    _active = _gameEvent->Status() == GameEventStatus::Active;
    const DateTime now = _timeManager->SystemTimeUTC();
    const RulePeriod period = _gameEvent->RealPeriod();
    _dueCount = _clock.Update(period, now, _config->PeriodDuration);
    if (_active) {
        // The end of the last period already counted: index 2 with 1 due and 3600-second periods
        // gives 10800 seconds after the start. Just past it the count rises.
        DateTime next = period.ActiveInterval.Start.AddSeconds(
            static_cast<float>(_config->PeriodDuration * static_cast<float>(_clock.LastIndex + _dueCount)));
        // A boundary already past or at most 5 seconds away is replaced by a check 15 seconds from
        // now, so the timer does not fire over and over around it.
        if (next - now <= TimeSpan::FromSeconds(5))
            next = now.AddSeconds(15);
        _timer = _timeManager->AddTimer(next, Action{this, [this] { UpdateStatus(); }});
    }
    // Raised last, so that handlers read the new state with the next timer already set.
    if (_active != wasActive || _dueCount != wasDue)
        ChangeEvent(*this);
}

std::vector<Ptr<IRewardObject>> DailyRewardGeneratorData::GetCurrentRewards() const {
    std::vector<Ptr<IRewardObject>> rewards;
    for (int32_t i = _clock.LastIndex; i < _clock.LastIndex + _dueCount; ++i)
        for (const IRewardObjectLink& link : _config->RewardsAt(i))
            if (Ptr<IRewardObject> reward = link.Load())
                rewards.push_back(std::move(reward));
    return rewards;
}

void DailyRewardGeneratorData::RequestRewards(Callback<void(bool, const RewardResultBase::List&)> callback) {
    _serverManager->GetDailyRewardGeneratorReward(
        ConfigId<DailyRewardGeneratorConfig>(_config),
        {this, [this, callback](bool success, int32_t point, DateTime lastTime, std::optional<RewardResults> results) {
             if (success) {
                 // The server's index and time replace the local ones before the callback runs, so
                 // the caller sees the updated count. On failure the clock stays as it was and the
                 // callback still runs.
                 _clock.LastIndex = point;
                 _clock.LastTime = lastTime;
                 UpdateStatus();
             }
             if (callback)
                 callback(success, results ? *results : RewardResultBase::List());
         }});
}

void DailyRewardGeneratorData::Release() {
    // The game events may have gone first at shutdown.
    if (IGameEventData* event = _gameEvent.Get())
        event->ChangeEvent.RemoveAll(this);
    _timer.Dispose();
}

} // namespace corvane
