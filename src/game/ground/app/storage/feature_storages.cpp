/*
 * Remembers on the device the last table position shown for a tournament, and the player's patrol
 * scores and places. Both records carry the id of their owner, a tournament or a player, and a
 * read with a different id gets a neutral value. Writers set that id together with the data and
 * then call Apply, which waits for the file write. The patrol record is also bound to a generation
 * time, and both of its writers ask IsOther first, to drop what an earlier player or run left.
 */
#include "game/ground/app/storage/feature_storages.h"

#include "base/fields/fields.h"
#include "game/ground/app/time/i_generated_period.h"

namespace corvane {

int32_t TournamentStorage::GetPosition(int32_t tournamentId) {
    const Ptr<TournamentStorage> storage = Instance();
    return storage->_positionsStamp == tournamentId ? storage->_position : 0;
}

void TournamentStorage::SetPosition(int32_t position, int32_t tournamentId) {
    const Ptr<TournamentStorage> storage = Instance();
    // Position and stamp change together: after a position of 5 for tournament 12, a read for 12
    // gives 5 and one for 13 gives 0.
    storage->_position = position;
    storage->_positionsStamp = tournamentId;
    storage->Apply();
}

void TournamentStorage::Describe(Fields<TournamentStorage>& f) {
    f("_id", &TournamentStorage::_id);
    f("_league", &TournamentStorage::_league);
    f("_notifyTime", &TournamentStorage::_notifyTime);
    f("_positionsStamp", &TournamentStorage::_positionsStamp);
    f("_position", &TournamentStorage::_position);
}

DateTime PatrolStorage::GetGenerateTime(int32_t playerId) {
    const Ptr<PatrolStorage> storage = Instance();
    return storage->_playerId == playerId ? storage->_generateTime : DateTime::MinValue;
}

DateTime PatrolStorage::GetLastGrowTime(int32_t playerId) {
    const Ptr<PatrolStorage> storage = Instance();
    return storage->_playerId == playerId ? storage->_lastGrowTime : DateTime::MaxValue;
}

int32_t PatrolStorage::GetScore(int32_t pointNumber, const IGeneratedPeriod& period, int32_t playerId) {
    const Ptr<PatrolStorage> storage = Instance();
    if (storage->_playerId != playerId || !period.IsActive())
        return 0;
    const int32_t* score = storage->_patrolScores.Find(pointNumber);
    return score ? *score : 0;
}

std::optional<OrderedMap<int32_t, int32_t>> PatrolStorage::GetPositions(const IGeneratedPeriod& period,
                                                                        int32_t playerId) {
    const Ptr<PatrolStorage> storage = Instance();
    if (storage->_playerId != playerId || !period.IsActive())
        return std::nullopt;
    // Still unset for the right player if SetScore began this record and no places have been
    // stored since, which differs from a stored empty map.
    return storage->_positions;
}

bool PatrolStorage::IsOther(const IGeneratedPeriod& period, int32_t playerId) const {
    return _generateTime != period.GenerateTime() || _playerId != playerId;
}

void PatrolStorage::SetScore(int32_t pointNumber, int32_t score, const IGeneratedPeriod& period, int32_t playerId,
                             DateTime lastGrowTime) {
    const Ptr<PatrolStorage> storage = Instance();
    // This must come before the stamps below are written, since IsOther compares against them.
    // With points 1 and 2 stored for player 7, a score on point 1 for player 8 leaves point 1 as
    // the lone entry.
    if (storage->IsOther(period, playerId)) {
        storage->_patrolScores = {};
        storage->_positions.reset();
    }
    storage->_patrolScores[pointNumber] = score;
    storage->_generateTime = period.GenerateTime();
    storage->_lastGrowTime = lastGrowTime;
    storage->_playerId = playerId;
    storage->Apply();
}

// A record of another player or run also loses its growth time, which belonged to that record.
void PatrolStorage::SetPositions(OrderedMap<int32_t, int32_t> positions, const IGeneratedPeriod& period,
                                 int32_t playerId) {
    const Ptr<PatrolStorage> storage = Instance();
    if (storage->IsOther(period, playerId)) {
        storage->_patrolScores = {};
        storage->_lastGrowTime = DateTime::MaxValue;
    }
    storage->_positions = std::move(positions);
    storage->_generateTime = period.GenerateTime();
    storage->_playerId = playerId;
    storage->Apply();
}

void PatrolStorage::Describe(Fields<PatrolStorage>& f) {
    f("_playerId", &PatrolStorage::_playerId);
    f("_generateTime", &PatrolStorage::_generateTime);
    f("_lastGrowTime", &PatrolStorage::_lastGrowTime);
    f("_patrolScores", &PatrolStorage::_patrolScores);
    f("_positions", &PatrolStorage::_positions);
}

} // namespace corvane
