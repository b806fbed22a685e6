// Mail: the system's and the players' boxes, gifts between friends, and collecting what mails carry. Every refusal of
// these would end in the client's restart question, so a mail or a target that does not qualify is skipped instead.

#include "game/ground/connection/requests/social_requests.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/social/mail/mail_config.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/social/post.h"

namespace corvane {
namespace {

constexpr int32_t Friends = 3;

void GetSystemMails(Turn& turn, const GetSystemMailListRequest&, GetSystemMailListResponse& answer) {
    answer.Response.emplace();
    for (ServerData::Mail& mail : Post::MailsTo(turn, turn.Me().Uid())) {
        if (mail.from == PlayerId(Post::System) && !mail.read)
            answer.Response->push_back(std::move(mail));
    }
}

// The gifts that the player sent lately come along, read or not: the client takes its last-send times from them.
void GetFriendMails(Turn& turn, const GetFriendMailListRequest&, GetFriendMailListResponse& answer) {
    answer.Response.emplace();
    for (ServerData::Mail& mail : Post::MailsTo(turn, turn.Me().Uid())) {
        if (mail.from != PlayerId(Post::System) && !mail.read)
            answer.Response->push_back(std::move(mail));
    }
    for (ServerData::Mail& mail : Post::RecentFrom(turn, turn.Me().Uid()))
        answer.Response->push_back(std::move(mail));
}

// A mail is collected once, and only by its recipient, before it expires. Gifts count against the receive limit:
// one beyond it stays unread for a later period.
void ReceiveMails(Turn& turn, const ReceiveMailRequest& request, ReceiveMailResponse& answer) {
    answer.Response.emplace();
    const int64_t now = TimeUtils::ToUnixTime(turn.Now);
    const Ptr<LimitCondition>& giftLimit = MailManagerConfig::Instance()->ReceiveUserMailLimit;
    for (const MailId id : OrEmpty(request.Ids)) {
        const std::optional<AccountStore::StoredMail> mail = turn.Store().FindMail(id.Id);
        if (!mail || mail->Recipient != turn.Me().Uid() || mail->Read || mail->Expire <= now)
            continue;
        const bool gift = mail->Sender != Post::System;
        if (gift && giftLimit && !Limits::Check(turn, giftLimit.Get()))
            continue;
        turn.Store().MarkMailRead(mail->Id);
        if (gift && giftLimit && giftLimit->LimitConfig.ConfigId() != 0)
            Limits::Raise(turn, ResourceId(giftLimit->LimitConfig.ConfigId()), 1);
        const ServerData::Mail restored = Post::Restore(*mail);
        for (const ServerData::Attachment& attachment : OrEmpty(restored.attachments)) {
            const Ptr<IRewardObject> reward = ConfigId<IRewardObject>(attachment.ResourceId.Id).Load();
            Require(reward != nullptr, "A mail carries a reward that the server does not know");
            for (int32_t times = 0; times < attachment.Count; ++times) {
                for (Ptr<RewardResponse>& record : Grant::Reward(turn, *reward))
                    answer.Response->push_back(std::move(record));
            }
        }
    }
}

// Only the gift goes between players, and only to a friend who has had none from the player within the interval.
void SendMails(Turn& turn, const SendMailRequest& request, SendMailResponse&) {
    const MailManagerConfig& config = *MailManagerConfig::Instance();
    const Ptr<MailTemplateConfig> gift = config.GiftTemplateConfig.Load();
    if (!gift || request.mailTemplate != gift->ToResourceId())
        return;
    const int32_t me = turn.Me().Uid();
    const std::vector<ServerData::Mail> recent = Post::RecentFrom(turn, me);
    std::set<int32_t> sent;
    for (const PlayerId target : OrEmpty(request.uids)) {
        const bool lately =
            std::ranges::any_of(recent, [&](const ServerData::Mail& mail) { return mail.to == target; });
        if (!target.IsReal() || lately || sent.contains(target.Id) ||
            turn.Store().FriendStatus(me, target.Id) != Friends)
            continue;
        Post::Send(turn, me, target.Id, *gift);
        sent.insert(target.Id);
    }
}

// The server runs no mail campaigns, so there is nothing to hand out.
void CheckDistribution(Turn&, const CheckNewMailDistributionRequest&, CheckNewMailDistributionResponse&) {}

const Handlers handlers(GetSystemMails, GetFriendMails, ReceiveMails, SendMails, CheckDistribution);

} // namespace
} // namespace corvane
