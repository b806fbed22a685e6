/*
 * Passes events between the players of a room of at most two over ENet, without looking at what
 * the events contain. Service drives it: it takes ENet's events, hands decoded packets to Enter or
 * Pass, then drops silent peers and expires places and rooms. A connection is tied to its place
 * twice, by Links from the peer and by the seat's Peer from the room, and Enter and Leave keep the
 * two in step. The maps have no lock here, so calls must not overlap.
 */
#include "local_server/relay/relay_server.h"

#include "base/error.h"
#include "base/log.h"
#include "game/model/coop/relay/enet_host.h"
#include "game/model/coop/relay/enet_memory.h"
#include "game/model/coop/relay/i_relay_client.h"
#include "game/model/coop/relay/relay_protocol.h"
#include "local_server/server_options.h"

#include <enet/enet.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <set>

namespace corvane {
namespace {

namespace Protocol = RelayProtocol;
using Clock = std::chrono::steady_clock;

constexpr size_t MaxPeers = 64;
// ENet drops anything larger on its own, so that a sender cannot make the relay hold much. Between the protocol's
// limit and this one, the packet arrives and its sender is disconnected.
constexpr size_t LargestTakenPacket = 1024 * 1024;
// Room for four packets of the largest taken size, 4 MiB.
constexpr size_t LargestWaitingData = 4 * 1024 * 1024;

// The proofs are compared without a shortcut, so that the time taken tells nothing.
bool SameProof(const Protocol::Hash& a, const Protocol::Hash& b) {
    // Each differing bit stays set to the end: 0x0F against 0x0E leaves 0x01, whatever the later
    // bytes are.
    uint8_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= a[i] ^ b[i];
    return difference == 0;
}

// ENet takes over the packet only when it accepts it for sending; after a failure it still belongs
// to the caller, hence the destroy. A failed send is not reported, and a peer that is gone is
// noticed by Service instead.
void Send(ENetPeer* peer, const Protocol::Packet& packet) {
    const Bytes bytes = Protocol::Encode(packet);
    const enet_uint32 flags = Protocol::IsReliable(packet) ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* made = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (made && enet_peer_send(peer, Protocol::Channel, made) != 0)
        enet_packet_destroy(made);
}

} // namespace

struct RelayServer::Parts {
    struct Seat {
        int32_t PlayerId = 0;
        ENetPeer* Peer = nullptr; // Null while the place is only kept.
        // Has a meaning only while Peer is null; the player's TTL runs from here.
        Clock::time_point LeftAt;
    };

    struct Room {
        RelayFlight Flight;
        uint8_t MaxPlayers = 2;
        // Bars new players only. One who still has a seat comes back into a closed room.
        bool Open = true;
        std::chrono::milliseconds PlayerTtl{0};
        std::chrono::milliseconds EmptyRoomTtl{0};
        // The order matters: when the master leaves, the lowest active number takes over.
        std::map<int32_t, Seat> Seats; // By actor number.
        int32_t Master = 0;
        // Set when the last active player leaves. A new room needs no value, as Enter seats its
        // maker before Expire can look at it.
        Clock::time_point EmptySince;

        bool IsActive(int32_t actor) const {
            const auto found = Seats.find(actor);
            return found != Seats.end() && found->second.Peer != nullptr;
        }
        // Places that are only kept do not count, so a room can be empty and still have seats.
        bool IsEmpty() const {
            return std::ranges::none_of(Seats, [](const auto& entry) { return entry.second.Peer != nullptr; });
        }
        // A snapshot of the moment, so callers take it after they have changed the seats and the
        // master.
        std::vector<Protocol::Member> Members() const {
            std::vector<Protocol::Member> members;
            for (const auto& [actor, seat] : Seats)
                members.push_back({.Actor = actor, .Active = seat.Peer != nullptr, .Master = actor == Master});
            return members;
        }
    };

    // Where a connected peer sits.
    struct Link {
        std::string Room;
        int32_t Actor = 0;
    };

    // Port 0 lets the system choose, so the port that was really bound is read back from the
    // socket. The two limits are set before the first Service, and so before any packet is taken.
    Parts(RelaySettings settings, FindFlight flights, FindSession sessions)
        : Settings(settings), Flights(std::move(flights)), Sessions(std::move(sessions)) {
        StartEnet();
        ENetAddress address{};
        enet_address_set_host_ip(&address, ServerOptions::Address);
        address.port = settings.Port;
        Host = OpenEnetHost(&address, MaxPeers, Protocol::ChannelCount);
        if (!Host && errno == EADDRINUSE)
            throw StateError(Args("The relay's UDP port {0} of {1} is already in use by another program. Stop that "
                                  "one, or choose another relay port (0 picks a free one).",
                                  settings.Port, ServerOptions::Address));
        if (!Host)
            throw StateError(Args("The relay cannot have UDP port {0}", settings.Port));
        Host->maximumPacketSize = LargestTakenPacket;
        Host->maximumWaitingData = LargestWaitingData;
        ENetAddress bound{};
        enet_socket_get_address(Host->socket, &bound);
        Port = bound.port;
    }

    ~Parts() {
        // This kind of disconnect sends its notice at once and raises no event, which suits a host
        // that will not be serviced again.
        for (size_t i = 0; i < Host->peerCount; ++i)
            if (Host->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
                enet_peer_disconnect_now(&Host->peers[i], static_cast<enet_uint32>(Protocol::DisconnectCode::Closing));
        enet_host_destroy(Host);
    }

    // Waits at most `wait` for the first event, a negative wait counting as zero. After that the
    // timeout is zero, so whatever else is ready is handled without waiting again.
    void Service(std::chrono::milliseconds wait) {
        ENetEvent event;
        auto timeout = static_cast<enet_uint32>(std::max<int64_t>(wait.count(), 0));
        while (enet_host_service(Host, &event, timeout) > 0) {
            timeout = 0;
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // ENet uses its peer slots again, so this pointer may have stood for an earlier
                // connection.
                Leaving.erase(event.peer);
                // A peer that goes silent is dropped below, by what arrives from it; ENet's own limit, on a reliable
                // command unacknowledged through resends whose waits double, would take a lossy link for a silent one.
                enet_peer_timeout(event.peer, 0, 3 * Silence(), 3 * Silence());
                // A quiet link is pinged at least four times in a silence.
                enet_peer_ping_interval(event.peer, std::min<enet_uint32>(ENET_PEER_PING_INTERVAL, Silence() / 4));
                // The silence is measured from the connection on, so a peer that connects and
                // sends nothing is dropped too.
                Heard[event.peer] = {.Bytes = event.peer->incomingDataTotal, .At = Clock::now()};
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                if (!Leaving.contains(event.peer))
                    Receive(event.peer, {event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // Does nothing if the peer was already unseated, as after Expel or a replacement
                // by a new connection.
                Leave(event.peer);
                Leaving.erase(event.peer);
                Heard.erase(event.peer);
                break;
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
        // Expire comes second and reads the clock anew, so a place vacated by the drop with a TTL
        // of zero is removed in this same pass.
        DropTheSilent(Clock::now());
        Expire(Clock::now());
        // Sends now what the handlers and the drops have queued, instead of at the next Service.
        enet_host_flush(Host);
    }

    // In milliseconds, as ENet counts. A silence of 1000 gives a ping interval of 250 and an ENet
    // timeout of 3000.
    enet_uint32 Silence() const { return static_cast<enet_uint32>(Settings.Silence.count()); }

    void Receive(ENetPeer* peer, ByteSpan bytes) {
        Protocol::Packet packet;
        try {
            packet = Protocol::Decode(bytes);
        } catch (const FormatError& failure) {
            return Expel(peer, failure.what());
        }
        // Both ways to join count here, and DropsJoin may be left unset. The client gets no
        // answer, just the end of its connection.
        const bool joins =
            std::holds_alternative<Protocol::JoinOrCreate>(packet) || std::holds_alternative<Protocol::Join>(packet);
        if (joins && Settings.DropsJoin && Settings.DropsJoin()) {
            Log::Info("[Relay] A join is dropped with its connection");
            Leave(peer);
            Leaving.insert(peer);
            return enet_peer_disconnect(peer, static_cast<enet_uint32>(Protocol::DisconnectCode::None));
        }
        // The last argument carries the new room's settings and also the permission to make one; a
        // plain Join passes null and can enter existing rooms only.
        if (auto* join = std::get_if<Protocol::JoinOrCreate>(&packet))
            return Enter(peer, join->PlayerId, join->Proof, join->Room, join);
        if (auto* join = std::get_if<Protocol::Join>(&packet))
            return Enter(peer, join->PlayerId, join->Proof, join->Room, nullptr);
        if (auto* raised = std::get_if<Protocol::RaiseEvent>(&packet))
            return Pass(peer, *raised);
        Expel(peer, "A client sent what only the relay sends");
    }

    // The disconnect takes a while to be acknowledged. The others in the room hear of it at once
    // through Leave, and Leaving keeps the peer's later packets unread until ENet reports its end.
    void Expel(ENetPeer* peer, std::string_view why) {
        Log::Warning("[Relay] A client is disconnected: {0}", why);
        Leave(peer);
        Leaving.insert(peer);
        enet_peer_disconnect(peer, static_cast<enet_uint32>(Protocol::DisconnectCode::Malformed));
    }

    // The connection stays, so the client may try again on it.
    void Refuse(ENetPeer* peer, int16_t code, std::string_view why) {
        Log::Info("[Relay] A join is refused ({0}): {1}", code, why);
        Send(peer, Protocol::JoinResponse{.Code = code, .Message = std::string(why)});
    }

    // Zero is refused first, or it would match a flight whose starter or assistant is zero. The
    // proof is worked out from the player's session and the room's name, so a proof for one room
    // does not open another.
    bool Admits(const RelayFlight& flight, int32_t playerId, const Protocol::Hash& proof, const std::string& room) {
        if (playerId == 0 || (playerId != flight.Starter && playerId != flight.Assistant))
            return false;
        const std::optional<std::string> session = Sessions(playerId);
        return session && !session->empty() && SameProof(proof, Protocol::ProofOf(*session, room));
    }

    // Every check that can refuse comes before the seat is given. The flight and the proof are
    // checked again for a player who comes back, not just when the room is made.
    void Enter(ENetPeer* peer, int32_t playerId, const Protocol::Hash& proof, const std::string& name,
               const Protocol::JoinOrCreate* create) {
        if (Links.contains(peer))
            return Refuse(peer, Protocol::JoinCode::AlreadyInRoom, "Already in a room");
        const std::optional<RelayFlight> flight = Flights(name);
        if (!flight || !Admits(*flight, playerId, proof, name))
            return Refuse(peer, Protocol::JoinCode::NotAdmitted, "Not a player of this room");
        auto found = Rooms.find(name);
        if (found == Rooms.end()) {
            if (!create)
                return Refuse(peer, Protocol::JoinCode::NoSuchRoom, "There is no such room");
            Room room;
            room.Flight = *flight;
            // A request for 0 becomes 1, and one for 5 becomes 2. These settings hold for the
            // room's life; a later JoinOrCreate that finds the room does not change them.
            room.MaxPlayers = std::clamp<uint8_t>(create->MaxPlayers, 1, 2);
            room.Open = create->Open;
            room.PlayerTtl = Ttl(create->PlayerTtl);
            room.EmptyRoomTtl = Ttl(create->EmptyRoomTtl);
            found = Rooms.emplace(name, std::move(room)).first;
            Log::Info("[Relay] Room {0} is made for flight {1}", name, flight->Flight);
        }
        Room& room = found->second;
        // Looked up by player before the room's openness and size are checked, so a returning
        // player gets the old actor number even in a closed or full room.
        auto seat =
            std::ranges::find_if(room.Seats, [&](const auto& entry) { return entry.second.PlayerId == playerId; });
        if (seat == room.Seats.end()) {
            if (!room.Open)
                return Refuse(peer, Protocol::JoinCode::RoomClosed, "The room is closed");
            // Kept places count as taken: with two seats and one player away, a third is refused
            // until the absent one's TTL is over.
            if (room.Seats.size() >= room.MaxPlayers)
                return Refuse(peer, Protocol::JoinCode::RoomFull, "The room is full");
            // The lowest free number: if 1 has expired and 2 remains, the newcomer is 1.
            int32_t actor = 1;
            while (room.Seats.contains(actor))
                ++actor;
            seat = room.Seats.emplace(actor, Seat{.PlayerId = playerId}).first;
        } else if (ENetPeer* stale = seat->second.Peer) {
            // The same player on a new connection: the old one is dead or about to be, and says nothing more.
            Log::Info("[Relay] Actor {0} of room {1} comes back on a new connection", seat->first, name);
            // Without its link, the old connection's disconnect event finds nothing in Leave and
            // cannot vacate the seat that the new one takes below.
            Links.erase(stale);
            Leaving.insert(stale);
            enet_peer_disconnect(stale, static_cast<enet_uint32>(Protocol::DisconnectCode::Replaced));
        }
        const int32_t actor = seat->first;
        seat->second.Peer = peer;
        Links[peer] = {name, actor};
        // A new room's master is 0, which no seat has, so its maker becomes master. The same line
        // replaces a master who left when nobody else was there.
        if (!room.IsActive(room.Master))
            room.Master = actor;

        const std::vector<Protocol::Member> members = room.Members();
        // The newcomer gets the answer first, then its own actor number, then the Join event,
        // which goes to it as well as to the others.
        Send(peer, Protocol::JoinResponse{.Code = Protocol::JoinCode::Ok});
        Send(peer, Protocol::Joined{.Room = name, .Actor = actor, .MaxPlayers = room.MaxPlayers, .Members = members});
        for (const auto& [other, place] : room.Seats)
            if (place.Peer)
                Send(place.Peer, Protocol::Event{.Code = RelayEventCode::Join, .Actor = actor, .Members = members});
        // The newcomer missed the Leave events of those who are away, so they are told to it now.
        for (const auto& [other, place] : room.Seats)
            if (!place.Peer)
                Send(peer, Protocol::Event{.Code = RelayEventCode::Leave, .Actor = other, .Members = members});
    }

    // A negative wish becomes zero, and one above LongestTtl is cut to it.
    std::chrono::milliseconds Ttl(int32_t asked) const {
        return std::clamp(std::chrono::milliseconds(asked), std::chrono::milliseconds(0), Settings.LongestTtl);
    }

    // Join and Leave codes are the relay's own; passed on from a client, they would look like real
    // changes of the room. They are ignored without a disconnect, as are events from a peer with
    // no seat.
    void Pass(ENetPeer* peer, const Protocol::RaiseEvent& raised) {
        const auto link = Links.find(peer);
        if (link == Links.end() || raised.Code == RelayEventCode::Join || raised.Code == RelayEventCode::Leave)
            return;
        // The room must exist: Expire removes only rooms without an active seat, and a link means
        // an active one.
        const Room& room = Rooms.at(link->second.Room);
        for (const auto& [actor, seat] : room.Seats)
            if (seat.Peer && actor != link->second.Actor)
                Send(seat.Peer, Protocol::Event{.Code = raised.Code,
                                                .Actor = link->second.Actor,
                                                .Reliable = raised.Reliable,
                                                .Content = raised.Content});
    }

    // Vacates the seat but keeps it for the player's TTL; Expire removes it. Calling it for a peer
    // without a seat is harmless.
    void Leave(ENetPeer* peer) {
        const auto link = Links.find(peer);
        if (link == Links.end())
            return;
        // Copies, since erasing the link destroys the originals.
        const auto [name, actor] = link->second;
        Links.erase(link);
        Room& room = Rooms.at(name);
        Seat& seat = room.Seats.at(actor);
        seat.Peer = nullptr;
        seat.LeftAt = Clock::now();
        // If nobody else is active the master stays as it is, and Enter settles it at the next
        // join.
        if (room.Master == actor)
            for (const auto& [other, place] : room.Seats)
                if (place.Peer) {
                    room.Master = other;
                    break;
                }
        if (room.IsEmpty())
            room.EmptySince = seat.LeftAt;
        Log::Info("[Relay] Actor {0} has left room {1}", actor, name);
        // Taken after the changes, so the others see the leaver as inactive and learn the new
        // master from the same event.
        const std::vector<Protocol::Member> members = room.Members();
        for (const auto& [other, place] : room.Seats)
            if (place.Peer)
                Send(place.Peer, Protocol::Event{.Code = RelayEventCode::Leave, .Actor = actor, .Members = members});
    }

    // A peer that nothing has come from for the silence is gone, as a disconnect would say. Each end pings a link
    // that has been quiet for half a second, so a peer that is there is heard from several times a second. The count
    // of bytes that a peer sent starts again each second, which at most puts off the drop by a second.
    void DropTheSilent(Clock::time_point now) {
        for (auto heard = Heard.begin(); heard != Heard.end();) {
            ENetPeer* peer = heard->first;
            // Any difference counts as a sign of life, a smaller number too, because the count
            // starts again.
            if (peer->incomingDataTotal != heard->second.Bytes) {
                heard->second = {.Bytes = peer->incomingDataTotal, .At = now};
            } else if (now - heard->second.At >= Settings.Silence) {
                Log::Info("[Relay] A peer has been silent for {0} ms", Settings.Silence.count());
                Leave(peer);
                Leaving.erase(peer);
                // A reset raises no disconnect event, so all that the event would have tidied, the
                // seat, Leaving and Heard, is tidied here.
                enet_peer_reset(peer);
                heard = Heard.erase(heard);
                continue;
            }
            ++heard;
        }
    }

    // Seats go first, then rooms. With a player TTL of 2000 ms and a room TTL of 5000, a room left
    // at 0 loses its seat at 2000 and closes at 5000. With the two swapped, it closes at 2000 and
    // the kept seat goes with it.
    void Expire(Clock::time_point now) {
        for (auto room = Rooms.begin(); room != Rooms.end();) {
            std::erase_if(room->second.Seats, [&](const auto& entry) {
                return !entry.second.Peer && now - entry.second.LeftAt >= room->second.PlayerTtl;
            });
            const bool gone = room->second.IsEmpty() && now - room->second.EmptySince >= room->second.EmptyRoomTtl;
            if (gone)
                Log::Info("[Relay] Room {0} is closed", room->first);
            // The name is logged before this, as erasing destroys it; either way the iterator
            // moves to the next room.
            room = gone ? Rooms.erase(room) : std::next(room);
        }
    }

    RelaySettings Settings;
    FindFlight Flights;
    FindSession Sessions;
    ENetHost* Host = nullptr;
    uint16_t Port = 0;
    std::map<std::string, Room> Rooms;
    // Holds seated peers only. One that is connected but has not joined, or was refused, is in
    // Heard and not here.
    std::map<ENetPeer*, Link> Links;
    // Disconnected by the relay and not yet gone: what they still send is not read.
    std::set<ENetPeer*> Leaving;
    // When each connected peer was last heard from, and its count of bytes then.
    struct Hearing {
        enet_uint32 Bytes = 0;
        Clock::time_point At;
    };
    std::map<ENetPeer*, Hearing> Heard;
};

RelayServer::RelayServer(RelaySettings settings, FindFlight flights, FindSession sessions)
    : _parts(std::make_unique<Parts>(settings, std::move(flights), std::move(sessions))) {}

RelayServer::~RelayServer() = default;

// The bound port, which differs from the setting when that was 0.
uint16_t RelayServer::Port() const {
    return _parts->Port;
}

int RelayServer::Socket() const {
    return static_cast<int>(_parts->Host->socket);
}

void RelayServer::Service(std::chrono::milliseconds wait) {
    _parts->Service(wait);
}

// Counts empty rooms too, while their TTL runs.
size_t RelayServer::Rooms() const {
    return _parts->Rooms.size();
}

// Counts connected players, not kept places; an unknown room gives 0.
int RelayServer::ConnectedIn(const std::string& room) const {
    const auto found = _parts->Rooms.find(room);
    if (found == _parts->Rooms.end())
        return 0;
    return static_cast<int>(std::ranges::count_if(found->second.Seats, [](const auto& e) { return !!e.second.Peer; }));
}

} // namespace corvane
