/*
 * Pins down how a mission result is written, both as the plain JSON with its fixed keys and order
 * and as the field list that the generated forms use. `Raid` builds the one filled result that
 * both tests share. The first test compares its plain JSON with a literal text, and the second
 * checks the generated names and then sends the result through each request serializer and back.
 */
#include "base/text.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/serialization/json_converters.h"
#include "game/ground/connection/serialization/wire_class.h"
#include "game/ground/connection/wire_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

MissionResultData Raid() {
    MissionResultData result;
    result.Coins = 30;
    // Too large for 32 bits, so a flight number narrowed on the way would show in the expected
    // text.
    result.Flight = 1'000'000'000'007;
    result.IsVictory = true;
    result.Rewards = {{9}};
    result.Overdrive = {.count = 1, .gameplayCount = 2, .mateCount = 3};
    result.Enemies = {{{.Tag = 4, .Count = 5}}};
    result.Slots = OrderedMap<int32_t, ResourceId>{{2, ResourceId(0)}};
    // The key is above INT32_MAX (2147483647), so it comes out as "3000000000" only while ids are
    // written as unsigned.
    result.CustomCounters = OrderedMap<ResourceId, int32_t>{{ResourceId(3'000'000'000u), 6}};
    result.CarrierGearScore = 70;
    result.ShipGearScore = 80;
    // The empty second place must be written as `null` and keep its position in the list. `Passed`
    // is set although the plain JSON has no key for it, which the serializer loop below relies on.
    result.PlatformData = {{PlatformInfo{.PlatformIndex = 1, .PickIndex = 0, .Passed = true}, std::nullopt}};
    result.Scores = {{120}};
    result.Quests = {{{.Quest = ResourceId(11), .Count = 2}}};
    return result;
}

// Written out by hand: a key that the field list spells wrongly cannot hide behind a round trip.
TEST(MissionResult, PlainJsonFollowsTheServersKeysAndOrder) {
    EXPECT_EQ(
        ToPlainJson(Raid()),
        R"({"coins":30,"techCoins":0,"distance":0,"flight":1000000000007,"isVictory":true,"coopStatus":0,"rewards":[9],)"
        R"("boosters":[],"overdrive":{"count":1,"gameplayCount":2,"mateCount":3},"enemies":[{"tag":4,"count":5}],)"
        R"("collectables":[],"spawns":0,"kills":0,"damages":0,"heal":0,"playerDamage":0,"deaths":0,)"
        R"("platformData":[{"platformIndex":1,"pickIndex":0,"autoPick":false,"deathCount":0,"respawnCount":0,)"
        R"("completed":false,"locked":false,"turretKillCount":0,"turretCount":0,"platformTime":0},null],)"
        R"("slots":{"2":0},"localShips":[],"remoteSlots":{},"customCounters":{"3000000000":6},"remoteShips":[],)"
        R"("shipGearScore":80,"carrierGearScore":70,"scores":[120],"quests":[{"quest":11,"count":2}]})");

    // A list of platforms that was never set keeps its key and is written as `null`, unlike the
    // untouched `boosters` above, which come out as `[]`.
    MissionResultData withoutCarrier;
    EXPECT_TRUE(Text::Contains(ToPlainJson(withoutCarrier), R"("platformData":null)"));
}

TEST(MissionResult, GeneratedFormsGoByNameAndCarryWhetherAPlatformWasPassed) {
    const auto names = [](const std::type_info& type) {
        std::vector<std::string_view> list;
        for (const WireField& field : WireClass::Of(type).GeneratedFields)
            list.push_back(field.Info->Name);
        return Text::Join(" ", list);
    };
    EXPECT_EQ(names(typeid(MissionResultData)),
              "Boosters CarrierGearScore Coins Collectables CoopStatus CustomCounters Damages Deaths Distance Enemies "
              "Flight Heal IsVictory Kills LocalShips Overdrive PlatformData PlayerDamage Quests RemoteShips "
              "RemoteSlots Rewards Scores ShipGearScore Slots Spawns TechCoins");
    EXPECT_EQ(names(typeid(PlatformInfo)), "AutoPick Completed DeathCount Locked Passed PickIndex PlatformIndex "
                                           "PlatformTime RespawnCount TurretCount TurretKillCount");

    for (const RequestSerializer kind : AllSerializers) {
        const auto serializer = MakeRequestSerializer(kind);
        CompleteMissionRequest sent(Raid());
        sent.result.PlatformData->pop_back();
        const auto received =
            serializer->DeserializeRequest(serializer->Serialize(sent).Content()).As<CompleteMissionRequest>();
        ASSERT_TRUE(received) << ToString(kind);
        EXPECT_EQ(ToPlainJson(received->result), ToPlainJson(sent.result)) << ToString(kind);
        // The comparison of plain texts cannot see `Passed`, because that form leaves it out, so
        // the flag is checked by itself: the plain form brings it back as false and the other
        // forms as true.
        EXPECT_EQ(received->result.PlatformData->at(0)->Passed, kind != RequestSerializer::Json) << ToString(kind);
    }
}

} // namespace
} // namespace corvane
