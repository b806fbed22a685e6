/*
 * Encodes sample packets of the relay protocol and expects the same packets back, then feeds in
 * cut, lengthened or altered bytes that must end in FormatError. EveryKind supplies the samples
 * for the first three tests, so a kind added to its list is covered by all of them. Later tests
 * patch encoded bytes at fixed offsets and therefore have to change together with the wire layout.
 * Oversized input to Encode is reported differently, as ArgumentError.
 */
#include "game/model/coop/relay/relay_protocol.h"

#include "base/error.h"
#include "base/hash/hash_tools.h"
#include "support/allocations.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

namespace Protocol = RelayProtocol;

Protocol::Hash Filled(uint8_t value) {
    Protocol::Hash hash;
    hash.fill(value);
    return hash;
}

// The values sit at edges: negative numbers, a room name of the full 128 characters, empty content
// and the lowest 16-bit code. Two RaiseEvents and two Events stand next to each other, so decoding
// one over the other shows whether old content or members remain.
std::vector<Protocol::Packet> EveryKind() {
    return {
        Protocol::JoinOrCreate{.PlayerId = -7,
                               .Proof = Filled(0xab),
                               .Room = "coop-9-00ff",
                               .MaxPlayers = 2,
                               .Visible = true,
                               .Open = false,
                               .CleanupCacheOnLeave = true,
                               .PlayerTtl = 30'000,
                               .EmptyRoomTtl = -1},
        Protocol::Join{.PlayerId = 12, .Proof = Filled(1), .Room = std::string(128, 'r')},
        Protocol::RaiseEvent{.Code = 253, .Reliable = false, .Content = {0, 1, 2, 255}},
        Protocol::RaiseEvent{.Code = 1, .Reliable = true, .Content = {}},
        Protocol::JoinResponse{.Operation = 226, .Code = -32768, .Message = "There is no such room"},
        Protocol::Joined{.Room = "r", .Actor = 2, .MaxPlayers = 2, .Members = {{1, false, true}, {2, true, false}}},
        Protocol::Event{.Code = 254, .Actor = 1, .Reliable = true, .Members = {{2, true, true}}},
        Protocol::Event{.Code = 9, .Actor = 2, .Reliable = false, .Content = Bytes(60'000, 7)},
    };
}

TEST(RelayProtocol, EveryKindOfPacketComesBackAsItWent) {
    for (const Protocol::Packet& packet : EveryKind()) {
        const Bytes bytes = Protocol::Encode(packet);
        EXPECT_EQ(Protocol::Decode(bytes), packet) << "kind " << int(bytes[0]);
    }
    // Only packets with a Reliable field can be unreliable; Joined has none and counts as
    // reliable.
    EXPECT_FALSE(Protocol::IsReliable(Protocol::RaiseEvent{.Reliable = false}));
    EXPECT_TRUE(Protocol::IsReliable(Protocol::Joined{}));
}

// Each into what the one before left, as a relay client does with every packet of a battle: no field of the last stays,
// and a packet of the kind before takes no memory.
TEST(RelayProtocol, PacketsComeBackWholeThroughKeptBytesAndAKeptPacket) {
    Bytes bytes;
    Protocol::Packet decoded;
    // The second round decodes the small JoinOrCreate over the event of 60,000 bytes that ended
    // the first.
    for (int round = 0; round < 2; ++round)
        for (const Protocol::Packet& packet : EveryKind()) {
            Protocol::Encode(packet, bytes);
            // Comparing with a fresh encoding shows that a shorter packet leaves no tail of the
            // longer one before it.
            EXPECT_EQ(bytes, Protocol::Encode(packet));
            Protocol::Decode(bytes, decoded);
            EXPECT_EQ(decoded, packet) << "kind " << int(bytes[0]) << " in round " << round;
        }
    // AddressSanitizer puts its own allocator in place, so the allocation count is left out there.
    if (UnderAddressSanitizer)
        return;
    const Protocol::Packet event = Protocol::Event{.Code = 9, .Actor = 2, .Content = Bytes(300, 7), .Members = {{1}}};
    // One uncounted pass lets the buffer, content and member list grow to size. The loop ended on
    // an event without members, so the member list may still need memory here.
    Protocol::Encode(event, bytes);
    Protocol::Decode(bytes, decoded);
    EXPECT_EQ(AllocationsOf([&] {
                  Protocol::Encode(event, bytes);
                  Protocol::Decode(bytes, decoded);
              }),
              0u);
    EXPECT_EQ(decoded, event);
}

// Every cut short form, a byte too many, and every other first byte are refused, never read past the end.
TEST(RelayProtocol, DecodingRefusesAnythingButOneWholePacket) {
    for (const Protocol::Packet& packet : EveryKind()) {
        const Bytes bytes = Protocol::Encode(packet);
        // The full size is left out because it is the one length that must decode; size 0 covers
        // empty input.
        for (size_t size = 0; size < bytes.size(); ++size)
            EXPECT_THROW(Protocol::Decode(ByteSpan(bytes).first(size)), FormatError) << size << " of " << bytes.size();
        Bytes longer = bytes;
        longer.push_back(0);
        EXPECT_THROW(Protocol::Decode(longer), FormatError);
    }
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop. A
    // new kind has to be added to the known ranges below.
    for (int kind = 0; kind < 256; ++kind) {
        const bool known = (kind >= 1 && kind <= 3) || (kind >= 10 && kind <= 12);
        if (!known)
            EXPECT_THROW(Protocol::Decode(Bytes{static_cast<uint8_t>(kind), 0, 0, 0, 0}), FormatError) << kind;
    }
}

TEST(RelayProtocol, FlagsTextsAndSizesOutOfBoundsAreRefused) {
    Bytes badFlag = Protocol::Encode(Protocol::RaiseEvent{.Code = 5, .Content = {1}});
    // A RaiseEvent is laid out as kind, code, reliable flag, four length bytes, then content. Byte
    // 2 is the flag, and only 0 and 1 are valid.
    badFlag[2] = 2;
    EXPECT_THROW(Protocol::Decode(badFlag), FormatError);

    // A content length that claims more than there is.
    Bytes claims = Protocol::Encode(Protocol::RaiseEvent{.Code = 5, .Content = {1}});
    // Setting the first and last length byte turns 1 into 0xff0000ff, far more than the single
    // byte that follows.
    claims[3] = 0xff;
    claims[6] = 0xff;
    EXPECT_THROW(Protocol::Decode(claims), FormatError);

    Bytes longName = Protocol::Encode(Protocol::Join{.Room = "r"});
    // Kind, player id and proof take 1 + 4 + 32 bytes, so byte 37 holds the name's length and the
    // text starts at 38. The resize supplies all 129 characters, which leaves the limit of 128 as
    // the only reason to refuse.
    longName[37] = 129;
    longName.resize(38 + 129, 'r');
    EXPECT_THROW(Protocol::Decode(longName), FormatError);
    EXPECT_THROW(Protocol::Encode(Protocol::Join{.Room = std::string(129, 'r')}), ArgumentError);

    // The largest content that a client may raise becomes, passed on by the relay, an event of exactly one packet.
    const Bytes largest = Protocol::Encode(Protocol::RaiseEvent{.Content = Bytes(Protocol::MaxContentBytes, 1)});
    EXPECT_NO_THROW(Protocol::Decode(largest));
    EXPECT_EQ(Protocol::Encode(Protocol::Event{.Actor = 2, .Content = Bytes(Protocol::MaxContentBytes, 1)}).size(),
              Protocol::MaxPacketBytes);
    Bytes more = largest;
    // Byte 3 is the lowest length byte. Raising it along with the added byte keeps the length
    // true, so the content limit is what refuses the packet. This needs a MaxContentBytes whose
    // low byte is below 255.
    more[3] += 1;
    more.push_back(1);
    EXPECT_THROW(Protocol::Decode(more), FormatError);
    EXPECT_THROW(Protocol::Encode(Protocol::RaiseEvent{.Content = Bytes(Protocol::MaxContentBytes + 1, 1)}),
                 ArgumentError);
    Bytes over(Protocol::MaxPacketBytes + 1, 0);
    // A known kind keeps the packet from being refused for its first byte.
    over[0] = static_cast<uint8_t>(Protocol::Kind::RaiseEvent);
    EXPECT_THROW(Protocol::Decode(over), FormatError);
}

TEST(RelayProtocol, TheProofIsTheDigestOfTheSessionFollowedByTheRoom) {
    const Protocol::Hash proof = Protocol::ProofOf("session", "room");
    // The two texts are joined without a separator, and the digest is compared as hex text.
    EXPECT_EQ(ToHex(proof), HashTools::Sha256(AsBytes("sessionroom")));
    EXPECT_NE(proof, Protocol::ProofOf("session", "room2"));
}

} // namespace
} // namespace corvane
