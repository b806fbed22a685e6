/*
 * Tracks the daily bonus from the server's player data and owns the reward generators of the
 * configured events. Take copies the step and next time, HasReward compares that time with the
 * clock, and Recheck raises an event when the answer has flipped and sets the next timer. Init has
 * to take the data before the first Recheck and builds the generators before it reports ready. A
 * claim changes nothing here by itself; the new state arrives with the player change event.
 */
#include "game/model/economy/bonuses/vip_daily_bonus_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {

void VipDailyBonusManager::Declare(Dependencies& needs) {
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
}

void VipDailyBonusManager::Init(IContainer&, Action ready) {
    const Ptr<ServerData>& model = _serverManager->Data();
    Take(model && model->player ? &*model->player : nullptr);
    // With the old value already equal to the current one, Recheck normally just sets the timer,
    // and the starting state is announced once by the lines below.
    _oldHasReward = HasReward();
    Recheck();
    if (HasReward())
        NewDailyRewardEvent();
    else
        CollectDailyRewardEvent();
    _playerEvents = _serverManager->AddEventListener<PlayerChangedEventResponse>(
        {this, [this](const PlayerChangedEventResponse& event) { OnPlayerChanged(event); }});
    for (const ConfigLink<DailyRewardGeneratorConfig>& link :
         VipDailyBonusManagerConfig::Instance()->DailyRewardGenerators) {
        const Ptr<DailyRewardGeneratorConfig> config = link.Load();
        if (!config)
            continue;
        const Ref<IGameEventData> event = _gameEventManager->GameEvent(config->GameEventConfig.Id());
        if (!event)
            continue;
        // Stays null when the server has no record for this generator, which then starts with
        // index 0 and the minimum time. The generator copies the fields and does not keep the
        // pointer into the server data.
        const ServerData::DailyRewardGenerator* record = nullptr;
        if (model)
            for (const ServerData::DailyRewardGenerator& candidate : OrEmpty(model->dailyRewardGenerators))
                if (candidate.config == link.Id().Id) {
                    record = &candidate;
                    break;
                }
        _generators[link.Id()] = Make<DailyRewardGeneratorData>(config, event, _timeManager, _serverManager, record);
    }
    ready();
}

void VipDailyBonusManager::OnShutdown() {
    _playerEvents.Dispose();
    NewDailyRewardEvent.Clear();
    CollectDailyRewardEvent.Clear();
    _midnightTimer.Dispose();
    // Release comes before the clear because destroying a generator stops its timer but leaves its
    // handler on the game event.
    for (auto& [id, generator] : _generators)
        generator->Release();
    _generators.clear();
}

void VipDailyBonusManager::Take(const ServerData::Player* player) {
    // A missing player or bonus gives step 0 and the minimum time, which HasReward reads as
    // nothing due.
    const auto& bonus = player ? player->DailyBonus : std::nullopt;
    _totalDays = bonus ? static_cast<int32_t>(bonus->step) : 0;
    _nextTime = bonus ? bonus->next : DateTime::MinValue;
}

void VipDailyBonusManager::OnPlayerChanged(const PlayerChangedEventResponse& event) {
    // The old answer is read before Take overwrites the next time. After a claim that moves the
    // time to tomorrow it is true and the new one false, so Recheck raises
    // CollectDailyRewardEvent.
    _oldHasReward = HasReward();
    Take(event.Data ? &*event.Data : nullptr);
    Recheck();
}

void VipDailyBonusManager::Recheck() {
    const bool hasReward = HasReward();
    if (hasReward != _oldHasReward) {
        if (hasReward)
            NewDailyRewardEvent();
        else
            CollectDailyRewardEvent();
    }
    _oldHasReward = hasReward;
    _midnightTimer.Dispose();
    // HasReward turns true just after the next time, and a new day may bring a change too.
    const DateTime now = _timeManager->SystemTimeUTC();
    DateTime wake = _timeManager->SystemTimeTodayUTC().AddDays(1);
    const DateTime afterNext = _nextTime > DateTime::MinValue ? _nextTime.AddSeconds(1) : DateTime::MaxValue;
    // The earlier moment wins. At 10:00:00 with the next bonus at 18:00:00 the timer is set for
    // 18:00:01; with the bonus at 06:00 tomorrow it is set for midnight, and that check sets the
    // later one.
    if (afterNext > now && afterNext < wake)
        wake = afterNext;
    _midnightTimer = _timeManager->AddTimer(wake, Action{this, [this] {
                                                             _midnightTimer = {};
                                                             Recheck();
                                                         }});
}

bool VipDailyBonusManager::HasReward() const {
    // The comparison is strict, so at exactly the next time nothing is due yet; hence the extra
    // second in Recheck.
    return _nextTime > DateTime::MinValue && _nextTime < _timeManager->SystemTimeUTC();
}

std::vector<Ptr<IRewardObject>> VipDailyBonusManager::Rewards() const {
    std::vector<Ptr<IRewardObject>> rewards;
    int32_t day = 0;
    if (const auto month = VipDailyBonusManagerConfig::Instance()->MonthOf(_totalDays, day))
        for (const IRewardObjectLink& link : month->Rewards)
            if (Ptr<IRewardObject> reward = link.Load())
                rewards.push_back(std::move(reward));
    return rewards;
}

int32_t VipDailyBonusManager::CurrentIndex() const {
    int32_t day = 0;
    // Called for the day it writes; the month it returns is not needed here.
    VipDailyBonusManagerConfig::Instance()->MonthOf(_totalDays, day);
    return day;
}

IDailyRewardGeneratorData* VipDailyBonusManager::Generator(ConfigId<DailyRewardGeneratorConfig> id) const {
    const auto found = _generators.find(id);
    // Null for an id whose config did not load or whose event was not found in Init. The manager
    // keeps ownership, and the pointer is good until OnShutdown.
    return found != _generators.end() ? found->second.Get() : nullptr;
}

void VipDailyBonusManager::RequestReward(Callback<void(bool, const RewardResultBase::List&)> callback) {
    if (!HasReward())
        return;
    _serverManager->DailyBonus({this, [callback](bool success, RewardResults results) {
                                    if (callback)
                                        callback(success, results);
                                }});
}

} // namespace corvane
