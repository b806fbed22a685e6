/*
 * Checks the byte form of the co-op messages: what the kinds write, what the factory reads back,
 * and how it fails on content that is cut short, claims too many items or names one template
 * twice. In the forms below a message starts with a byte for its kind and a byte for its
 * reliability, and its fields follow. Small whole numbers take one byte with the top bit set (5 is
 * 85); others take a byte count and then little-endian value bytes (300 is 022c01). Small helpers
 * turn messages into hex text and back, so that expectations can stand as literals and be compared
 * whole.
 */
#include "engine/scene/scene_object.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/coop/network/message_factory.h"
#include "game/model/coop/network/network_messages.h"
#include "game/model/coop/network_id.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace corvane {
namespace {

// The text has to be valid hex: value() throws when there is no result, so a slip in a literal
// ends the test instead of feeding it other bytes.
Bytes KindHex(std::string_view text) {
    return FromHex(text).value();
}

std::string HexOf(const MessageBase& message) {
    return ToHex(message.GetData());
}

// Takes the kind from a default-constructed T, so that a call names the type once and gives
// nothing but the bytes.
template <class T>
std::unique_ptr<T> Decode(std::string_view hex) {
    // The temporary is gone after this line, so the reference relies on Type() referring to
    // something that outlives the message.
    const MessageType& kind = T().Type();
    return MessageFactory::Create<T>(kind, KindHex(hex));
}

// The error that the bytes fail with, or "decoded".
std::string FailureOf(const MessageType& kind, std::string_view hex) {
    // PeerMessageError alone becomes text. Any other exception, such as a std::bad_alloc from
    // sizing a list by a claimed count, leaves this function and fails the calling test.
    try {
        MessageFactory::Create(kind, KindHex(hex));
        return "decoded";
    } catch (const PeerMessageError& error) {
        return error.what();
    }
}

// Two different ids, so that the links of FullSpawn() name two templates; the test for duplicates
// later overwrites the second with the first.
const Guid PartA = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
const Guid PartB = Guid::Parse("ffeeddcc-bbaa-9988-7766-554433221100");

// The common starting point of the spawn tests. Its custom data comes last on the wire as
// 83010203, a length and three bytes, and other tests cut exactly those eight hex digits off the
// end, so a change to the data here must be followed there.
SpawnMessage FullSpawn() {
    SpawnMessage spawn(SceneObjectLinkSafe(AssetId<SceneObject>(4321)), NetworkLinks{{{PartA, 5}, {PartB, 9}}}, true,
                       "Enemies", 77, nullptr, true, {0.25f, 0.75f, -3}, {0, 0, 0.5f, 0.75f},
                       std::vector<uint8_t>{1, 2, 3});
    // Set by hand because the constructor got a null parent, which gives the id 0.
    spawn.ParentId = 13;
    return spawn;
}

// One message of each kind with every field set apart from its default.
std::vector<std::unique_ptr<MessageBase>> OneOfEachKind() {
    std::vector<std::unique_ptr<MessageBase>> all;
    // Taking the message by value as auto keeps its concrete type for make_unique, while the list
    // holds it by its base class.
    const auto add = [&all](auto message) { all.push_back(std::make_unique<decltype(message)>(std::move(message))); };
    add(FullSpawn());
    add(HitpointsChangedMessage(300, -12.5f, true));
    add(BeforeDestroyObjectMessage(6, DamageReason::OutOfBounds));
    // 128 needs an eighth bit, so it is the first id that cannot take the one-byte form, whose top
    // bit is the marker.
    add(DestroyObjectMessage(128));
    add(PlayerReadyMessage());
    add(SyncTimeMessage(12.25f));
    // Needs a name because its data is written after construction; the move then hands that data
    // to the list.
    CustomEventMessage fire(8, CustomEventMessage::EventType::Fire, false);
    fire.CustomData.Write(KindHex("cafe"));
    add(std::move(fire));
    add(SetupMessage(10, 20));
    add(FastUpdatePositionMessage(11, {127, 255}, true));
    AddBonusMessage bonus;
    bonus.ObjectId = 12;
    bonus.Id = 3;
    bonus.Config.Initialize(400);
    bonus.EffectConfigs = {EffectConfigLink(ConfigId<EffectConfig>(500)), EffectConfigLink(ConfigId<EffectConfig>(1))};
    bonus.SlotKind = SlotKind::None;
    add(std::move(bonus));
    add(RemoveBonusMessage(13, 4));
    add(ResetTimeBonusMessage(14, -1));
    add(ReviveInfoMessage(ReviveInfoMessage::State::Accepted));
    add(SpectatorChangeMessage(true));
    add(EmojiMessage(200));
    add(PlayMessage());
    // The three ids run from a one-byte value through a two-byte one to the widest that fits the
    // type.
    add(DestroyAllRemoteExcept(std::vector<uint64_t>{1, 300, UINT64_MAX}));
    add(KillsSyncMessage(-7));
    add(EndMissionMessage(true, false, true));
    add(VersionCheckMessage(3));
    add(FullSyncMessage(false, 1.5f, 2, 3, 4, 5, {70, 71}, {{5, 120}, {6, -1}}));
    add(PickupItemSyncMessage(9));
    add(PickupObjectMessage(6));
    add(OffScreenShipsSyncMessage(std::vector<uint64_t>{40, 41}));
    add(CustomCounterSyncMessage(1000));
    add(CarrierPlatformChoosedMessage({2, 0, 1}));
    add(ShipSleepMessage(9, true));
    add(DamageBlockerStateMessage(31, 2));
    return all;
}

TEST(MessageKindsTest, EveryKindReadsBackItsOwnBytesAndFailsOnEveryCutOfThem) {
    const std::vector<std::unique_ptr<MessageBase>> all = OneOfEachKind();
    // Guards the list above: a kind added to the message table without a sample in OneOfEachKind()
    // makes the counts differ here. The table holds one entry more than there are samples.
    ASSERT_EQ(all.size() + 1, MessageType::Messages().size()) << "one of each kind";
    for (const std::unique_ptr<MessageBase>& original : all) {
        // Every failure inside the loop is reported with the name of the kind, as the assertions
        // themselves do not tell the kinds apart.
        SCOPED_TRACE(original->Type().Name());
        const Bytes data = original->GetData();
        const std::unique_ptr<MessageBase> decoded = MessageFactory::Create(original->Type(), data);
        ASSERT_NE(decoded, nullptr);
        const MessageBase &made = *decoded, &sent = *original;
        // On references typeid gives the dynamic type. Applied to the two unique_ptrs it would
        // compare the pointer types, which are the same for every kind.
        EXPECT_EQ(typeid(made), typeid(sent));
        EXPECT_EQ(decoded->Reliable, original->Reliable);
        // Comparing the encoded bytes covers every kind without needing an equality for each. A
        // field that neither writing nor reading handles would slip through, which is why the
        // literal forms in the next tests are needed too.
        EXPECT_EQ(ToHex(decoded->GetData()), ToHex(data));
        EXPECT_FALSE(decoded->HasNonFinite());
        // Every field is read, so no shorter content is a message of the kind.
        for (size_t size = 1; size < data.size(); ++size)
            EXPECT_THROW(MessageFactory::Create(original->Type(), ByteSpan(data).first(size)), PeerMessageError)
                << size << " of " << data.size() << " bytes";
        // Whatever follows the fields is left alone.
        Bytes longer = data;
        // One byte past the last field: the message must decode as before, and encoding it again
        // must not bring the byte back.
        longer.push_back(0x42);
        EXPECT_EQ(ToHex(MessageFactory::Create(original->Type(), longer)->GetData()), ToHex(data));
    }
}

// Literal bytes catch what a round trip cannot: if writing and reading changed together, the test
// above would still pass, but a partner with the earlier form could no longer read the message.
// The 40 zeros that recur are 20 bytes, the five four-byte numbers of a full sync.
TEST(MessageKindsTest, TheHandshakeAndBattleStateKindsHaveTheirByteForms) {
    const struct {
        const char* Name;
        std::string Hex;
        std::string Expected;
    } forms[] = {
        {"a request is its flag alone", HexOf(FullSyncMessage(true)), "180101"},
        {"an answer without enemies ends with two empty counts", HexOf(FullSyncMessage(false, 0, 0, 0, 0, 0, {}, {})),
         "180100" + std::string(40, '0') + "8080"},
        {"object 5 with 120 hit points", HexOf(FullSyncMessage(false, 0, 0, 0, 0, 0, {}, {{5, 120}})),
         "180100" + std::string(40, '0') +
             "8081"
             "85f8"},
        {"stage time 0 travels unreliably", HexOf(SyncTimeMessage(0)), "070000000000"},
        {"stage time 0.5 travels reliably", HexOf(SyncTimeMessage(0.5f)), "07010000003f"},
        {"the maximum power first", HexOf(SetupMessage(10, 20)),
         "0901"
         "0000a041"
         "00002041"},
        {"the three flags in order", HexOf(EndMissionMessage(false, true, true)), "1601000101"},
        {"a negative count in four value bytes", HexOf(KillsSyncMessage(-2)),
         "1500"
         "04feffffff"},
        {"only the emoji's low byte", HexOf(EmojiMessage(300)), "12012c"},
        {"a version", HexOf(VersionCheckMessage(300)),
         "1701"
         "022c01"},
    };
    // The name is printed with a mismatch, since the hex alone does not tell which row failed.
    for (const auto& form : forms)
        EXPECT_EQ(form.Hex, form.Expected) << form.Name;

    // 300 is 0x012c and only 2c travels, so the reader gets 44: ids above 255 do not survive the
    // trip.
    EXPECT_EQ(Decode<EmojiMessage>("12012c")->EmojiId, 44);
    EXPECT_EQ(Decode<KillsSyncMessage>("150004feffffff")->Kills, -2);
    // The constructor takes the current power first, but the bytes hold the maximum first:
    // 0000a041 is 20 and 00002041 is 10. Reading by name shows that the two are not swapped.
    const std::unique_ptr<SetupMessage> setup = Decode<SetupMessage>("09010000a04100002041");
    EXPECT_EQ(setup->MaxPower, 20);
    EXPECT_EQ(setup->CurrentPower, 10);

    // A request ends after its flag, so the remaining fields must come out at their defaults and
    // both lists absent, not empty.
    const std::unique_ptr<FullSyncMessage> request = Decode<FullSyncMessage>("180101");
    EXPECT_TRUE(request->IsRequest);
    EXPECT_EQ(request->TotalShift, 0);
    EXPECT_EQ(request->LayersPlayerPosition, 0);
    EXPECT_FALSE(request->AliveEnemyIds);
    EXPECT_FALSE(request->AliveEnemiesHps);
    // The tail reads as 80 for no enemy ids, 81 for one pair, then 85 for object 5 and f8 for 120
    // hit points, which is 0x78 with the top bit set.
    const std::unique_ptr<FullSyncMessage> answer = Decode<FullSyncMessage>("180100" + std::string(40, '0') +
                                                                            "8081"
                                                                            "85f8");
    // Fatal, because the next lines dereference both lists. Present but empty is a different
    // answer from the absent lists of a request.
    ASSERT_TRUE(answer->AliveEnemyIds && answer->AliveEnemiesHps);
    EXPECT_TRUE(answer->AliveEnemyIds->empty());
    EXPECT_EQ(*answer->AliveEnemiesHps, (std::vector<FullSyncMessage::EnemyHp>{{5, 120}}));
}

TEST(MessageKindsTest, TheObjectKindsHaveTheirByteForms) {
    // A count of -1, written as four value bytes, stands for a list or data that is absent. An
    // empty one is written as 80.
    const std::string absent = "04ffffffff";
    // Two copies that differ in their custom data alone: one has none, the other has data of
    // length zero.
    SpawnMessage noData = FullSpawn(), emptyData = FullSpawn();
    noData.CustomData.reset();
    emptyData.CustomData.emplace();
    const struct {
        const char* Name;
        std::string Hex;
        std::string Expected;
    } forms[] = {
        {"the object id alone", HexOf(DestroyObjectMessage(5)), "040185"},
        {"the object id alone", HexOf(PickupObjectMessage(6)), "1a0186"},
        {"a ship going to sleep", HexOf(ShipSleepMessage(9, true)), "1e018901"},
        {"a hit-point change is unreliable", HexOf(HitpointsChangedMessage(5, -12.5f)),
         "020085"
         "000048c1"},
        {"no parts' links", HexOf(DestroyAllRemoteExcept(std::vector<uint64_t>{})), "140180"},
        {"a blocker state's low byte", HexOf(DamageBlockerStateMessage(1, 0x102)), "1f018102"},
        {"a fire event with no data", HexOf(CustomEventMessage(3, CustomEventMessage::EventType::Fire, true)),
         "0801"
         "83"
         "81"
         "80"},
        {"a position's two steps", HexOf(FastUpdatePositionMessage(2, {0, 255}, false)),
         "0b00"
         "82"
         "00ff"},
    };
    for (const auto& form : forms)
        EXPECT_EQ(form.Hex, form.Expected) << form.Name;

    // The custom data is the last field, so the end of the text is enough to tell absent from
    // empty.
    EXPECT_TRUE(HexOf(noData).ends_with(absent)) << HexOf(noData);
    EXPECT_TRUE(HexOf(emptyData).ends_with("0180")) << "the screen flag, then an empty length";
    // The difference must also survive reading: the absent data stays without a value, and the
    // empty data comes back as a vector of size zero.
    EXPECT_FALSE(MessageFactory::Create<SpawnMessage>(MessageType::Spawn, noData.GetData())->CustomData);
    EXPECT_EQ(MessageFactory::Create<SpawnMessage>(MessageType::Spawn, emptyData.GetData())->CustomData,
              std::vector<uint8_t>{});

    // The effect list is left unset and the config at its default, which is written as 80. After
    // the kind and reliability the order is object id, bonus id, config, effects and slot.
    AddBonusMessage bonus;
    bonus.ObjectId = 4;
    bonus.Id = 1;
    bonus.SlotKind = SlotKind::Right;
    EXPECT_EQ(HexOf(bonus), "0c01"
                            "84"
                            "81"
                            "80" +
                                absent + "81");
    EXPECT_FALSE(MessageFactory::Create<AddBonusMessage>(MessageType::AddBonusMessage, bonus.GetData())->EffectConfigs);
    // Now present but empty: the five bytes of the absent mark shrink to a single 80 while
    // everything around them stays the same.
    bonus.EffectConfigs.emplace();
    EXPECT_EQ(HexOf(bonus), "0c01"
                            "84"
                            "81"
                            "80"
                            "80"
                            "81");
    EXPECT_EQ(MessageFactory::Create<AddBonusMessage>(MessageType::AddBonusMessage, bonus.GetData())->EffectConfigs,
              AddBonusMessage::EffectLinks{});
}

// Id 0 is what a spawn carries for no parent. A null parent and a parent that has not been given
// an id yet therefore look alike to the receiver.
TEST(MessageKindsTest, AParentWithoutAnObjectIdIsNoParent) {
    const Ptr<SceneObject> node = SceneObject::CreateTemplate("parent");
    const Ref<NetworkId> parent = node->AddComponent<NetworkId>();
    // Gives default or empty values to everything except the parent, so that the result depends on
    // it alone.
    const auto parentIdOf = [](const Ref<NetworkId>& id) {
        return SpawnMessage({}, std::nullopt, false, std::nullopt, 0, id, false, {}, {}, std::nullopt).ParentId;
    };
    EXPECT_EQ(parentIdOf(nullptr), 0u);
    EXPECT_EQ(parentIdOf(parent), 0u);
    parent->SetObjectId(21);
    EXPECT_EQ(parentIdOf(parent), 21u);
    EXPECT_EQ(DestroyObjectMessage(parent).ObjectId, 21u);
    // A null entry keeps its place in the list as 0 instead of being left out, so the list stays
    // as long as the one passed in.
    EXPECT_EQ(DestroyAllRemoteExcept(std::vector<Ref<NetworkId>>{parent, nullptr}).Ids, (std::vector<uint64_t>{21, 0}));
}

// Each row puts the huge count where a different list or length is read, with valid fields before
// it, so that reading gets exactly that far. The count must be refused by comparing it with the
// bytes that remain, before memory is taken for it.
TEST(MessageKindsTest, CountsAndLengthsBeyondTheBytesLeftFailBeforeAnythingIsSized) {
    // The largest count that an int32 holds, with nothing after it.
    const std::string huge = "04ffffff7f";
    const std::string positions(40, '0');
    // Eight hex digits are the length byte 83 and the data 010203. With them gone, the huge length
    // lands exactly where the custom data begins.
    std::string spawnData = HexOf(FullSpawn());
    // In place of the spawn's custom data: a length and three bytes.
    spawnData = spawnData.substr(0, spawnData.size() - 8) + huge;
    // Kind, reliability and prefab 1, then 28 zero bytes: three numbers of position and four of
    // rotation. The count of links is read next, and after it the length of the pool name.
    const std::string spawnHead = "0101"
                                  "81" +
                                  std::string(56, '0');
    const struct {
        const char* Name;
        const MessageType& Kind;
        std::string Hex;
    } cases[] = {
        {"enemy ids", MessageType::FullSync, "180100" + positions + huge},
        {"enemy hit points", MessageType::FullSync, "180100" + positions + "80" + huge},
        {"off-screen ships", MessageType::OffScreenShipsSyncMessage, "1b01" + huge},
        {"carrier stages", MessageType::CarrierPlatformChoosedMessage, "1d01" + huge},
        {"ids to keep", MessageType::DestroyAllRemoteExcept, "1401" + huge},
        {"bonus effects", MessageType::AddBonusMessage,
         "0c01"
         "85"
         "81"
         "81" +
             huge},
        {"spawn links", MessageType::Spawn, spawnHead + huge},
        {"spawn pool name", MessageType::Spawn, spawnHead + "80" + huge},
        {"spawn data", MessageType::Spawn, spawnData},
        {"event data", MessageType::CustomEvent,
         "0801"
         "85"
         "81" +
             huge},
    };
    for (const auto& test : cases) {
        const std::string failure = FailureOf(test.Kind, test.Hex);
        EXPECT_NE(failure, "decoded") << test.Name;
        // Two refusals are accepted: one that quotes the claimed count, 2147483647, and one that
        // reports that the bytes could not be read.
        EXPECT_TRUE(failure.find("2147483647") != std::string::npos || failure.find("Can't read") != std::string::npos)
            << test.Name << ": " << failure;
    }
    EXPECT_EQ(FailureOf(MessageType::Spawn, spawnData), "Can't read byte[] from stream");
    // A small overrun fails like a huge one: 83 promises three bytes and two follow.
    EXPECT_EQ(FailureOf(MessageType::CustomEvent, "0801"
                                                  "85"
                                                  "81"
                                                  "83"
                                                  "cafe"),
              "Can't read byte[] from stream");
}

// These lists have no absent state, so a negative count is an error here, while for the optional
// fields in the second half it means none.
TEST(MessageKindsTest, NegativeCountsFailWhereAListCannotBeAbsent) {
    const std::string minusOne = "04ffffffff", minusTwo = "04feffffff";
    const std::string positions(40, '0');
    for (const auto& [name, kind, hex] : {
             // The 80 after the count is a valid empty list of hit points, so this row must fail
             // because of the sign and not because the content ends early.
             std::tuple<const char*, const MessageType&, std::string>{"enemy ids", MessageType::FullSync,
                                                                      "180100" + positions + minusOne + "80"},
             {"enemy hit points", MessageType::FullSync, "180100" + positions + "80" + minusTwo},
             {"off-screen ships", MessageType::OffScreenShipsSyncMessage, "1b01" + minusOne},
             {"carrier stages", MessageType::CarrierPlatformChoosedMessage, "1d01" + minusTwo},
             {"ids to keep", MessageType::DestroyAllRemoteExcept, "1401" + minusOne},
         })
        EXPECT_NE(FailureOf(kind, hex).find("negative"), std::string::npos) << name;

    // Elsewhere any negative count or length stands for none.
    EXPECT_FALSE(Decode<AddBonusMessage>("0c01"
                                         "85"
                                         "81"
                                         "81" +
                                         minusTwo + "80")
                     ->EffectConfigs);
    std::string spawn = HexOf(FullSpawn());
    // -2 instead of the -1 that the writer uses: the reader goes by the sign, not by that one
    // value.
    spawn = spawn.substr(0, spawn.size() - 8) + minusTwo;
    EXPECT_FALSE(Decode<SpawnMessage>(spawn)->CustomData);
    const std::unique_ptr<CustomEventMessage> event = Decode<CustomEventMessage>("0801"
                                                                                 "85"
                                                                                 "81" +
                                                                                 minusTwo);
    // The data of an event is not optional, so none shows up as length 0, and the fields before it
    // are still read.
    EXPECT_EQ(event->CustomData.Length(), 0);
    EXPECT_EQ(event->CustomEventType, CustomEventMessage::EventType::Fire);
}

// The duplicate is made in the encoded text, as a partner could send it, by writing the first id
// over the second.
TEST(MessageKindsTest, LinksThatNameOneTemplateTwiceFailToDecode) {
    SpawnMessage spawn = FullSpawn();
    std::string hex = HexOf(spawn);
    // Both ids have the same length in hex, so the replacement moves nothing after it, and the
    // rest of the message stays well formed.
    const std::string a = ToHex(PartA.ToBytes()), b = ToHex(PartB.ToBytes());
    ASSERT_NE(hex.find(b), std::string::npos);
    hex.replace(hex.find(b), b.size(), a);
    EXPECT_NE(FailureOf(MessageType::Spawn, hex).find("twice"), std::string::npos);
    // The untouched message decodes with both links, which shows that the duplicate alone made the
    // edited one fail.
    const std::unique_ptr<SpawnMessage> decoded = Decode<SpawnMessage>(HexOf(spawn));
    EXPECT_EQ(decoded->NetworkIds, spawn.NetworkIds);
    EXPECT_EQ(decoded->Prefab.ConfigId(), 4321u);
}

// Each row puts the value into one number and keeps the others finite, so a field left out of
// HasNonFinite() is named by its row. A new floating-point field in one of these messages needs a
// row of its own.
TEST(MessageKindsTest, NumbersThatAreNoNumbersAreFlagged) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), Inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* Name;
        std::function<std::unique_ptr<MessageBase>(float)> Make;
    } kinds[] = {
        {"hit points", [](float v) { return std::make_unique<HitpointsChangedMessage>(1, v); }},
        {"maximum power", [](float v) { return std::make_unique<SetupMessage>(1, v); }},
        {"current power", [](float v) { return std::make_unique<SetupMessage>(v, 1); }},
        {"stage time", [](float v) { return std::make_unique<SyncTimeMessage>(v); }},
        {"total shift",
         [](float v) {
             return std::make_unique<FullSyncMessage>(false, v, 0, 0, 0, 0, std::vector<uint64_t>{},
                                                      std::vector<FullSyncMessage::EnemyHp>{});
         }},
        {"player layer",
         [](float v) {
             return std::make_unique<FullSyncMessage>(false, 0, 0, 0, 0, v, std::vector<uint64_t>{},
                                                      std::vector<FullSyncMessage::EnemyHp>{});
         }},
        {"spawn position",
         [](float v) {
             SpawnMessage s = FullSpawn();
             s.Position.x = v;
             return std::make_unique<SpawnMessage>(std::move(s));
         }},
        {"spawn rotation",
         [](float v) {
             SpawnMessage s = FullSpawn();
             s.Rotation.z = v;
             return std::make_unique<SpawnMessage>(std::move(s));
         }},
    };
    // A local place that is no number still gives a step.
    EXPECT_EQ(FastUpdatePositionMessage::ToPoint({NaN, -Inf, 0}, Rect(-2, -4, 4, 8)), (ScreenPoint{0, 0}));
    // Infinity is held at the last step, 255. The y of 0 lies halfway in the range from -4 to 4,
    // and half of 255 is 127.5, of which 127 is kept.
    EXPECT_EQ(FastUpdatePositionMessage::ToPoint({Inf, 0, 0}, Rect(-2, -4, 4, 8)), (ScreenPoint{255, 127}));
    for (const auto& kind : kinds) {
        // An ordinary negative number comes first, so that a check that flags everything would
        // fail too.
        EXPECT_FALSE(kind.Make(-1.5f)->HasNonFinite()) << kind.Name;
        for (const float bad : {NaN, Inf, -Inf}) {
            // As the partner would send it.
            const std::unique_ptr<MessageBase> sent = kind.Make(bad);
            // Decoding lets such numbers through without an error; refusing them is left to
            // whoever asks HasNonFinite() afterwards.
            const std::unique_ptr<MessageBase> received = MessageFactory::Create(sent->Type(), sent->GetData());
            EXPECT_TRUE(received->HasNonFinite()) << kind.Name << " " << bad;
        }
    }
}

TEST(MessageKindsTest, PositionsAndSpawnsPrintForTheLog) {
    EXPECT_EQ(FastUpdatePositionMessage(7, {1, 2}, false).ToString(), "FastUpdatePositionMessage[objectId=7, X=1, Y=2");
    // A default spawn shows how missing values print: (null) for the prefab and nothing at all
    // after Pool= and CustomData=.
    const std::string spawn = SpawnMessage().ToString();
    EXPECT_TRUE(spawn.starts_with("(SpawnMessage) { Prefab=(null), Position=(0, 0, 0), ")) << spawn;
    EXPECT_TRUE(spawn.ends_with(", Pool=, SetOwnership=False, UniqueEnemyId=0, ParentId=0, ScreenSpawn=False, "
                                "CustomData= }"))
        << spawn;
    EXPECT_EQ(PlayMessage().ToString(), "PlayMessage");
}

} // namespace
} // namespace corvane
