/*
 * Turns relay packets into bytes and back. A layout for each packet type names its kind and its
 * fields in link order; Write and Read walk that one list, and the overloads of Field choose the
 * encoding from the field's type, so the two directions cannot drift apart. The kind byte goes
 * first, and End closes each direction with a check of the whole. Values that cannot be sent throw
 * ArgumentError, and received bytes that break the format throw FormatError.
 */
#include "game/model/coop/relay/relay_protocol.h"

#include "base/error.h"
#include "base/hash/hash_tools.h"

#include <algorithm>
#include <tuple>

namespace corvane::RelayProtocol {
namespace {

// Into bytes that it keeps the room of.
class Writer {
public:
    // Clearing a vector leaves its capacity, so a buffer used again allocates only for a packet
    // larger than those before. The kind must be the first byte, because decoding picks the layout
    // by it.
    Writer(Kind kind, Bytes& into) : _bytes(into) {
        _bytes.clear();
        _bytes.push_back(static_cast<uint8_t>(kind));
    }

    void U8(uint8_t value) { _bytes.push_back(value); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void I16(int16_t value) { AppendLittleEndian(_bytes, static_cast<uint16_t>(value)); }
    void I32(int32_t value) { AppendLittleEndian(_bytes, static_cast<uint32_t>(value)); }
    // The limit of 128 also keeps the length within its single byte.
    void Text(std::string_view text) {
        if (text.size() > MaxRoomNameBytes)
            throw ArgumentError("A relay text is longer than 128 bytes");
        U8(static_cast<uint8_t>(text.size()));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }
    // The limit leaves room for the rest of a passed-on event: kind 1, code 1, actor 4, reliable
    // flag 1, content length 4 and member count 1 make 12 bytes, so the fullest one is exactly
    // 65536.
    void Blob(ByteSpan blob) {
        if (blob.size() > MaxContentBytes)
            throw ArgumentError("A relay event's content is larger than an event can carry");
        AppendLittleEndian(_bytes, static_cast<uint32_t>(blob.size()));
        _bytes.insert(_bytes.end(), blob.begin(), blob.end());
    }
    // Goes without a length, since both ends know that it is 32 bytes.
    void Proof(const Hash& hash) { _bytes.insert(_bytes.end(), hash.begin(), hash.end()); }
    void Members(const std::vector<Member>& members) {
        // The count travels in one byte, so a longer list could not be told from a shorter one.
        // Each member then takes six bytes.
        if (members.size() > UINT8_MAX)
            throw ArgumentError("A relay room has more than 255 members");
        U8(static_cast<uint8_t>(members.size()));
        for (const Member& member : members) {
            I32(member.Actor);
            Bool(member.Active);
            Bool(member.Master);
        }
    }

    // One field, by its type.
    void Field(const uint8_t& value) { U8(value); }
    void Field(const bool& value) { Bool(value); }
    void Field(const int16_t& value) { I16(value); }
    void Field(const int32_t& value) { I32(value); }
    void Field(const std::string& text) { Text(text); }
    void Field(const Bytes& blob) { Blob(blob); }
    void Field(const Hash& hash) { Proof(hash); }
    void Field(const std::vector<Member>& members) { Members(members); }

    void End() const {
        // Fields within their own limits can still be too much together: an event with the fullest
        // content and one member comes to 65542 bytes.
        if (_bytes.size() > MaxPacketBytes)
            throw ArgumentError("A relay packet is larger than 64 KiB");
    }

private:
    Bytes& _bytes;
};

class Reader {
public:
    explicit Reader(ByteSpan bytes) : _bytes(bytes) {}

    // Take throws when nothing is left, so the index is valid.
    uint8_t U8() { return Take(1)[0]; }
    bool Bool() {
        const uint8_t value = U8();
        // Accepting just these two values gives each flag a single encoding.
        if (value > 1)
            throw FormatError("A relay flag is neither 0 nor 1");
        return value == 1;
    }
    int16_t I16() { return static_cast<int16_t>(ReadLittleEndian<uint16_t>(Take(2))); }
    int32_t I32() { return static_cast<int32_t>(ReadLittleEndian<uint32_t>(Take(4))); }
    // Into what the field held, whose room is kept.
    void Text(std::string& text) {
        const size_t size = U8();
        if (size > MaxRoomNameBytes)
            throw FormatError("A relay text is longer than 128 bytes");
        text.assign(AsText(Take(size)));
    }
    void Blob(Bytes& blob) {
        const size_t size = ReadLittleEndian<uint32_t>(Take(4));
        // Refuses an excessive length by itself; Take then compares it with the bytes really left,
        // so the copy below never allocates for content that did not arrive.
        if (size > MaxContentBytes)
            throw FormatError("A relay event's content is larger than an event can carry");
        const ByteSpan taken = Take(size);
        blob.assign(taken.begin(), taken.end());
    }
    Hash Proof() {
        Hash hash;
        std::ranges::copy(Take(HashBytes), hash.begin());
        return hash;
    }
    void Members(std::vector<Member>& members) {
        const size_t count = U8();
        members.clear();
        // The count comes from one byte, so this reserves 255 members at most, even when the
        // packet turns out to be too short for them.
        members.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            Member member;
            member.Actor = I32();
            member.Active = Bool();
            member.Master = Bool();
            members.push_back(member);
        }
    }

    // One field, by its type.
    void Field(uint8_t& value) { value = U8(); }
    void Field(bool& value) { value = Bool(); }
    void Field(int16_t& value) { value = I16(); }
    void Field(int32_t& value) { value = I32(); }
    void Field(std::string& text) { Text(text); }
    void Field(Bytes& blob) { Blob(blob); }
    void Field(Hash& hash) { hash = Proof(); }
    void Field(std::vector<Member>& members) { Members(members); }

    // Must follow the last field: a packet that is too long shows only here, while one that is too
    // short already fails in Take.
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

    // The part not yet read. It is a view, so the caller's bytes must outlive the reader; the
    // fields are copied out of it.
    ByteSpan _bytes;
};

// Each packet's kind and its fields in the order they go on the link: the writer and the reader both walk this list.
template <class P>
struct Layout;

template <>
struct Layout<JoinOrCreate> {
    static constexpr Kind Of = Kind::JoinOrCreate;
    // The order is the link format, so a change here must reach both ends together. With a room
    // name of 10 bytes the packet is 60 bytes: 50 for the kind, the name's length and the other
    // fields, and 10 for the name.
    static constexpr auto Fields = std::tuple{&JoinOrCreate::PlayerId,
                                              &JoinOrCreate::Proof,
                                              &JoinOrCreate::Room,
                                              &JoinOrCreate::MaxPlayers,
                                              &JoinOrCreate::Visible,
                                              &JoinOrCreate::Open,
                                              &JoinOrCreate::CleanupCacheOnLeave,
                                              &JoinOrCreate::PlayerTtl,
                                              &JoinOrCreate::EmptyRoomTtl};
};

template <>
struct Layout<Join> {
    static constexpr Kind Of = Kind::Join;
    static constexpr auto Fields = std::tuple{&Join::PlayerId, &Join::Proof, &Join::Room};
};

template <>
struct Layout<RaiseEvent> {
    static constexpr Kind Of = Kind::RaiseEvent;
    static constexpr auto Fields = std::tuple{&RaiseEvent::Code, &RaiseEvent::Reliable, &RaiseEvent::Content};
};

template <>
struct Layout<JoinResponse> {
    static constexpr Kind Of = Kind::JoinResponse;
    static constexpr auto Fields = std::tuple{&JoinResponse::Operation, &JoinResponse::Code, &JoinResponse::Message};
};

template <>
struct Layout<Joined> {
    static constexpr Kind Of = Kind::Joined;
    static constexpr auto Fields = std::tuple{&Joined::Room, &Joined::Actor, &Joined::MaxPlayers, &Joined::Members};
};

template <>
struct Layout<Event> {
    static constexpr Kind Of = Kind::Event;
    static constexpr auto Fields =
        std::tuple{&Event::Code, &Event::Actor, &Event::Reliable, &Event::Content, &Event::Members};
};

template <class P>
void Write(const P& packet, Bytes& into) {
    Writer out(Layout<P>::Of, into);
    // A fold over the comma runs strictly left to right, which is what puts the fields on the link
    // in the layout's order.
    std::apply([&](auto... field) { (out.Field(packet.*field), ...); }, Layout<P>::Fields);
    out.End();
}

// Over a packet of the same kind, whose fields keep their room.
template <class P>
void Read(Reader& in, Packet& into) {
    // A packet that already holds this type is overwritten field by field; another type is
    // replaced by a fresh one. A throw midway leaves a mix of new and old fields.
    P* packet = std::get_if<P>(&into);
    if (!packet)
        packet = &into.emplace<P>();
    std::apply([&](auto... field) { (in.Field(packet->*field), ...); }, Layout<P>::Fields);
}

void Read(Reader& in, Kind kind, Packet& into) {
    switch (kind) {
    case Kind::JoinOrCreate: return Read<JoinOrCreate>(in, into);
    case Kind::Join: return Read<Join>(in, into);
    case Kind::RaiseEvent: return Read<RaiseEvent>(in, into);
    case Kind::JoinResponse: return Read<JoinResponse>(in, into);
    case Kind::Joined: return Read<Joined>(in, into);
    case Kind::Event: return Read<Event>(in, into);
    }
    // The kind is cast from a received byte and may match no enumerator: 4, for one, passes the
    // whole switch and ends here.
    throw FormatError("A relay packet is of no known kind");
}

} // namespace

Hash ProofOf(std::string_view sessionId, std::string_view room) {
    std::string joined;
    joined.reserve(sessionId.size() + room.size());
    joined.append(sessionId).append(room);
    // The hash comes as hex text, so 64 digits are turned back into 32 bytes. The check below
    // keeps the copy within the array.
    const std::optional<Bytes> digest = FromHex(HashTools::Sha256(AsBytes(joined)));
    Hash hash{};
    if (!digest || digest->size() != HashBytes)
        throw StateError("SHA-256 gave no 32 bytes");
    std::ranges::copy(*digest, hash.begin());
    return hash;
}

Bytes Encode(const Packet& packet) {
    Bytes bytes;
    Encode(packet, bytes);
    return bytes;
}

// When a field is refused, the exception leaves the buffer with the part written so far, which
// must not be sent.
void Encode(const Packet& packet, Bytes& into) {
    std::visit([&](const auto& each) { Write(each, into); }, packet);
}

Packet Decode(ByteSpan bytes) {
    Packet packet;
    Decode(bytes, packet);
    return packet;
}

void Decode(ByteSpan bytes, Packet& into) {
    if (bytes.size() > MaxPacketBytes)
        throw FormatError("A relay packet is larger than 64 KiB");
    if (bytes.empty())
        throw FormatError("A relay packet is empty");
    // The empty check above makes both the first byte and this subspan valid. The reader starts
    // behind the kind, which goes separately to the choice of layout.
    Reader in(bytes.subspan(1));
    Read(in, static_cast<Kind>(bytes[0]), into);
    in.End();
}

// Only the two event packets carry the flag among their fields, so the relay can pass an event on
// the way it was raised.
bool IsReliable(const Packet& packet) {
    if (const auto* raised = std::get_if<RaiseEvent>(&packet))
        return raised->Reliable;
    if (const auto* event = std::get_if<Event>(&packet))
        return event->Reliable;
    return true;
}

} // namespace corvane::RelayProtocol
