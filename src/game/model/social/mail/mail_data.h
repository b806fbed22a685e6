#pragma once

#include "base/ordered_map.h"
#include "game/ground/connection/data/server_data.h"

namespace corvane {

class IRewardObject;
class IUserInfo;
class MailTemplateConfig;

// One reward shown with a mail.
struct MailReward {
    Ptr<IRewardObject> RewardConfig;
    int32_t Count = 0;
};

// A mail's title and description, from their keys, with the placeholders "%name%" filled.
class MailParametrizedText {
public:
    std::string Title;
    std::string Description;

    MailParametrizedText(std::string_view titleKey, std::string_view descriptionKey);

    // By the text of the key, or the key itself when it has none.
    void ApplyParameter(std::string_view parameter, std::string_view localizationKey);
    void ApplyParameterWithoutLocalize(std::string_view parameter, std::string_view value);
    void ApplyParameters(const OrderedMap<std::string, std::string>& parameters);
    // "nickname" is the player's own.
    void ApplyDefaultClientParameters(IUserInfo& player);
};

// One mail as the client holds it. The boxes hand out these objects, so a change of Read is seen by every holder.
class MailData final : public Object {
public:
    enum class SenderType : int32_t { System, Friend };

    MailId Id;
    PlayerId SenderUid;
    PlayerId RecipientUid;
    SenderType Type = SenderType::System;
    std::string Title;
    // Null when the mail carries nothing.
    std::optional<std::vector<MailReward>> Rewards;
    DateTime CreateTime;
    DateTime ExpireTime;
    bool Read = false;
    OrderedMap<std::string, std::string> Parameters;
    Ptr<MailTemplateConfig> MailResource;
    MailParametrizedText Parametrized;
    int32_t StackCount = 0;

    MailData(const ServerData::Mail& record, IUserInfo& player);
    MailData(MailId id, SenderType type, std::string_view titleKey, std::string_view descriptionKey,
             std::optional<std::vector<MailReward>> rewards, PlayerId sender, PlayerId recipient, DateTime createTime,
             DateTime expireTime, bool read, int32_t stackCount, IUserInfo& player);

    // Against the server's time.
    bool IsExpire() const;
};

} // namespace corvane
