/*
 * Binds the mail configs' fields to the names they have in the config data and registers the two
 * config classes. The strings, not the member names, are the link to the data, so renaming a
 * member is harmless while changing a string is not.
 */
#include "game/model/social/mail/mail_config.h"

#include "base/fields/fields.h"

namespace corvane {

// Reward items and valued parameters carry no type id of their own, as they exist only as values
// nested in a mail template.
void MailRewardItem::Describe(Fields<MailRewardItem>& f) {
    f("RewardConfig", &MailRewardItem::RewardConfig);
    f("Count", &MailRewardItem::Count);
}

void MailValuedParameter::Describe(Fields<MailValuedParameter>& f) {
    f("Key", &MailValuedParameter::Key);
    f("Value", &MailValuedParameter::Value);
}

void MailTemplateConfig::Describe(Fields<MailTemplateConfig>& f) {
    f.With(ConfigTypeId{3101});
    f("Icon", &MailTemplateConfig::Icon);
    f("MailTitle", &MailTemplateConfig::MailTitle);
    f("MailDescription", &MailTemplateConfig::MailDescription);
    f("Rewards", &MailTemplateConfig::Rewards);
    f("Parameters", &MailTemplateConfig::Parameters);
    f("ValuedParameters", &MailTemplateConfig::ValuedParameters);
    f("Fallback", &MailTemplateConfig::Fallback);
}

void MailManagerConfig::Describe(Fields<MailManagerConfig>& f) {
    f.With(ConfigTypeId{3102});
    f("MailSendInterval", &MailManagerConfig::MailSendInterval);
    f("MailKeepInterval", &MailManagerConfig::MailKeepInterval);
    f("UserMailKeepInterval", &MailManagerConfig::UserMailKeepInterval);
    f("ReceiveUserMailLimit", &MailManagerConfig::ReceiveUserMailLimit);
    f("GiftTemplateConfig", &MailManagerConfig::GiftTemplateConfig);
    f("WakeupTemplateConfig", &MailManagerConfig::WakeupTemplateConfig);
    f("LinkFormat", &MailManagerConfig::LinkFormat);
}

namespace {
// Constructing this object during static initialization registers both classes; nothing else
// refers to it.
const Registered<MailTemplateConfig, MailManagerConfig> registered;
}

} // namespace corvane
