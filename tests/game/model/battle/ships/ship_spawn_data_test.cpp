/*
 * Checks the byte form of ShipSpawnData: a full round trip, the order on the wire, and the edge
 * cases of level, tag, empty and cut input. Filled makes a record with its fields set, and
 * ExpectSame compares two records field by field. The mount point travels as a network id, so the
 * reading constructor can take a callback that turns the id back into an object.
 */
#include "game/model/battle/ships/ship_spawn_data.h"

#include "base/stream/fast_buffer_reader.h"
#include "engine/scene/world.h"
#include "game/model/coop/network_id.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class Link>
Link LinkTo(uint32_t id) {
    Link link;
    link.Initialize(id);
    return link;
}

// The link and config ids run from 1 to 7 without a repeat, so two of them that trade places show
// up in the comparison. A null point and an infoLevel of 0 select special cases for the tests
// below.
ShipSpawnData Filled(Ref<NetworkId> point, int32_t infoLevel = 7) {
    return ShipSpawnData(12, Rank::S, BodyLayer::LocalPlayerDrone, LinkTo<AIBaseLink>(1), LinkTo<PathConfigLink>(2),
                         LinkTo<PilotAILink>(3), LinkTo<SplineDataLink>(4), 1.5f, 8.25f, LinkTo<SplineDataLink>(5),
                         std::string("Escort"), std::move(point), ConfigId<ShipConfig>(6), PlayerType::Local,
                         StageLayer::Background, LinkTo<CollectableMakerLink>(7), true, SpawnType::LifeRelay, true,
                         infoLevel, 300, 4, 9, 2);
}

// One check per field makes a failure name the field. A field added to ShipSpawnData has to be
// added here too, or a round trip that loses it would pass.
void ExpectSame(const ShipSpawnData& a, const ShipSpawnData& b) {
    EXPECT_EQ(a.EffectiveLevel, b.EffectiveLevel);
    EXPECT_EQ(a.InfoLevel, b.InfoLevel);
    EXPECT_EQ(a.Rank, b.Rank);
    EXPECT_EQ(a.SpeedMultiplier, b.SpeedMultiplier);
    EXPECT_EQ(a.Layer, b.Layer);
    EXPECT_EQ(a.Tag, b.Tag);
    EXPECT_EQ(a.CustomAI, b.CustomAI);
    EXPECT_EQ(a.CustomPath, b.CustomPath);
    EXPECT_EQ(a.CustomSplineAI, b.CustomSplineAI);
    EXPECT_EQ(a.CustomEntrySpline, b.CustomEntrySpline);
    EXPECT_EQ(a.CustomSpline, b.CustomSpline);
    EXPECT_EQ(a.Point.Get(), b.Point.Get());
    EXPECT_EQ(a.SlotId, b.SlotId);
    EXPECT_EQ(a.ShipConfigId, b.ShipConfigId);
    EXPECT_EQ(a.PlayerType, b.PlayerType);
    EXPECT_EQ(a.StageLayer, b.StageLayer);
    EXPECT_EQ(a.FlyOutTime, b.FlyOutTime);
    EXPECT_EQ(a.Drop, b.Drop);
    EXPECT_EQ(a.AceSkin, b.AceSkin);
    EXPECT_EQ(a.SpawnType, b.SpawnType);
    EXPECT_EQ(a.EnabledColliderOnEntrySpline, b.EnabledColliderOnEntrySpline);
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.WaveId, b.WaveId);
    EXPECT_EQ(a.WaveSize, b.WaveSize);
}

TEST(ShipSpawnData, ItsBytesGiveBackEveryField) {
    World world;
    const Ref<NetworkId> mount = SceneObject::Create("mount")->AddComponent<NetworkId>();
    // The id needs more than 32 bits, so one cut to 32 bits on the way would reach the callback as
    // another number.
    mount->SetObjectId(0x1234'5678'9abcULL);
    const ShipSpawnData sent = Filled(mount);
    // 7 differs from the effective level of 12, so the round trip can tell the two levels apart.
    ASSERT_EQ(sent.InfoLevel, 7);

    uint64_t asked = 0;
    const ShipSpawnData read(sent.ToArray(), [&](uint64_t id) {
        asked = id;
        return mount;
    });
    EXPECT_EQ(asked, 0x1234'5678'9abcULL);
    ExpectSame(read, sent);
}

TEST(ShipSpawnData, APointThatIsNoNetworkItemIsNotSent) {
    World world;
    // This NetworkId gets no object id, so there is nothing to look up on the other side. The
    // reader must leave the callback alone and the point null.
    const Ref<NetworkId> unnamed = SceneObject::Create("mount")->AddComponent<NetworkId>();
    bool asked = false;
    const ShipSpawnData read(Filled(unnamed).ToArray(), [&](uint64_t) {
        asked = true;
        return unnamed;
    });
    EXPECT_FALSE(asked);
    EXPECT_EQ(read.Point.Get(), nullptr);
}

TEST(ShipSpawnData, TheSplinesSwapPlacesOnTheWire) {
    // Partners read the entry spline before the pilot, against the field order.
    ShipSpawnData data;
    data.CustomSplineAI = LinkTo<PilotAILink>(3);
    data.CustomEntrySpline = LinkTo<SplineDataLink>(4);
    const Bytes bytes = data.ToArray();
    FastBufferReader reader(bytes);
    for (int i = 0; i < 3; ++i)
        reader.ReadInt32(); // The levels and the rank.
    reader.ReadSingle();
    reader.ReadInt32(); // The layer.
    // The two values in front were left unset and read as 0; then 4 before 3 puts the entry spline
    // ahead of the pilot.
    EXPECT_EQ(reader.ReadUInt32(), 0);
    EXPECT_EQ(reader.ReadUInt32(), 0);
    EXPECT_EQ(reader.ReadUInt32(), 4);
    EXPECT_EQ(reader.ReadUInt32(), 3);
}

TEST(ShipSpawnData, TheInfoLevelFallsBackOnlyInTheValueConstructor) {
    const ShipSpawnData made = Filled(nullptr, 0);
    EXPECT_EQ(made.InfoLevel, 12);

    ShipSpawnData stored = made;
    // The 0 is stored after construction, because the value constructor would replace it with the
    // effective level of 12. Reading the bytes must keep it as it was sent.
    stored.InfoLevel = 0;
    EXPECT_EQ(ShipSpawnData(stored.ToArray()).InfoLevel, 0);
}

TEST(ShipSpawnData, EmptyBytesGiveZeros) {
    // No bytes at all give a default record and do not throw, unlike bytes that are cut short. The
    // checks after this one spell out some defaults, since the comparison alone would pass if both
    // sides were wrong alike.
    ExpectSame(ShipSpawnData(ByteSpan{}), ShipSpawnData());
    const ShipSpawnData empty{ByteSpan{}};
    EXPECT_EQ(empty.PlayerType, PlayerType::None);
    EXPECT_EQ(empty.SpawnType, SpawnType::Normal);
    EXPECT_EQ(empty.Layer, BodyLayer::None);
    EXPECT_FALSE(empty.Tag.has_value());
}

TEST(ShipSpawnData, NoTagStaysNoneAndAnEmptyOneStaysEmpty) {
    ShipSpawnData data;
    EXPECT_FALSE(ShipSpawnData(data.ToArray()).Tag.has_value());
    data.Tag = "";
    const std::optional<std::string> tag = ShipSpawnData(data.ToArray()).Tag;
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(*tag, "");
}

TEST(ShipSpawnData, CutBytesThrow) {
    Bytes bytes = Filled(nullptr).ToArray();
    // One byte is the smallest cut, so even the last read has to notice that the input ends too
    // early.
    bytes.resize(bytes.size() - 1);
    // The braces matter: with parentheses the statement would declare a variable named bytes
    // instead of reading the array.
    EXPECT_ANY_THROW(ShipSpawnData{bytes});
}

TEST(ShipSpawnData, ItsBytesGoIntoTheRoomOfTheBufferGiven) {
    const ShipSpawnData data = Filled(nullptr);
    Bytes room;
    room.reserve(256);
    room.assign({7, 7, 7});
    // Taken after reserve, which may move the memory. ToArray must replace the old 7s and not
    // append to them, and the address stays the same only while the record fits into the reserved
    // room.
    const uint8_t* const memory = room.data();
    const Bytes written = data.ToArray(std::move(room));
    EXPECT_EQ(written, data.ToArray());
    EXPECT_EQ(written.data(), memory);
}

} // namespace
} // namespace corvane
