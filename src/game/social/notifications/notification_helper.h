#pragma once

#include "game/social/notifications/i_notification_manager.h"

namespace corvane {

// The player's switches of the kinds of push, one bit each in the settings.
namespace NotificationHelper {

bool IsEnable(NotificationType kind);
void Set(NotificationType kind, bool on);

} // namespace NotificationHelper

} // namespace corvane
