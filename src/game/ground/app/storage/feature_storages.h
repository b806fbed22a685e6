#pragma once

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "game/ground/app/storage/local_storage.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

// What single features remember on this device.

class TournamentLeagueConfig;

// What the player has already seen of the tournament: whose rating window was opened, which league was announced,
// when the battle history was last looked at and the last table position shown. A set writes the file only when the
// value changes.
class TournamentStorage final : public LocalStorage<TournamentStorage> {
public:
    // Stored files keep their name whatever the class is called.
    static constexpr std::string_view FileName = "TournamentStorage";

    static int32_t Id() { return Instance()->_id; }
    static void SetId(int32_t value) { Change(&TournamentStorage::_id, value); }
    static ConfigId<TournamentLeagueConfig> League() { return Instance()->_league; }
    static void SetLeague(ConfigId<TournamentLeagueConfig> value) { Change(&TournamentStorage::_league, value); }
    static DateTime NotifyTime() { return Instance()->_notifyTime; }
    static void SetNotifyTime(DateTime value) { Change(&TournamentStorage::_notifyTime, value); }

    // 0 when the stored position belongs to another tournament.
    static int32_t GetPosition(int32_t tournamentId);
    static void SetPosition(int32_t position, int32_t tournamentId);

    static void Describe(Fields<TournamentStorage>& f);

private:
    template <class T>
    static void Change(T TournamentStorage::* field, T value) {
        const Ptr<TournamentStorage> storage = Instance();
        if ((*storage).*field == value)
            return;
        (*storage).*field = value;
        storage->Apply();
    }

    int32_t _id = 0;
    ConfigId<TournamentLeagueConfig> _league;
    DateTime _notifyTime;
    int32_t _positionsStamp = 0;
    int32_t _position = 0;
};

class IGeneratedPeriod;

// The player's own record of the patrol's current run: the best score of each point, when the score last grew, and
// the leaderboard places seen when the rating screen was last shown. It belongs to one player and one generation
// time; a write for another of either starts it afresh, and a read for another gives nothing.
class PatrolStorage final : public LocalStorage<PatrolStorage> {
public:
    static constexpr std::string_view FileName = "PatrolStorage";

    static DateTime GetGenerateTime(int32_t playerId);
    // The maximum date and time when the player has no record, which sorts behind equal scores.
    static DateTime GetLastGrowTime(int32_t playerId);
    // 0 unless the record is the player's and the period is active.
    static int32_t GetScore(int32_t pointNumber, const IGeneratedPeriod& period, int32_t playerId);
    static std::optional<OrderedMap<int32_t, int32_t>> GetPositions(const IGeneratedPeriod& period, int32_t playerId);

    static void SetScore(int32_t pointNumber, int32_t score, const IGeneratedPeriod& period, int32_t playerId,
                         DateTime lastGrowTime);
    static void SetPositions(OrderedMap<int32_t, int32_t> positions, const IGeneratedPeriod& period, int32_t playerId);

    static void Describe(Fields<PatrolStorage>& f);

private:
    // Whether the record belongs to another player or generation; such a record is started afresh.
    bool IsOther(const IGeneratedPeriod& period, int32_t playerId) const;

    int32_t _playerId = 0;
    DateTime _generateTime = DateTime::MinValue;
    DateTime _lastGrowTime = DateTime::MaxValue;
    OrderedMap<int32_t, int32_t> _patrolScores;
    std::optional<OrderedMap<int32_t, int32_t>> _positions;
};

} // namespace corvane
