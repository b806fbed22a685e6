#pragma once

#include "base/date_time.h"
#include "game/app/storage/local_storage.h"
#include "game/content/configs/config_link.h"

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

class PatrolStorage final : public LocalStorage<PatrolStorage> {};

} // namespace corvane
