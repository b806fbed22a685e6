#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/connection/responses/social_responses.h"

namespace corvane {

// The two bits of a friendship: the other player has invited the player, and the player has invited, or accepted, the
// other. Friends have both.
namespace FriendStatusBits {
inline constexpr int32_t InvitedMe = 1;
inline constexpr int32_t InvitedByMe = 2;
} // namespace FriendStatusBits

inline bool HasInvitedByMe(UserFriendStatus status) {
    return (static_cast<int32_t>(status) & FriendStatusBits::InvitedByMe) != 0;
}

// The friendship with every other player: loaded once, then kept current by the server's events.
class IFriendsManager : public IManager {
public:
    // Announces that the table changed.
    Signal<> UpdateEvent;
    // Announces that the invitations to the player changed.
    Signal<> InvitesUpdateEvent;

    virtual bool HasInvites() const = 0;
    // Every player with a status, in the table's order.
    virtual std::vector<PlayerId> Users() const = 0;
    virtual int FriendsCount() const = 0;
    // Whether the player may invite one more: received invitations do not count against the limit.
    virtual bool CanAdd() const = 0;
    // Calls back once the list is there. Disposing the token drops the callback, not the list.
    virtual Token WithLoad(Action callback) = 0;
    virtual UserFriendStatus GetFriendStatus(PlayerId uid) const = 0;
    // Raises nothing: Check() announces what changed.
    virtual void SetFriendStatus(PlayerId uid, UserFriendStatus status) = 0;
    virtual void Check() = 0;
};

} // namespace corvane
