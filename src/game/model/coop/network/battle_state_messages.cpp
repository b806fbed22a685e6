/*
 * Writes and reads the messages that two co-op players' games exchange about a battle. Values go
 * out bare, without names or tags, so each DoSerialize and its DoDeserialize must handle the same
 * fields in the same order and with the same widths. Lists are sent as a count followed by their
 * elements, and the reading side sizes its vector from that count. Messages with floats also
 * report through HasNonFinite whether one of them is NaN or infinite.
 */
#include "game/model/coop/network/battle_state_messages.h"

#include "base/stream/network_stream_reader.h"
#include "base/stream/network_stream_writer.h"

#include <cmath>

namespace corvane {

namespace {

// One NaN or infinity is enough for false; an empty list gives true.
bool AllFinite(std::initializer_list<float> values) {
    for (const float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

void WriteIds(INetworkStreamWriter& writer, std::span<const uint64_t> ids) {
    writer.WriteCount(ids.size());
    for (const uint64_t id : ids)
        writer.WriteUInt64(id);
}

// Mirrors WriteIds. The label tells PeerRead::Count which list is being read.
std::vector<uint64_t> ReadIds(INetworkStreamReader& reader, std::string_view what) {
    std::vector<uint64_t> ids(PeerRead::Count(reader, what));
    for (uint64_t& id : ids)
        id = reader.ReadUInt64();
    return ids;
}

} // namespace

void VersionCheckMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteInt32(Version);
}

void VersionCheckMessage::DoDeserialize(INetworkStreamReader& reader) {
    Version = reader.ReadInt32();
}

// The floats are listed by hand, so a float added to the message must be added here as well as to
// both stream methods.
bool SetupMessage::HasNonFinite() const {
    return !AllFinite({MaxPower, CurrentPower});
}

void SetupMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteSingle(MaxPower);
    writer.WriteSingle(CurrentPower);
}

void SetupMessage::DoDeserialize(INetworkStreamReader& reader) {
    MaxPower = reader.ReadSingle();
    CurrentPower = reader.ReadSingle();
}

bool SyncTimeMessage::HasNonFinite() const {
    return !std::isfinite(Time);
}

void SyncTimeMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteSingle(Time);
}

void SyncTimeMessage::DoDeserialize(INetworkStreamReader& reader) {
    Time = reader.ReadSingle();
}

// The same five positions appear again in the writer, the reader and the reset for a request. A
// new position belongs in all of these places, and at the same spot in the writer and the reader.
bool FullSyncMessage::HasNonFinite() const {
    return !AllFinite(
        {TotalShift, InterpreterPosition, BackgroundGroundPosition, LayersGroundPosition, LayersPlayerPosition});
}

void FullSyncMessage::DoSerialize(INetworkStreamWriter& writer) const {
    // The flag goes first because it decides the rest of the layout: a request is this one bool,
    // an answer goes on with five floats and two lists.
    writer.WriteBool(IsRequest);
    if (IsRequest)
        return;
    for (const float position :
         {TotalShift, InterpreterPosition, BackgroundGroundPosition, LayersGroundPosition, LayersPlayerPosition})
        writer.WriteSingle(position);
    // An answer always carries both lists; one that was never filled goes as empty.
    WriteIds(writer, AliveEnemyIds ? std::span<const uint64_t>(*AliveEnemyIds) : std::span<const uint64_t>());
    const size_t hps = AliveEnemiesHps ? AliveEnemiesHps->size() : 0;
    writer.WriteCount(hps);
    // Each entry is the 64-bit enemy id and then its 32-bit hit points. Two enemies make a count
    // of 2 and two such pairs.
    for (size_t i = 0; i < hps; ++i) {
        writer.WriteUInt64((*AliveEnemiesHps)[i].first);
        writer.WriteInt32((*AliveEnemiesHps)[i].second);
    }
}

void FullSyncMessage::DoDeserialize(INetworkStreamReader& reader) {
    IsRequest = reader.ReadBool();
    if (IsRequest) {
        // A request carries nothing more: a message decoded into again forgets the state of the last sync.
        TotalShift = InterpreterPosition = BackgroundGroundPosition = LayersGroundPosition = LayersPlayerPosition = 0;
        AliveEnemyIds.reset();
        AliveEnemiesHps.reset();
        return;
    }
    for (float* position :
         {&TotalShift, &InterpreterPosition, &BackgroundGroundPosition, &LayersGroundPosition, &LayersPlayerPosition})
        *position = reader.ReadSingle();
    // After an answer both optionals are set, even if the lists are empty. The receiver therefore
    // cannot tell a list that was never filled from one with no enemies; an unset optional goes
    // with a request.
    AliveEnemyIds = ReadIds(reader, "enemy ids");
    std::vector<EnemyHp> hps(PeerRead::Count(reader, "enemy hit points"));
    for (EnemyHp& hp : hps) {
        hp.first = reader.ReadUInt64();
        hp.second = reader.ReadInt32();
    }
    // The list is filled locally and moved in once complete, so the member never holds a half-read
    // one.
    AliveEnemiesHps = std::move(hps);
}

void KillsSyncMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteInt32(Kills);
}

void KillsSyncMessage::DoDeserialize(INetworkStreamReader& reader) {
    Kills = reader.ReadInt32();
}

void CustomCounterSyncMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteInt32(Counter);
}

void CustomCounterSyncMessage::DoDeserialize(INetworkStreamReader& reader) {
    Counter = reader.ReadInt32();
}

void PickupItemSyncMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteInt32(ItemsCount);
}

void PickupItemSyncMessage::DoDeserialize(INetworkStreamReader& reader) {
    ItemsCount = reader.ReadInt32();
}

void OffScreenShipsSyncMessage::DoSerialize(INetworkStreamWriter& writer) const {
    WriteIds(writer, Ships);
}

void OffScreenShipsSyncMessage::DoDeserialize(INetworkStreamReader& reader) {
    Ships = ReadIds(reader, "off-screen ships");
}

void CarrierPlatformChoosedMessage::DoSerialize(INetworkStreamWriter& writer) const {
    // The order of the stages is kept, since they are written and read back by position.
    writer.WriteCount(Stages.size());
    for (const int32_t stage : Stages)
        writer.WriteInt32(stage);
}

void CarrierPlatformChoosedMessage::DoDeserialize(INetworkStreamReader& reader) {
    std::vector<int32_t> stages(PeerRead::Count(reader, "carrier stages"));
    for (int32_t& stage : stages)
        stage = reader.ReadInt32();
    Stages = std::move(stages);
}

void SpectatorChangeMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteBool(Value);
}

void SpectatorChangeMessage::DoDeserialize(INetworkStreamReader& reader) {
    Value = reader.ReadBool();
}

// All three flags have the same type, so swapping two on one side would still decode, only with
// the wrong meaning.
void EndMissionMessage::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteBool(Result);
    writer.WriteBool(EarlyExit);
    writer.WriteBool(DisableAutoExit);
}

void EndMissionMessage::DoDeserialize(INetworkStreamReader& reader) {
    Result = reader.ReadBool();
    EarlyExit = reader.ReadBool();
    DisableAutoExit = reader.ReadBool();
}

void EmojiMessage::DoSerialize(INetworkStreamWriter& writer) const {
    // Only one byte travels, so ids have to stay within 0 to 255; 300 would arrive as 44.
    writer.WriteByte(static_cast<uint8_t>(EmojiId));
}

void EmojiMessage::DoDeserialize(INetworkStreamReader& reader) {
    EmojiId = reader.ReadUInt8();
}

void ReviveInfoMessage::DoSerialize(INetworkStreamWriter& writer) const {
    // The state travels as its number, so the enum's values are part of the message format.
    // Renumbering them on one side would make the other read a different state.
    writer.WriteInt32(static_cast<int32_t>(RequestState));
}

void ReviveInfoMessage::DoDeserialize(INetworkStreamReader& reader) {
    RequestState = static_cast<State>(reader.ReadInt32());
}

} // namespace corvane
