// The premium subscription's daily crystals. The premium popup promises them a day at a time, and the server sends
// them as a mail from the system on each day that premium runs: at once when it is bought, at the day's first
// sign-in, or at midnight for a player still connected. Today's mail is the record that the day is paid, so nothing
// else is stored.

#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/social/mail/mail_config.h"
#include "local_server/core/follow_ups.h"
#include "local_server/social/post.h"

namespace corvane {
namespace {

constexpr std::string_view SupplyMail = "mail_templates/PremiumSupply";

Ptr<MailTemplateConfig> Template() {
    return ConfigId<MailTemplateConfig>(ConfigUtils::IdOf(SupplyMail)).Load();
}

bool PremiumRuns(Turn& turn) {
    return turn.Me().Player().Premium > turn.Now;
}

bool SentToday(Turn& turn, const MailTemplateConfig& supply) {
    const int64_t dayStart = TimeUtils::ToUnixTime(turn.Now.Date());
    const ResourceId resource = supply.ToResourceId();
    for (const AccountStore::StoredMail& stored : turn.Store().MailsTo(turn.Me().Uid())) {
        if (stored.Sender == Post::System && stored.Sent >= dayStart && Post::Restore(stored).mailResource == resource)
            return true;
    }
    return false;
}

void Supply(Turn& turn, const Occasion& occasion) {
    if (!PremiumRuns(turn))
        return;
    const Ptr<MailTemplateConfig> supply = Template();
    if (!supply || SentToday(turn, *supply))
        return;
    // The login's mail flags, which follow, tell of it; a connected player hears of it at once.
    Post::Send(turn, Post::System, turn.Me().Uid(), *supply, occasion.When != Moment::SignIn);
}

DateTime NextDay(Turn& turn) {
    const DateTime midnight = turn.Now.Date().AddDays(1);
    return PremiumRuns(turn) && turn.Me().Player().Premium > midnight ? midnight : DateTime::MaxValue;
}

// Before the mail's login flags, which count this mail.
const FollowUp followUp("premium supply", 790, {Moment::SignIn, Moment::PeriodTurn, Moment::Request}, Supply, NextDay);

} // namespace
} // namespace corvane
