#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/model/social/friends/remove_friend_interactor.h"
#include "game/model/social/mail/i_mail_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/model/social/social_manager_config.h"
#include "game/model/social/social_utils.h"
#include "soak/life.h"

namespace corvane {

void Lifetime::SocialOperations(const Adder& add) {
    // The profile's name dialog: a new name within the rules, other than the one held.
    add("profile.name", "SetNicknameRequest", [this] {
        const Ref<IPlayerManager> player = AppController::Player();
        if (!player)
            return false;
        const std::string name = Args("Pilot{0}", Draw(1000, 999'999));
        if (name == player->Nickname())
            return false;
        player->SetNickname(name, {});
        return true;
    });
    // The avatar choice: an unlocked avatar other than the current one.
    add("profile.avatar", "SetAvatarRequest", [this] {
        const Ref<IPlayerManager> player = AppController::Player();
        std::vector<int32_t> open;
        for (const DefaultAvatarConfig& avatar : OrEmpty(SocialManagerConfig::Instance()->DefaultAvatars))
            if (avatar.Unlocked() && player && player->Avatar().Id != avatar.Id)
                open.push_back(avatar.Id);
        if (open.empty())
            return false;
        player->SetAvatar(AvatarId(open[static_cast<size_t>(Draw(0, static_cast<int>(open.size()) - 1))]), {});
        return true;
    });
    // The flag choice, whose top is no country.
    add("profile.flag", "SetCountryRequest", [this] {
        const Ref<IPlayerManager> player = AppController::Player();
        std::vector<int32_t> flags{0};
        for (const FlagItem& flag : OrEmpty(SocialManagerConfig::Instance()->FlagItems))
            flags.push_back(flag.Id);
        const int32_t chosen = flags[static_cast<size_t>(Draw(0, static_cast<int>(flags.size()) - 1))];
        if (!player || player->Country().Id == chosen)
            return false;
        player->SetCountryFlag(CountryId(chosen), {});
        return true;
    });
    // The add-friend field, with the name of one of the server's own pilots, who accepts at once.
    // A player who has befriended one of them already removes it from its row first, and adds it again.
    add("friend.invite", "InviteFriendRequest", [this] {
        if (const std::optional<PlayerId> pal = Friend()) {
            const Ref<RemoveFriendInteractor> removals = Optional<RemoveFriendInteractor>();
            if (!removals)
                return false;
            removals->Remove(*pal, {});
            Ping();
            if (!Runner::Initialized() || Friend())
                return false;
        }
        const Ref<IFriendsManager> friends = AppController::Friends();
        const Ref<InviteFriendInteractor> invites = Optional<InviteFriendInteractor>();
        if (!friends || !invites || !friends->CanAdd())
            return false;
        static constexpr std::string_view Rivals[] = {"Vega", "Orion", "Lyra"};
        invites->Invite(std::string(Rivals[Draw(0, 2)]), {});
        return true;
    });
    // A friend's row: the info button, the gift, and the removal.
    add("friend.info", "GetPlayersInfoRequest", [this] {
        const std::optional<PlayerId> pal = Befriended();
        if (!pal)
            return false;
        AppController::Server()->GetPlayerInfo(*pal, {});
        return true;
    });
    add("friend.gift", "SendMailRequest", [this] {
        const std::optional<PlayerId> pal = Befriended();
        const Ref<IMailManager> mail = Optional<IMailManager>();
        if (!pal || !mail)
            return false;
        // The gifts' tab offers a gift to a friend who has had none within the interval.
        std::optional<bool> due;
        const Object waiting;
        const Token times = mail->GetLastSendFriendTime(
            {&waiting, [&](const IMailManager::LastSendTimes& sent) {
                 const auto last = sent.find(*pal);
                 due = last == sent.end() || AppController::Time()->SystemTimeUTC() >=
                                                 last->second + MailManagerConfig::Instance()->SendInterval();
             }});
        Await([&] { return due.has_value() || !Runner::Initialized(); }, ToAnswer, "the gifts' times");
        if (!due || !*due || !Runner::Initialized())
            return false;
        mail->SendDefaultGift({*pal}, {});
        return true;
    });
    add("friend.remove", "RemoveFriendRequest", [this] {
        const std::optional<PlayerId> pal = Befriended();
        const Ref<RemoveFriendInteractor> removals = Optional<RemoveFriendInteractor>();
        if (!pal || !removals)
            return false;
        removals->Remove(*pal, {});
        return true;
    });
    // The server's news of a mail campaign, which the soak asks for, sends the mail's check.
    add("mail.distribution", "CheckNewMailDistributionRequest",
        [] { return Optional<IMailManager>() && Ask("distribution") == "ok"; });
    // The settings' account: its delete button, whose question is answered yes. The answer starts the game again,
    // which stops at the deletion's window until its restore button is tapped (Recover).
    add("account.deletion", "CreateAccountDeletionRequest", [] {
        const Ref<IAccountDeletionManager> deletion = AppController::AccountDeletionManager();
        if (!deletion || deletion->IsInProgress())
            return false;
        deletion->SendAccountDeletionRequest();
        return true;
    });
    // The settings' account: a sign-in to a network tied to the account, and its unlinking.
    add("account.link", "AppendEntryPointRequest", [] {
        const Ref<ISocialManager> social = AppController::Social();
        if (!social || !social->IsSupported(SocialNetwork::Halden) || social->TryGetSocialId(SocialNetwork::Halden))
            return false;
        SocialUtils::LoginAndLink(SocialNetwork::Halden, {});
        return true;
    });
    add("account.unlink", "RemoveEntryPointRequest", [this] {
        Ref<ISocialManager> social = AppController::Social();
        if (!social || !social->IsSupported(SocialNetwork::Halden))
            return false;
        // The logout window is reached from a network that is signed in and tied: one is, first, if none is.
        if (!social->TryGetSocialId(SocialNetwork::Halden)) {
            std::optional<bool> linked;
            const Object waiting; // A late answer, after a restart cut the wait short, finds it gone.
            SocialUtils::LoginAndLink(SocialNetwork::Halden, {&waiting, [&linked](bool ok) { linked = ok; }});
            // Its entry points, the check of the network's own and the link itself come in a row.
            Await([&] { return linked.has_value() || !Runner::Initialized(); }, 3 * ToAnswer, "the network's link");
            if (!linked || !*linked)
                return false;
            social = AppController::Social();
        }
        const std::optional<std::string> id = social ? social->TryGetSocialId(SocialNetwork::Halden) : std::nullopt;
        if (!id)
            return false;
        SocialUtils::UnlinkAndLogout(SocialNetwork::Halden, *id, {});
        return true;
    });
    // The notices' hours, saved.
    add("device.notices", "SetNotificationSettingsRequest", [this] {
        const Ref<INotificationManager> notifications = AppController::Notification();
        if (!notifications)
            return false;
        const int from = Draw(0, 11);
        Settings& settings = *Settings::Instance();
        settings.SetPushNotifyStart(from * 60);
        settings.SetPushNotifyEnd((from + Draw(1, 12)) * 60);
        notifications->ApplyNotificationSettings();
        return true;
    });
}

std::optional<PlayerId> Lifetime::Befriended() {
    if (const std::optional<PlayerId> pal = Friend())
        return pal;
    const Ref<InviteFriendInteractor> invites = Optional<InviteFriendInteractor>();
    const Ref<IFriendsManager> friends = AppController::Friends();
    if (!invites || !friends || !friends->CanAdd())
        return std::nullopt;
    static constexpr std::string_view Rivals[] = {"Vega", "Orion", "Lyra"};
    invites->Invite(std::string(Rivals[Draw(0, 2)]), {});
    Ping();
    return Runner::Initialized() ? Friend() : std::nullopt;
}

std::optional<PlayerId> Lifetime::Friend() {
    const Ref<IFriendsManager> friends = AppController::Friends();
    if (!friends)
        return std::nullopt;
    bool loaded = false;
    const Object waiting;
    const Token loading = friends->WithLoad({&waiting, [&loaded] { loaded = true; }});
    Await([&] { return loaded || !Runner::Initialized(); }, ToAnswer, "the friends' list");
    if (!loaded || !Runner::Initialized() || !friends)
        return std::nullopt;
    for (const PlayerId uid : friends->Users())
        if (friends->GetFriendStatus(uid) == UserFriendStatus::Friends)
            return uid;
    return std::nullopt;
}

} // namespace corvane
