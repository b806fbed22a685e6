/*
 * Listens for one pushed event from Init until OnShutdown and answers it with an app restart,
 * whatever the event carries.
 */
#pragma once

#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/session/i_server_manager.h"

namespace corvane {

// Restarts the client when the server ends its session.
class KickManager final : public Object, public IManager {
public:
    void Declare(Dependencies& needs) override { needs.Inject(_serverManager, "_serverManager"); }

    void Init(IContainer&, Action ready) override {
        // Declare has to have named the dependency first, since the subscription goes through it.
        // The token keeps the listener until OnShutdown disposes it.
        _eventToken = _serverManager->AddEventListener<KickedEventEventResponse>(
            {this, [](const KickedEventEventResponse&) { Runner::RestartApp(""); }});
        ready();
    }

    void OnShutdown() override { _eventToken.Dispose(); }

private:
    Ref<IServerManager> _serverManager;
    Token _eventToken;
};

} // namespace corvane
