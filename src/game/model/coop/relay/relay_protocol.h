#pragma once

#include "base/bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The packets that the co-op relay and its clients exchange over ENet. The relay is only a room and a mirror: it
// admits the two players of a flight, numbers them, and passes each one's events to the other. Every packet starts
// with its kind; numbers are little-endian, texts are a length byte and UTF-8, contents a 32-bit length and bytes.
// Nothing is optional and nothing may follow the last field.
namespace corvane::RelayProtocol {

// The largest packet that either end accepts. A bigger one, or one that does not decode, ends its sender's link.
inline constexpr size_t MaxPacketBytes = 64 * 1024;
// The most that one event may carry. The relay passes a raised event on with its sender's actor and an empty member
// list, twelve bytes of framing in all, and what it passes on must still be one packet.
inline constexpr size_t MaxContentBytes = MaxPacketBytes - 12;
// Room names are made by the game server and stay short.
inline constexpr size_t MaxRoomNameBytes = 128;
inline constexpr size_t HashBytes = 32;

// Every packet travels on the one channel. ENet keeps reliable packets of a channel in order and holds an unreliable
// one back until the reliable ones sent before it have been delivered; across two channels nothing would stop an
// unreliable event from overtaking a reliable one.
inline constexpr uint8_t Channel = 0;
inline constexpr size_t ChannelCount = 1;

// Why the relay ends a link; ENet carries it with the disconnect. 0 is what a timeout reports.
enum class DisconnectCode : uint32_t {
    None = 0,
    Malformed = 1,
    Replaced = 2,
    Closing = 3,
};

// The non-zero codes of a refused join.
namespace JoinCode {
inline constexpr int16_t Ok = 0;
inline constexpr int16_t NotAdmitted = 1;
inline constexpr int16_t NoSuchRoom = 2;
inline constexpr int16_t RoomFull = 3;
inline constexpr int16_t RoomClosed = 4;
inline constexpr int16_t AlreadyInRoom = 5;
} // namespace JoinCode

enum class Kind : uint8_t {
    JoinOrCreate = 1,
    Join = 2,
    RaiseEvent = 3,
    JoinResponse = 10,
    Joined = 11,
    Event = 12,
};

using Hash = std::array<uint8_t, HashBytes>;

struct Member {
    int32_t Actor = 0;
    bool Active = true;
    bool Master = false;

    bool operator==(const Member&) const = default;
};

// From a client.
struct JoinOrCreate {
    int32_t PlayerId = 0;
    Hash Proof{}; // SHA-256 of the session id followed by the room name.
    std::string Room;
    uint8_t MaxPlayers = 2;
    bool Visible = false;
    bool Open = true;
    bool CleanupCacheOnLeave = true;
    int32_t PlayerTtl = 0; // Milliseconds.
    int32_t EmptyRoomTtl = 0;

    bool operator==(const JoinOrCreate&) const = default;
};

// A plain join never creates.
struct Join {
    int32_t PlayerId = 0;
    Hash Proof{};
    std::string Room;

    bool operator==(const Join&) const = default;
};

struct RaiseEvent {
    uint8_t Code = 0;
    bool Reliable = true;
    Bytes Content;

    bool operator==(const RaiseEvent&) const = default;
};

// From the relay: the answer to either join, code 0 on success.
struct JoinResponse {
    uint8_t Operation = 226;
    int16_t Code = 0;
    std::string Message;

    bool operator==(const JoinResponse&) const = default;
};

// Follows a successful join: the room as the joiner finds it.
struct Joined {
    std::string Room;
    int32_t Actor = 0;
    uint8_t MaxPlayers = 2;
    std::vector<Member> Members;

    bool operator==(const Joined&) const = default;
};

// A member's event passed on, or the relay's own join (255) and leave (254), which carry the room's members as they
// are after that change. Passed-on events carry no members.
struct Event {
    uint8_t Code = 0;
    int32_t Actor = 0;
    bool Reliable = true;
    Bytes Content;
    std::vector<Member> Members;

    bool operator==(const Event&) const = default;
};

using Packet = std::variant<JoinOrCreate, Join, RaiseEvent, JoinResponse, Joined, Event>;

// The proof that a join carries, so that the session id itself never goes on the link.
Hash ProofOf(std::string_view sessionId, std::string_view room);

Bytes Encode(const Packet& packet);
// The same into bytes whose room is kept; what they held goes.
void Encode(const Packet& packet, Bytes& into);
// Throws FormatError for anything but one whole packet of at most MaxPacketBytes.
Packet Decode(ByteSpan bytes);
// The same over a packet that a decode before has filled, whose texts and lists keep their room. What it holds after a
// failure is of no use.
void Decode(ByteSpan bytes, Packet& into);

// Whether a packet of that kind is sent reliably: all but an event raised unreliably.
bool IsReliable(const Packet& packet);

} // namespace corvane::RelayProtocol
