// Other players: their public profiles, and the in-game friends.

#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/requests/social_requests.h"
#include "game/model/social/social_manager_config.h"
#include "local_server/core/follow_ups.h"
#include "local_server/core/handlers.h"
#include "local_server/social/profiles.h"
#include "local_server/social/rivals.h"

namespace corvane {
namespace {

constexpr int32_t InvitedMe = 1;
constexpr int32_t InvitedByMe = 2;

// Ids that no account has are left out: the client makes placeholders for them.
WireArray<ServerData::PlayerData> Profiles(Turn& turn, const WireArray<PlayerId>& uids, bool withItems) {
    std::vector<ServerData::PlayerData> profiles;
    for (const PlayerId uid : OrEmpty(uids)) {
        if (uid.IsReal() && turn.Store().Exists(uid.Id) && !turn.Store().Model(uid.Id).empty())
            profiles.push_back(PublicProfile(turn, uid.Id, withItems));
    }
    return profiles;
}

void GetPlayersInfo(Turn& turn, const GetPlayersInfoRequest& request, GetPlayersInfoResponse& answer) {
    answer.Response = Profiles(turn, request.uids, true);
}

void GetShortPlayersInfo(Turn& turn, const GetShortPlayersInfoRequest& request, GetShortPlayersInfoResponse& answer) {
    answer.Response = Profiles(turn, request.uids, false);
}

// The other player's credential never leaves the server, so "UserId" stays empty.
GetFriendsResponse::Data Entry(int32_t other, int32_t status) {
    return {.Invites = static_cast<UserFriendStatus>(status), .Uid = PlayerId(other)};
}

// Each side hears of its own status.
void Tell(Turn& turn, int32_t uid, int32_t other) {
    FriendChangedEventResponse event;
    event.Data = Entry(other, turn.Store().FriendStatus(uid, other));
    turn.AccountOf(uid).Push(event);
}

void GetFriends(Turn& turn, const GetFriendsRequest&, GetFriendsResponse& answer) {
    answer.Response.emplace();
    for (const auto& [other, status] : turn.Store().FriendsOf(turn.Me().Uid()))
        answer.Response->push_back(Entry(other, status));
}

int32_t InvitedCount(Turn& turn) {
    const auto friends = turn.Store().FriendsOf(turn.Me().Uid());
    return static_cast<int32_t>(
        std::ranges::count_if(friends, [](const auto& entry) { return (entry.second & InvitedByMe) != 0; }));
}

// An unknown player, oneself or a full list is no error: the answer is false.
void InviteFriend(Turn& turn, const InviteFriendRequest& request, InviteFriendResponse& answer) {
    AccountStore& store = turn.Store();
    const int32_t me = turn.Me().Uid();
    int32_t other = request.uid.Id;
    if (!request.uid.IsReal()) {
        other = store.OwnerOfNickname(OrEmpty(request.nickname));
        other = other != 0 ? other : Rivals::Find(turn, OrEmpty(request.nickname));
    }
    answer.Response = false;
    if (other <= 0 || other == me || !store.Exists(other))
        return;
    const int32_t mine = store.FriendStatus(me, other);
    if ((mine & InvitedByMe) == 0 && InvitedCount(turn) >= SocialManagerConfig::Instance()->IngameFriendsMax)
        return;
    store.SetFriendStatus(me, other, mine | InvitedByMe);
    store.SetFriendStatus(other, me, store.FriendStatus(other, me) | InvitedMe);
    answer.Response = true;
    Tell(turn, me, other);
    Tell(turn, other, me);
    if (store.IsRival(other))
        Rivals::OnInvited(turn, other);
}

// Also declines or withdraws an invitation.
void RemoveFriend(Turn& turn, const RemoveFriendRequest& request, RemoveFriendResponse&) {
    AccountStore& store = turn.Store();
    const int32_t me = turn.Me().Uid();
    const int32_t other = request.uid.Id;
    if (other <= 0 || (store.FriendStatus(me, other) == 0 && store.FriendStatus(other, me) == 0))
        return;
    store.SetFriendStatus(me, other, 0);
    store.SetFriendStatus(other, me, 0);
    Tell(turn, me, other);
    if (store.Exists(other))
        Tell(turn, other, me);
}

const Handlers handlers(GetPlayersInfo, GetShortPlayersInfo, GetFriends, InviteFriend, RemoveFriend);

// The login's flag of waiting invitations. It reads only the friends list, so it could come anywhere among the
// sign-in's follow-ups; it comes last.
const FollowUp followUp("friends", 900, {Moment::SignIn}, [](Turn& turn, const Occasion&) {
    turn.Me().Model().hasFrendsInvites =
        std::ranges::any_of(turn.Store().FriendsOf(turn.Me().Uid()), [](const auto& entry) {
            return entry.second == static_cast<int32_t>(UserFriendStatus::InviteToMe);
        });
});

} // namespace
} // namespace corvane
