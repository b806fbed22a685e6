/*
 * Turns the profile records that the server sends into the PlayerInfo values that the client
 * keeps. Both ways of building one meet in the constructor that takes single values; the one for a
 * server record then adds what only such a record has. FromServerPlayerDataList() is the step that
 * marks its results as valid.
 */
#include "game/ground/connection/data/player_info.h"

#include "base/text.h"

namespace corvane {

// The rank is cast without a range check: 0 becomes C and 3 becomes S, while a number above 6
// gives a Rank that has no name.
PlayerInfo::ItemSlot::ItemSlot(const server_data::PlayerDataSlot& serverSlot)
    : Slot(serverSlot.Slot),
      ItemConfig(ConfigId<corvane::ItemConfig>(serverSlot.Item)),
      Level(serverSlot.Level),
      Rank(static_cast<corvane::Rank>(serverSlot.Rank)) {}

std::string PlayerInfo::ItemSlot::ToString() const {
    return Args("(ItemSlot){{ Slot={0}, ItemConfig={1} }}", Slot, ItemConfig);
}

PlayerInfo::PlayerInfo(PlayerId uid, AvatarId avatar, CountryId country, std::optional<std::string> nickname,
                       int32_t level, int32_t vipLevel, int32_t progress, int32_t coreLevel, int32_t carrierRating,
                       ConfigId<TournamentLeagueConfig> tournamentLeague)
    : Uid(uid),
      Nickname(std::move(nickname)),
      Avatar(avatar),
      Level(level),
      VipLevel(vipLevel),
      Progress(progress),
      LastAccess(DateTime::Now()),
      CoreLevel(coreLevel),
      Country(country),
      CarrierRating(carrierRating),
      TournamentLeague(tournamentLeague) {}

PlayerInfo::PlayerInfo(const server_data::PlayerData& serverInfo)
    : PlayerInfo(serverInfo.Uid, AvatarId(serverInfo.Avatar), CountryId(serverInfo.Country), serverInfo.Nickname,
                 serverInfo.Level, serverInfo.VipLevel, serverInfo.Progress, serverInfo.CoreLevel,
                 serverInfo.CarrierRating, serverInfo.TournamentLeague) {
    // The constructor called above has set this to the current time, so the server's value must be
    // put in afterwards.
    LastAccess = serverInfo.LastAccess;
    // Slots is present from here on, even if the record has no items: it is then an empty list,
    // which differs from the absent one of a placeholder.
    Slots.emplace(OrEmpty(serverInfo.Items).begin(), OrEmpty(serverInfo.Items).end());
}

std::vector<PlayerInfo> PlayerInfo::FromServerPlayerDataList(std::span<const server_data::PlayerData> records) {
    std::vector<PlayerInfo> infos;
    // Converting a single record leaves IsValid false; it is set here, on the element that
    // emplace_back returns.
    for (const server_data::PlayerData& record : records)
        infos.emplace_back(record).IsValid = true;
    return infos;
}

std::string PlayerInfo::ToString() const {
    return Args("(PlayerInfo){{ Uid={0}, Nickname={1}, Avatar={2}, Slots=[{3}] }}", Uid, Nickname, Avatar,
                Text::Join(", ", OrEmpty(Slots)));
}

} // namespace corvane
