/*
 * Resolves the built-in rivals' names to accounts and answers a player's invitation on their
 * behalf, writing the friendship, telling the player and posting a gift.
 */
#include "local_server/game/rivals.h"

#include "game/server/events/social_events.h"
#include "game/social/mail/mail_config.h"
#include "local_server/game/post.h"

namespace corvane {
namespace Rivals {

// Returns 0 for a name that is not in Names. The match is exact, so "vega" finds nobody.
int32_t Find(Turn& turn, std::string_view nickname) {
    if (std::ranges::find(Names, nickname) == std::end(Names))
        return 0;
    const int32_t uid = turn.Store().Rival(nickname);
    ServerData::Player& player = turn.AccountOf(uid).Player();
    if (OrEmpty(player.Nickname) != nickname)
        player.Nickname = std::string(nickname);
    return uid;
}

void OnInvited(Turn& turn, int32_t rival) {
    AccountStore& store = turn.Store();
    const int32_t player = turn.Me().Uid();
    const int32_t status = static_cast<int32_t>(UserFriendStatus::Friends);
    // Stops a repeated invitation from bringing a second gift.
    if (store.FriendStatus(rival, player) == status)
        return;
    // Friendship is stored once for each direction, so both must be written.
    store.SetFriendStatus(rival, player, status);
    store.SetFriendStatus(player, rival, status);
    FriendChangedEventResponse event;
    event.Data = GetFriendsResponse::Data{.Invites = UserFriendStatus::Friends, .Uid = PlayerId(rival)};
    turn.Me().Push(event);
    if (const Ptr<MailTemplateConfig> gift = MailManagerConfig::Instance()->GiftTemplateConfig.Load())
        Post::Send(turn, rival, player, *gift);
}

} // namespace Rivals
} // namespace corvane
