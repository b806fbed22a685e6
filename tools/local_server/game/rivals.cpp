#include "local_server/game/rivals.h"

#include "game/server/events/social_events.h"
#include "game/social/mail/mail_config.h"
#include "local_server/game/game_server.h"
#include "local_server/game/post.h"

namespace corvane {
namespace Rivals {

void Seed(GameServer& game, AccountStore& store) {
    for (const std::string_view name : Names) {
        Database::Transaction transaction = store.Begin();
        const int32_t uid = store.Rival(name);
        transaction.Commit();
        game.Change(uid, [name](Turn& turn) {
            ServerData::Player& player = turn.Me().Player();
            if (player.Nickname != std::string(name))
                player.Nickname = std::string(name);
        });
    }
}

void OnInvited(Turn& turn, int32_t rival) {
    AccountStore& store = turn.Store();
    const int32_t player = turn.Me().Uid();
    const int32_t status = static_cast<int32_t>(UserFriendStatus::Friends);
    if (store.FriendStatus(rival, player) == status)
        return;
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
