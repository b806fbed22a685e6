/*
 * Turns the messages about battle objects into bytes and back. The stream holds bare values
 * without names or tags, so each DoDeserialize must read the same fields, in the same order and
 * width, as its DoSerialize writes. Messages derived from ObjectMessageBase let the base handle
 * its part first, while SpawnMessage and DestroyAllRemoteExcept start with their own fields.
 * Optional lists travel with a count that can also say that there is no list. Some readers fill
 * the containers they already have, because the network manager decodes into the same message
 * object again.
 */
#include "game/model/coop/network/object_messages.h"

#include "base/format.h"
#include "base/stream/network_stream_reader.h"
#include "base/stream/network_stream_writer.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/coop/network_id.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// A link travels as its 32-bit config id alone, and ReadLink builds an equal link from that number
// on the other side.
template <class Link>
void WriteLink(INetworkStreamWriter& writer, const Link& link) {
    writer.WriteUInt32(link.ConfigId());
}

template <class Link>
Link ReadLink(INetworkStreamReader& reader) {
    Link link;
    link.Initialize(reader.ReadUInt32());
    return link;
}

// Maps a coordinate to one of 256 steps across the screen. With min 0 and size 20, the value 15
// gives 0.75 * 255 = 191.25, so step 191. A size of zero or less gives step 0, which also avoids
// dividing by zero.
int32_t Step(float value, float min, float size) {
    // A place that is no number gives the first step rather than an undefined one.
    if (!(size > 0) || std::isnan(value))
        return 0;
    // Places off the screen, infinite ones included, land on its nearest edge: the low edge is
    // step 0 and the high edge 255.
    const float clamped = std::clamp(value, min, min + size);
    return static_cast<int32_t>(std::floor((clamped - min) / size * 255)) & 0xFF;
}

} // namespace

// No links and an empty set are different things: the first writes the mark for a missing count,
// the second a count of 0, and Read keeps them apart.
void NetworkLinks::Write(INetworkStreamWriter& writer, const std::optional<NetworkLinks>& links) {
    if (!links)
        return writer.WriteCount(std::nullopt);
    writer.WriteCount(links->Ids.size());
    for (const auto& [prefabId, objectId] : links->Ids) {
        writer.WriteGuid(prefabId);
        writer.WriteUInt64(objectId);
    }
}

std::optional<NetworkLinks> NetworkLinks::Read(INetworkStreamReader& reader) {
    const std::optional<size_t> count = reader.ReadCount();
    if (!count)
        return std::nullopt;
    NetworkLinks links;
    for (size_t i = 0; i < *count; ++i) {
        // Read into a variable first, because the order in which a call's arguments are evaluated
        // is not fixed, and the template id comes before the object id in the stream.
        const Guid prefabId = reader.ReadGuid();
        // An emplace that finds the key taken keeps the old entry and reports false. The message
        // is refused rather than one of the two objects being chosen.
        if (!links.Ids.emplace(prefabId, reader.ReadUInt64()).second)
            throw PeerMessageError("The template id " + prefabId.ToString() + " is linked twice");
    }
    return links;
}

// Decode drops the message when this is true; otherwise a NaN would spread into every sum it is
// added to.
bool HitpointsChangedMessage::HasNonFinite() const {
    return !std::isfinite(Value);
}

void HitpointsChangedMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteSingle(Value);
}

void HitpointsChangedMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    Value = reader.ReadSingle();
}

void BeforeDestroyObjectMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteInt32(static_cast<int32_t>(Reason));
}

void BeforeDestroyObjectMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    Reason = static_cast<DamageReason>(reader.ReadInt32());
}

void ShipSleepMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteBool(IsSleep);
}

void ShipSleepMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    IsSleep = reader.ReadBool();
}

// One byte is sent, so State has to lie between 0 and 255.
void DamageBlockerStateMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteByte(static_cast<uint8_t>(State));
}

void DamageBlockerStateMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    State = reader.ReadUInt8();
}

void CustomEventMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteInt32(static_cast<int32_t>(CustomEventType));
    // The whole content is taken out first, since its length has to stand in front of it.
    const Bytes data = CustomData.ToArray();
    writer.WriteCount(data.size());
    writer.Write(data);
}

void CustomEventMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    CustomEventType = static_cast<EventType>(reader.ReadInt32());
    // A length of zero or less gives an empty stream, so the reader does not tell missing data
    // from empty data.
    const int32_t length = reader.ReadInt32();
    // ReadBytes checks the length against what is left before it copies anything.
    CustomData = length < 1 ? NetworkStream() : NetworkStream(reader.ReadBytes(length));
}

// Makes the blank message that a received one is decoded into; the target 0 is a placeholder until
// then.
AddBonusMessage::AddBonusMessage() : ObjectMessageBase(MessageType::AddBonusMessage, 0, true) {}

// Copies the effects out of the span, so the caller's list need not outlive the call. No span
// leaves EffectConfigs unset, while an empty span gives an empty list.
AddBonusMessage::AddBonusMessage(MessageTarget target, const IBonusData& bonus,
                                 std::optional<std::span<const EffectConfigLink>> effects)
    : ObjectMessageBase(MessageType::AddBonusMessage, target, true),
      Id(bonus.Id()),
      Config(bonus.Config()),
      SlotKind(bonus.GetSlotKind()) {
    if (effects)
        EffectConfigs.emplace(effects->begin(), effects->end());
}

void AddBonusMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteInt32(Id);
    WriteLink(writer, Config);
    // Keeps the difference between no effects list and an empty one; for a list of two, the count
    // 2 is followed by two ids.
    writer.WriteCount(EffectConfigs ? std::optional(EffectConfigs->size()) : std::nullopt);
    if (EffectConfigs)
        for (const EffectConfigLink& effect : *EffectConfigs)
            WriteLink(writer, effect);
    writer.WriteInt32(static_cast<int32_t>(SlotKind));
}

void AddBonusMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    Id = reader.ReadInt32();
    Config = ReadLink<BonusConfigLink>(reader);
    // Any negative count stands for no list; a larger one than the bytes left fails here.
    if (const std::optional<size_t> count = reader.ReadCount()) {
        // A list left from an earlier decode is used again with its memory. Resizing may leave old
        // links in it, and the loop then replaces each of them.
        EffectLinks& effects = EffectConfigs ? *EffectConfigs : EffectConfigs.emplace();
        effects.resize(*count);
        for (EffectConfigLink& effect : effects)
            effect = ReadLink<EffectConfigLink>(reader);
    } else {
        EffectConfigs.reset();
    }
    // The member SlotKind hides the type of the same name here, hence the namespace.
    SlotKind = static_cast<corvane::SlotKind>(reader.ReadInt32());
}

// The bonus's id is all that is sent, so the partner must already know the bonus by it.
RemoveBonusMessage::RemoveBonusMessage(MessageTarget target, const IBonusData& bonus)
    : RemoveBonusMessage(target, bonus.Id()) {}

void RemoveBonusMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteInt32(Id);
}

void RemoveBonusMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    Id = reader.ReadInt32();
}

// Takes just the id from the bonus, as the removal does; no time value is sent.
ResetTimeBonusMessage::ResetTimeBonusMessage(MessageTarget target, const IBonusData& bonus)
    : ResetTimeBonusMessage(target, bonus.Id()) {}

void ResetTimeBonusMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteInt32(Id);
}

void ResetTimeBonusMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    Id = reader.ReadInt32();
}

// The place is sent as a share of the sender's screen, not in world units, so that screens of
// different sizes agree. It fits in two bytes, and small moves within one step give an equal
// point, which lets NetworkTransform skip the message.
ScreenPoint FastUpdatePositionMessage::ToPoint(Vector3 position, const Rect& rect) {
    return {Step(position.x, rect.XMin(), rect.width), Step(position.y, rect.YMin(), rect.height)};
}

// Applies the receiver's own screen: step 191 on a width of 30 gives 30 * 191 / 255, about 22.47.
// Step rounds down, so the result can fall short of the true place by up to one step. Depth is not
// sent; the caller chooses the plane.
Vector3 FastUpdatePositionMessage::GetPosition(const Rect& rect) const {
    return {rect.XMin() + rect.width * X / 255.0f, rect.YMin() + rect.height * Y / 255.0f, 0};
}

std::string FastUpdatePositionMessage::ToString() const {
    return Args("FastUpdatePositionMessage[objectId={0}, X={1}, Y={2}", ObjectId, X, Y);
}

void FastUpdatePositionMessage::DoSerialize(INetworkStreamWriter& writer) const {
    ObjectMessageBase::DoSerialize(writer);
    writer.WriteByte(X);
    writer.WriteByte(Y);
}

void FastUpdatePositionMessage::DoDeserialize(INetworkStreamReader& reader) {
    ObjectMessageBase::DoDeserialize(reader);
    X = reader.ReadUInt8();
    Y = reader.ReadUInt8();
}

// The parent is reduced to its object id here, since a reference means nothing on the partner's
// side.
SpawnMessage::SpawnMessage(SceneObjectLinkSafe prefab, std::optional<NetworkLinks> networkIds, bool setOwnership,
                           std::optional<std::string> pool, uint64_t uniqueEnemyId, const Ref<NetworkId>& parent,
                           bool screenSpawn, Vector3 position, Quaternion rotation,
                           std::optional<std::vector<uint8_t>> customData)
    : MessageBase(MessageType::Spawn, true),
      Prefab(prefab),
      Position(position),
      Rotation(rotation),
      NetworkIds(std::move(networkIds)),
      Pool(std::move(pool)),
      SetOwnership(setOwnership),
      UniqueEnemyId(uniqueEnemyId),
      ParentId(MessageTarget(parent).ObjectId),
      ScreenSpawn(screenSpawn),
      CustomData(std::move(customData)) {}

// One bad number among the seven of position and rotation is enough for Decode to drop the whole
// spawn.
bool SpawnMessage::HasNonFinite() const {
    for (const float value : {Position.x, Position.y, Position.z, Rotation.x, Rotation.y, Rotation.z, Rotation.w})
        if (!std::isfinite(value))
            return true;
    return false;
}

std::string SpawnMessage::ToString() const {
    const std::string customData = CustomData ? Args("byte[{0}]", CustomData->size()) : "";
    return Args("(SpawnMessage) {{ Prefab={0}, Position={1}, Rotation={2}, Pool={3}, SetOwnership={4}, "
                "UniqueEnemyId={5}, ParentId={6}, ScreenSpawn={7}, CustomData={8} }}",
                Prefab, Position, Rotation, Pool, SetOwnership, UniqueEnemyId, ParentId, ScreenSpawn, customData);
}

void SpawnMessage::DoSerialize(INetworkStreamWriter& writer) const {
    WriteLink(writer, Prefab);
    writer.WriteVector3(Position);
    writer.WriteQuaternion(Rotation);
    NetworkLinks::Write(writer, NetworkIds);
    writer.WriteString(Pool);
    writer.WriteBool(SetOwnership);
    writer.WriteUInt64(UniqueEnemyId);
    writer.WriteUInt64(ParentId);
    writer.WriteBool(ScreenSpawn);
    // The length goes first, and a missing block is marked in its place, so that the reader can
    // tell it from an empty one.
    writer.WriteCount(CustomData ? std::optional(CustomData->size()) : std::nullopt);
    if (CustomData)
        writer.Write(*CustomData);
}

void SpawnMessage::SetCustomData(const std::optional<std::vector<uint8_t>>& data) {
    if (!data) {
        if (CustomData) {
            // The buffer is moved aside before the reset, which would otherwise free it. The next
            // message with data takes it back, so switching between spawns with and without data
            // need not allocate each time.
            _spareData.Room = std::move(*CustomData);
            CustomData.reset();
        }
        return;
    }
    if (!CustomData)
        CustomData.emplace(std::move(_spareData.Room));
    // Replaces whatever bytes came along with the spare buffer, and allocates only when the new
    // data does not fit.
    CustomData->assign(data->begin(), data->end());
}

void SpawnMessage::DoDeserialize(INetworkStreamReader& reader) {
    Prefab = ReadLink<SceneObjectLinkSafe>(reader);
    Position = reader.ReadVector3();
    Rotation = reader.ReadQuaternion();
    NetworkIds = NetworkLinks::Read(reader);
    Pool = reader.ReadString();
    SetOwnership = reader.ReadBool();
    UniqueEnemyId = reader.ReadUInt64();
    ParentId = reader.ReadUInt64();
    ScreenSpawn = reader.ReadBool();
    // Any negative length stands for no data.
    const int32_t length = reader.ReadInt32();
    // The buffer is set aside as in SetCustomData. A length of 0 goes on instead and leaves
    // CustomData present but empty.
    if (length < 0) {
        if (CustomData) {
            _spareData.Room = std::move(*CustomData);
            CustomData.reset();
        }
        return;
    }
    if (!CustomData)
        CustomData.emplace(std::move(_spareData.Room));
    reader.ReadBytes(length, *CustomData);
}

// Stores plain object ids, so the message does not keep the listed objects alive while it exists.
DestroyAllRemoteExcept::DestroyAllRemoteExcept(const std::vector<Ref<NetworkId>>& ids)
    : MessageBase(MessageType::DestroyAllRemoteExcept, true) {
    Ids.reserve(ids.size());
    for (const Ref<NetworkId>& id : ids)
        Ids.push_back(MessageTarget(id).ObjectId);
}

void DestroyAllRemoteExcept::DoSerialize(INetworkStreamWriter& writer) const {
    writer.WriteCount(Ids.size());
    for (const uint64_t id : Ids)
        writer.WriteUInt64(id);
}

void DestroyAllRemoteExcept::DoDeserialize(INetworkStreamReader& reader) {
    // Checked before the list takes any room; read in place, so that a message decoded into again keeps it.
    Ids.resize(PeerRead::Count(reader, "object ids"));
    // Writes over every entry, so no id from an earlier message survives in a list that is used
    // again.
    for (uint64_t& id : Ids)
        id = reader.ReadUInt64();
}

} // namespace corvane
