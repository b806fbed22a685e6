/*
 * Describes the remote push configs to the field system and turns a tapped notification into the
 * window it should open. GetNotificationWindowData reads a config id from the payload, loads that
 * config and lets its GetWindowData override choose the window. A null result at any step means
 * that nothing opens. Static objects register the config types and hand the lookup to
 * WindowManager.
 */
#include "game/model/social/notifications/remote_push_configs.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/social/mail/i_mail_inbox_source.h"
#include "game/model/social/mail/mail_config.h"

namespace corvane {

void LocalizationData::Describe(Fields<LocalizationData>& f) {
    f("Key", &LocalizationData::Key);
    f("Value", &LocalizationData::Value);
}

void LanguageMapConfig::Describe(Fields<LanguageMapConfig>& f) {
    f.With(ConfigTypeId{3105});
    f("LanguageToCountry", &LanguageMapConfig::LanguageToCountry);
}

// The kind's own field comes first in the format, then these.
template <class T>
void RemotePushConfig::DescribeShared(Fields<T>& f) {
    f("Header", &RemotePushConfig::Header);
    f("Message", &RemotePushConfig::Message);
    f("Name", &RemotePushConfig::Name);
    f("JsonPayload", &RemotePushConfig::JsonPayload);
}

void ReturningPushConfig::Describe(Fields<ReturningPushConfig>& f) {
    f.With(ConfigTypeId{3106});
    f("MailTemplate", &ReturningPushConfig::MailTemplate);
    DescribeShared(f);
}

void RobberyPushConfig::Describe(Fields<RobberyPushConfig>& f) {
    f.With(ConfigTypeId{3107});
    f("PlatformCount", &RobberyPushConfig::PlatformCount);
    DescribeShared(f);
}

// The inbox, which opens the template's newest unread mail.
Ptr<WindowData> ReturningPushConfig::GetWindowData() const {
    const Ptr<MailTemplateConfig> mail = MailTemplate.Load();
    // Needs both the template and a current inbox source; the mail itself is looked up by the
    // template's config id.
    if (!mail || !IMailInboxSource::Current)
        return nullptr;
    return IMailInboxSource::Current->InboxWindowData(mail->ConfigId());
}

// A robbery opens the battle log's history, when the content has it.
Ptr<WindowData> RobberyPushConfig::GetWindowData() const {
    const AssetId<SceneObject> log = UIPrefabConfig::Instance()->LogWindow.Id();
    if (!log.Valid()) {
        Log::Error("[RobberyPushConfig] The content has no battle log window for a robbery push to open");
        return nullptr;
    }
    auto data = Make<WindowData>();
    data->Prefab = log;
    return data;
}

std::optional<NotificationPayload> NotificationPayload::Create(const SdkDictionary& payload) {
    const SdkValue* id = payload.Find("PushConfigId");
    // The type is checked first because std::get throws on another alternative. A number held as a
    // signed or 64-bit value is turned down too, not converted.
    if (!id || !std::holds_alternative<uint32_t>(*id))
        return std::nullopt;
    return NotificationPayload{std::get<uint32_t>(*id)};
}

namespace NotificationHelper {

// A local push carries no payload, so tapping one only logs.
Ptr<WindowData> GetNotificationWindowData(const NuvraNotification& notification) {
    const std::optional<NotificationPayload> payload = NotificationPayload::Create(notification.DeveloperPayload);
    if (!payload) {
        Log::Error("Push notification without payload");
        return nullptr;
    }
    // An id that loads no config gives null here without a log line, unlike a missing payload.
    const Ptr<RemotePushConfig> config = ConfigId<RemotePushConfig>(payload->PushConfigId).Load();
    return config ? config->GetWindowData() : nullptr;
}

} // namespace NotificationHelper

namespace {
const Registered<LanguageMapConfig, ReturningPushConfig, RobberyPushConfig> registered;

// The flag exists so that its initializer runs during static initialization and stores the
// function pointer. WindowManager can then call the lookup through that pointer.
const bool plugged = [] {
    WindowManager::NotificationWindowData = &NotificationHelper::GetNotificationWindowData;
    return true;
}();
} // namespace

} // namespace corvane
