/*
 * Turns server mail records into the objects the client shows, with rewards resolved and texts
 * localized. The constructors first build the texts from their keys and then fill the placeholders
 * in a fixed sequence, each step working on the result of the one before. Because of this, the
 * order of the steps decides which value wins and which inserted texts are expanded further.
 */
#include "game/model/social/mail/mail_data.h"

#include "base/format.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/user_info.h"

namespace corvane {
namespace {

// The search resumes behind the inserted value, so a value that contains its own placeholder does
// not loop forever. In "Hi %a%, %a%" with the value "x%a%", the first match is at 3, the search
// goes on from 3 + 4 = 7 and finds the second at 9. The placeholder must not be empty.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The parameter "nickname" gives "%nickname%".
std::string Placeholder(std::string_view parameter) {
    return Args("%{0}%", parameter);
}

OrderedMap<std::string, std::string> ValuedParameters(const MailTemplateConfig* config) {
    OrderedMap<std::string, std::string> parameters;
    if (!config)
        return parameters;
    for (const auto& parameter : OrEmpty(config->ValuedParameters)) {
        if (parameter)
            parameters.Set(parameter->Key, parameter->Value);
    }
    return parameters;
}

// Null when the mail carries nothing; a reward that does not load, or that listings leave out, is dropped.
std::optional<std::vector<MailReward>> RewardsOf(const ServerData::Mail& record) {
    if (OrEmpty(record.attachments).empty())
        return std::nullopt;
    // If every attachment is dropped, the result is an empty list and not null, so a null still
    // means that the record itself had none.
    std::vector<MailReward> rewards;
    for (const ServerData::Attachment& attachment : *record.attachments) {
        const Ptr<IRewardObject> reward = ConfigId<IRewardObject>(attachment.ResourceId.Id).Load();
        if (reward && reward->Type != RewardType::Hidden)
            rewards.push_back({reward, attachment.Count});
    }
    return rewards;
}

} // namespace

MailParametrizedText::MailParametrizedText(std::string_view titleKey, std::string_view descriptionKey)
    : Title(LocalizedOrKey(titleKey)) {
    if (descriptionKey.empty())
        return;
    const std::string text = LocalizedOrKey(descriptionKey);
    // Links are converted here, before any placeholder is filled, so link markup inside a
    // parameter's value is not converted.
    Description = StringSystem::Strings
                      ? StringSystem::Strings->ConvertLinks(text, MailManagerConfig::Instance()->LinkFormat)
                      : text;
}

void MailParametrizedText::ApplyParameter(std::string_view parameter, std::string_view localizationKey) {
    ApplyParameterWithoutLocalize(parameter, LocalizedOrKey(localizationKey));
}

void MailParametrizedText::ApplyParameterWithoutLocalize(std::string_view parameter, std::string_view value) {
    const std::string placeholder = Placeholder(parameter);
    ReplaceAll(Title, placeholder, value);
    ReplaceAll(Description, placeholder, value);
}

void MailParametrizedText::ApplyParameters(const OrderedMap<std::string, std::string>& parameters) {
    for (const auto& [key, value] : parameters)
        ApplyParameter(key, value);
}

void MailParametrizedText::ApplyDefaultClientParameters(IUserInfo& player) {
    // The nickname goes in as it is. Were it localized, a nickname that equals a text key would
    // show that key's text.
    ApplyParameterWithoutLocalize("nickname", player.Nickname());
}

MailData::MailData(const ServerData::Mail& record, IUserInfo& player)
    : Id(record.id),
      SenderUid(record.from),
      RecipientUid(record.to),
      Type(record.from == PlayerId::Invalid ? SenderType::System : SenderType::Friend),
      Title(OrEmpty(record.title)),
      Rewards(RewardsOf(record)),
      CreateTime(record.time),
      ExpireTime(record.expire),
      Read(record.read),
      Parameters(record.Parameters()),
      MailResource(ConfigId<MailTemplateConfig>(record.mailResource.Id).Load()),
      Parametrized(Title, OrEmpty(record.body)) {
    // The record's parameters go first and so win over a template parameter of the same name,
    // whose placeholder is gone by then. A text they bring in may itself hold "%nickname%" or a
    // template placeholder, which the next two steps fill. Title keeps the key; the readable title
    // is in Parametrized.
    Parametrized.ApplyParameters(Parameters);
    Parametrized.ApplyDefaultClientParameters(player);
    Parametrized.ApplyParameters(ValuedParameters(MailResource.Get()));
}

MailData::MailData(MailId id, SenderType type, std::string_view titleKey, std::string_view descriptionKey,
                   std::optional<std::vector<MailReward>> rewards, PlayerId sender, PlayerId recipient,
                   DateTime createTime, DateTime expireTime, bool read, int32_t stackCount, IUserInfo& player)
    : Id(id),
      SenderUid(sender),
      RecipientUid(recipient),
      Type(type),
      Title(titleKey),
      Rewards(std::move(rewards)),
      CreateTime(createTime),
      ExpireTime(expireTime),
      Read(read),
      Parametrized(titleKey, descriptionKey),
      StackCount(stackCount) {
    // This form has no record and no template, so the nickname is the only placeholder it fills.
    Parametrized.ApplyDefaultClientParameters(player);
}

bool MailData::IsExpire() const {
    // The comparison is strict: a mail whose expiry time equals the current time has not expired
    // yet.
    return ExpireTime < AppContainerHolder::Required().Get<ITimeManager>()->SystemTimeUTC();
}

} // namespace corvane
