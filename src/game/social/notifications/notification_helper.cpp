/*
 * Reads and writes one kind's switch in the bit mask that the settings keep. Without settings a
 * kind counts as off and a change is dropped.
 */
#include "game/social/notifications/notification_helper.h"

#include "game/app/storage/settings.h"

namespace corvane {

namespace {

uint32_t Bit(NotificationType kind) {
    // The kind's number is the bit's position: Events is 4 and gives 16. The modulo keeps the
    // shift below 32, past which it would be undefined.
    return 1u << (static_cast<uint32_t>(kind) % 32);
}

} // namespace

bool NotificationHelper::IsEnable(NotificationType kind) {
    const Ptr<Settings> settings = Settings::Instance();
    return settings && (settings->EnabledNotifications() & Bit(kind)) != 0;
}

void NotificationHelper::Set(NotificationType kind, bool on) {
    const Ptr<Settings> settings = Settings::Instance();
    if (!settings)
        return;
    const uint32_t mask = settings->EnabledNotifications();
    // The other kinds keep their bits: with a mask of 17, switching Events off leaves 1.
    settings->SetEnabledNotifications(on ? mask | Bit(kind) : mask & ~Bit(kind));
}

} // namespace corvane
