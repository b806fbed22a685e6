#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/player_info.h"
#include "game/model/social/i_info_manager.h"

#include <unordered_set>

namespace corvane {

class IPlayerManager;
class IServerManager;

// Other players' profiles, fetched in the background and kept for the run. The player and generated players are
// never cached: the player is the player manager, and a generated player is the same whenever it is made again.
class InfoManager final : public Object, public IInfoManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    Ptr<IUserInfo> User(PlayerId uid) override;
    OrderedMap<PlayerId, Ptr<IUserInfo>> Users(std::span<const PlayerId> uids) override;
    Ptr<ShipPreset> Preset(PlayerId uid) override;
    void FullUser(const PlayerInfo& info) override;
    void ShortUser(PlayerId uid, AvatarId avatarId, CountryId countryId, const std::optional<std::string>& nickName,
                   int32_t rating) override;

private:
    Ptr<IUserInfo> Own() const;
    Ptr<UserInfo> CachedUserInfo(PlayerId uid) const;
    void Request(const std::vector<PlayerId>& uids);
    void OnShortRecords(const std::vector<PlayerInfo>& records);

    OrderedMap<PlayerId, Ptr<IUserInfo>> _allUsers;
    std::unordered_set<PlayerId> _loadingUsers;
    std::unordered_map<PlayerId, std::vector<PlayerInfo::ItemSlot>> _userSlots;
    Ref<IServerManager> _serverManager;
    LazyProvider<IPlayerManager> _player;
};

} // namespace corvane
