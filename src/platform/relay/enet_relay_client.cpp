/*
 * Speaks the relay protocol over one ENet peer, turning calls into packets and packets into
 * signals. Pump moves ENet's events into _arrived under _hostLock; Service swaps that list out and
 * handles it without the lock, decoding packets, changing the state and raising the signals. A
 * session goes from ConnectToMaster through Service to JoinedLobby, then by a join and more
 * Service to Joined, where RaiseEvent works. Where both locks are needed, _sendLock is taken
 * before _hostLock.
 */
#include "platform/relay/enet_relay_client.h"

#include "base/error.h"
#include "base/log.h"
#include "base/numbers.h"
#include "game/model/coop/relay/enet_host.h"
#include "game/model/coop/relay/enet_memory.h"

#include <enet/enet.h>

#include <algorithm>

namespace corvane {
namespace {

namespace Protocol = RelayProtocol;

// "host:port", with a port from 1 to 65535 and a host that resolves.
std::optional<ENetAddress> Resolve(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    const std::optional<int32_t> port = TryParse<int32_t>(std::string_view(text).substr(colon + 1));
    if (!port || *port < 1 || *port > UINT16_MAX)
        return std::nullopt;
    ENetAddress address{};
    // The lookup may go out to DNS and block the caller. ENet keeps the port in host byte order,
    // so it is stored below without a swap.
    if (enet_address_set_host(&address, text.substr(0, colon).c_str()) != 0)
        return std::nullopt;
    address.port = static_cast<enet_uint16>(*port);
    return address;
}

} // namespace

EnetRelayClient::EnetRelayClient(RelayClientSettings settings) : _settings(std::move(settings)) {
    StartEnet();
}

EnetRelayClient::~EnetRelayClient() {
    const std::scoped_lock lock(_hostLock);
    // Sends the disconnect at once and waits for no answer, since the host is destroyed right
    // after.
    if (_peer)
        enet_peer_disconnect_now(_peer, 0);
    if (_host)
        enet_host_destroy(_host);
    DropArrivals(_arrived);
    DropArrivals(_handling);
}

// ENet hands over a received packet along with its event, so each one must be destroyed here
// before the list is cleared. Clearing keeps the vector's capacity for the next round.
void EnetRelayClient::DropArrivals(std::vector<Arrival>& arrivals) {
    for (Arrival& arrival : arrivals)
        if (auto* received = std::get_if<Received>(&arrival); received && received->Packet)
            enet_packet_destroy(std::exchange(received->Packet, nullptr));
    arrivals.clear();
}

// Only starts the connection. True means that the attempt is under way, or that the state was
// neither Initial nor Disconnected and nothing was changed. The outcome comes through Service, as
// JoinedLobby or Disconnected. A false return sets the cause and leaves the state as it was.
bool EnetRelayClient::ConnectToMaster() {
    if (_state != RelayState::Initial && _state != RelayState::Disconnected)
        return true;
    const std::optional<ENetAddress> address = Resolve(_settings.MasterAddress);
    if (!address) {
        Log::Error("[Relay] The relay's address '{0}' is missing or does not resolve", _settings.MasterAddress);
        _cause = RelayDisconnectCause::Other;
        return false;
    }
    {
        const std::scoped_lock lock(_hostLock);
        // The host outlives a lost link and is used again. It has room for one peer, so the former
        // peer must have been reset before a new connection finds a slot.
        if (!_host)
            _host = OpenEnetHost(nullptr, 1, Protocol::ChannelCount);
        if (!_host) {
            Log::Error("[Relay] No UDP socket can be had for the relay");
            _cause = RelayDisconnectCause::Other;
            return false;
        }
        _host->maximumPacketSize = Protocol::MaxPacketBytes;
        _peer = enet_host_connect(_host, &*address, Protocol::ChannelCount, 0);
        if (!_peer) {
            _cause = RelayDisconnectCause::Other;
            return false;
        }
        // Silence is told apart below, by what arrives. ENet's own limit is on a reliable command that goes
        // unacknowledged, whose wait doubles at each resend: on a lossy link five losses in a row would pass for the
        // whole silence, and so would a frame that kept the service waiting. It stays, for a relay that answers
        // and never acknowledges, at three times the silence.
        const auto silence = static_cast<enet_uint32>(std::max(_settings.SilenceTimeout, 1));
        // The 0 leaves ENet's retry limit at its default. With a SilenceTimeout of 10000 ms, ENet
        // itself gives up after 30000 ms.
        enet_peer_timeout(_peer, 0, 3 * silence, 3 * silence);
        // A quiet link is pinged at least four times in a silence.
        enet_peer_ping_interval(_peer, std::min<enet_uint32>(ENET_PEER_PING_INTERVAL, silence / 4));
        _peerConnected = false;
        _connectStarted = Clock::now();
        _arrived.clear();
    }
    _closed = false;
    _cause = RelayDisconnectCause::None;
    SetState(RelayState::ConnectingToMaster);
    return true;
}

bool EnetRelayClient::ConnectToRegionMaster(const std::vector<std::string>&) {
    Log::Error("[Relay] There is no relay cloud, only the relay of the game's own server");
    return false;
}

// True from the lobby on, but false while the link is still being made.
bool EnetRelayClient::IsConnected() const {
    switch (_state.load()) {
    case RelayState::JoinedLobby:
    case RelayState::Joining:
    case RelayState::Joined:
    case RelayState::Leaving: return true;
    default: return false;
    }
}

bool EnetRelayClient::JoinOrCreateRoom(const std::string& name, const RelayRoomOptions& options) {
    // The limit counts bytes, so a name with characters beyond ASCII may have fewer letters than
    // that.
    if (_state != RelayState::JoinedLobby || name.size() > Protocol::MaxRoomNameBytes)
        return false;
    const Protocol::JoinOrCreate request{.PlayerId = _settings.PlayerId,
                                         .Proof = Protocol::ProofOf(_settings.SessionId, name),
                                         .Room = name,
                                         .MaxPlayers = options.MaxPlayers,
                                         .Visible = options.IsVisible,
                                         .Open = options.IsOpen,
                                         .CleanupCacheOnLeave = options.CleanupCacheOnLeave,
                                         .PlayerTtl = options.PlayerTtl,
                                         .EmptyRoomTtl = options.EmptyRoomTtl};
    // Joining is set only once the request is queued, so a failed send leaves the client in the
    // lobby, able to try again. The relay's Joined packet is accepted in no other state.
    if (!Send(request))
        return false;
    SetState(RelayState::Joining);
    return true;
}

bool EnetRelayClient::JoinRoom(const std::string& name) {
    if (_state != RelayState::JoinedLobby || name.size() > Protocol::MaxRoomNameBytes)
        return false;
    if (!Send(Protocol::Join{
            .PlayerId = _settings.PlayerId, .Proof = Protocol::ProofOf(_settings.SessionId, name), .Room = name}))
        return false;
    SetState(RelayState::Joining);
    return true;
}

// True means queued, not delivered: the packet leaves when the host is next serviced, and an
// unreliable one may be lost on the way.
bool EnetRelayClient::RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable) {
    if (_state != RelayState::Joined)
        return false;
    if (content.size() > Protocol::MaxContentBytes) {
        Log::Error("[Relay] An event of {0} bytes is too large to raise", content.size());
        return false;
    }
    // _raised and _encoded are kept between calls for their capacity, so the lock must be held
    // from filling the one until ENet has copied the other.
    const std::scoped_lock lock(_sendLock);
    auto& raised = std::get<Protocol::RaiseEvent>(_raised);
    raised.Code = code;
    raised.Reliable = reliable;
    raised.Content.assign(content.begin(), content.end());
    return SendLocked(_raised);
}

// Null outside a room. The pointer leads to this client's own record, which joins overwrite and a
// lost link empties, so fetch it again rather than keep it.
const RelayPlayer* EnetRelayClient::LocalPlayer() const {
    return _inRoom ? &_local : nullptr;
}

const RelayRoom* EnetRelayClient::CurrentRoom() const {
    return _inRoom ? &_room : nullptr;
}

bool EnetRelayClient::Send(const Protocol::Packet& packet) {
    const std::scoped_lock lock(_sendLock);
    return SendLocked(packet);
}

// Must be called with _sendLock held, as it writes into _encoded. _hostLock is taken only after
// the encoding, so a large packet does not hold up a pump on another thread.
bool EnetRelayClient::SendLocked(const Protocol::Packet& packet) {
    Bytes& bytes = _encoded;
    try {
        Protocol::Encode(packet, bytes);
    } catch (const ArgumentError& failure) {
        Log::Error("[Relay] Nothing is sent: {0}", failure.what());
        return false;
    }
    const std::scoped_lock lock(_hostLock);
    if (!_peer || !_peerConnected)
        return false;
    const enet_uint32 flags = Protocol::IsReliable(packet) ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* made = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!made)
        return false;
    // Once queued, the packet is ENet's to free; when queueing fails it still belongs to the
    // caller and is destroyed here.
    if (enet_peer_send(_peer, Protocol::Channel, made) != 0) {
        enet_packet_destroy(made);
        return false;
    }
    return true;
}

// Must be called with _hostLock held. It changes no state and raises no signal: what happened goes
// into _arrived, in order, for Service to handle.
void EnetRelayClient::Pump() {
    if (!_host)
        return;
    ENetEvent event;
    while (_host && enet_host_service(_host, &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            _peerConnected = true;
            // Both marks start afresh here, or the silence check below would measure from an older
            // link.
            _lastHeard = Clock::now();
            _heardBytes = _host->totalReceivedData;
            _arrived.emplace_back(Connected{});
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            // Handled in the packet that ENet made, which goes once it has been.
            _arrived.emplace_back(Received{event.packet});
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            // Whoever ends a link on purpose says why; a link that went silent says nothing.
            _arrived.emplace_back(Dropped{.Code = event.data, .TimedOut = event.data == 0});
            // ENet has already reset the peer when it gives this event, so the pointer is dropped
            // without another call on it.
            _peer = nullptr;
            _peerConnected = false;
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
    }
    // The link is lost when nothing at all has come from the relay for the silence. Each end pings a link that has
    // been quiet for half a second, so a relay that is there is heard from several times a second, lossy or not. What
    // waited in the socket has been read above, so a wait of our own is not taken for the relay's silence.
    if (_peer && _peerConnected) {
        // The count covers all datagrams, pings and acknowledgements too. It is compared only for
        // a difference, so it may wrap around. With a timeout of 10000 ms and the last change seen
        // at 2 s, the first pump at 12 s or later drops the link.
        if (_host->totalReceivedData != _heardBytes) {
            _heardBytes = _host->totalReceivedData;
            _lastHeard = Clock::now();
        } else if (Clock::now() - _lastHeard >= std::chrono::milliseconds(std::max(_settings.SilenceTimeout, 1))) {
            // A reset tells neither the relay nor ENet's own event queue, so the Dropped is added
            // by hand.
            enet_peer_reset(_peer);
            _peer = nullptr;
            _peerConnected = false;
            _arrived.emplace_back(Dropped{.TimedOut = true});
        }
    }
    // An attempt still unanswered after ConnectTimeout ends the same way, and the reset frees the
    // host's only peer slot for the next one.
    if (_peer && !_peerConnected &&
        Clock::now() - _connectStarted >= std::chrono::milliseconds(_settings.ConnectTimeout)) {
        enet_peer_reset(_peer);
        _peer = nullptr;
        _arrived.emplace_back(Dropped{.TimedOut = true});
    }
    if (_host)
        enet_host_flush(_host);
}

// Keeps the link alive while Service is not being called. Arrivals pile up in order, their packets
// still in memory, until the next Service handles them.
void EnetRelayClient::SendAcknowledgementsOnly() {
    const std::scoped_lock lock(_hostLock);
    Pump();
}

void EnetRelayClient::Service() {
    {
        // Only the pump and the swap need the lock. Handling runs without it, so listeners can
        // send, and another thread can pump into _arrived meanwhile.
        const std::scoped_lock lock(_hostLock);
        Pump();
        // The two lists take turns, each keeping its room.
        _handling.swap(_arrived);
    }
    // States set by calls since the last Service, such as Joining, are announced before those that
    // the arrivals bring.
    RaiseStates();
    for (const Arrival& arrival : _handling) {
        // Set when a listener has called Disconnect. The rest of the batch belongs to the closed
        // link and is only freed below.
        if (_closed)
            break;
        Handle(arrival);
        RaiseStates();
    }
    DropArrivals(_handling);
}

void EnetRelayClient::Handle(const Arrival& arrival) {
    if (std::holds_alternative<Connected>(arrival)) {
        if (_state == RelayState::ConnectingToMaster)
            SetState(RelayState::JoinedLobby);
    } else if (const auto* dropped = std::get_if<Dropped>(&arrival)) {
        Log::Info("[Relay] The connection is gone ({0})", dropped->TimedOut ? "timeout" : "by the relay");
        Lose(dropped->TimedOut ? RelayDisconnectCause::Timeout : RelayDisconnectCause::DisconnectByServer);
    } else {
        const ENetPacket& received = *std::get<Received>(arrival).Packet;
        try {
            // The span views ENet's buffer without copying, so the packet must live until it is
            // decoded; Service frees it after the whole batch.
            Protocol::Decode(ByteSpan(received.data, received.dataLength), _decoded);
        } catch (const FormatError& failure) {
            Log::Error("[Relay] The relay sent what does not decode: {0}", failure.what());
            {
                // This way of disconnecting gives no event afterwards, so the loss is declared
                // directly below instead of through a Dropped.
                const std::scoped_lock lock(_hostLock);
                if (_peer)
                    enet_peer_disconnect_now(_peer, 0);
                _peer = nullptr;
                _peerConnected = false;
            }
            return Lose(RelayDisconnectCause::Other);
        }
        Handle(_decoded);
    }
}

void EnetRelayClient::Handle(const Protocol::Packet& packet) {
    // An accepted join changes no state yet, as Joined comes in a packet of its own. A refused one
    // sets the state back without a StateChanged, so OperationResponse is what tells of it.
    if (const auto* response = std::get_if<Protocol::JoinResponse>(&packet)) {
        // A refused join leaves the client where it was before.
        if (response->Code != Protocol::JoinCode::Ok && _state == RelayState::Joining)
            _state = RelayState::JoinedLobby;
        OperationResponse(RelayOperationResponse{
            .OperationCode = response->Operation, .ReturnCode = response->Code, .DebugMessage = response->Message});
    } else if (const auto* joined = std::get_if<Protocol::Joined>(&packet)) {
        if (_state != RelayState::Joining)
            return;
        _inRoom = true;
        _room = RelayRoom{.Name = joined->Room, .MaxPlayers = joined->MaxPlayers};
        // The own actor number must be known before TakeMembers, which looks it up to fill in the
        // master and active flags. The state is set last, so a listener of Joined finds the room
        // complete.
        _local = RelayPlayer{.ActorNumber = joined->Actor};
        TakeMembers(joined->Members);
        SetState(RelayState::Joined);
    } else if (const auto* event = std::get_if<Protocol::Event>(&packet)) {
        if (!_inRoom)
            return;
        const bool fromRelay = event->Code == RelayEventCode::Join || event->Code == RelayEventCode::Leave;
        // The members are updated before the signal, so a listener already sees the room as it is
        // after the join or leave.
        if (fromRelay)
            TakeMembers(event->Members);
        // Into an event kept from the last, whose content keeps its room.
        _event.Code = event->Code;
        _event.ActorNumber = event->Actor;
        _event.Content.assign(event->Content.begin(), event->Content.end());
        EventReceived(_event);
    } else
        Log::Error("[Relay] The relay sent a client's request; it is ignored");
}

// Replaces the whole list, so whoever is missing from it is gone. Players also holds inactive
// members, while PlayerCount leaves them out: actors 1, 2 and 3, with 2 inactive, give three
// entries and a count of 2. If the own actor is not listed, _local stays as it was.
void EnetRelayClient::TakeMembers(const std::vector<Protocol::Member>& members) {
    _room.Players.clear();
    for (const Protocol::Member& member : members)
        _room.Players[member.Actor] =
            RelayPlayer{.ActorNumber = member.Actor, .IsMasterClient = member.Master, .IsActive = member.Active};
    _room.PlayerCount = static_cast<int32_t>(std::ranges::count_if(members, &Protocol::Member::Active));
    if (const auto found = _room.Players.find(_local.ActorNumber); found != _room.Players.end())
        _local = found->second;
}

// For a link that is already gone: _peer has been cleared by then. The cause is stored before the
// state is queued, so a listener of Disconnected can read it.
void EnetRelayClient::Lose(RelayDisconnectCause cause) {
    _cause = cause;
    _inRoom = false;
    _room = {};
    _local = {};
    SetState(RelayState::Disconnected);
}

// May block the caller for about DisconnectWait milliseconds, holding _hostLock, so other threads
// can neither send nor pump meanwhile. The host is kept for a later ConnectToMaster.
void EnetRelayClient::Disconnect() {
    if (_state == RelayState::Disconnected)
        return;
    // Stops a Service loop that may be calling this through a listener. _handling is left alone,
    // since that loop is still reading it and frees it afterwards.
    _closed = true;
    {
        const std::scoped_lock lock(_hostLock);
        if (_peer && _peerConnected) {
            // What is queued leaves first; the relay then hears the disconnect.
            enet_peer_disconnect_later(_peer, 0);
            const auto until = Clock::now() + std::chrono::milliseconds(_settings.DisconnectWait);
            bool gone = false;
            ENetEvent event;
            while (!gone && Clock::now() < until) {
                if (enet_host_service(_host, &event, 10) <= 0)
                    continue;
                // Nothing will handle what still comes in, so it is freed unread.
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
                gone = event.type == ENET_EVENT_TYPE_DISCONNECT;
            }
            // Without the relay's answer the peer would keep the host's only slot, so it is reset
            // by force.
            if (!gone)
                enet_peer_reset(_peer);
        } else if (_peer)
            enet_peer_reset(_peer);
        _peer = nullptr;
        _peerConnected = false;
        // An unhandled Dropped goes too, so a later Service does not report the end of this link a
        // second time.
        DropArrivals(_arrived);
    }
    _inRoom = false;
    _room = {};
    _local = {};
    SetState(RelayState::Disconnecting);
    SetState(RelayState::Disconnected);
}

// The state holds at once, but is announced only from Service, so no listener runs inside a call
// such as JoinRoom. The queue keeps short-lived states: after a Disconnect, listeners hear both
// Disconnecting and Disconnected. It has no lock, so SetState and RaiseStates must run on one
// thread.
void EnetRelayClient::SetState(RelayState state) {
    _state = state;
    _unannounced.push_back(state);
}

// A listener may end the client, or disconnect it, from inside a signal; what is left is then dropped.
void EnetRelayClient::RaiseStates() {
    while (!_unannounced.empty()) {
        const RelayState state = _unannounced.front();
        // Removed before the signal is raised, so a state that a listener adds goes to the end and
        // is raised by this same loop, in order.
        _unannounced.erase(_unannounced.begin());
        StateChanged(state);
    }
}

} // namespace corvane
