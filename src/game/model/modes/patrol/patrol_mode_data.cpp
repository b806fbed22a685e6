/*
 * Merges a player's patrol standing from server answers and scores stored on the device, and
 * announces changes to it. Three periods decide which data counts: Score, Position and the readers
 * by point drop to a default once the period behind a view is inactive. Battles come in through
 * OnCompleteMission and SetScore, server data through GetPatrolInfo and ApplyLeagueInfo. Both
 * paths refresh the merged scores and totals before UpdateTop, because the leaderboard ranks the
 * player by Score. The factory needs its managers injected before Create runs.
 */
#include "game/model/modes/patrol/patrol_mode_data.h"

#include "base/log.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/feature_storages.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/sources/patrol_item_source.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_briefing_parameters.h"
#include "game/model/social/i_info_manager.h"

#include <algorithm>
#include <numeric>

namespace corvane {
namespace {

// Without a league entry of its own, a leaderboard keeps this many places.
constexpr int32_t DefaultLeaderboardCount = 20;

// A null answer counts as a failure, so callers need no null check of their own before they test
// the status.
bool IsOk(const Ptr<RequestResponse>& answer) {
    return answer && answer->Status == StatusCode::Ok;
}

// An absent key reads as 0 and, unlike with operator[], is not added to the map. A point without a
// record and a point with score 0 therefore look the same to callers.
int32_t Find(const std::map<int32_t, int32_t>& map, int32_t key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

int32_t Sum(const std::map<int32_t, int32_t>& map) {
    return std::accumulate(map.begin(), map.end(), 0,
                           [](int32_t sum, const auto& entry) { return sum + entry.second; });
}

// Never negative: for a time of 10:00, a clock at 09:58 gives two minutes and a clock at 10:05
// gives zero.
TimeSpan Until(DateTime time, DateTime now) {
    return time > now ? time - now : TimeSpan::Zero;
}

} // namespace

void PatrolModeDataFactory::Declare(Dependencies& needs) {
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_infoManager, "_infoManager");
    needs.Inject(_playerManager, "_playerManager");
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_ruleManager, "_ruleManager");
}

// An event that does not load leaves the rule null, and the period is still made over it. This
// period goes to the base class; the PatrolModeData constructor makes three more of its own over
// the same rule.
Ptr<IModeData> PatrolModeDataFactory::Create(Ptr<PatrolModeConfig> mode) const {
    const Ptr<AbstractGameEventConfig> event = mode->GameEvent.Load();
    const Ref<IRuleData> rule = event ? _ruleManager->Rule(event->ActiveRule.Id()) : nullptr;
    auto period = Make<RuleGeneratedPeriod>(DateTime::MinValue, rule, _timeManager);
    return Make<PatrolModeData>(PatrolModeData::Services{.GameEvents = _gameEventManager,
                                                         .Server = _serverManager,
                                                         .Time = _timeManager,
                                                         .Info = _infoManager,
                                                         .Player = _playerManager,
                                                         .Items = _itemManager,
                                                         .Rules = _ruleManager},
                                std::move(mode), std::move(period));
}

// The base is initialised first and reads services.GameEvents while the parameter is still whole;
// only then does _services take it by move. The body must therefore use _services, not services.
PatrolModeData::PatrolModeData(Services services, Ptr<PatrolModeConfig> config, Ptr<IGeneratedPeriod> generatedPeriod)
    : AbstractGameEventModeData<PatrolModeConfig>(services.GameEvents, config, std::move(generatedPeriod)),
      _services(std::move(services)) {
    IServerManager& server = *_services.Server;
    _listeners.push_back(server.AddEventListener<BonusShipsEventResponse>(
        {this, [this](const auto& event) {
             // The event names the mode it is for, and ships meant for another mode must not
             // replace these.
             if (event.BonusShipsData && event.BonusShipsData->Mode.Id == ConfigId<ModeConfig>(Config()).Id)
                 TakeBonusShips(event.BonusShipsData->Data, nullptr);
         }}));
    _listeners.push_back(server.AddEventListener<LocalCompleteMissionEventResponse>(
        {this, [this](const auto& event) { OnCompleteMission(event); }}));
    _listeners.push_back(server.AddEventListener<UpdatePatrolPointRatingsEventResponse>(
        {this, [this](const auto& event) { OnUpdateRatings(event); }}));

    // Picks this mode's entry from the ship sets that the server data already holds. The first
    // match wins; with no data or no match the pointer stays null and the bonus period starts from
    // the minimum time.
    const BonusShipsData* found = nullptr;
    if (const Ptr<ServerData>& data = server.Data())
        for (const BonusShipsData& entry : OrEmpty(data->bonusShips))
            if (entry.Mode.Id == ConfigId<ModeConfig>(Config()).Id) {
                found = &entry;
                break;
            }

    const Ptr<AbstractGameEventConfig> event = TypedConfig().GameEvent.Load();
    const Ref<IRuleData> rule = event ? _services.Rules->Rule(event->ActiveRule.Id()) : nullptr;
    const DateTime bonusTime = found && found->Data ? found->Data->GenerateTime : DateTime::MinValue;
    // The local period resumes from the stored time, so that scores saved before a restart can
    // still count. The server's period has nothing to resume from and waits for ApplyLeagueInfo to
    // set its time.
    _localGeneratedPeriod = Make<RuleGeneratedPeriod>(PatrolStorage::GetGenerateTime(OwnId()), rule, _services.Time);
    _serverGeneratedPeriod = Make<RuleGeneratedPeriod>(DateTime::MinValue, rule, _services.Time);
    _bonusShipsGeneratedPeriod = Make<RuleGeneratedPeriod>(bonusTime, rule, _services.Time);
    // Has to follow the creation of the periods, because TakeBonusShips writes the generate time
    // into the bonus period.
    if (found)
        TakeBonusShips(found->Data, nullptr);

    // The stored scores count at once, also in the merged view, so that a worse battle before the first league
    // answer cannot pass for a best.
    for (const Ptr<ModePointData>& point : Points()) {
        const int32_t number = point->Number();
        // The lookup takes the local period and the player's id along with the point number, so
        // the period must already carry its stored time here.
        const int32_t stored = PatrolStorage::GetScore(number, *_localGeneratedPeriod, OwnId());
        _localScores[number] = stored;
        _resultScores[number] = stored;
    }
    _lastGrowTime = PatrolStorage::GetLastGrowTime(OwnId());
    _localScore = Sum(_localScores);
}

void PatrolModeData::Dispose() {
    AbstractGameEventModeData<PatrolModeConfig>::Dispose();
    // The handlers capture this and read the periods, so they are detached before the periods are
    // disposed of.
    for (Token& listener : _listeners)
        listener.Dispose();
    _serverGeneratedPeriod->Dispose();
    _localGeneratedPeriod->Dispose();
    _bonusShipsGeneratedPeriod->Dispose();
}

// Without a player manager the id is 0, and the storage calls are then made under that id.
int32_t PatrolModeData::OwnId() const {
    return _services.Player ? _services.Player->Uid().Id : 0;
}

PatrolLeagueType PatrolModeData::League() const {
    if (_serverGeneratedPeriod->IsActive())
        return _league;
    // C is the floor: a player with no ships, or none ranked above C, is placed by rank C and core
    // level. Items that are not ships are passed over, whatever their rank.
    Rank best = Rank::C;
    if (_services.Items)
        for (const Ptr<ItemData>& item : _services.Items->Items())
            if (item && item->Config.As<ShipConfig>() && item->Rank > best)
                best = item->Rank;
    return TypedConfig().LeagueFor(best, PlayerCoreLevel());
}

// A view whose period is inactive enters as 0, so the other one decides. With 300 from the server
// and 340 locally the result is 340; once the local period lapses it is 300.
int32_t PatrolModeData::Score() const {
    const int32_t server = _serverGeneratedPeriod->IsActive() ? _serverScore : 0;
    const int32_t local = _localGeneratedPeriod->IsActive() ? _localScore : 0;
    return std::max(server, local);
}

// The place worked out by UpdateTop is used only when the local total beats the server's, that is,
// when the server's position is out of date. A _localPosition of -1 means no place on the board,
// and the server's position is used instead, or 1 while its view is not current.
int32_t PatrolModeData::Position() const {
    const int32_t server = _serverGeneratedPeriod->IsActive() ? _serverScore : 0;
    const int32_t local = _localGeneratedPeriod->IsActive() ? _localScore : 0;
    if (local > server && _localPosition > 0)
        return _localPosition;
    return _serverGeneratedPeriod->IsActive() ? _position : 1;
}

// Zero stands both for no event and for a start that has already passed.
TimeSpan PatrolModeData::TimeToStart() const {
    const Ref<IGameEventData>& event = GameEventData();
    return event ? Until(event->NextStartTime(), _services.Time->SystemTimeUTC()) : TimeSpan::Zero;
}

TimeSpan PatrolModeData::TimeToEnd() const {
    const Ref<IGameEventData>& event = GameEventData();
    return event ? Until(event->EndTime(), _services.Time->SystemTimeUTC()) : TimeSpan::Zero;
}

IGeneratedPeriod& PatrolModeData::BonusShipsGeneratedPeriod() const {
    return *_bonusShipsGeneratedPeriod;
}

// A config without the condition means no battle pass; the condition is checked afresh on each
// call.
bool PatrolModeData::HasBattlePass() const {
    return TypedConfig().AllowBattlePassCondition && TypedConfig().AllowBattlePassCondition->Check();
}

int32_t PatrolModeData::ScoreForPoint(int32_t pointNumber) const {
    return Find(_resultScores, pointNumber);
}

// Checks the period at the time of the call, whereas ScoreForPoint returns what the last merge
// left behind.
int32_t PatrolModeData::LocalScore(int32_t pointNumber) const {
    return _localGeneratedPeriod->IsActive() ? Find(_localScores, pointNumber) : 0;
}

int32_t PatrolModeData::ServerScore(int32_t pointNumber) const {
    return _serverGeneratedPeriod->IsActive() ? Find(_scores, pointNumber) : 0;
}

int32_t PatrolModeData::RatingPercentForPoint(int32_t pointNumber) const {
    return _serverGeneratedPeriod->IsActive() ? Find(_ratingPercents, pointNumber) : 0;
}

// A ship that has been used stops counting as a bonus ship, though GetShipForPoint still returns
// it.
bool PatrolModeData::IsBonusShip(int32_t pointNumber, ConfigId<ShipConfig> ship) const {
    if (!_bonusShipsGeneratedPeriod->IsActive())
        return false;
    const auto found = _bonusShips.find(pointNumber);
    return found != _bonusShips.end() && !found->second.Used && found->second.Ship.Id == ship.Id;
}

Ptr<ShipConfig> PatrolModeData::GetShipForPoint(int32_t pointNumber) const {
    const auto found = _bonusShips.find(pointNumber);
    return found == _bonusShips.end() ? nullptr : ConfigId<ShipConfig>(found->second.Ship.Id).Load();
}

// Only items listed in the config's MainItems have the patrol as a source; a null config, another
// item or a source that is not available gives null.
Ptr<IItemSource> PatrolModeData::GetItemSource(const Ptr<ItemConfig>& config) const {
    const auto& items = OrEmpty(TypedConfig().MainItems);
    const bool main = config && std::ranges::any_of(items, [&](const ItemConfigLinkSafe& item) {
                          return item.Id() == ConfigId<ItemConfig>(config);
                      });
    if (!main)
        return nullptr;
    // The source takes a non-const reference to the mode data while this override has to be const,
    // hence the cast.
    auto source =
        Make<PatrolItemSource>(Ref<PatrolModeData>(const_cast<PatrolModeData*>(this)), config, _services.Time);
    return source->Available() ? source : nullptr;
}

// Replaces the ships of all points at once, so data must be a complete set. No data empties the
// map and resets the generate time, so that the time of the earlier set does not linger. Listeners
// are told before the callback runs, and both see the new ships.
void PatrolModeData::TakeBonusShips(const std::optional<PointShipsData>& data, Action callback) {
    _bonusShips.clear();
    if (data) {
        _bonusShipsGeneratedPeriod->SetGenerateTime(data->GenerateTime);
        // Only the first ship listed for a point is kept. A point with an empty list gets no
        // entry, which IsBonusShip reads as false and GetShipForPoint as null.
        for (const PointShipsDataItem& entry : OrEmpty(data->Ships))
            if (!OrEmpty(entry.Ships).empty())
                _bonusShips[entry.Point] = OrEmpty(entry.Ships).front();
    } else {
        _bonusShipsGeneratedPeriod->SetGenerateTime(DateTime::MinValue);
    }
    SendChanged();
    if (callback)
        callback();
}

// An inactive period means the ships have to be asked for, and TakeBonusShips then sends the
// change notice and runs the callback when the answer arrives. With an active period the callback
// runs before this method returns.
void PatrolModeData::GetBonusShips(Action callback, bool forceChanged) {
    if (!_bonusShipsGeneratedPeriod->IsActive()) {
        _services.Server->RerollBonusShips(
            ConfigId<ModeConfig>(Config()), true,
            {this, [this, callback](std::optional<PointShipsData> data) { TakeBonusShips(data, callback); }});
        return;
    }
    // ApplyLeagueInfo passes true because it has changed scores and leaderboard without announcing
    // them; GetPatrolInfo passes false when nothing new was fetched.
    if (forceChanged)
        SendChanged();
    if (callback)
        callback();
}

// Although one point is named, the answer goes through TakeBonusShips and so replaces the set for
// all points.
void PatrolModeData::RerollBonusShipForPoint(int32_t pointNumber, Callback<void(bool)> callback) {
    _services.Server->RerollBonusShipForPoint(ConfigId<ModeConfig>(Config()), pointNumber, false,
                                              {this, [this, callback](std::optional<PointShipsData> data) {
                                                   if (!data) {
                                                       if (callback)
                                                           callback(false);
                                                       return;
                                                   }
                                                   TakeBonusShips(data, nullptr);
                                                   if (callback)
                                                       callback(true);
                                               }});
}

void PatrolModeData::GetPatrolInfo(Action callback) {
    if (!Available() && callback) {
        callback();
        return;
    }
    const DateTime now = _services.Time->SystemTimeUTC();
    // The first call always gets past this check, since _lastUpdateTime starts at the minimum
    // time. With a timeout of 60, a call 60 seconds after the last request still takes this branch
    // and one after 61 seconds asks the server.
    if ((now - _lastUpdateTime).TotalSeconds() <= TypedConfig().UpdateRatingsTimeout) {
        GetBonusShips(callback, false);
        return;
    }
    // Set when the request goes out, not when it is answered, so that further calls made while it
    // is pending do not send another. A refused request uses up the interval too.
    _lastUpdateTime = now;
    _services.Server->GetPatrolLeagueInfo(ConfigId<ModeConfig>(Config()),
                                          {this, [this, callback](const Ptr<GetPatrolLeagueInfoResponse>& answer) {
                                               // A refusal leaves the standing as it was.
                                               if (!IsOk(answer) || !answer->PatrolPlayerRatingInfo) {
                                                   if (callback)
                                                       callback();
                                                   return;
                                               }
                                               ApplyLeagueInfo(*answer->PatrolPlayerRatingInfo, callback);
                                           }});
}

// The old lists are dropped first, so an answer from an earlier run leaves them empty instead of
// mixing two runs. The generate time has to be set before IsActive is asked, because that result
// decides whether the lists are filled at all.
void PatrolModeData::ApplyLeagueInfo(const PatrolPlayerRatingInfo& info, Action callback) {
    _topUsers.clear();
    _scores.clear();
    _ratingPercents.clear();
    _league = info.LeagueType;
    _serverGeneratedPeriod->SetGenerateTime(info.GenerateTime);
    const bool active = _serverGeneratedPeriod->IsActive();
    if (active) {
        // The server's lists go by point number, from point 1.
        const auto& scores = OrEmpty(info.Scores);
        for (size_t i = 0; i < scores.size(); ++i)
            _scores[static_cast<int32_t>(i) + 1] = scores[i];
        const auto& percents = OrEmpty(info.RatingPercents);
        for (size_t i = 0; i < percents.size(); ++i)
            _ratingPercents[static_cast<int32_t>(i) + 1] = percents[i];
    }
    // Scores of 40, 0 and 25 give 65. When the period is inactive the map is still empty and the
    // total is 0.
    _serverScore = Sum(_scores);
    _position = active ? info.Position : 1;
    _lastGrowTime = info.LastGrowTime;
    // Comes after the server scores and their period are in place, since the merge reads both
    // through ServerScore.
    MergeScores();
    if (active) {
        const auto& top = OrEmpty(info.TopInfo);
        std::vector<PlayerId> ids;
        for (const PatrolPlayerInfo& entry : top)
            ids.push_back(entry.PlayerID);
        // Profiles are fetched in one call for all rows. A player whose profile is not found keeps
        // a row with a null UserInfo, so the places below do not shift up.
        const OrderedMap<PlayerId, Ptr<IUserInfo>> profiles = _services.Info->Users(ids);
        for (const PatrolPlayerInfo& entry : top) {
            const Ptr<IUserInfo>* profile = profiles.Find(entry.PlayerID);
            _topUsers.emplace_back(profile ? *profile : nullptr, entry.Score, entry.Position, entry.LastGrowTime);
        }
    }
    UpdateTop();
    GetBonusShips(callback, true);
}

// Takes the larger score point by point: local 50 and server 70 give 70. An inactive view
// contributes 0.
void PatrolModeData::MergeScores() {
    for (const Ptr<ModePointData>& point : Points())
        _resultScores[point->Number()] = std::max(LocalScore(point->Number()), ServerScore(point->Number()));
}

// The server's row for the player is left out and a new one is added from Score, so a battle that
// the server's list does not yet show moves the player at once. Without a current server view the
// board holds the player alone. Totals must be up to date before the call.
void PatrolModeData::UpdateTop() {
    const int32_t own = OwnId();
    _resultTopUsers.clear();
    if (_serverGeneratedPeriod->IsActive())
        for (const PatrolUser& user : _topUsers)
            if (!user.UserInfo || user.UserInfo->Uid().Id != own)
                _resultTopUsers.push_back(user);
    _resultTopUsers.emplace_back(_services.Player ? Ptr<IUserInfo>(_services.Player.Lock()) : nullptr, Score(), -1,
                                 _lastGrowTime);
    const auto uid = [](const PatrolUser& user) { return user.UserInfo ? user.UserInfo->Uid().Id : 0; };
    // Higher score first, then the earlier growth time, then the smaller id, so that ties come out
    // in the same order on every rebuild.
    std::ranges::stable_sort(_resultTopUsers, [&](const PatrolUser& a, const PatrolUser& b) {
        if (a.Score != b.Score)
            return a.Score > b.Score;
        if (a.LastGrouwTime != b.LastGrouwTime)
            return a.LastGrouwTime < b.LastGrouwTime;
        return uid(a) < uid(b);
    });
    // Numbers the rows before the cut, because the cut goes by Position. This also overwrites the
    // -1 given to the player's row. With a size of 20, a player ranked 21st is removed and
    // _localPosition becomes -1.
    for (size_t i = 0; i < _resultTopUsers.size(); ++i)
        _resultTopUsers[i].Position = static_cast<int32_t>(i) + 1;
    const Ptr<PatrolLeague> league = TypedConfig().GetLeague(League());
    const int32_t size = league ? league->LeaderboardCount : DefaultLeaderboardCount;
    std::erase_if(_resultTopUsers, [size](const PatrolUser& user) { return user.Position > size; });
    // A player who has fallen off the leaderboard holds no place on it, and the server's position applies.
    const auto self = std::ranges::find_if(_resultTopUsers, [&](const PatrolUser& user) { return uid(user) == own; });
    _localPosition = self != _resultTopUsers.end() ? self->Position : -1;
}

// Moves the local period to the start of the current run and empties what was recorded under the
// old one. The merge comes last, so that each point falls back to the server's score or 0.
void PatrolModeData::RestartLocalPeriod() {
    _localScores.clear();
    _localGeneratedPeriod->SetGenerateTime(RunStart());
    // The last run's total and place belong to that run.
    _localScore = 0;
    _localPosition = -1;
    MergeScores();
}

DateTime PatrolModeData::RunStart() const {
    const Ref<IGameEventData>& event = GameEventData();
    return event ? event->StartTime() : DateTime::MinValue;
}

// Stores the score as given; the check that it is an improvement is made by OnCompleteMission.
void PatrolModeData::SetScore(int32_t pointNumber, int32_t score, DateTime lastGrowTime) {
    if (!_localGeneratedPeriod->IsActive())
        RestartLocalPeriod();
    // Asked again because the restart may not have made the period active, for instance when there
    // is no event to take a start time from. The score is then neither recorded nor stored.
    if (_localGeneratedPeriod->IsActive()) {
        _localScores[pointNumber] = score;
        _lastGrowTime = lastGrowTime;
        PatrolStorage::SetScore(pointNumber, score, *_localGeneratedPeriod, OwnId(), lastGrowTime);
    }
    _resultScores[pointNumber] = std::max(LocalScore(pointNumber), ServerScore(pointNumber));
    // Summed over the merged scores, so that a new best at one point adds to the server's scores
    // at the others. With 100 and 50 on the server and a new 80 at the second point, the total is
    // 180 against the server's 150, and Score returns 180.
    _localScore = Sum(_resultScores);
    UpdateTop();
    SendChanged();
}

// Stores places by player id; rows without a profile have no id and are skipped. The player's own
// entry is written last from Position, so it is present even when the player is off the board.
void PatrolModeData::SavePositions() {
    OrderedMap<int32_t, int32_t> positions;
    for (const PatrolUser& user : _resultTopUsers)
        if (user.UserInfo)
            positions[user.UserInfo->Uid().Id] = user.Position;
    positions[OwnId()] = Position();
    // The places are stored with the local period, so a lapsed one is renewed first. LoadPositions
    // reads with the same period and player id.
    if (!_localGeneratedPeriod->IsActive())
        RestartLocalPeriod();
    PatrolStorage::SetPositions(std::move(positions), *_localGeneratedPeriod, OwnId());
}

std::optional<OrderedMap<int32_t, int32_t>> PatrolModeData::LoadPositions() const {
    return PatrolStorage::GetPositions(*_localGeneratedPeriod, OwnId());
}

// Takes only completions that carry a score for this mode, a mission with a point, and the
// patrol's own data; anything else leaves the standing untouched.
void PatrolModeData::OnCompleteMission(const LocalCompleteMissionEventResponse& event) {
    if (!event.Complete)
        return;
    const Ptr<ModeScoreCompleteData> result = event.Complete->TryGet<ModeScoreCompleteData>();
    if (!result || result->Mode.Id != ConfigId<ModeConfig>(Config()).Id)
        return;
    const Ptr<IMissionResult>& mission = event.Complete->Mission();
    const Ptr<PatrolModeCompleteData> patrol = event.Complete->TryGet<PatrolModeCompleteData>();
    if (!mission || !mission->Point() || !patrol)
        return;
    const int32_t point = mission->Point()->Number();
    if (result->Score == 0 && patrol->TotalScore != 0) {
        // The server has discarded the client's record of this run.
        _localScore = 0;
        _localScores.clear();
        _resultScores.clear();
        PatrolStorage::ClearStorageFile();
        UpdateTop();
        // Follows UpdateTop because that call has just assigned a place from the rebuilt board.
        _localPosition = -1;
        SendChanged();
        return;
    }
    // Only a strict improvement counts. With 120 on record another 120 is ignored, which keeps the
    // earlier growth time and its advantage in ties, while 121 is taken.
    if (ScoreForPoint(point) < result->Score)
        SetScore(point, result->Score, result->LastGrowTime);
}

// Percents are held only alongside a current server view; once that has lapsed, the whole map is
// dropped and the new value with it.
void PatrolModeData::OnUpdateRatings(const UpdatePatrolPointRatingsEventResponse& event) {
    if (_serverGeneratedPeriod->IsActive())
        _ratingPercents[event.Point] = event.RatingPercent;
    else
        _ratingPercents.clear();
    SendChanged();
}

// Without a point there is no lock to check, and the briefing opens with number 0.
void PatrolModeData::OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity, bool pushCurrentToStack) {
    if (point && IsLockedByPoint(*point)) {
        ISystemWindows::Current->ShowWarningKey(LocalizationKeysConfig::Instance()->MissionLocking.LockedByPoint,
                                                false);
        return;
    }
    const ConfigId<AbstractPresenterConfig> briefing = TypedConfig().BriefingPresenter.Id();
    Ptr<PatrolBriefingPresenterParameters> parameters;
    if (!PresenterConfigExtensions::TryGetParameters(briefing, parameters)) {
        Log::Error("[PatrolModeData] The patrol names no briefing");
        return;
    }
    parameters->Number = point ? point->Number() : 0;
    PresenterConfigExtensions::Open(briefing, parameters, pushCurrentToStack);
}

// True only means that the window manager reported the popup as opened; the join screen follows
// later, from the close callback.
bool PatrolModeData::OpenModeDisableWarning() {
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    if (!windows)
        return false;
    const auto content = Make<PopupYesNoData>();
    content->InfoMode = true;
    if (TypedConfig().DisableModeDescription)
        content->LocalizationData = *TypedConfig().DisableModeDescription;
    const PresenterConfigLink join = TypedConfig().JoinPresenter;
    // Captures the link by value and not this, so the callback does not depend on the mode data
    // still existing when the popup closes. The presenter is loaded only then, and nothing opens
    // if it does not load.
    content->CloseCallback = {Owner::None(), [join] {
                                  if (const Ptr<AbstractPresenterConfig> presenter = join.Load())
                                      presenter->Open(false);
                              }};
    return windows->OpenWindow(Popup::Prefab().Id(),
                               Make<Popup::Data>(UIPrefabConfig::Instance()->PopupYesNo.Id(), content), false, false);
}

// A ship chosen on the patrol screens wins for any point and complexity; the base class decides
// only while none is selected.
Ptr<ShipData> PatrolModeData::GetPlayerShipDataInternal(const ModePointData* point,
                                                        MissionComplexity complexity) const {
    return SelectedShip ? SelectedShip
                        : AbstractGameEventModeData<PatrolModeConfig>::GetPlayerShipDataInternal(point, complexity);
}

} // namespace corvane
