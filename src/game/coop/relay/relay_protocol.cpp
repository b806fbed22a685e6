/*
 * Turns relay packets into bytes and back. A packet is one byte for its kind and then its fields
 * in a fixed order, with numbers in little-endian form and texts, contents and member lists behind
 * their length. Encode picks the Encoder overload for the packet and Decode hands the bytes after
 * the kind to Read, so the two must name the same fields in the same order. Limits are checked
 * both ways: writing throws ArgumentError, reading FormatError. ProofOf hashes a session id
 * together with a room name.
 */
#include "game/coop/relay/relay_protocol.h"

#include "base/error.h"
#include "base/hash/hash_tools.h"

#include <algorithm>

namespace corvane::RelayProtocol {
namespace {

class Writer {
public:
    explicit Writer(Kind kind) { _bytes.push_back(static_cast<uint8_t>(kind)); }

    void U8(uint8_t value) { _bytes.push_back(value); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    // The cast keeps the bit pattern, so -2 is written as FE FF and the reader's I16 gives -2
    // back.
    void I16(int16_t value) { AppendLittleEndian(_bytes, static_cast<uint16_t>(value)); }
    void I32(int32_t value) { AppendLittleEndian(_bytes, static_cast<uint32_t>(value)); }
    void Text(std::string_view text) {
        // The limit of 128 also keeps the length within its one byte.
        if (text.size() > MaxRoomNameBytes)
            throw ArgumentError("A relay text is longer than 128 bytes");
        U8(static_cast<uint8_t>(text.size()));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }
    void Blob(ByteSpan blob) {
        if (blob.size() > MaxContentBytes)
            throw ArgumentError("A relay event's content is larger than an event can carry");
        AppendLittleEndian(_bytes, static_cast<uint32_t>(blob.size()));
        _bytes.insert(_bytes.end(), blob.begin(), blob.end());
    }
    // The size is fixed on both ends, so no length goes before it.
    void Proof(const Hash& hash) { _bytes.insert(_bytes.end(), hash.begin(), hash.end()); }
    void Members(const std::vector<Member>& members) {
        if (members.size() > UINT8_MAX)
            throw ArgumentError("A relay room has more than 255 members");
        U8(static_cast<uint8_t>(members.size()));
        for (const Member& member : members) {
            I32(member.Actor);
            Bool(member.Active);
            Bool(member.Master);
        }
    }

    // Gives the buffer away, so a writer is finished after this. The total size can be checked
    // only here, when all fields are in.
    Bytes Take() {
        if (_bytes.size() > MaxPacketBytes)
            throw ArgumentError("A relay packet is larger than 64 KiB");
        return std::move(_bytes);
    }

private:
    Bytes _bytes;
};

// Takes fields off the front of a view it does not own, so the bytes must stay valid while it
// reads. Texts and contents are copied out, and the finished packet no longer depends on them.
class Reader {
public:
    explicit Reader(ByteSpan bytes) : _bytes(bytes) {}

    uint8_t U8() { return Take(1)[0]; }
    bool Bool() {
        const uint8_t value = U8();
        if (value > 1)
            throw FormatError("A relay flag is neither 0 nor 1");
        return value == 1;
    }
    int16_t I16() { return static_cast<int16_t>(ReadLittleEndian<uint16_t>(Take(2))); }
    int32_t I32() { return static_cast<int32_t>(ReadLittleEndian<uint32_t>(Take(4))); }
    std::string Text() {
        const size_t size = U8();
        if (size > MaxRoomNameBytes)
            throw FormatError("A relay text is longer than 128 bytes");
        return std::string(AsText(Take(size)));
    }
    Bytes Blob() {
        const size_t size = ReadLittleEndian<uint32_t>(Take(4));
        // The length comes from the packet and can claim almost 4 GiB, so it is held to the limit
        // before Take compares it with what is left.
        if (size > MaxContentBytes)
            throw FormatError("A relay event's content is larger than an event can carry");
        const ByteSpan blob = Take(size);
        return {blob.begin(), blob.end()};
    }
    Hash Proof() {
        Hash hash;
        std::ranges::copy(Take(HashBytes), hash.begin());
        return hash;
    }
    std::vector<Member> Members() {
        // The count is one byte, so at most 255 members are reserved whatever the packet says.
        const size_t count = U8();
        std::vector<Member> members;
        members.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            Member member;
            member.Actor = I32();
            member.Active = Bool();
            member.Master = Bool();
            members.push_back(member);
        }
        return members;
    }

    // Called after the last field: left-over bytes mean that the packet does not have the layout
    // its kind calls for.
    void End() const {
        if (!_bytes.empty())
            throw FormatError("A relay packet has bytes after its last field");
    }

private:
    // Checks the length before anything is read or allocated.
    ByteSpan Take(size_t size) {
        if (size > _bytes.size())
            throw FormatError("A relay packet ends inside a field");
        const ByteSpan taken = _bytes.first(size);
        _bytes = _bytes.subspan(size);
        return taken;
    }

    ByteSpan _bytes;
};

// Has one overload per packet type, and std::visit does not compile if a type has none. A
// JoinResponse with operation 1, code -2 and message "no" takes 7 bytes: the kind, 01, FE FF, 02
// and the two letters.
struct Encoder {
    Bytes operator()(const JoinOrCreate& packet) const {
        Writer out(Kind::JoinOrCreate);
        out.I32(packet.PlayerId);
        out.Proof(packet.Proof);
        out.Text(packet.Room);
        out.U8(packet.MaxPlayers);
        out.Bool(packet.Visible);
        out.Bool(packet.Open);
        out.Bool(packet.CleanupCacheOnLeave);
        out.I32(packet.PlayerTtl);
        out.I32(packet.EmptyRoomTtl);
        return out.Take();
    }
    Bytes operator()(const Join& packet) const {
        Writer out(Kind::Join);
        out.I32(packet.PlayerId);
        out.Proof(packet.Proof);
        out.Text(packet.Room);
        return out.Take();
    }
    Bytes operator()(const RaiseEvent& packet) const {
        Writer out(Kind::RaiseEvent);
        out.U8(packet.Code);
        out.Bool(packet.Reliable);
        out.Blob(packet.Content);
        return out.Take();
    }
    Bytes operator()(const JoinResponse& packet) const {
        Writer out(Kind::JoinResponse);
        out.U8(packet.Operation);
        out.I16(packet.Code);
        out.Text(packet.Message);
        return out.Take();
    }
    Bytes operator()(const Joined& packet) const {
        Writer out(Kind::Joined);
        out.Text(packet.Room);
        out.I32(packet.Actor);
        out.U8(packet.MaxPlayers);
        out.Members(packet.Members);
        return out.Take();
    }
    Bytes operator()(const Event& packet) const {
        Writer out(Kind::Event);
        out.U8(packet.Code);
        out.I32(packet.Actor);
        out.Bool(packet.Reliable);
        out.Blob(packet.Content);
        out.Members(packet.Members);
        return out.Take();
    }
};

// The kind byte has already been taken off. Each field is read in a statement of its own, which
// fixes the order of the reads.
Packet Read(Reader& in, Kind kind) {
    switch (kind) {
    case Kind::JoinOrCreate: {
        JoinOrCreate packet;
        packet.PlayerId = in.I32();
        packet.Proof = in.Proof();
        packet.Room = in.Text();
        packet.MaxPlayers = in.U8();
        packet.Visible = in.Bool();
        packet.Open = in.Bool();
        packet.CleanupCacheOnLeave = in.Bool();
        packet.PlayerTtl = in.I32();
        packet.EmptyRoomTtl = in.I32();
        return packet;
    }
    case Kind::Join: {
        Join packet;
        packet.PlayerId = in.I32();
        packet.Proof = in.Proof();
        packet.Room = in.Text();
        return packet;
    }
    case Kind::RaiseEvent: {
        RaiseEvent packet;
        packet.Code = in.U8();
        packet.Reliable = in.Bool();
        packet.Content = in.Blob();
        return packet;
    }
    case Kind::JoinResponse: {
        JoinResponse packet;
        packet.Operation = in.U8();
        packet.Code = in.I16();
        packet.Message = in.Text();
        return packet;
    }
    case Kind::Joined: {
        Joined packet;
        packet.Room = in.Text();
        packet.Actor = in.I32();
        packet.MaxPlayers = in.U8();
        packet.Members = in.Members();
        return packet;
    }
    case Kind::Event: {
        Event packet;
        packet.Code = in.U8();
        packet.Actor = in.I32();
        packet.Reliable = in.Bool();
        packet.Content = in.Blob();
        packet.Members = in.Members();
        return packet;
    }
    }
    // Reached for a kind byte that matches no case, as the switch has no default.
    throw FormatError("A relay packet is of no known kind");
}

} // namespace

// The session id comes first and the room directly after it; both ends have to join them in this
// order to get the same hash. The digest arrives as hex text and is turned into its 32 raw bytes.
Hash ProofOf(std::string_view sessionId, std::string_view room) {
    std::string joined;
    joined.reserve(sessionId.size() + room.size());
    joined.append(sessionId).append(room);
    const std::optional<Bytes> digest = FromHex(HashTools::Sha256(AsBytes(joined)));
    Hash hash{};
    if (!digest || digest->size() != HashBytes)
        throw StateError("SHA-256 gave no 32 bytes");
    std::ranges::copy(*digest, hash.begin());
    return hash;
}

Bytes Encode(const Packet& packet) {
    return std::visit(Encoder{}, packet);
}

Packet Decode(ByteSpan bytes) {
    if (bytes.size() > MaxPacketBytes)
        throw FormatError("A relay packet is larger than 64 KiB");
    // Has to come before the kind is read from bytes[0].
    if (bytes.empty())
        throw FormatError("A relay packet is empty");
    Reader in(bytes.subspan(1));
    Packet packet = Read(in, static_cast<Kind>(bytes[0]));
    in.End();
    return packet;
}

// Only RaiseEvent and Event carry a flag of their own; joins and their answers count as reliable.
bool IsReliable(const Packet& packet) {
    if (const auto* raised = std::get_if<RaiseEvent>(&packet))
        return raised->Reliable;
    if (const auto* event = std::get_if<Event>(&packet))
        return event->Reliable;
    return true;
}

} // namespace corvane::RelayProtocol
