/*
 * Runs the whole server on one thread with one io_context: the HTTP and game listeners, the relay
 * and the timers all work there, so the state they share needs no locks. The constructor starts
 * that thread and waits until it has loaded the configs and opened the ports. Methods that change
 * something post a task to the thread and wait for it, so the change is done when they return, and
 * an error in it is thrown to the caller. The period counter is the one value guarded by a mutex,
 * because a caller waits for it outside the thread.
 */
#include "local_server/local_server.h"

#include "base/error.h"
#include "base/log.h"
#include "base/math/random.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/session/server_config.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/foundation/launch_settings.h"
#include "local_server/core/game_server.h"
#include "local_server/http/http_service.h"
#include "local_server/net/certificates.h"
#include "local_server/net/game_connection.h"
#include "local_server/net/listener.h"
#include "local_server/relay/relay_server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace corvane {
namespace {

// Nothing listens there, whereas a port that has just been closed may go to a test that runs beside this one.
constexpr uint16_t ClosedPort = 1;

// How often the server looks whether a period of somebody's limits has turned.
constexpr auto PeriodCheck = std::chrono::milliseconds(100);

// How often the relay resends, pings and looks for silent members when nothing arrives.
constexpr auto RelayTick = std::chrono::milliseconds(10);

// The database belongs to the calling thread.
void OpenConfigs(const std::filesystem::path& package) {
    LaunchSettings::LoadDefaults(package / LaunchSettings::FileName);
    const auto reader = Make<JsonConfigBaseReader>(package);
    const auto resolver = Make<AssetResolver>();
    ResourceSystem::LoadDatabase(*resolver, *reader);
    ResourceSystem::SetConfigs(Make<ConfigManager>(resolver, reader));
}

// Reads the loaded configs, so OpenConfigs must have run.
WireSetup ClientsWire() {
    const ServerConfig& config = *ServerConfig::Instance();
    return {config.TransportType, config.TcpRequestLengthSize, config.SerializerType};
}

} // namespace

// The connections live in the context, so what they use is declared before it.
struct LocalServer::Parts {
    explicit Parts(ServerOptions options) : Shared(std::move(options)) {}

    ~Parts() {
        // The thread uses the members, so it has to be finished before they are destroyed.
        // Stopping makes run return even though the work guard and the timers still hold work.
        Io.stop();
        Thread.join();
        // The socket belongs to the relay's host.
        if (RelayWake)
            (void)RelayWake->release();
    }

    void Work() {
        // Without the guard run could return at once, before the constructor has posted Open.
        const auto evenWhenIdle = asio::make_work_guard(Io);
        // Lives until the thread's work ends, so a given seed applies to the draws made on this
        // thread throughout.
        std::optional<ScopedRandom> draws;
        if (Shared.Options.Seed)
            draws.emplace(*Shared.Options.Seed);
        // An exception that leaves a handler makes run return early. Asio allows run to be called
        // again after that without a restart, so the other connections go on. Once Io is stopped,
        // run returns normally and the loop ends.
        while (!Guarded([this] { Io.run(); })) {
        }
        // Done here and not in the destructor, because the database belongs to this thread.
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
    }

    // The order matters: the configs give the wire setup, and that gives the game server its
    // serializer. The ports are opened before their numbers are put into Shared. This runs as one
    // task of the server's thread, so no connection is served until all of it is in place.
    void Open() {
        OpenConfigs(Shared.Options.Package);
        Wire = Shared.Options.Wire ? *Shared.Options.Wire : ClientsWire();
        Game.emplace(Shared, Wire.Serializer);
        // Calls the game directly and not through OnThread: the HTTP handlers that use it are
        // already on the server's thread, and waiting there for a posted task would never end.
        Shared.Change = [this](int32_t uid, const std::function<void(Turn&)>& change) { Game->Change(uid, change); };
        // One PEM file holds both the certificate chain and the private key.
        Tls.use_certificate_chain_file(Files.Server);
        Tls.use_private_key_file(Files.Server, asio::ssl::context::pem);
        HttpPort.Open(Shared.Options.Port);
        // Port 0 lets the system choose a free one, so several servers can run side by side;
        // clients learn the number when they sign in.
        GamePort.Open(0);
        Shared.Url = Args("http://{0}:{1}", ServerOptions::Address, HttpPort.Port());
        Shared.GamePort = GamePort.Port();
        OpenRelay();
        CheckPeriods();
    }

    // The relay runs on this thread, so that it reads the rooms and the sessions as the handlers leave them.
    void OpenRelay() {
        // The relay keeps this reference in its callbacks. Shared is declared before Relay and so
        // outlives it.
        Backend& shared = Shared;
        Relay.emplace(
            RelaySettings{.Port = Shared.Options.RelayPort,
                          .DropsJoin = [&shared] { return shared.Faults.TakeFor(Faults::RelayJoin) != Fault::None; }},
            [&shared](const std::string& room) -> std::optional<RelayFlight> {
                const auto found = shared.CoopRooms.find(room);
                return found == shared.CoopRooms.end() ? std::nullopt : std::optional(found->second);
            },
            [&shared](int32_t uid) -> std::optional<std::string> {
                const auto found = shared.Sessions.find(uid);
                return found == shared.Sessions.end() ? std::nullopt : std::optional(found->second);
            });
        Shared.RelayPort = Relay->Port();
        // Wraps the relay's own socket merely to be told when it is readable. Reading stays with
        // the relay, and the destructor gives the socket back unclosed.
        RelayWake.emplace(Io, Relay->Socket());
        WaitForRelay();
        TickRelay();
    }

    // A wait reports once, so it is set again after each Service. Guarded keeps an exception in
    // Service from skipping that, which would leave the relay to its ticks. An error, as on
    // cancellation, ends the chain.
    void WaitForRelay() {
        RelayWake->async_wait(asio::posix::stream_descriptor::wait_read,
                              [this](const boost::system::error_code& error) {
                                  if (error)
                                      return;
                                  Guarded([this] { Relay->Service(); });
                                  WaitForRelay();
                              });
    }

    // The next beat is timed from the end of this one, so a slow Service delays the beats but
    // never piles them up.
    void TickRelay() {
        RelayTicks.expires_after(RelayTick);
        RelayTicks.async_wait([this](const boost::system::error_code& error) {
            if (error)
                return;
            Guarded([this] { Relay->Service(); });
            TickRelay();
        });
    }

    void CheckPeriods() {
        Periods.expires_after(PeriodCheck);
        Periods.async_wait([this](const boost::system::error_code& error) {
            if (error)
                return;
            // A failed renewal is still counted as a beat and the timer is set again, so one error
            // neither stops the checks nor leaves WaitForPeriodCheck hanging.
            Guarded([this] { Game->RenewPeriods(); });
            {
                const std::lock_guard lock(PeriodMutex);
                ++PeriodChecks;
            }
            PeriodChecked.notify_all();
            CheckPeriods();
        });
    }

    // Waits for it, and throws what it throws.
    void OnThread(const std::function<void()>& action) {
        std::packaged_task<void()> task(action);
        std::future<void> done = task.get_future();
        asio::post(Io, [task = std::move(task)]() mutable { task(); });
        done.get();
    }

    Backend Shared;
    // Its initializer reads Shared.Options, so it has to stay below Shared.
    const Certificates Files = Certificates::In(Shared.Options.DataDir / "tls");
    WireSetup Wire;
    // Empty until Open fills it. The game listener dereferences it for each connection, which
    // works because Open creates the game before opening that port.
    std::optional<GameServer> Game;
    asio::ssl::context Tls{asio::ssl::context::tls_server};
    asio::io_context Io{1};
    asio::steady_timer Periods{Io};
    // The beats of the period check that are over, counted on the server's thread.
    std::mutex PeriodMutex;
    std::condition_variable PeriodChecked;
    uint64_t PeriodChecks = 0;
    std::optional<RelayServer> Relay;
    std::optional<asio::posix::stream_descriptor> RelayWake;
    asio::steady_timer RelayTicks{Io};
    Listener HttpPort{Io, [this](Socket socket) { return ServeHttp(std::move(socket), Shared); }};
    Listener GamePort{Io, [this](Socket socket) { return GameConnection::Serve(std::move(socket), Tls, *Game, Wire); }};
    // Must stay the last member: the thread starts in this initializer and uses the members above,
    // which have to be constructed by then.
    std::thread Thread{[this] { Work(); }};
};

LocalServer::LocalServer(ServerOptions options) : _parts(std::make_unique<Parts>(std::move(options))) {
    // If Open throws, the error comes out of this constructor, and destroying _parts stops and
    // joins the thread.
    _parts->OnThread([&] { _parts->Open(); });
}

LocalServer::~LocalServer() = default;

const std::string& LocalServer::Url() const {
    return _parts->Shared.Url;
}

uint16_t LocalServer::Port() const {
    return _parts->HttpPort.Port();
}

// The port the relay really has, even after SendClientsTo has told clients another one. GamePort
// and Port likewise ask their listeners.
uint16_t LocalServer::RelayPort() const {
    return _parts->Relay->Port();
}

uint16_t LocalServer::GamePort() const {
    return _parts->GamePort.Port();
}

const std::filesystem::path& LocalServer::Authority() const {
    return _parts->Files.Authority;
}

void LocalServer::Change(int32_t uid, const std::function<void(Turn&)>& change) {
    _parts->OnThread([&] { _parts->Game->Change(uid, change); });
}

void LocalServer::AdvanceClock(TimeSpan span) {
    _parts->OnThread([&] { _parts->Shared.Clock.Advance(span); });
}

void LocalServer::WaitForPeriodCheck() {
    // Between two tasks of the server's thread no beat is under way, so the next one to end begins after this.
    uint64_t before = 0;
    _parts->OnThread([&] {
        const std::lock_guard lock(_parts->PeriodMutex);
        before = _parts->PeriodChecks;
    });
    std::unique_lock lock(_parts->PeriodMutex);
    // Waits on the caller's thread, since the server's own must stay free to run the beat. With 7
    // beats counted before, it returns once the count is 8 or more. After AdvanceClock this makes
    // sure that a whole check has run with the new time.
    if (!_parts->PeriodChecked.wait_for(lock, std::chrono::seconds(30), [&] { return _parts->PeriodChecks > before; }))
        throw StateError("The server no longer checks its periods");
}

void LocalServer::Plan(const std::string& action, Fault fault, int times) {
    _parts->OnThread([&] { _parts->Shared.Faults.Plan(action, fault, times); });
}

Faults::Tally LocalServer::FaultTally() {
    Faults::Tally tally;
    _parts->OnThread([&] { tally = _parts->Shared.Faults.Counted(); });
    return tally;
}

void LocalServer::ReleaseHeld() {
    _parts->OnThread([&] {
        for (Peer* peer : _parts->Game->Peers())
            peer->SetHeld(false);
    });
}

void LocalServer::ResetConnections() {
    _parts->OnThread([&] {
        for (Peer* peer : _parts->Game->Peers())
            peer->Reset();
    });
}

void LocalServer::SetLoginServiceDown(bool down) {
    _parts->OnThread([&] { _parts->Shared.Faults.LoginServiceDown = down; });
}

// The number may change, since a client asks the login service for it before every connect.
void LocalServer::SetGamePortOpen(bool open) {
    // Opening a port that is already open keeps its number, but still puts that number back into
    // Shared, undoing what SendClientsTo set for it. While closed, sign-ins are given ClosedPort.
    _parts->OnThread([&] {
        Listener& listener = _parts->GamePort;
        if (!open)
            listener.Close();
        else if (!listener.IsOpen())
            listener.Open(0);
        _parts->Shared.GamePort = open ? listener.Port() : ClosedPort;
    });
}

void LocalServer::SendClientsTo(uint16_t gamePort, uint16_t relayPort) {
    // Changes what sign-ins are told, while this server's own listeners and relay stay where they
    // are. It lets a test put something between the client and the server.
    _parts->OnThread([&] {
        _parts->Shared.GamePort = gamePort;
        _parts->Shared.RelayPort = relayPort;
    });
}

void LocalServer::SendClientsTo(uint16_t gamePort, uint16_t relayPort, uint16_t httpPort) {
    SendClientsTo(gamePort, relayPort);
    // The configs' address is built from this Url, and Url() returns the new one from now on too,
    // while Port() still gives the listener's.
    _parts->OnThread([&] { _parts->Shared.Url = Args("http://{0}:{1}", ServerOptions::Address, httpPort); });
}

void LocalServer::Kick(int32_t uid) {
    _parts->OnThread([&] { _parts->Game->Kick(uid); });
}

void LocalServer::Ban(int32_t uid, uint32_t reasonId, TimeSpan length) {
    // The ban is stored before the kick, so a player who signs in again at once already finds it
    // in the answer.
    Change(uid, [&](Turn& turn) { turn.Store().SetBan(uid, {reasonId, TimeUtils::ToUnixTime(turn.Now + length)}); });
    Kick(uid);
}

void LocalServer::AnnounceMaintenance(int32_t state, TimeSpan startsIn, TimeSpan length) {
    _parts->OnThread([&] {
        // Counted on the server's clock, the same one StateNow compares with, so AdvanceClock can
        // bring the stop to its end. Starting in 5 minutes with a length of 10, it stops 15
        // minutes from now.
        const DateTime start = _parts->Shared.Clock.Now() + startsIn;
        Announcements& news = _parts->Shared.Announced;
        news.State = state;
        news.MaintenanceStart = TimeUtils::ToUnixTime(start);
        news.MaintenanceStop = TimeUtils::ToUnixTime(start + length);
        MaintenanceEventResponse event;
        event.Data = {
            .MaintenanceStart = news.MaintenanceStart, .MaintenanceStop = news.MaintenanceStop, .State = state};
        // Tells the players who are connected; those who sign in later read the same values from
        // Announced.
        _parts->Game->Broadcast(event);
    });
}

void LocalServer::AnnounceVersion(const std::string& version, bool forced) {
    _parts->OnThread([&] {
        // Kept for later sign-ins until another call replaces it, besides being broadcast to the
        // players connected now.
        _parts->Shared.Announced.NewVersion = version;
        _parts->Shared.Announced.NewVersionIsForced = forced;
        NewVersionEventResponse event;
        event.Force = forced;
        event.Platform = "Android";
        event.Version = version;
        _parts->Game->Broadcast(event);
    });
}

} // namespace corvane
