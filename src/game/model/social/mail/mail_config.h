#pragma once

#include "base/date_time.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/economy/limits/limit_config.h"

namespace corvane {

// One reward that a mail template attaches.
struct MailRewardItem {
    IRewardObjectLinkSafe RewardConfig;
    int32_t Count = 1;

    static void Describe(Fields<MailRewardItem>& f);
};

// A placeholder of the mail's texts and the key of the text that fills it.
struct MailValuedParameter {
    std::string Key;
    std::string Value;

    static void Describe(Fields<MailValuedParameter>& f);
};

// What a mail says and carries. The server sends mails made from it; the client shows its icon and fills its texts.
class MailTemplateConfig final : public ConfigBase {
public:
    SpriteLink Icon;
    std::string MailTitle;
    std::string MailDescription;
    std::optional<std::vector<std::optional<MailRewardItem>>> Rewards;
    std::optional<std::vector<std::string>> Parameters;
    std::optional<std::vector<std::optional<MailValuedParameter>>> ValuedParameters;
    MailTemplateConfigLink Fallback;

    static void Describe(Fields<MailTemplateConfig>& f);
};

class MailManagerConfig final : public ManagerConfig<MailManagerConfig> {
public:
    // In seconds: the least time between two gifts to the same friend.
    int64_t MailSendInterval = 0;
    // In seconds: how long the server keeps a system mail, and a player's.
    int64_t MailKeepInterval = 0;
    int64_t UserMailKeepInterval = 0;
    // How many gifts the player may collect; absent is no limit.
    Ptr<LimitCondition> ReceiveUserMailLimit;
    // What SendDefaultGift sends.
    MailTemplateConfigLink GiftTemplateConfig;
    MailTemplateConfigLink WakeupTemplateConfig;
    // {0} is the link's id, {1} its text.
    std::string LinkFormat = "<link=\"{0}\">{1}</link>";

    TimeSpan SendInterval() const { return TimeSpan::FromSeconds(static_cast<double>(MailSendInterval)); }
    TimeSpan KeepInterval() const { return TimeSpan::FromSeconds(static_cast<double>(MailKeepInterval)); }
    TimeSpan UserKeepInterval() const { return TimeSpan::FromSeconds(static_cast<double>(UserMailKeepInterval)); }

    static void Describe(Fields<MailManagerConfig>& f);
};

} // namespace corvane
