/*
 * Keeps rooms in memory and passes joins, leaves and events between the clients made through the
 * installed factory. A request changes the room at once, but its answer and the news for members
 * go into each client's inbox and are heard when that client calls `Service`. Clients belong to
 * whoever asked the factory for them, and the relay holds plain pointers. Both sides therefore
 * untie themselves on destruction: a dying client calls `Forget`, and a dying relay clears the
 * clients' back pointers.
 */
#include "support/coop/fake_relay.h"

#include <algorithm>
#include <utility>

namespace corvane {

FakeRelay::~FakeRelay() {
    if (_installed)
        IRelayClient::Create = std::move(_previous);
    // Clients may outlive the relay. With a null `_relay` their requests return false and their
    // destructors skip `Forget`.
    for (FakeRelayClient* client : _clients)
        client->_relay = nullptr;
}

void FakeRelay::Install() {
    // A second call must not save the relay's own factory as the previous one, or the destructor
    // would put back a lambda that points to a dead relay.
    if (!_installed)
        _previous = IRelayClient::Create;
    _installed = true;
    IRelayClient::Create = [this](const RelayClientSettings& settings) -> std::unique_ptr<IRelayClient> {
        Settings.push_back(settings);
        auto client = std::make_unique<FakeRelayClient>(*this, settings);
        _clients.push_back(client.get());
        return client;
    };
}

void FakeRelay::Forget(FakeRelayClient* client) {
    // Leaving comes first, while the client's room name and actor number can still be read.
    // Erasing its held events then keeps `ReleaseHeld` from meeting a dangling pointer.
    Leave(*client);
    std::erase(_clients, client);
    std::erase_if(_held, [client](const Held& held) { return held.To == client; });
}

void FakeRelay::Join(FakeRelayClient& client, const std::string& name, bool mayCreate,
                     const RelayRoomOptions& options) {
    // A refusal is queued too, so the caller has its return value before the answer arrives.
    // Capturing the client by reference holds because the call sits in that client's own inbox.
    const auto refuse = [&client](int16_t code) {
        client.Queue([&client, code] { client.OperationResponse({RelayOperation::Join, code, "refused"}); });
    };
    auto found = _rooms.find(name);
    if (found == _rooms.end()) {
        if (!mayCreate)
            return refuse(32758);
        found = _rooms.emplace(name, Room{.MaxPlayers = options.MaxPlayers}).first;
    }
    Room& room = found->second;
    // A member who comes back takes the place that was kept for it.
    int32_t actor = 0;
    // Actor numbers start at 1, so 0 means that no place is kept. With several kept places, the
    // highest number wins.
    for (auto& [number, member] : room.Members) {
        if (!member.Client)
            actor = number;
    }
    const auto connected = std::ranges::count_if(room.Members, [](const auto& entry) { return entry.second.Client; });
    // A new number is given only when no place is kept, so the members, kept places included,
    // never outnumber `MaxPlayers`. In a room for 2, the first two clients get 1 and 2, and a
    // third is refused; once actor 1 leaves, the next to enter becomes 1 again.
    if (!actor) {
        if (connected >= room.MaxPlayers)
            return refuse(32765);
        actor = room.NextActor++;
    }
    // Worked out before the newcomer is written in, so that it becomes master only when no
    // connected member is one.
    const bool anyMaster = std::ranges::any_of(
        room.Members, [](const auto& entry) { return entry.second.Client && entry.second.IsMaster; });
    room.Members[actor] = {&client, !anyMaster};
    client._roomName = name;
    client._actor = actor;
    client.Queue([&client] {
        client.OperationResponse({RelayOperation::Join, 0, ""});
        client.SetState(RelayState::Joined);
    });
    // The newcomer is already among the members, so it hears this event as well, after its own
    // answer and the joined state.
    for (const auto& [number, member] : room.Members) {
        if (member.Client)
            member.Client->Queue([target = member.Client] { target->EventReceived({RelayEventCode::Join, 0, {}}); });
    }
    // Whoever enters a room whose other member is away hears of that member's leave.
    for (const auto& [number, member] : room.Members) {
        if (!member.Client && number != actor)
            client.Queue([&client, number] { client.EventReceived({RelayEventCode::Leave, number, {}}); });
    }
}

void FakeRelay::Leave(FakeRelayClient& client) {
    const auto found = _rooms.find(client._roomName);
    client._roomName.clear();
    if (found == _rooms.end())
        return;
    Room& room = found->second;
    const auto member = room.Members.find(client._actor);
    // The place may be empty or taken by another client by now, and then it is not this client's
    // to clear.
    if (member == room.Members.end() || member->second.Client != &client)
        return;
    const bool wasMaster = member->second.IsMaster;
    // The entry stays under its number with no client, which is what keeps the place. The loop
    // below skips it, so the one who leaves hears nothing.
    member->second = {};
    for (auto& [number, other] : room.Members) {
        if (!other.Client)
            continue;
        // In a room of two, this hands the master's role to the partner who stays.
        if (wasMaster)
            other.IsMaster = true;
        // The actor number is copied, since the leaving client may be destroyed before the
        // partner's next `Service`.
        other.Client->Queue([target = other.Client, actor = client._actor] {
            target->EventReceived({RelayEventCode::Leave, actor, {}});
        });
    }
}

void FakeRelay::Deliver(FakeRelayClient& from, uint8_t code, std::span<const uint8_t> content, bool) {
    const auto found = _rooms.find(from._roomName);
    if (found == _rooms.end())
        return;
    for (const auto& [number, member] : found->second.Members) {
        // Held content is copied, because the span is only a view of the sender's bytes.
        if (member.Client && member.Client != &from && Holds)
            _held.push_back({member.Client, code, {content.begin(), content.end()}});
        else if (member.Client && member.Client != &from)
            member.Client->QueueEvent(code, content);
    }
}

void FakeRelay::ReleaseHeld() {
    Holds = false;
    // The list is emptied before anything is passed on. Events go to the inbox in the order they
    // were raised, and a client no longer in the joined state gets none.
    for (Held& held : std::exchange(_held, {})) {
        const bool alive = std::ranges::find(_clients, held.To) != _clients.end();
        if (alive && held.To->State() == RelayState::Joined)
            held.To->QueueEvent(held.Code, held.Content);
    }
}

RelayRoom FakeRelay::Snapshot(const std::string& name) const {
    RelayRoom snapshot;
    const auto found = _rooms.find(name);
    if (found == _rooms.end())
        return snapshot;
    snapshot.Name = name;
    snapshot.MaxPlayers = found->second.MaxPlayers;
    for (const auto& [number, member] : found->second.Members) {
        // Kept places are listed as not connected and are not counted: after one of two members
        // leaves, `Players` has two entries and `PlayerCount` is 1.
        snapshot.Players[number] = {number, member.IsMaster && member.Client, member.Client != nullptr};
        if (member.Client)
            ++snapshot.PlayerCount;
    }
    return snapshot;
}

FakeRelayClient::FakeRelayClient(FakeRelay& relay, RelayClientSettings settings)
    : _relay(&relay), _settings(std::move(settings)) {}

FakeRelayClient::~FakeRelayClient() {
    if (_relay)
        _relay->Forget(this);
}

bool FakeRelayClient::ConnectToMaster() {
    if (!_relay || !_relay->AcceptsConnect)
        return false;
    _state = RelayState::ConnectingToMaster;
    Queue([this] { SetState(RelayState::JoinedLobby); });
    return true;
}

bool FakeRelayClient::ConnectToRegionMaster(const std::vector<std::string>& regions) {
    Regions = regions;
    return false;
}

bool FakeRelayClient::IsConnected() const {
    // The state is atomic and read once, so that both comparisons judge the same value. Connecting
    // and disconnecting count as connected.
    const RelayState state = _state;
    return state != RelayState::Initial && state != RelayState::Disconnected;
}

bool FakeRelayClient::JoinOrCreateRoom(const std::string& name, const RelayRoomOptions& options) {
    if (!_relay || !_relay->AcceptsRequests || _state != RelayState::JoinedLobby)
        return false;
    _relay->Requests.push_back("create " + name);
    _relay->CreateOptions.push_back(options);
    // Set before the answer comes, so that another request made meanwhile fails the lobby check.
    // The true returned below means that the request was sent, not that the room was entered.
    _state = RelayState::Joining;
    _relay->Join(*this, name, true, options);
    return true;
}

bool FakeRelayClient::JoinRoom(const std::string& name) {
    if (!_relay || !_relay->AcceptsRequests || _state != RelayState::JoinedLobby)
        return false;
    _relay->Requests.push_back("join " + name);
    _relay->Join(*this, name, false, {});
    return true;
}

bool FakeRelayClient::RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable) {
    if (!_relay || _state != RelayState::Joined)
        return false;
    if (_relay->RecordsSent)
        Sent.push_back({code, {content.begin(), content.end()}, reliable});
    _relay->Deliver(*this, code, content, reliable);
    return true;
}

const RelayPlayer* FakeRelayClient::LocalPlayer() const {
    if (!_relay || _state != RelayState::Joined)
        return nullptr;
    const RelayRoom room = _relay->Snapshot(_roomName);
    const auto found = room.Players.find(_actor);
    if (found == room.Players.end())
        return nullptr;
    // The caller gets a pointer into this client, and the next call overwrites what it points to.
    // `CurrentRoom` works the same way.
    _player = found->second;
    return &_player;
}

const RelayRoom* FakeRelayClient::CurrentRoom() const {
    if (!_relay || _state != RelayState::Joined)
        return nullptr;
    _room = _relay->Snapshot(_roomName);
    return &_room;
}

void FakeRelayClient::Service() {
    ++ServiceCalls;
    // A call from inside a callback only sends, which this relay does at once.
    if (_servicing)
        return;
    _servicing = true;
    // What arrives while these are delivered waits for the next call.
    // Swapped with a queue kept for it, so that a service call costs no memory.
    std::swap(_due, _inbox);
    // Callbacks queue into `_inbox`, never `_due`, so the slots cannot move while this loop holds
    // a reference to one.
    for (size_t i = 0; i < _due.Count; ++i) {
        Delivery& delivery = _due.Slots[i];
        if (delivery.Call) {
            const std::function<void()> call = std::move(delivery.Call);
            // A moved-from function need not be empty, and a leftover call would make a reused
            // slot pass for a call when it holds an event.
            delivery.Call = nullptr;
            call();
        } else {
            EventReceived(delivery.Event);
        }
    }
    _due.Count = 0;
    _servicing = false;
}

void FakeRelayClient::Disconnect() {
    if (!IsConnected())
        return;
    if (_relay)
        _relay->Leave(*this);
    _state = RelayState::Disconnecting;
    _cause = RelayDisconnectCause::None;
    // Undelivered traffic is discarded first, so the disconnected state is the next thing queued.
    // The cause is reset at once here, while `Drop` sets its cause together with the state.
    _inbox.Clear();
    Queue([this] { SetState(RelayState::Disconnected); });
}

void FakeRelayClient::Drop(RelayDisconnectCause cause) {
    if (_relay)
        _relay->Leave(*this);
    _inbox.Clear();
    Queue([this, cause] {
        _cause = cause;
        SetState(RelayState::Disconnected);
    });
}

// Slots from `Count` on are spares from earlier use. The reference returned holds until a later
// call has to grow the list.
FakeRelayClient::Delivery& FakeRelayClient::Deliveries::Next() {
    if (Count == Slots.size())
        Slots.emplace_back();
    return Slots[Count++];
}

void FakeRelayClient::Deliveries::Clear() {
    // Content buffers stay for reuse, but calls are reset, because `QueueEvent` fills a slot
    // without touching its `Call`.
    for (size_t i = 0; i < Count; ++i)
        Slots[i].Call = nullptr;
    Count = 0;
}

void FakeRelayClient::QueueEvent(uint8_t code, std::span<const uint8_t> content) {
    Delivery& delivery = _inbox.Next();
    delivery.Event.Code = code;
    delivery.Event.ActorNumber = 0;
    // The buffer of a slot used before keeps its room.
    delivery.Event.Content.assign(content.begin(), content.end());
}

void FakeRelayClient::SetState(RelayState state) {
    // Stored before listeners are told, so that one who asks for `State` in the callback sees the
    // new value.
    _state = state;
    StateChanged(state);
}

} // namespace corvane
