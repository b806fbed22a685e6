#pragma once

#include "local_server/faults.h"
#include "local_server/server_clock.h"
#include "local_server/server_options.h"
#include "local_server/store/account_store.h"

#include <functional>

namespace corvane {

class Turn;

// What the login service tells every client about the server itself. Times are in Unix seconds.
struct Announcements {
    static constexpr int32_t Running = 1;

    int32_t State = Running;
    int64_t MaintenanceStart = 0;
    int64_t MaintenanceStop = 0;
    std::string NewVersion;
    bool NewVersionIsForced = false;
};

// What the routes and the handlers of one local server share. Only the server's thread touches it.
struct Backend {
    explicit Backend(ServerOptions options) : Options(std::move(options)), Store(Options.DataDir) {}

    const ServerOptions Options;
    AccountStore Store;
    ServerClock Clock;
    corvane::Faults Faults;
    Announcements Announced;
    std::string Url; // Of the HTTP service, with no slash at the end.
    uint16_t GamePort = 0;
    // Reads or changes an account and delivers its events, as a request would; for the routes that act on a player.
    std::function<void(int32_t uid, const std::function<void(Turn&)>&)> Change;
};

} // namespace corvane
