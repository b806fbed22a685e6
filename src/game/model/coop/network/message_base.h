#pragma once

#include "base/block_pool.h"
#include "base/bytes.h"
#include "base/error.h"
#include "base/object.h"
#include "base/stream/network_stream_serialized.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace corvane {

class MessageBase;
class NetworkId;

// A peer message that cannot be decoded: the partner sent bytes that are not a message of the kind it named. The
// network manager ends the connection on it.
class PeerMessageError : public Error {
public:
    using Error::Error;
};

// One kind of peer message: its id, which is the relay event code and the first byte of its byte form, and its class.
// The kinds are the named members below and live for the whole process; they count their sends.
class MessageType final {
public:
    using Maker = std::unique_ptr<MessageBase> (*)();

    static const MessageType Invalid;
    static const MessageType Spawn;
    static const MessageType HitPointsChanged;
    static const MessageType BeforeDestroyObject;
    static const MessageType DestroyObject;
    static const MessageType PlayerReady;
    static const MessageType SyncTime;
    static const MessageType CustomEvent;
    static const MessageType Setup;
    static const MessageType FastUpdatePosition;
    static const MessageType AddBonusMessage;
    static const MessageType RemoveBonusMessage;
    static const MessageType ResetTimeBonusMessage;
    static const MessageType ReviveInfoMessage;
    static const MessageType SpectatorChangeMessage;
    static const MessageType EmojiMessage;
    static const MessageType PlayMessage;
    static const MessageType DestroyAllRemoteExcept;
    static const MessageType KillsSyncMessage;
    static const MessageType EndMissionMessage;
    static const MessageType VersionCheck;
    static const MessageType FullSync;
    static const MessageType PickupItemSyncMessage;
    static const MessageType PickupObjectMessage;
    static const MessageType OffScreenShipsSyncMessage;
    static const MessageType CustomCounterSyncMessage;
    static const MessageType CarrierPlatformChoosedMessage;
    static const MessageType ShipSleepMessage;
    static const MessageType DamageBlockerStateMessage;

    MessageType(const MessageType&) = delete;
    MessageType& operator=(const MessageType&) = delete;

    uint8_t Id() const { return _id; }
    // The message class; null for `Invalid`.
    const std::type_info* Type() const { return _type; }
    // The member's name, for the log.
    std::string_view Name() const { return _name; }
    std::string ToString() const { return std::string(_name); }

    // An empty message of the kind's class, to be filled from bytes; null for `Invalid`.
    std::unique_ptr<MessageBase> MakeEmpty() const { return _make ? _make() : nullptr; }

    // The id, counting one more send of the kind.
    uint8_t GetIdForSend() const;
    uint32_t SentCount() const { return _sentCount; }

    // The kind with that id, or `Invalid`.
    static const MessageType& GetById(int id);
    // Every kind by id, `Invalid` under 0 included. Built on first use.
    static const std::map<uint8_t, const MessageType*>& Messages();
    // Zeroes every kind's send count.
    static void Reset();

    bool operator==(const MessageType& other) const { return this == &other; }

private:
    constexpr MessageType(uint8_t id, std::string_view name, const std::type_info* type, Maker make)
        : _id(id), _name(name), _type(type), _make(make) {}

    uint8_t _id;
    std::string_view _name;
    const std::type_info* _type;
    Maker _make;
    mutable uint32_t _sentCount = 0;
};

// One message between the two clients of a co-op battle. Its byte form, which is the content of its relay event, is
// the kind's id as a raw byte, the reliable flag as a bool byte, and then the kind's fields; there is no length and no
// checksum. The partner is not trusted: decoding fails with PeerMessageError on bytes that are not a message of the
// kind, and never sizes anything beyond the bytes that are there.
class MessageBase : public INetworkStreamSerialized {
public:
    ~MessageBase() override = default;

    // Messages come and go by the dozen a second in a battle: their memory comes from the block pool.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) { BlockPool::Give(block, size); }

    const MessageType& Type() const { return *_type; }
    // Whether the sender asks the relay for reliable delivery.
    bool Reliable = true;
    // Kept in the manager's message cache on arrival, for a holder whose object does not exist yet.
    virtual bool SaveToCache() const { return false; }
    // The message holds a NaN or an infinity where a number reaches positions, powers, hit points or times. The
    // manager drops such a message and keeps the connection.
    virtual bool HasNonFinite() const { return false; }

    // The fields without the header.
    void Serialize(INetworkStreamWriter& writer) const final { DoSerialize(writer); }
    void Deserialize(INetworkStreamReader& reader) final { DoDeserialize(reader); }

    // The byte form, in a new array.
    Bytes GetData() const;
    // The same bytes, into a buffer that keeps its capacity, so that sending message after message does not allocate.
    void GetData(Bytes& into) const;
    // Fills the message from a byte form of its own kind. An empty span stands for no bytes and changes nothing. A
    // first byte that is not the kind's id, and any failure to decode the rest, throws PeerMessageError.
    void SetData(ByteSpan bytes);

    virtual std::string ToString() const;

protected:
    MessageBase(const MessageType& type, bool reliable) : Reliable(reliable), _type(&type) {}
    MessageBase(const MessageBase&) = default;
    MessageBase& operator=(const MessageBase&) = default;

    virtual void DoSerialize(INetworkStreamWriter& writer) const = 0;
    virtual void DoDeserialize(INetworkStreamReader& reader) = 0;

private:
    const MessageType* _type;
};

// Shares a message that arrived, with the count behind the sharing in the block pool too, so that a message on its way
// through the manager takes nothing from the heap.
std::shared_ptr<MessageBase> Shared(std::unique_ptr<MessageBase> message);

// Names the object that a message is about: by its object id, or by its network id component, whose object id it
// takes (0 for a part without one).
struct MessageTarget {
    uint64_t ObjectId = 0;

    MessageTarget(uint64_t objectId) : ObjectId(objectId) {}
    MessageTarget(const NetworkId& id);
    MessageTarget(const Ref<NetworkId>& id);
};

// A message about one networked object, named by the sender's object id for it. The id is the first field.
class ObjectMessageBase : public MessageBase {
public:
    uint64_t ObjectId = 0;

protected:
    ObjectMessageBase(const MessageType& type, MessageTarget target, bool reliable)
        : MessageBase(type, reliable), ObjectId(target.ObjectId) {}

    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// How the kinds read what the partner sent. Each throws PeerMessageError, before it allocates anything, where the
// bytes cannot hold what they announce.
namespace PeerRead {
// An element count that must not be negative, of elements that take a byte or more each.
size_t Count(INetworkStreamReader& reader, std::string_view what);
} // namespace PeerRead

} // namespace corvane
