/*
 * Plays invitations, removals, player infos, gifts and system mail through the client's managers
 * against a local server, with devices taking turns on shared accounts. Each scenario boots a
 * device with Play, starts requests whose callbacks write to locals, and runs the client until the
 * answers are in. It then checks the managers' state, and in places the server's own store or the
 * number of request lines in the log. Another Play ends the run before it, so managers are fetched
 * anew after it.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/model/social/friends/remove_friend_interactor.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/mail/i_mail_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/mail/mail_data.h"
#include "local_server/core/turn.h"
#include "local_server/social/post.h"
#include "local_server/social/rivals.h"
#include "local_server/store/account_store.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Players on separate devices who take turns on one server, whose accounts outlive each run.
class Pilots : public testing::Test {
protected:
    // A device's run. The last one stays until the next is made.
    ClientDriver& Play(const std::string& device) {
        // The old run ends before the next begins, so two clients are never alive on the shared
        // directory at once.
        client.reset();
        // A device's directory is named after it, so playing "one" again finds what its earlier
        // run left there, while the server's data is common to all devices.
        client.emplace(shared / device);
        client->ServerSetup.DataDir = shared / "server";
        client->Boot();
        return *client;
    }

    static PlayerId Me() { return AppContainerHolder::Container()->Get<IServerManager>()->Uid(); }
    static std::string MyName() { return AppContainerHolder::Container()->Get<IPlayerManager>()->Nickname(); }

    bool Invite(const std::string& nickname) {
        std::optional<bool> result;
        AppContainerHolder::Container()->Get<InviteFriendInteractor>()->Invite(
            nickname, {Owner::None(), [&](bool invited) { result = invited; }});
        // The callback writes to a local of this method, so the wait has to come before the
        // return. False is thus an answer that came, not one still awaited.
        client->WaitUntil([&] { return result.has_value(); });
        return *result;
    }

    // GetFriendStatus answers at once from what the client holds, so the list is loaded first. The
    // token is kept in a local until the answer is in.
    UserFriendStatus StatusOf(PlayerId uid) {
        bool loaded = false;
        const Token token = AppController::Friends()->WithLoad({Owner::None(), [&] { loaded = true; }});
        client->WaitUntil([&] { return loaded; });
        return AppController::Friends()->GetFriendStatus(uid);
    }

    // Declared before the client and so destroyed after it: the directory outlasts the run that
    // uses it.
    TempDir shared;
    std::optional<ClientDriver> client;
};

TEST_F(Pilots, AcceptAnInvitationByInvitingBack) {
    Play("one");
    const PlayerId one = Me();
    const std::string oneName = MyName();

    Play("two");
    const PlayerId two = Me();
    const std::string twoName = MyName();
    EXPECT_FALSE(Invite("nobody by that name"));
    EXPECT_FALSE(Invite(MyName())) << "oneself";
    EXPECT_TRUE(Invite(oneName));
    // Read without loading the list: the invitation's own answer has already changed the sender's
    // side.
    EXPECT_EQ(AppController::Friends()->GetFriendStatus(one), UserFriendStatus::InviteFromMe);

    Play("one");
    const Ref<IFriendsManager> friends = AppController::Friends();
    EXPECT_TRUE(friends->HasInvites()) << "from the login, before the list";
    int invitesEvents = 0;
    // Added after the login's flag is checked and before the invitation below, so the count covers
    // both the list's arrival and the acceptance.
    friends->InvitesUpdateEvent.Add(Owner::None(), [&] { ++invitesEvents; });
    // Inviting a player whose invitation is waiting accepts it, so no separate accept call is
    // made.
    EXPECT_TRUE(Invite(twoName));
    client->Run(2);
    EXPECT_EQ(friends->GetFriendStatus(two), UserFriendStatus::Friends);
    EXPECT_EQ(invitesEvents, 2) << "once when the list brought the invitation, once when it was accepted";
    EXPECT_FALSE(friends->HasInvites());
    EXPECT_EQ(friends->FriendsCount(), 1);

    Play("two");
    EXPECT_EQ(StatusOf(one), UserFriendStatus::Friends);
    EXPECT_FALSE(AppController::Friends()->HasInvites());
}

// A failed answer counts as the list, an empty one: the invitation that the server holds is not shown, the next caller
// is answered at once with no request, and the server's pushed events still fill the table in.
TEST_F(Pilots, TakeAFailedListForAnEmptyOneAndAskForItNoMore) {
    Play("one");
    const std::string oneName = MyName();
    Play("two");
    const PlayerId two = Me();
    ASSERT_TRUE(Invite(oneName));

    Play("one");
    const Ref<IFriendsManager> friends = AppController::Friends();
    ASSERT_TRUE(friends->HasInvites()) << "from the login, before the list";
    // Planned before the first WithLoad, so that the refusal strikes the request which that call
    // sends.
    client->Server().Plan("GetFriendsRequest", Fault::Refuse);
    // Request lines are counted as a difference from here, so earlier ones in the log don't
    // matter.
    const int before = client->Lines.Count(R"("request":"GetFriendsRequest","requestId")");
    int answers = 0;
    const Token first = friends->WithLoad({Owner::None(), [&] { ++answers; }});
    client->WaitUntil([&] { return answers == 1; });
    EXPECT_THAT(friends->Users(), testing::IsEmpty());
    EXPECT_EQ(friends->GetFriendStatus(two), UserFriendStatus::None);
    EXPECT_FALSE(friends->HasInvites()) << "the table holds no invitation, whatever the login said";

    // No wait follows, on purpose: the count can reach 2 only if the callback runs inside WithLoad
    // itself.
    const Token second = friends->WithLoad({Owner::None(), [&] { ++answers; }});
    EXPECT_EQ(answers, 2) << "the list counts as received";
    // The table is empty at this point, so the one friend counted below must come from this
    // invitation. The earlier one from "two" is not a friend and does not count.
    ASSERT_TRUE(Invite("Orion"));
    client->Run(1);
    EXPECT_EQ(friends->FriendsCount(), 1) << "from the server's event";
    // One request in all: the refused one. Neither the second WithLoad nor the invitation asked
    // for the list again.
    EXPECT_EQ(client->Lines.Count(R"("request":"GetFriendsRequest","requestId")") - before, 1);
}

// An invitation made from another's callback waits its turn: one request at a time, each answer to its own.
TEST_F(Pilots, InviteAgainFromACallbackInTurn) {
    Play("one");
    const Ref<InviteFriendInteractor> invites = AppContainerHolder::Container()->Get<InviteFriendInteractor>();
    // Negative ids belong to generated players. Loading the list here also gets it out of the way
    // before the invitations begin.
    ASSERT_EQ(StatusOf(PlayerId(-5)), UserFriendStatus::None);
    const int before = client->Lines.Count(R"("request":"InviteFriendRequest","requestId")");
    std::map<std::string, bool> results;
    // The inner invitation starts while the outer one's callback is still running, and a third is
    // made without waiting for either. An answer handed to the wrong callback would show as a
    // wrong value under that callback's name.
    invites->Invite(PlayerId(-5), {Owner::None(), [&](bool invited) {
                                       results["generated"] = invited;
                                       invites->Invite("Orion",
                                                       {Owner::None(), [&](bool ok) { results["Orion"] = ok; }});
                                   }});
    invites->Invite("nobody by that name", {Owner::None(), [&](bool ok) { results["nobody"] = ok; }});
    client->WaitUntil([&] { return results.size() == 3; });
    client->Run(1);
    // The map sorts its keys, capitals first, so this order says nothing of the order in which the
    // answers came.
    EXPECT_THAT(results, testing::ElementsAre(testing::Pair("Orion", true), testing::Pair("generated", true),
                                              testing::Pair("nobody", false)));
    // Three invitations make two requests, as the one to the generated player is settled without
    // the server.
    EXPECT_EQ(client->Lines.Count(R"("request":"InviteFriendRequest","requestId")") - before, 2);

    const std::vector<PlayerId> users = AppController::Friends()->Users();
    // The list can hold the generated player too, so the real one is searched for, not taken from
    // the front.
    const auto real = std::ranges::find_if(users, &PlayerId::IsReal);
    ASSERT_NE(real, users.end());
    const PlayerId orion = *real;
    const int removalsBefore = client->Lines.Count(R"("request":"RemoveFriendRequest","requestId")");
    const Ref<RemoveFriendInteractor> removals = AppContainerHolder::Container()->Get<RemoveFriendInteractor>();
    int removed = 0;
    // The same nesting for removals: the second is asked for from the first's callback, and must
    // not be lost or answered early.
    removals->Remove(PlayerId(-5), {Owner::None(), [&] {
                                        ++removed;
                                        removals->Remove(orion, {Owner::None(), [&] { ++removed; }});
                                    }});
    client->WaitUntil([&] { return removed == 2; });
    client->Run(1);
    // Two removals, one request: again only the real player's goes to the server.
    EXPECT_EQ(client->Lines.Count(R"("request":"RemoveFriendRequest","requestId")") - removalsBefore, 1);
    EXPECT_EQ(AppController::Friends()->GetFriendStatus(orion), UserFriendStatus::None);
}

TEST_F(Pilots, AreFetchedOnceAndTogetherWhileTheGeneratedOnesAreMadeUp) {
    Play("one");
    const PlayerId one = Me();
    const std::string oneName = MyName();
    Play("two");
    const Ref<IInfoManager> info = AppController::Info();
    EXPECT_EQ(info->User(PlayerId::Invalid), nullptr);
    // The player's own id gives the player manager itself, not a separate record, so both pointers
    // must be equal.
    EXPECT_EQ(info->User(Me()).Get(),
              static_cast<IUserInfo*>(AppContainerHolder::Container()->Get<IPlayerManager>().Get()));
    // A generated user is a new object at each call, but its name follows from the id. Compare
    // such users by id or name, not by address.
    EXPECT_NE(info->User(PlayerId(-7)), info->User(PlayerId(-7)));
    EXPECT_EQ(info->User(PlayerId(-7))->Nickname(), info->User(PlayerId(-7))->Nickname());

    const int before = client->Lines.Count(R"("request":"GetShortPlayersInfoRequest","requestId")");
    // An invalid id, a real one, a generated one and a repeat: the invalid one is dropped and the
    // repeat merged, which leaves two keys in the order of their first appearance.
    const PlayerId ids[] = {PlayerId::Invalid, one, PlayerId(-4), one};
    const auto users = info->Users(ids);
    EXPECT_THAT(users.Keys(), testing::ElementsAre(one, PlayerId(-4)));
    EXPECT_EQ(info->User(one), users.At(one)) << "cached, and not asked for twice";
    // The info is handed out before its data arrives, so the nickname may be read only once Loaded
    // holds.
    client->WaitUntil([&] { return users.At(one)->Loaded(); });
    EXPECT_EQ(users.At(one)->Nickname(), oneName);
    EXPECT_EQ(client->Lines.Count(R"("request":"GetShortPlayersInfoRequest","requestId")") - before, 1);
}

// The balance as the client knows it, or -1 when no currency has that name, which keeps a missing
// currency apart from an empty purse.
int32_t Coins() {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->ShortName() == "Coins")
            return currency->Value();
    return -1;
}

IMailManager& Mail() {
    return *AppContainerHolder::Container()->Get<IMailManager>();
}

TEST_F(Pilots, TradeGiftsWithARivalAndCollectThemOnce) {
    Play("one");
    int giftEvents = 0;
    // Subscribed before the invitation, since the thank-you gift may arrive along with its answer.
    Mail().NewFriendMailEvent.Add(Owner::None(), [&] { ++giftEvents; });
    ASSERT_TRUE(Invite("Vega")) << "a rival accepts at once, and thanks with a gift";
    client->WaitUntil([&] { return giftEvents == 1; });
    EXPECT_TRUE(Mail().HasFriendMail());
    const PlayerId vega = AppController::Friends()->Users().front();
    EXPECT_EQ(AppController::Friends()->GetFriendStatus(vega), UserFriendStatus::Friends);

    std::optional<bool> sent;
    Mail().SendDefaultGift({vega}, {Owner::None(), [&](bool ok) { sent = ok; }});
    client->WaitUntil([&] { return sent.has_value(); });
    EXPECT_TRUE(*sent);
    std::optional<DateTime> lastSend;
    // Checked with no wait: in the run that sent the gift, the times are answered inside the call.
    // After the restart below the same question has to be waited for.
    const Token first = Mail().GetLastSendFriendTime(
        {Owner::None(), [&](const IMailManager::LastSendTimes& times) { lastSend = times.at(vega); }});
    ASSERT_TRUE(lastSend);

    // The same device in a new run, so the time of sending has to outlive the client that sent the
    // gift.
    Play("one");
    std::optional<DateTime> afterRestart;
    const Token second = Mail().GetLastSendFriendTime(
        {Owner::None(), [&](const IMailManager::LastSendTimes& times) { afterRestart = times.at(vega); }});
    client->WaitUntil([&] { return afterRestart.has_value(); });
    EXPECT_EQ(*afterRestart, *lastSend);

    IMailManager::Mails gifts;
    // No wait here either: once the send times have come, the mails are expected within the call.
    const Token third =
        Mail().GetFriendMails({Owner::None(), [&](const IMailManager::Mails& mails) { gifts = mails; }});
    ASSERT_EQ(gifts.size(), 1u) << "the gift that the player sent is no mail of the player's box";
    EXPECT_EQ(gifts[0]->SenderUid, vega);
    EXPECT_EQ(gifts[0]->Parametrized.Title, "A gift from a wingmate");
    ASSERT_TRUE(gifts[0]->Rewards);
    ASSERT_EQ(gifts[0]->Rewards->size(), 1u);
    EXPECT_EQ(gifts[0]->Rewards->at(0).RewardConfig->ShortName(), "CoinPouch");
    int receives = 0;
    Mail().ReceiveMailEvent.Add(Owner::None(), [&] { ++receives; });
    const int32_t coins = Coins();
    std::vector<size_t> results;
    // The same mail is collected twice. Both attempts succeed, but the first grants one reward and
    // the second none, hence the sizes 1 and 0.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Made anew for each attempt; one shared by both would already be set, and the second wait
        // would end at once.
        std::optional<bool> received;
        Mail().Receive({gifts[0]->Id}, {Owner::None(), [&](bool ok, const auto& granted) {
                                            received = ok;
                                            results.push_back(granted.size());
                                        }});
        client->WaitUntil([&] { return received.has_value(); });
        EXPECT_TRUE(*received);
    }
    EXPECT_EQ(receives, 2) << "the second goes out with no id, and is still announced";
    EXPECT_THAT(results, testing::ElementsAre(1u, 0u));
    EXPECT_EQ(Coins(), coins + 100) << "the gift's coin pouch, once";
    EXPECT_TRUE(gifts[0]->Read);
    EXPECT_FALSE(Mail().HasFriendMail());
    int readOnServer = 0;
    // The server's store is looked at as well, since the client's Read flag alone would not show
    // that the server marked the mail. Matching the sender leaves out other mail, such as the
    // system's welcome.
    client->Server().Change(Me().Id, [&](Turn& turn) {
        for (const AccountStore::StoredMail& mail : turn.Store().MailsTo(Me().Id))
            readOnServer += mail.Sender == vega.Id && mail.Read;
    });
    EXPECT_EQ(readOnServer, 1);
}

// Gifts beyond the day's receive limit are skipped without an error, stay unread, and come in the next day; none is
// granted twice.
TEST_F(Pilots, CollectNoMoreGiftsADayThanTheReceiveLimitAllows) {
    Play("one");
    const int32_t me = Me().Id;
    // Four gifts, one more than the day's limit of three, are posted on the server directly. With
    // i % 3 the senders are names 0, 1, 2 and 0 again, so one rival sends two.
    client->Server().Change(me, [me](Turn& turn) {
        const Ptr<MailTemplateConfig> gift = MailManagerConfig::Instance()->GiftTemplateConfig.Load();
        for (int i = 0; i < 4; ++i)
            Post::Send(turn, Rivals::Find(turn, Rivals::Names[i % 3]), me, *gift);
    });
    client->Run(1);
    IMailManager::Mails gifts;
    const Token loaded =
        Mail().GetFriendMails({Owner::None(), [&](const IMailManager::Mails& mails) { gifts = mails; }});
    client->WaitUntil([&] { return !gifts.empty(); });
    ASSERT_EQ(gifts.size(), 4u);
    std::vector<MailId> ids;
    for (const Ptr<MailData>& gift : gifts)
        ids.push_back(gift->Id);
    // Straight to the server, as the client leaves out the ids that it has collected.
    const auto receive = [&] {
        // Gives the answer's success and the number of rewards granted. The two are apart because
        // a call that grants nothing still succeeds.
        std::optional<std::pair<bool, size_t>> answer;
        AppController::Server()->ReceiveMails(
            ids, {Owner::None(), [&](bool ok, const RewardResults& results) { answer.emplace(ok, results.size()); }});
        client->WaitUntil([&] { return answer.has_value(); });
        return *answer;
    };
    // Taken once and used for all the sums below: three gifts of 100 make 300, and the next day's
    // one makes 400.
    const int32_t coins = Coins();
    EXPECT_EQ(receive(), std::make_pair(true, size_t{3})) << "three a day";
    EXPECT_EQ(Coins(), coins + 300);
    const ConfigId<LimitConfig> limit(ConfigUtils::IdOf("limits/ReceivedGifts"));
    EXPECT_EQ(AppController::Limit()->Limit(limit)->Value(), 3);
    // All four ids go out again: three are already collected and the fourth is over the limit, so
    // the answer is a success with no rewards.
    EXPECT_EQ(receive(), std::make_pair(true, size_t{0}));
    EXPECT_EQ(Coins(), coins + 300) << "nothing twice";

    client->Clock.Set(ClientDriver::Epoch.AddDays(1)); // Past the night supply, which pays coins too.
    client->Run(3);
    EXPECT_EQ(receive(), std::make_pair(true, size_t{1})) << "the one left over, the next day";
    EXPECT_EQ(Coins(), coins + 400);
    // The limit's value counts the gifts taken in its current day: 3 yesterday, and 1 after
    // starting over.
    EXPECT_EQ(AppController::Limit()->Limit(limit)->Value(), 1);
    int unread = 0;
    client->Server().Change(me, [&](Turn& turn) {
        // System mail is left out, as this scenario never collects it and it would count as
        // unread.
        for (const AccountStore::StoredMail& mail : turn.Store().MailsTo(me))
            unread += mail.Sender != Post::System && !mail.Read;
    });
    EXPECT_EQ(unread, 0);
}

TEST_F(Pilots, AreWelcomedByNameAndARefusedSystemListRaisesNothing) {
    Play("one");
    EXPECT_TRUE(Mail().HasSystemMail()) << "from the login";
    int systemEvents = 0;
    Mail().NewSystemMailEvent.Add(Owner::None(), [&] { ++systemEvents; });
    // Strikes the first request only; the second load below goes through with no change to the
    // plan.
    client->Server().Plan("GetSystemMailListRequest", Fault::Refuse);
    std::optional<size_t> refused;
    const Token first =
        Mail().GetSystemMails({Owner::None(), [&](const IMailManager::Mails& mails) { refused = mails.size(); }});
    client->WaitUntil([&] { return refused.has_value(); });
    // A refused load still answers its caller, with an empty list, so waiting for the callback
    // does not hang.
    EXPECT_EQ(*refused, 0u);
    // Run on a little before checking, so that an event raised late would be counted too.
    client->Run(2);
    EXPECT_EQ(systemEvents, 0);

    IMailManager::Mails mails;
    // A flag of its own marks the answer, as an empty list could not be told from no answer yet.
    bool answered = false;
    const Token second = Mail().GetSystemMails({Owner::None(), [&](const IMailManager::Mails& list) {
                                                    mails = list;
                                                    answered = true;
                                                }});
    client->WaitUntil([&] { return answered; });
    ASSERT_EQ(mails.size(), 1u) << "a failed load leaves the box unloaded, so the next asks again";
    // The count starts before the refused load, so this one event belongs to the load that
    // succeeded.
    EXPECT_EQ(systemEvents, 1);
    // The title is compared after its parameters are filled in, here with the player's current
    // nickname.
    EXPECT_EQ(mails[0]->Parametrized.Title, "Welcome aboard, " + MyName() + "!");
    EXPECT_EQ(mails[0]->Type, MailData::SenderType::System);
    ASSERT_TRUE(mails[0]->Rewards);
    EXPECT_EQ(mails[0]->Rewards->size(), 1u);
}

} // namespace
} // namespace corvane
