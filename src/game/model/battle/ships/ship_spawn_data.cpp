/*
 * Turns a ship's spawn parameters into a flat run of bytes and back, so that they can travel with
 * a spawn request. ToArray and the constructor from bytes are a pair: no field names are written,
 * so both must handle the same fields in the same order and with the same types, and a change to
 * one needs its match in the other. Enums go as 32-bit integers, config links as their ids, and
 * the mount as a network object id that the reading side resolves with findObject.
 */
#include "game/model/battle/ships/ship_spawn_data.h"

#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/model/coop/network_id.h"

namespace corvane {
namespace {

// Rebuilds a link from its id alone. The kind of link comes from the template argument and not
// from the data, so a wrong argument would read without an error and give a link of the wrong
// kind.
template <class Link>
Link ReadLink(INetworkStreamReader& reader) {
    Link link;
    link.Initialize(reader.ReadUInt32());
    return link;
}

} // namespace

// An infoLevel of 0 counts as not given: level 12 with 0 stores 12 in both fields, while level 12
// with 7 stores 12 and 7. The fallback applies only here; a value read from bytes or assigned to
// the field later is taken as it is.
ShipSpawnData::ShipSpawnData(int32_t effectiveLevel, corvane::Rank rank, BodyLayer layer, AIBaseLink customAI,
                             PathConfigLink customPath, PilotAILink customSplineAI, SplineDataLink customEntrySpline,
                             float speedMultiplier, float flyOutTime, SplineDataLink customSpline,
                             std::optional<std::string> tag, Ref<NetworkId> point, ConfigId<ShipConfig> shipConfigId,
                             corvane::PlayerType playerType, corvane::StageLayer stageLayer, CollectableMakerLink drop,
                             bool aceSkin, corvane::SpawnType spawnType, bool enabledColliderOnEntrySpline,
                             int32_t infoLevel, int32_t score, int32_t waveId, int32_t waveSize, int32_t slotId)
    : EffectiveLevel(effectiveLevel),
      InfoLevel(infoLevel != 0 ? infoLevel : effectiveLevel),
      Rank(rank),
      SpeedMultiplier(speedMultiplier),
      Layer(layer),
      Tag(std::move(tag)),
      CustomAI(customAI),
      CustomPath(customPath),
      CustomSplineAI(customSplineAI),
      CustomEntrySpline(customEntrySpline),
      CustomSpline(customSpline),
      Point(std::move(point)),
      SlotId(slotId),
      ShipConfigId(shipConfigId),
      PlayerType(playerType),
      StageLayer(stageLayer),
      FlyOutTime(flyOutTime),
      Drop(drop),
      AceSkin(aceSkin),
      SpawnType(spawnType),
      EnabledColliderOnEntrySpline(enabledColliderOnEntrySpline),
      Score(score),
      WaveId(waveId),
      WaveSize(waveSize) {}

ShipSpawnData::ShipSpawnData(ByteSpan data, const FindObject& findObject) {
    // Empty data is accepted and leaves the fields at their initial values.
    if (data.empty())
        return;
    FastBufferReader reader(data);
    EffectiveLevel = reader.ReadInt32();
    InfoLevel = reader.ReadInt32();
    Rank = static_cast<corvane::Rank>(reader.ReadInt32());
    SpeedMultiplier = reader.ReadSingle();
    Layer = static_cast<BodyLayer>(reader.ReadInt32());
    CustomAI = ReadLink<AIBaseLink>(reader);
    CustomPath = ReadLink<PathConfigLink>(reader);
    // The entry spline is read before the spline AI, as ToArray writes them. Both are 32-bit ids,
    // so a swap on one side wouldn't shift the later fields but would put each id into the other's
    // link.
    CustomEntrySpline = ReadLink<SplineDataLink>(reader);
    CustomSplineAI = ReadLink<PilotAILink>(reader);
    CustomSpline = ReadLink<SplineDataLink>(reader);
    Tag = reader.ReadString();
    // The id is read as part of the condition, so its eight bytes are consumed even when it is 0
    // or no lookup function was given, and SlotId is still read from its own place. In those cases
    // Point stays empty.
    if (const uint64_t pointId = reader.ReadUInt64(); pointId != 0 && findObject)
        Point = findObject(pointId);
    SlotId = reader.ReadInt32();
    ShipConfigId = ConfigId<ShipConfig>(reader.ReadUInt32());
    PlayerType = static_cast<corvane::PlayerType>(reader.ReadInt32());
    StageLayer = static_cast<corvane::StageLayer>(reader.ReadInt32());
    FlyOutTime = reader.ReadSingle();
    Drop = ReadLink<CollectableMakerLink>(reader);
    AceSkin = reader.ReadBool();
    SpawnType = static_cast<corvane::SpawnType>(reader.ReadInt32());
    EnabledColliderOnEntrySpline = reader.ReadBool();
    Score = reader.ReadInt32();
    WaveId = reader.ReadInt32();
    WaveSize = reader.ReadInt32();
}

// The buffer is taken by value and overwritten. A caller that moves in an old one lets its
// capacity be reused, while SpawnMate passes none.
Bytes ShipSpawnData::ToArray(Bytes into) const {
    // Every enemy's spawn writes one: the writer's buffer comes from the pool and goes back to it.
    FastBufferWriter writer(FastBufferWriter::MinCapacity, true);
    writer.WriteInt32(EffectiveLevel);
    writer.WriteInt32(InfoLevel);
    writer.WriteInt32(static_cast<int32_t>(Rank));
    writer.WriteSingle(SpeedMultiplier);
    writer.WriteInt32(static_cast<int32_t>(Layer));
    writer.WriteUInt32(CustomAI.ConfigId());
    writer.WriteUInt32(CustomPath.ConfigId());
    // The two splines swap places against the fields.
    writer.WriteUInt32(CustomEntrySpline.ConfigId());
    writer.WriteUInt32(CustomSplineAI.ConfigId());
    writer.WriteUInt32(CustomSpline.ConfigId());
    // An absent tag goes to the writer as nullopt and not as an empty string, which keeps the two
    // cases distinct.
    writer.WriteString(Tag ? std::optional<std::string_view>(*Tag) : std::nullopt);
    // Only a networked mount has an id that the reading side can look up. Any other, or none, is
    // written as 0, which the reader takes as no mount.
    writer.WriteUInt64(NetworkIdExtension::GetIsNetworkItem(Point.Get()) ? Point->ObjectId() : 0);
    writer.WriteInt32(SlotId);
    writer.WriteUInt32(ShipConfigId.Id);
    writer.WriteInt32(static_cast<int32_t>(PlayerType));
    writer.WriteInt32(static_cast<int32_t>(StageLayer));
    writer.WriteSingle(FlyOutTime);
    writer.WriteUInt32(Drop.ConfigId());
    writer.WriteBool(AceSkin);
    writer.WriteInt32(static_cast<int32_t>(SpawnType));
    writer.WriteBool(EnabledColliderOnEntrySpline);
    writer.WriteInt32(Score);
    writer.WriteInt32(WaveId);
    writer.WriteInt32(WaveSize);
    const ByteSpan written = writer.Written();
    // The span points into the writer's pooled buffer, which goes back when the writer is
    // destroyed, so the bytes are copied out before the return.
    into.assign(written.begin(), written.end());
    return into;
}

} // namespace corvane
