#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/player_id.h"
#include "game/model/social/user_info.h"

#include <span>

namespace corvane {

class ShipPreset;
struct PlayerInfo;

// The cache of other players' public profiles. A profile is handed out at once and fills in from the server later,
// raising its own UpdateEvent; each one is fetched once a run.
class IInfoManager : public IManager {
public:
    // None for Invalid. Generated players are made afresh on every call.
    virtual Ptr<IUserInfo> User(PlayerId uid) = 0;
    // Invalid ids are skipped; the ids that need it are fetched together in one call.
    virtual OrderedMap<PlayerId, Ptr<IUserInfo>> Users(std::span<const PlayerId> uids) = 0;
    // Generated players and the player fly the player's own ship. None before a full record of that player.
    virtual Ptr<ShipPreset> Preset(PlayerId uid) = 0;
    // A full record that a caller fetched.
    virtual void FullUser(const PlayerInfo& info) = 0;
    // What another answer said of a player in passing. It neither loads the profile nor raises its event.
    virtual void ShortUser(PlayerId uid, AvatarId avatarId, CountryId countryId,
                           const std::optional<std::string>& nickName, int32_t rating) = 0;
};

} // namespace corvane
