#pragma once

#include "game/app/container/manager.h"

namespace corvane {

class INotificationSource;

// Plans the device's local pushes from the sources that game services register, inside the player's daily window.
class INotificationManager : public IManager {
public:
    // Sends changed settings first, then withdraws what is due.
    virtual void UpdatePushes() = 0;
    // Once for each source; its PushChangeEvent plans the static pushes again.
    virtual void AddNotificationSource(INotificationSource& source) = 0;
    // Tells the server the window and the enabled kinds, without waiting for an answer.
    virtual void ApplyNotificationSettings() = 0;
    // Whether notifications are allowed.
    virtual void TryToGetPushPermissions(Callback<void(bool)> callback) = 0;
};

} // namespace corvane
