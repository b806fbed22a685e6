#pragma once

#include "game/ground/connection/data/account_records.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {
class TournamentLeagueConfig;
}

namespace corvane::server_data {

// How far the series of daily rewards has come.
struct DailyBonus {
    DateTime next; // When the next can be collected.
    DateTime reset;
    int64_t step = 0; // How many have been collected.

    static void Describe(Fields<DailyBonus>& f);
};

// The profile of the player who is signed in. The plain JSON form always gives it both nested records.
struct Player {
    int32_t Level = 0;
    int32_t Avatar = 0;
    int32_t Country = 0;
    WireText Nickname;
    int32_t CarrierRating = 0;
    ConfigId<TournamentLeagueConfig> LeagueResId;
    std::optional<server_data::DailyBonus> DailyBonus;
    int32_t VipLevel = 0;
    int32_t VipExperience = 0;
    DateTime Premium; // Its end.
    DateTime CreateTime;
    int32_t CoreLevel = 0;
    int32_t LabLevel = 0;
    int32_t TutorialLevel = 0;
    std::optional<corvane::NotificationSettings> NotificationSettings;
    int32_t CurrentLocalTimeOffset = 0; // In seconds.
    DateTime ChangeLocalTimeExpire;     // Until when that offset may not change again.
    int32_t RandomLocalTimeOffset = 0;  // In seconds.
    DateTime LastCoreRewardTime;
    DateTime ShieldTime; // The end of the carrier's shield.

    static void Describe(Fields<Player>& f);

    // A copy that is sure to have notification settings.
    Player Clone() const;
};

// An item in another player's slot.
struct PlayerDataSlot {
    int32_t Slot = 0;
    ResourceId Item;
    int32_t Level = 0;
    int32_t Rank = 0;

    static void Describe(Fields<PlayerDataSlot>& f);
};

// What anybody may know of a player.
struct PlayerData {
    using PlayerDataSlot = server_data::PlayerDataSlot;

    PlayerId Uid;
    WireText Nickname;
    int32_t Avatar = 0;
    int32_t Level = 0;
    bool Online = false;
    int32_t VipLevel = 0;
    int32_t Progress = 0;
    DateTime LastAccess;
    WireArray<PlayerDataSlot> Items;
    int32_t CoreLevel = 0;
    int32_t Country = 0;
    int32_t CarrierRating = 0;
    ConfigId<TournamentLeagueConfig> TournamentLeague;

    static void Describe(Fields<PlayerData>& f);
};

} // namespace corvane::server_data
