#pragma once

#include "game/ground/connection/data/find_carrier_data.h"
#include "local_server/core/server_clock.h"
#include "local_server/faults.h"
#include "local_server/relay/relay_server.h"
#include "local_server/server_options.h"
#include "local_server/store/account_store.h"

#include <functional>
#include <map>
#include <optional>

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

// A co-op flight that is gathering its two players. It lives for seconds, so only memory keeps it. Times are
// UTC; a uid of 0 is nobody.
struct CoopInvitation {
    uint64_t Id = 0; // Also the flight's.
    uint32_t Mode = 0;
    int32_t Point = 0;
    int32_t Complexity = 0;
    int32_t Starter = 0;
    int32_t Invitee = 0;   // Asked to assist, and not yet answered.
    int32_t Assistant = 0; // Has accepted.
    DateTime Expire;
    bool StarterReady = false;
    bool AssistantReady = false;
    // The ship that each one named as it got ready.
    uint32_t StarterShip = 0;
    uint32_t AssistantShip = 0;
    // A raid flown together: the carrier that both fly against, and the logged raid that it revenges, or 0.
    std::optional<FindCarrierData> Carrier;
    int64_t RevengeOf = 0;
};

// One side of a co-op battle that has started: whom the player flies with, and in which mode.
struct CoopBattle {
    uint64_t Flight = 0;
    uint32_t Mode = 0;
    int32_t Partner = 0;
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
    uint16_t RelayPort = 0;
    std::map<uint64_t, CoopInvitation> Coops;
    // The relay's rooms, each named at a co-op start for its flight, and never named again.
    std::map<std::string, RelayFlight> CoopRooms;
    // The session ids handed out since the server started, by uid, from which the relay checks a join. Only memory
    // holds them: the store keeps their hashes.
    std::map<int32_t, std::string> Sessions;
    // The co-op battles started, by each of their two players.
    std::map<int32_t, CoopBattle> CoopBattles;
    // The players who are signed in, by uid.
    std::function<std::vector<int32_t>()> Online;
    // Reads or changes an account and delivers its events, as a request would; for the routes that act on a player.
    std::function<void(int32_t uid, const std::function<void(Turn&)>&)> Change;
};

} // namespace corvane
