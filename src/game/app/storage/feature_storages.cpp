/*
 * Keeps the last table position together with the id of its tournament, and reads it back for that
 * tournament alone.
 */
#include "game/app/storage/feature_storages.h"

#include "base/fields/fields.h"

namespace corvane {

int32_t TournamentStorage::GetPosition(int32_t tournamentId) {
    const Ptr<TournamentStorage> storage = Instance();
    return storage->_positionsStamp == tournamentId ? storage->_position : 0;
}

void TournamentStorage::SetPosition(int32_t position, int32_t tournamentId) {
    const Ptr<TournamentStorage> storage = Instance();
    // After SetPosition(5, 12), GetPosition(12) gives 5 and GetPosition(13) gives 0. Both fields
    // are set before the single Apply.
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

} // namespace corvane
