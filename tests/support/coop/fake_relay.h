#pragma once

#include "game/model/coop/relay/i_relay_client.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace corvane {

class FakeRelayClient;

// An in-memory relay for unit tests: rooms of at most two members, whose clients hear of each other only inside their
// own `Service`, as real ones do. A test cuts a client's connection, or refuses what a client asks.
class FakeRelay {
public:
    FakeRelay() = default;
    FakeRelay(const FakeRelay&) = delete;
    FakeRelay& operator=(const FakeRelay&) = delete;
    ~FakeRelay();

    // Plugs itself in as `IRelayClient::Create` for its lifetime; the factory before it comes back afterwards.
    void Install();

    // Connecting starts, and the lobby is entered at the next service call.
    bool AcceptsConnect = true;
    // Join and join-or-create requests are sent.
    bool AcceptsRequests = true;
    // The link stalls: what members raise is kept back, in order, until `ReleaseHeld`; those who raise it hear no
    // complaint. A client that is dropped meanwhile still loses what was kept for it.
    bool Holds = false;
    int HeldCount() const { return static_cast<int>(_held.size()); }
    void ReleaseHeld();
    // The clients that still exist, in order of creation.
    const std::vector<FakeRelayClient*>& Clients() const { return _clients; }
    FakeRelayClient* Last() const { return _clients.empty() ? nullptr : _clients.back(); }
    int CreatedCount() const { return static_cast<int>(Settings.size()); }
    // The settings that each client was made with.
    std::vector<RelayClientSettings> Settings;
    // Each request as "create Room", "join Room", in order.
    std::vector<std::string> Requests;
    std::vector<RelayRoomOptions> CreateOptions;
    // Each client writes down what it raises in `Sent`; a long run that does not read it turns this off.
    bool RecordsSent = true;
    bool HasRoom(const std::string& name) const { return _rooms.contains(name); }

private:
    friend class FakeRelayClient;

    struct Member {
        FakeRelayClient* Client = nullptr; // Null while its place is only kept.
        bool IsMaster = false;
    };
    struct Room {
        std::map<int32_t, Member> Members;
        int32_t NextActor = 1;
        uint8_t MaxPlayers = 2;
    };

    void Forget(FakeRelayClient* client);
    void Join(FakeRelayClient& client, const std::string& name, bool mayCreate, const RelayRoomOptions& options);
    void Leave(FakeRelayClient& client);
    void Deliver(FakeRelayClient& from, uint8_t code, std::span<const uint8_t> content, bool reliable);
    RelayRoom Snapshot(const std::string& name) const;

    std::vector<FakeRelayClient*> _clients;
    std::map<std::string, Room> _rooms;
    struct Held {
        FakeRelayClient* To;
        uint8_t Code;
        std::vector<uint8_t> Content;
    };
    std::vector<Held> _held;
    bool _installed = false;
    IRelayClient::Factory _previous;
};

class FakeRelayClient final : public IRelayClient {
public:
    FakeRelayClient(FakeRelay& relay, RelayClientSettings settings);
    ~FakeRelayClient() override;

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
    void SendAcknowledgementsOnly() override { ++AcknowledgementCalls; }
    void Disconnect() override;

    // The connection goes: the disconnected state with this cause at the next service call, and the partner hears
    // of the leave.
    void Drop(RelayDisconnectCause cause);
    // The events that this client raised, in order.
    struct Raised {
        uint8_t Code;
        std::vector<uint8_t> Content;
        bool Reliable;
    };
    std::vector<Raised> Sent;
    std::vector<std::string> Regions;
    std::atomic<int> AcknowledgementCalls = 0;
    int ServiceCalls = 0;

private:
    friend class FakeRelay;

    // A delivery is either a call or a partner's event. The slots and their content buffers are kept and used again,
    // so that the relay's own traffic takes no memory once a battle is under way.
    struct Delivery {
        std::function<void()> Call;
        RelayEvent Event;
    };
    struct Deliveries {
        std::vector<Delivery> Slots;
        size_t Count = 0;
        Delivery& Next();
        void Clear();
    };
    void Queue(std::function<void()> delivery) { _inbox.Next().Call = std::move(delivery); }
    void QueueEvent(uint8_t code, std::span<const uint8_t> content);
    void SetState(RelayState state);

    FakeRelay* _relay;
    RelayClientSettings _settings;
    std::atomic<RelayState> _state = RelayState::Initial;
    RelayDisconnectCause _cause = RelayDisconnectCause::None;
    Deliveries _inbox;
    Deliveries _due;
    std::string _roomName;
    int32_t _actor = 0;
    mutable RelayPlayer _player;
    mutable RelayRoom _room;
    bool _servicing = false;
};

} // namespace corvane
