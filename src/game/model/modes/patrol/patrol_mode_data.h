#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/mode_point_records.h"
#include "game/model/modes/game_event_mode_data.h"
#include "game/model/modes/i_mode_factory.h"
#include "game/model/modes/patrol/patrol_mode_config.h"

#include <map>

namespace corvane {

class IGeneratedPeriod;
class IInfoManager;
class IItemManager;
class IPlayerManager;
class IRuleManager;
class IServerManager;
class ITimeManager;
class IUserInfo;
class ShipConfig;
class ShipData;
class RuleGeneratedPeriod;
struct LocalCompleteMissionEventResponse;
struct UpdatePatrolPointRatingsEventResponse;

// One line of the patrol leaderboard.
struct PatrolUser {
    PatrolUser(Ptr<IUserInfo> userInfo, int32_t score, int32_t position, DateTime lastGrouwTime)
        : UserInfo(std::move(userInfo)), Score(score), Position(position), LastGrouwTime(lastGrouwTime) {}

    Ptr<IUserInfo> UserInfo;
    int32_t Score = 0;
    int32_t Position = 0;
    DateTime LastGrouwTime; // Of the player's last score growth; earlier ranks higher at equal scores.
};

class PatrolModeData;

// The services that the patrol's data works with, handed to each one it makes. Dropped at every scene load; the
// mode data keeps the managers themselves, not this.
class PatrolModeDataFactory final : public Object, public ISceneInstant, public IModeFactory<PatrolModeConfig> {
public:
    void Declare(Dependencies& needs) override;

    // Over the active rule of the mode's game event.
    Ptr<IModeData> Create(Ptr<PatrolModeConfig> mode) const override;

private:
    Ref<IGameEventManager> _gameEventManager;
    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    Ref<IInfoManager> _infoManager;
    Ref<IPlayerManager> _playerManager;
    Ref<IItemManager> _itemManager;
    Ref<IRuleManager> _ruleManager;
};

// The patrol's standing, merged from three views: what the server last said (league, scores and rating percents by
// point, position, leaderboard), what the client recorded of its own battles in this run of the event (kept on the
// device, so that it survives a restart), and the bonus ship of each point. Each view counts only while its period
// lies in the event's current run; a view of an earlier run is ignored, not deleted.
class PatrolModeData final : public AbstractGameEventModeData<PatrolModeConfig> {
public:
    struct Services {
        Ref<IGameEventManager> GameEvents;
        Ref<IServerManager> Server;
        Ref<ITimeManager> Time;
        Ref<IInfoManager> Info;
        Ref<IPlayerManager> Player;
        Ref<IItemManager> Items;
        Ref<IRuleManager> Rules;
    };

    PatrolModeData(Services services, Ptr<PatrolModeConfig> config, Ptr<IGeneratedPeriod> generatedPeriod);

    void Dispose() override;

    // The server's while its view is current, else the league that the player's best ship and core level reach.
    PatrolLeagueType League() const;
    int32_t Score() const;
    int32_t Position() const;
    TimeSpan TimeToStart() const;
    TimeSpan TimeToEnd() const;
    const std::vector<PatrolUser>& TopUsers() const { return _resultTopUsers; }
    DateTime LastGrowTime() const { return _lastGrowTime; }
    IGeneratedPeriod& BonusShipsGeneratedPeriod() const;
    bool HasBattlePass() const;
    // The larger of the point's own and server score, as last merged.
    int32_t ScoreForPoint(int32_t pointNumber) const;
    int32_t LocalScore(int32_t pointNumber) const;
    int32_t ServerScore(int32_t pointNumber) const;
    // From the server, whole percents; 0 while its view is not current.
    int32_t RatingPercentForPoint(int32_t pointNumber) const;
    bool IsBonusShip(int32_t pointNumber, ConfigId<ShipConfig> ship) const;
    // Used or not, whatever the period.
    Ptr<ShipConfig> GetShipForPoint(int32_t pointNumber) const;
    Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const override;

    // Refreshes the server's view, at most once for each UpdateRatingsTimeout; in between only the bonus ships.
    void GetPatrolInfo(Action callback);
    void GetBonusShips(Action callback, bool forceChanged);
    // Calls back true with the new ships taken; a refusal keeps the ships as they were and calls back false.
    void RerollBonusShipForPoint(int32_t pointNumber, Callback<void(bool)> callback);
    void SetScore(int32_t pointNumber, int32_t score, DateTime lastGrowTime);
    void SavePositions();
    std::optional<OrderedMap<int32_t, int32_t>> LoadPositions() const;

    void OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity complexity, bool pushCurrentToStack) override;
    // The disabled-mode notice, whose closing opens the join screen; false when it could not open.
    bool OpenModeDisableWarning();
    Ptr<ShipData> GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const override;

    // The ship chosen on the patrol screens for the next flight.
    Ptr<ShipData> SelectedShip;

private:
    int32_t OwnId() const;
    void TakeBonusShips(const std::optional<PointShipsData>& data, Action callback);
    void ApplyLeagueInfo(const PatrolPlayerRatingInfo& info, Action callback);
    void MergeScores();
    void UpdateTop();
    // Starts the local record afresh when it belongs to an earlier run.
    void RestartLocalPeriod();
    void OnCompleteMission(const LocalCompleteMissionEventResponse& event);
    void OnUpdateRatings(const UpdatePatrolPointRatingsEventResponse& event);
    DateTime RunStart() const;

    Services _services;
    DateTime _lastUpdateTime = DateTime::MinValue;
    std::map<int32_t, BonusShipData> _bonusShips;
    std::vector<PatrolUser> _topUsers;
    std::map<int32_t, int32_t> _scores;
    std::map<int32_t, int32_t> _ratingPercents;
    std::map<int32_t, int32_t> _localScores;
    std::map<int32_t, int32_t> _resultScores;
    std::vector<PatrolUser> _resultTopUsers;
    std::vector<Token> _listeners;
    int32_t _serverScore = 0;
    int32_t _localScore = 0;
    int32_t _position = 0;
    int32_t _localPosition = 0;
    DateTime _lastGrowTime;
    PatrolLeagueType _league = PatrolLeagueType::Bronze;
    Ptr<RuleGeneratedPeriod> _serverGeneratedPeriod;
    Ptr<RuleGeneratedPeriod> _localGeneratedPeriod;
    Ptr<RuleGeneratedPeriod> _bonusShipsGeneratedPeriod;
};

} // namespace corvane
