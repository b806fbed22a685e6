#pragma once

#include "base/ordered_map.h"
#include "game/model/social/friends/i_friends_manager.h"

namespace corvane {

class IServerManager;

// The in-game friends of the player. The server's list and its friend-changed events are the only source of a real
// player's status; generated players change only here.
class FriendsManager final : public Object, public IFriendsManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    bool HasInvites() const override;
    std::vector<PlayerId> Users() const override { return _users.Keys(); }
    int FriendsCount() const override;
    bool CanAdd() const override;
    Token WithLoad(Action callback) override;
    UserFriendStatus GetFriendStatus(PlayerId uid) const override;
    void SetFriendStatus(PlayerId uid, UserFriendStatus status) override;
    void Check() override;

private:
    void OnList(const std::vector<GetFriendsResponse::Data>& list);

    OrderedMap<PlayerId, UserFriendStatus> _users;
    bool _hasFriends = false;
    bool _hasFriendsInvites = false;
    bool _usersDirty = false;
    bool _invitesDirty = false;
    Token _eventToken;
    Ref<IServerManager> _serverManager;
};

} // namespace corvane
