/*
 * Checks the end of a mission on its way to the server: MissionResult is turned into
 * MissionResultData by ToData, and that is written as JSON or sent through each request serializer
 * and read back. The cases aim at what is easily lost on the way, such as fractions, figures too
 * large for their field, absent lists and 64-bit ids. The tag counter, the log text and the
 * wreckage records are checked alongside.
 */
#include "game/model/missions/mission_result.h"

#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/serialization/json_converters.h"
#include "game/ground/connection/serialization/wire_class.h"
#include "game/ground/connection/wire_fixture.h"
#include "game/model/missions/wreckage_info.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(MissionResultToData, FiguresAreTruncatedAndAbsentListsGoAsEmptyButThePlatformsStayAbsent) {
    const MissionResultData bare = MissionResult(42).ToData();
    EXPECT_EQ(bare.Flight, 42u);
    // Each list is read through its optional without asking whether it is there, so ToData has to
    // give every one of them a value, even for a result that holds nothing but its flight.
    for (const bool empty :
         {bare.Rewards->empty(), bare.Enemies->empty(), bare.Collectables->empty(), bare.Slots->empty(),
          bare.RemoteSlots->empty(), bare.LocalShips->empty(), bare.RemoteShips->empty(), bare.CustomCounters->empty(),
          bare.Scores->empty(), bare.Quests->empty(), bare.Boosters->empty()})
        EXPECT_TRUE(empty);
    EXPECT_FALSE(bare.PlatformData);

    MissionResult result(7);
    // Fractions are cut towards zero: 1234.9 becomes 1234, and the negative -3.7 becomes -3, where
    // rounding down would give -4.
    result.Distance = 1234.9f;
    result.Heal = 10.99f;
    result.Damages = -3.7f;
    result.PlayerDamage = 5e12f; // Saturates rather than wrapping.
    result.CoopState = CoopStatus::RemoteQuit;
    result.Rewards = std::nullopt; // A lost mission keeps none, whatever was picked up.
    result.Enemies = std::nullopt;
    result.Overdrive = {.Count = 1, .GameplayCount = 2, .MateCount = 3};
    result.Scores = {{80, 120}};
    // The id is above 2147483647, the largest signed 32-bit number, so it appears correctly as a
    // JSON key only if it is written unsigned.
    result.CustomCounters = OrderedMap<ConfigId<TagConfig>, int32_t>{{ConfigId<TagConfig>(3'000'000'000u), 4}};
    // Without a drone bound to its ship a slot maps to 0.
    result.SetLocalSlots(ShipSlots{{2, {.ShipConfigId = ConfigId<ShipConfig>(5u), .Level = 3, .Rank = Rank::A}}});
    result.SetLocalShipConfigIds({{ConfigId<ShipConfig>(5u), ConfigId<ShipConfig>(6u)}});
    result.SetPlatformData({{PlatformInfo{.PlatformIndex = 1}}});
    result.SetCompletedGameplayQuests({{{.Quest = ResourceId(11), .Count = 2}}});
    const MissionResultData data = result.ToData();
    EXPECT_EQ(data.Distance, 1234);
    EXPECT_EQ(data.Heal, 10);
    EXPECT_EQ(data.Damages, -3);
    // 5e12 does not fit into 32 bits and ends at the largest value that does.
    EXPECT_EQ(data.PlayerDamage, 2147483647);
    EXPECT_EQ(data.CoopStatus, 6);
    // Presence is tested before the contents, because an absent list has nothing to ask whether it
    // is empty.
    EXPECT_TRUE(data.Rewards && data.Rewards->empty());
    EXPECT_TRUE(data.Enemies && data.Enemies->empty());
    EXPECT_EQ(data.Overdrive.gameplayCount, 2);
    EXPECT_EQ(data.Scores, (std::vector<int32_t>{80, 120}));
    EXPECT_EQ(ToPlainJson(*data.CustomCounters), R"({"3000000000":4})");
    EXPECT_EQ(ToPlainJson(*data.Slots), R"({"2":0})");
    EXPECT_EQ(data.LocalShips, (std::vector<ResourceId>{ResourceId(5), ResourceId(6)}));
    ASSERT_TRUE(data.PlatformData);
    EXPECT_EQ(data.PlatformData->at(0)->PlatformIndex, 1);
    EXPECT_EQ(data.Quests->at(0).Count, 2);
}

TEST(MissionResultToData, ATagIsCountedOnItsFirstItemOrAddedAtTheEnd) {
    const TagConfigLink boss = ConfigId<TagConfig>(1u), swarm = ConfigId<TagConfig>(2u);
    // The tag boss is there twice on purpose. Only the first item goes from 1 to 2 and the second
    // keeps its 5; swarm is new and goes to the end with a count of 1.
    std::optional<std::vector<ResultTagItem>> tags = std::vector<ResultTagItem>{{boss, 1}, {boss, 5}};
    ResultTagItemHelper::AddTag(tags, boss);
    ResultTagItemHelper::AddTag(tags, swarm);
    // A link to no tag is ignored, so the list ends with three items and not four.
    ResultTagItemHelper::AddTag(tags, TagConfigLink());
    ASSERT_EQ(tags->size(), 3u);
    EXPECT_EQ(tags->at(0).Count, 2);
    EXPECT_EQ(tags->at(1).Count, 5);
    EXPECT_EQ(tags->at(2).Tag, swarm);
    EXPECT_EQ(tags->at(2).Count, 1);
    std::optional<std::vector<ResultTagItem>> none;
    // An absent list stays absent: the helper counts in a list that is there but does not create
    // one.
    ResultTagItemHelper::AddTag(none, boss);
    EXPECT_FALSE(none);

    MissionResult result(1);
    result.Collectables = tags;
    EXPECT_EQ(ToPlainJson(*result.ToData().Collectables),
              R"([{"tag":1,"count":2},{"tag":1,"count":5},{"tag":2,"count":1}])");
}

// The flight is an exact 64-bit number in every form, far past what a double holds.
TEST(MissionResultToData, TheFlightSurvivesEveryFormExactly) {
    MissionResultData result;
    // This is 2^63 + 12345. Doubles of that size lie 2048 apart, so a trip through one would
    // change the last digits, and the top bit would turn the number negative if it were read as
    // signed.
    result.Flight = 0x8000'0000'0000'3039u;
    // The comma at the end of the text searched for makes sure that the number stops there,
    // without further digits or a fraction.
    EXPECT_NE(ToPlainJson(result).find(R"("flight":9223372036854788153,)"), std::string::npos);
    for (const RequestSerializer kind : AllSerializers) {
        const auto serializer = MakeRequestSerializer(kind);
        const IntermediateMissionResultRequest sent(result);
        // Each serializer reads its own output, so the flight has to survive both directions in
        // every form.
        const auto received = serializer->DeserializeRequest(serializer->Serialize(sent).Content())
                                  .As<IntermediateMissionResultRequest>();
        ASSERT_TRUE(received) << ToString(kind);
        EXPECT_EQ(received->result.Flight, result.Flight) << ToString(kind);
    }
}

TEST(MissionResultToData, TheLogNamesEachSlotOrNull) {
    MissionResult result(1);
    result.SetLocalShipConfigIds({{ConfigId<ShipConfig>(5u)}});
    result.SetLocalSlots(ShipSlots{{0, {.ShipConfigId = ConfigId<ShipConfig>(5u), .Level = 3, .Rank = Rank::A}}});
    // The remote side was never set: its ids leave an empty line after their label, while its
    // slots are written as null. The whole text is compared, so every space and line break in it
    // counts.
    EXPECT_EQ(result.LogText(), "[MISSION RESULT]:\nLocalShipPreset: False\nRemoteShipPreset: False\n\n"
                                "LocalConfigIds: 5 | \nRemoteConfigIds: \nLocalSlots:\n \t(0)[ConfigId=5, Level=3, "
                                "Rank=A]\n\nRemoteSlots:\n null\n");
}

TEST(Wreckage, ServerWreckageWithoutACurrencyReadsAsNoneAndNotedWreckageGoesByType) {
    const Wreckage read = FromPlainJson<Wreckage>(R"({"stage":2,"value":40,"count":3})");
    // The currency missing from the JSON leaves an empty ResourceId, and the other fields are
    // still read.
    EXPECT_EQ(read, (Wreckage{.Count = 3, .Currency = ResourceId(), .Stage = 2, .Value = 40}));

    // The JSON has the type before the stage, although designated initializers, which must follow
    // the order of declaration, name Stage first. The two orders are therefore separate, and
    // moving a field in the struct must not change the JSON.
    EXPECT_EQ(ToPlainJson(WreckageInfo{.Stage = 3, .Type = WreckageType::Respawn}), R"({"type":2,"stage":3})");
    EXPECT_EQ(FromPlainJson<WreckageInfo>(R"({"type":1,"stage":-2})"),
              (WreckageInfo{.Stage = -2, .Type = WreckageType::Friend}));
    EXPECT_EQ(TextOf(WreckageInfo{.Stage = 3, .Type = WreckageType::Master}), "(WreckageInfo){ type=Master stage=3}");

    WreckageLog log;
    // On an empty log a resurrection finds no entry to change, and it must not add one either.
    log.OnMasterResurrected();
    EXPECT_TRUE(log.Entries().empty()) << "nothing to change";
    log.Note(1, true);
    log.Note(2, false);
    // Of the two entries noted, the later one becomes Respawn, and the earlier one stays Master at
    // its own stage.
    log.OnMasterResurrected();
    EXPECT_EQ(log.Entries(), (std::vector<WreckageInfo>{{.Stage = 1, .Type = WreckageType::Master},
                                                        {.Stage = 2, .Type = WreckageType::Respawn}}));
}

} // namespace
} // namespace corvane
