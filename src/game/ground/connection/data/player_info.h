#pragma once

#include "game/ground/connection/data/model/profile_records.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/configs/config_links.h"

#include <span>

namespace corvane {

// A player's public profile as the client keeps it. It never travels.
struct PlayerInfo {
    struct ItemSlot {
        int32_t Slot;
        ItemConfigLink ItemConfig; // Leads nowhere if this client has no such item.
        int32_t Level;
        corvane::Rank Rank;

        explicit ItemSlot(const server_data::PlayerDataSlot& serverSlot);
        std::string ToString() const;
    };

    PlayerId Uid;
    std::optional<std::string> Nickname; // Absent for a placeholder.
    AvatarId Avatar;
    int32_t Level;
    int32_t VipLevel;
    int32_t Progress;
    DateTime LastAccess;
    std::optional<std::vector<ItemSlot>> Slots; // Absent unless it was made from a server's record.
    bool IsValid = false;                       // It came in a list from the server, and is not made up or copied.
    int32_t CoreLevel;
    CountryId Country;
    int32_t CarrierRating;
    ConfigId<TournamentLeagueConfig> TournamentLeague;

    // The last access is now.
    PlayerInfo(PlayerId uid, AvatarId avatar, CountryId country, std::optional<std::string> nickname, int32_t level,
               int32_t vipLevel, int32_t progress, int32_t coreLevel, int32_t carrierRating,
               ConfigId<TournamentLeagueConfig> tournamentLeague);
    explicit PlayerInfo(const server_data::PlayerData& serverInfo);

    static std::vector<PlayerInfo> FromServerPlayerDataList(std::span<const server_data::PlayerData> records);

    std::string ToString() const;
};

} // namespace corvane
