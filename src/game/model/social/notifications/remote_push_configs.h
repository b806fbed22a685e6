#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/services/sdk/sdk_records.h"

namespace corvane {

class WindowData;

// One entry of a table of texts by key.
struct LocalizationData {
    std::string Key;
    std::string Value;

    static void Describe(Fields<LocalizationData>& f);
};

// Which country each language stands for, for the pushes that reach the device from outside the game.
class LanguageMapConfig final : public ConfigBase {
public:
    std::optional<std::vector<std::optional<LocalizationData>>> LanguageToCountry;

    static void Describe(Fields<LanguageMapConfig>& f);
};

// A push that reaches the device from outside the game, and the window that its tap opens. The texts and the payload
// belong to the push itself.
class RemotePushConfig : public ConfigBase {
public:
    std::string HeaderKey;
    std::string MessageKey;
    std::optional<std::vector<std::optional<LocalizationData>>> Header;
    std::optional<std::vector<std::optional<LocalizationData>>> Message;
    std::string Name;
    std::string JsonPayload;

    // Null when it opens nothing.
    virtual Ptr<WindowData> GetWindowData() const = 0;

protected:
    template <class T>
    static void DescribeShared(Fields<T>& f);
};

// Calls a player back to a mail made from the template.
class ReturningPushConfig final : public RemotePushConfig {
public:
    MailTemplateConfigLink MailTemplate;

    Ptr<WindowData> GetWindowData() const override;
    static void Describe(Fields<ReturningPushConfig>& f);
};

// Tells of a raid on the carrier, and leads to its battle log.
class RobberyPushConfig final : public RemotePushConfig {
public:
    int32_t PlatformCount = 0;

    Ptr<WindowData> GetWindowData() const override;
    static void Describe(Fields<RobberyPushConfig>& f);
};

// What a notification's payload names.
struct NotificationPayload {
    uint32_t PushConfigId = 0;

    // None for an empty payload, no "PushConfigId", or a value that is no unsigned 32-bit number.
    static std::optional<NotificationPayload> Create(const SdkDictionary& payload);
};

namespace NotificationHelper {

// The window that a tapped notification asks for, or null.
Ptr<WindowData> GetNotificationWindowData(const NuvraNotification& notification);

} // namespace NotificationHelper

} // namespace corvane
