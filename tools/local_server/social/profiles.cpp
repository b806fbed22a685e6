/*
 * Copies the public part of a player's model into a profile, with the worn items on request, and
 * picks faces for pilots whom nobody plays. The drawn faces take the avatars from the same list
 * that the rivals are dressed from.
 */
#include "local_server/social/profiles.h"

#include "game/model/social/social_manager_config.h"
#include "game/model/social/user_info.h"
#include "local_server/modes/story.h"

#include <algorithm>

namespace corvane {

ServerData::PlayerData PublicProfile(Turn& turn, int32_t uid, bool withItems) {
    ServerData& model = turn.AccountOf(uid).Model();
    // A profile needs the player part, and value() throws without it; Profiles passes over
    // accounts that have no stored model before it calls this.
    const ServerData::Player& player = model.player.value();
    ServerData::PlayerData profile{
        .Uid = PlayerId(uid),
        .Nickname = player.Nickname,
        .Avatar = player.Avatar,
        .Level = player.Level,
        .VipLevel = player.VipLevel,
        .Progress = Story::Progress(model),
        .LastAccess = model.ts,
        .CoreLevel = player.CoreLevel,
        .Country = player.Country,
        .CarrierRating = player.CarrierRating,
        .TournamentLeague = player.LeagueResId,
    };
    if (withItems) {
        profile.Items.emplace();
        for (const auto& slot : OrEmpty(model.slots)) {
            // A slot names the item by its id among the player's own items. An empty slot, or one
            // whose item is gone, finds nothing and is left out.
            const auto item = std::ranges::find(OrEmpty(model.items), slot.item, &ServerData::Item::Id);
            if (item != OrEmpty(model.items).end())
                profile.Items->push_back({.Slot = slot.id,
                                          .Item = item->Config,
                                          .Level = item->Level,
                                          .Rank = static_cast<int32_t>(item->Rank)});
        }
    }
    return profile;
}

// Order matters: Rivals::Find takes a rival's avatar by its place in this list, so reordering the
// config changes their faces.
std::vector<AvatarId> BotAvatars() {
    std::vector<AvatarId> avatars;
    for (const DefaultAvatarConfig& avatar : OrEmpty(SocialManagerConfig::Instance()->DefaultAvatars))
        if (!avatar.NotForBot)
            avatars.emplace_back(avatar.Id);
    return avatars;
}

int32_t DrawnAvatar(int32_t uid) {
    return FakeUserInfo::AvatarOf(PlayerId(uid), BotAvatars()).Id;
}

int32_t DrawnCountry(int32_t uid) {
    return FakeUserInfo::CountryOf(PlayerId(uid)).Id;
}

} // namespace corvane
