/*
 * Holds the table of message kinds and turns messages into bytes and back. On the way out, GetData
 * writes the kind's id and the reliable flag and lets DoSerialize add the fields. On the way in,
 * GetById picks the kind from an event code and SetData fills a message of that kind, reporting
 * what it cannot decode as PeerMessageError. The send counts sit in the process-wide kind objects,
 * so Reset has to run between games for them to count one game.
 */
#include "game/model/coop/network/message_base.h"

#include "base/format.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/model/coop/network_id.h"

namespace corvane {

namespace {

// What GetData asks of the pool; it gives at least its smallest buffer.
constexpr int DataCapacity = 128;

} // namespace

// The count is mutable, so a const kind can be counted. GetData uses Id() instead, so encoding a
// message does not count as a send.
uint8_t MessageType::GetIdForSend() const {
    ++_sentCount;
    return _id;
}

// The lambda runs on the first call. A kind left out of its list is looked up as Invalid and is
// passed over by Reset, so a new kind has to be added here too.
const std::map<uint8_t, const MessageType*>& MessageType::Messages() {
    static std::map<uint8_t, const MessageType*> all = [] {
        std::map<uint8_t, const MessageType*> byId;
        for (const MessageType* type : {&Invalid,
                                        &Spawn,
                                        &HitPointsChanged,
                                        &BeforeDestroyObject,
                                        &DestroyObject,
                                        &PlayerReady,
                                        &SyncTime,
                                        &CustomEvent,
                                        &Setup,
                                        &FastUpdatePosition,
                                        &AddBonusMessage,
                                        &RemoveBonusMessage,
                                        &ResetTimeBonusMessage,
                                        &ReviveInfoMessage,
                                        &SpectatorChangeMessage,
                                        &EmojiMessage,
                                        &PlayMessage,
                                        &DestroyAllRemoteExcept,
                                        &KillsSyncMessage,
                                        &EndMissionMessage,
                                        &VersionCheck,
                                        &FullSync,
                                        &PickupItemSyncMessage,
                                        &PickupObjectMessage,
                                        &OffScreenShipsSyncMessage,
                                        &CustomCounterSyncMessage,
                                        &CarrierPlatformChoosedMessage,
                                        &ShipSleepMessage,
                                        &DamageBlockerStateMessage})
            if (!byId.emplace(type->Id(), type).second)
                throw StateError(Args("Two message kinds have the id {0}", type->Id()));
        return byId;
    }();
    return all;
}

const MessageType& MessageType::GetById(int id) {
    // The range is tested before the cast, which would wrap: 257 would become 1 and find an
    // unrelated kind.
    if (id < 0 || id > UINT8_MAX)
        return Invalid;
    const auto& all = Messages();
    const auto found = all.find(static_cast<uint8_t>(id));
    return found == all.end() ? Invalid : *found->second;
}

void MessageType::Reset() {
    // Kinds count their sends also before the first look-up has built the map.
    for (const auto& [id, type] : Messages())
        type->_sentCount = 0;
}

Bytes MessageBase::GetData() const {
    // The pooled buffer goes back to the pool when the writer goes, also when a field fails to write.
    FastBufferWriter writer(DataCapacity, true);
    writer.WriteByte(Type().Id());
    writer.WriteBool(Reliable);
    DoSerialize(writer);
    return writer.ToArray();
}

// Has to write the same header and fields as the overload above; a change to the byte form belongs
// in both.
void MessageBase::GetData(Bytes& into) const {
    FastBufferWriter writer(DataCapacity, true);
    writer.WriteByte(Type().Id());
    writer.WriteBool(Reliable);
    DoSerialize(writer);
    const ByteSpan written = writer.Written();
    into.assign(written.begin(), written.end());
}

void MessageBase::SetData(ByteSpan bytes) {
    if (bytes.empty())
        return;
    // The class came from the relay event's code: a header that names another kind would have one class read as
    // another's.
    if (bytes[0] != Type().Id())
        throw PeerMessageError(Args("A {0} message whose bytes name the kind {1}", Type(), bytes[0]));
    FastBufferReader reader(bytes);
    // Callers get one error type for whatever fails to decode. Fields read before the failure keep
    // their new values, so a message that threw is not to be used.
    try {
        // Steps over the id, which was compared above.
        reader.ReadUInt8();
        Reliable = reader.ReadBool();
        DoDeserialize(reader);
    } catch (const PeerMessageError&) {
        throw;
    } catch (const Error& failure) {
        throw PeerMessageError(failure.what());
    }
}

std::string MessageBase::ToString() const {
    return TypeName(typeid(*this));
}

MessageTarget::MessageTarget(const NetworkId& id) : ObjectId(id.HasObjectId() ? id.ObjectId() : 0) {}

MessageTarget::MessageTarget(const Ref<NetworkId>& id) : ObjectId(id && id->HasObjectId() ? id->ObjectId() : 0) {}

// A derived class with fields of its own has to call this before it writes them, and likewise when
// it reads, to keep the id first.
void ObjectMessageBase::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteUInt64(ObjectId);
}

void ObjectMessageBase::DoDeserialize(INetworkStreamReader& reader) {
    ObjectId = reader.ReadUInt64();
}

namespace PeerRead {

size_t Count(INetworkStreamReader& reader, std::string_view what) {
    const int32_t count = reader.ReadInt32();
    if (count < 0)
        throw PeerMessageError(Args("A negative count of {0}: {1}", what, count));
    // Remaining is taken after the count itself has been read. With 3 bytes left, a count of 3
    // passes and a count of 4 throws.
    if (static_cast<size_t>(count) > reader.Remaining())
        throw PeerMessageError(Args("{0} {1} in {2} bytes", count, what, reader.Remaining()));
    return static_cast<size_t>(count);
}

} // namespace PeerRead

namespace {

// Gives a shared pointer's count block the pool as its source. It has no state, so any two compare
// equal and one can free what another took.
template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {} // NOLINT(google-explicit-constructor)
    T* allocate(size_t count) { return static_cast<T*>(BlockPool::Take(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { BlockPool::Give(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

} // namespace

// Message and count are two separate blocks. The deleter goes through the virtual destructor, so
// operator delete gets the derived class's size, the same that was taken.
std::shared_ptr<MessageBase> Shared(std::unique_ptr<MessageBase> message) {
    if (!message)
        return nullptr;
    // Should the count fail to come, the shared pointer's constructor deletes the message itself.
    return {message.release(), std::default_delete<MessageBase>(), PooledAllocator<MessageBase>()};
}

} // namespace corvane
