#pragma once

#include "base/date_time.h"
#include "local_server/faults.h"
#include "local_server/server_options.h"

namespace corvane {

class Turn;

// Everything that the client talks to, on the loopback address and on one thread of its own. It listens once it is
// constructed, and drops every connection when it goes. The rest is for tests: each call runs on the server's thread,
// between two requests, and returns when it is done.
//
//     LocalServer server({.Package = package, .DataDir = folder});
//     server.Plan("BuyRequest", Fault::DropAnswer);
//     server.Change(uid, [](Turn& turn) { turn.Me().Player().Level = 9; turn.Me().PushPlayer(); });
class LocalServer {
public:
    // Throws if it cannot start.
    explicit LocalServer(ServerOptions options);
    ~LocalServer();

    // "http://127.0.0.1:port"
    const std::string& Url() const;
    uint16_t Port() const;
    // Of the co-op relay, over UDP.
    uint16_t RelayPort() const;
    // Of the game connection, which a client learns from the login service.
    uint16_t GamePort() const;
    // The file that a client must trust to connect over TLS.
    const std::filesystem::path& Authority() const;

    // Reads or changes an account, and pushes events, as a handler would (core/turn.h).
    void Change(int32_t uid, const std::function<void(Turn&)>& change);
    // On top of the process's wall clock.
    void AdvanceClock(TimeSpan span);
    // The server sees a period end on a beat of its own, not the moment the clock passes it. This returns once a beat
    // that began after the call is over, so that what the clock's last move ended has been pushed by then.
    void WaitForPeriodCheck();

    // For the next requests of an action, by its name on the wire.
    void Plan(const std::string& action, Fault fault, int times = 1);
    // What the planned faults have struck so far.
    Faults::Tally FaultTally();
    // Ends every Fault::Hold that has struck.
    void ReleaseHeld();
    void ResetConnections();
    void SetLoginServiceDown(bool down);
    // Connections that are open stay so.
    void SetGamePortOpen(bool open);
    // The login service sends clients to these ports, such as a proxy's in front of the game port and the relay,
    // which keep listening where they are.
    void SendClientsTo(uint16_t gamePort, uint16_t relayPort);
    // Also names this port of the loopback address as the login service's own, in what it tells clients.
    void SendClientsTo(uint16_t gamePort, uint16_t relayPort, uint16_t httpPort);

    void Kick(int32_t uid);
    // Also kicks. The reason is the id of a BanConfig.
    void Ban(int32_t uid, uint32_t reasonId, TimeSpan length);
    // Both tell those who play, and whoever signs in later. The state is a ServerState's number.
    void AnnounceMaintenance(int32_t state, TimeSpan startsIn = {}, TimeSpan length = {});
    void AnnounceVersion(const std::string& version, bool forced);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace corvane
