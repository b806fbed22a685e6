/*
 * Turns templates into mails, stores each as a JSON body beside a few columns, and rebuilds them
 * for the mail handlers and the sign-in. The store assigns the id and keeps the read mark, so
 * neither is current in the body; reads here go through Restore, which lays both over it. Expired
 * mails are passed over on reading, not deleted. At a first sign-in the follow-up sends the
 * welcome mail before it sets the login's flags, so that the flags count it.
 */
#include "local_server/social/post.h"

#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/new_account_config.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/social/mail/mail_config.h"
#include "local_server/core/follow_ups.h"

namespace corvane {
namespace Post {
namespace {

// Any sender but 0 gets the players' interval, so a rival's gift lasts as long as a friend's.
TimeSpan KeepFor(int32_t sender) {
    const MailManagerConfig& config = *MailManagerConfig::Instance();
    return sender == System ? config.KeepInterval() : config.UserKeepInterval();
}

} // namespace

ServerData::Mail Send(Turn& turn, int32_t sender, int32_t recipient, const MailTemplateConfig& config, bool announce) {
    ServerData::Mail mail;
    mail.from = PlayerId(sender);
    mail.to = PlayerId(recipient);
    mail.time = turn.Now;
    mail.expire = turn.Now + KeepFor(sender);
    mail.title = config.MailTitle;
    mail.body = config.MailDescription;
    mail.mailResource = config.ToResourceId();
    mail._params = "{}";
    mail.attachments.emplace();
    for (const auto& reward : OrEmpty(config.Rewards)) {
        // A null entry, or one that names config 0, is dropped: ReceiveMails insists on loading a
        // reward for each attachment.
        if (reward && reward->RewardConfig.Id().Id != 0)
            mail.attachments->push_back(
                {.ResourceId = ResourceId(reward->RewardConfig.Id().Id), .Count = reward->Count});
    }
    // The body is written out before the id exists; the returned and the pushed mail get the real
    // id here.
    mail.id = MailId(turn.Store().AddMail({.Sender = sender,
                                           .Recipient = recipient,
                                           .Sent = TimeUtils::ToUnixTime(mail.time),
                                           .Expire = TimeUtils::ToUnixTime(mail.expire),
                                           .Body = ToPlainJson(mail)}));
    if (announce) {
        NewMailEventResponse event;
        event.Data = std::vector<ServerData::Mail>{mail};
        turn.AccountOf(recipient).Push(event);
    }
    return mail;
}

ServerData::Mail Restore(const AccountStore::StoredMail& stored) {
    ServerData::Mail mail = FromPlainJson<ServerData::Mail>(stored.Body);
    mail.id = MailId(stored.Id);
    mail.read = stored.Read;
    return mail;
}

void Welcome(Turn& turn) {
    if (const Ptr<MailTemplateConfig> welcome = NewAccountConfig::Instance()->WelcomeMail.Load())
        Send(turn, System, turn.Me().Uid(), *welcome, false);
}

std::vector<ServerData::Mail> MailsTo(Turn& turn, int32_t recipient) {
    std::vector<ServerData::Mail> mails;
    const int64_t now = TimeUtils::ToUnixTime(turn.Now);
    for (const AccountStore::StoredMail& stored : turn.Store().MailsTo(recipient)) {
        // A mail that expires exactly now is already gone, the same bound at which ReceiveMails
        // passes it over.
        if (stored.Expire > now)
            mails.push_back(Restore(stored));
    }
    return mails;
}

std::vector<ServerData::Mail> RecentFrom(Turn& turn, int32_t sender) {
    // The store's bound is inclusive: with now at 10000 and an interval of 3600, a gift sent at
    // 6400 still counts. Expiry is not looked at.
    const int64_t since = TimeUtils::ToUnixTime(turn.Now) - MailManagerConfig::Instance()->MailSendInterval;
    std::vector<ServerData::Mail> mails;
    for (const AccountStore::StoredMail& stored : turn.Store().MailsFrom(sender, since))
        mails.push_back(Restore(stored));
    return mails;
}

void StampLogin(Turn& turn, ServerData& model) {
    // Both flags are cleared first, so that they fall once the waiting mails have been read.
    model.hasSystemMails = false;
    model.hasFriendMails = false;
    for (const ServerData::Mail& mail : MailsTo(turn, model.uid.Id)) {
        if (mail.read)
            continue;
        (mail.from == PlayerId(System) ? model.hasSystemMails : model.hasFriendMails) = true;
    }
}

namespace {

// The login's flags, once the model's changes are made; they count the welcome mail, so it is sent first.
const FollowUp followUp("mail", 800, {Moment::SignIn}, [](Turn& turn, const Occasion& occasion) {
    if (occasion.FirstSignIn)
        Welcome(turn);
    StampLogin(turn, turn.Me().Model());
});

} // namespace
} // namespace Post
} // namespace corvane
