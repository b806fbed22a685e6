#pragma once

#include "base/math/random.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/responses/mode_responses.h"

#include <optional>

namespace corvane {

class IModeData;
class IModeManager;
class IRewardObject;
class IServerManager;
class ITimeManager;
class ModeConfig;
class ModePointData;
class TeamUpModeConfig;
class TeamUpModeData;
struct TeamUpModePointsChangedEventResponse;

// Keeps the server's timetable of team-up points and answers every question about them. For each coming end time the
// server names the set of (tier, real point) pairs valid until then; position n of the current set is team-up point n.
// The timetable is fetched at start-up and again an hour or two before its last set ends, and a pushed one takes its
// place; when the current set ends ExpireEvent is raised.
class TeamUpManager final : public Object, public IManager {
public:
    using Timetable = GetTeamUpModePointsResponse::Timetable;
    using Entry = GetTeamUpModePointsResponse::TeamUpComplexityPoint;
    using RealPoint = GetTeamUpModePointsResponse::TeamUpPoint;

    // When the current set ends.
    Signal<> ExpireEvent;

    void Declare(Dependencies& needs) override;
    // Ready once the server has answered the first fetch.
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    void RerollPoints(Action callback);

    // The end of the current set; the minimum date while there is none.
    DateTime ExpireTime() const;
    // Null when the mechanic config's team-up mode is missing or of another kind.
    Ptr<corvane::TeamUpModeConfig> TeamUpModeConfig() const;
    Ref<TeamUpModeData> GetMode() const;

    // The team-up mode's own point of a tier: gold 1, silver 2, bronze 3, anything else 0.
    static int32_t PointNumber(MissionComplexity tier);
    Ptr<ModePointData> GetPoint(MissionComplexity tier) const;
    // The current entry at position n, counted from 1.
    std::optional<Entry> FindPoint(int32_t n) const;
    std::optional<RealPoint> FindPoint(MissionComplexity tier) const;
    std::optional<Entry> FindPoint(const ModeConfig& mode, int32_t number) const;
    // The team-up mode's own point for the tier of that real point.
    Ptr<ModePointData> GetPoint(const ModeConfig& mode, int32_t number) const;
    Ref<IModeData> FindPointMode(int32_t n) const;
    Ptr<ModePointData> FindPointModePoint(int32_t n) const;
    MissionComplexity FindMissionComplexity(int32_t n) const;
    // The real point has been cleared at Hard, and only that.
    bool IsAvailable(int32_t n) const;
    bool IsCompleted(MissionComplexity tier) const;
    bool IsCompleted(const ModeConfig& mode, int32_t number) const;
    bool IsValidPoint(int32_t n, const ModeConfig& mode, int32_t number) const;
    // Master rewards for a tier point not yet completed, helper rewards for one that is.
    std::vector<Ptr<IRewardObject>> GetRewards(int32_t n) const;

private:
    const std::vector<Entry>* CurrentSet() const;
    Ref<IModeData> ModeOf(const Entry& entry) const;
    bool IsCompleted(const Entry& entry) const;
    void Fetch(Action callback);
    // The re-fetch before the last set ends.
    void UpdateTime();
    void Store(Timetable timetable);
    void Resubscribe();
    DateTime RefetchTime(DateTime now);
    void OnExpireTime();
    void OnTeamUpPointsChanged(const TeamUpModePointsChangedEventResponse& event);

    Ref<ITimeManager> _timeManager;
    Ref<IServerManager> _serverManager;
    Ref<IModeManager> _modeManager;
    std::optional<Timetable> _data; // None until the first answer.
    Token _timer;
    // The re-fetch's spread is drawn from a source of its own, seeded as the manager starts: an answer that lands
    // during a battle draws nothing that the battle would have drawn.
    Random _spread;
    Token _expireTimer;
    Token _eventToken;
};

} // namespace corvane
