#pragma once

#include "game/model/coop/relay/i_relay_client.h"
#include "game/model/coop/relay/relay_protocol.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <variant>

struct _ENetHost;
struct _ENetPacket;
struct _ENetPeer;

namespace corvane {

// The relay client over ENet, for the relay of our own server. After connecting it is in the lobby at once: there is
// no lobby on the relay, only rooms. A refused join returns to the lobby without a second lobby state change, so that
// whoever retries does so at its own pace.
//
// One mutex guards the host. `SendAcknowledgementsOnly` services it from another thread and keeps what arrives for
// the next `Service`, which alone changes the state seen through the signals and raises them.
class EnetRelayClient final : public IRelayClient {
public:
    explicit EnetRelayClient(RelayClientSettings settings);
    ~EnetRelayClient() override;
    EnetRelayClient(const EnetRelayClient&) = delete;
    EnetRelayClient& operator=(const EnetRelayClient&) = delete;

    bool ConnectToMaster() override;
    bool ConnectToRegionMaster(const std::vector<std::string>& regions) override;

    RelayState State() const override { return _state; }
    bool IsConnected() const override;
    RelayDisconnectCause DisconnectedCause() const override { return _cause; }

    bool JoinOrCreateRoom(const std::string& name, const RelayRoomOptions& options) override;
    bool JoinRoom(const std::string& name) override;
    bool RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable) override;

    const RelayPlayer* LocalPlayer() const override;
    const RelayRoom* CurrentRoom() const override;

    void Service() override;
    void SendAcknowledgementsOnly() override;
    void Disconnect() override;

private:
    using Clock = std::chrono::steady_clock;

    struct Connected {};
    // Owned by the list that holds it.
    struct Received {
        _ENetPacket* Packet = nullptr;
    };
    struct Dropped {
        uint32_t Code = 0;
        bool TimedOut = false;
    };
    using Arrival = std::variant<Connected, Received, Dropped>;

    // With the lock held.
    void Pump();
    bool Send(const RelayProtocol::Packet& packet);
    // With the sending lock held.
    bool SendLocked(const RelayProtocol::Packet& packet);
    static void DropArrivals(std::vector<Arrival>& arrivals);

    void Handle(const Arrival& arrival);
    void Handle(const RelayProtocol::Packet& packet);
    void Lose(RelayDisconnectCause cause);
    void SetState(RelayState state);
    void RaiseStates();
    void TakeMembers(const std::vector<RelayProtocol::Member>& members);

    const RelayClientSettings _settings;

    std::mutex _hostLock;
    _ENetHost* _host = nullptr;
    _ENetPeer* _peer = nullptr;
    Clock::time_point _connectStarted;
    bool _peerConnected = false;
    // When the relay was last heard from, and the host's count of bytes received then.
    Clock::time_point _lastHeard;
    uint32_t _heardBytes = 0;
    std::vector<Arrival> _arrived;

    // What is sent is encoded into bytes kept from the last send, and an event raised into a packet kept likewise.
    std::mutex _sendLock;
    Bytes _encoded;
    RelayProtocol::Packet _raised = RelayProtocol::RaiseEvent{};

    // On the servicing thread: the arrivals being handled, and the packet and the event that each decodes into.
    std::vector<Arrival> _handling;
    RelayProtocol::Packet _decoded;
    RelayEvent _event;

    // Read from any thread, changed only on the servicing one.
    std::atomic<RelayState> _state = RelayState::Initial;
    std::atomic<RelayDisconnectCause> _cause = RelayDisconnectCause::None;
    std::vector<RelayState> _unannounced;
    bool _closed = false;
    bool _inRoom = false;
    RelayRoom _room;
    RelayPlayer _local;
};

} // namespace corvane
