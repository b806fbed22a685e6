#pragma once

#include "base/callback.h"
#include "base/log.h"
#include "engine/scene/component.h"
#include "game/server/session/server_status.h"

// The windows at which start-up can stop.

namespace corvane {

class IAccountDeletionManager;

// Tells that the server is down for maintenance, and until when. `closed` runs when it goes.
class TechWorksWindow : public Component {
public:
    static Ref<TechWorksWindow> Show(const ServerStatus& status, Action closed) {
        NotBuilt("the maintenance window");
        Log::Warning("[TechWorksWindow] {0}", status);
        return nullptr;
    }
};

class UpdateWindow {
public:
    // Only an update that is not mandatory lets the player go on.
    static void Show(bool mandatory, Action goOn) {
        NotBuilt("the update window");
        if (!mandatory)
            goOn();
    }
};

class AccountDeletionProcessWindow {
public:
    static void Show(IAccountDeletionManager& deletion) { NotBuilt("the window of a pending account deletion"); }
};

class BanWindow {
public:
    static void Show(const LoginData::BanInfo& ban, std::string_view playerId) {
        NotBuilt("the ban window");
        Log::Warning("[BanWindow] Player {0} is banned for {1} more seconds", playerId, ban.deltaEnd);
    }
};

} // namespace corvane
