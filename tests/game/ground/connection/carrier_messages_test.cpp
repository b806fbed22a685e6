/*
 * Checks the carrier and raid messages against fixed JSON and byte strings, in both directions.
 * Read decodes a text in one wire form and casts the message to the class that the test expects;
 * the writers must then give back the same text or bytes. JSON and binary need separate
 * expectations, because JSON keeps the declared order of keys while the binary sorts the fields by
 * name. Other tests cover lists inside messages, the difference between absent and empty, the
 * packed platform field and the texts for logs.
 */
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/wire_fixture.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using enum RequestSerializer;

// Binary input takes the same path as JSON: the tests turn bytes into text with AsText and name
// the form in the second argument.
template <class T>
Ptr<T> Read(std::string_view json, RequestSerializer kind = Json) {
    return Decode(json, kind).Message.As<T>();
}

// A raid on the player, with all that the server can say of it but the enemy, as the server writes it: an absent
// record as null.
constexpr std::string_view Robbery =
    R"({"event":"Robbery","id":7,"data":{"pvpLogDefence":{"enemy":null,"timestamp":1700000000,"destroyedPlatforms":6,)"
    R"("robbedGold":100,"robbedTechPoints":20,"revengeResult":{"revengedGold":3,"revengedTechPoints":4,)"
    R"("revengedPlatforms":9},"revenged":true,"flightId":42,"maxRevengeTime":1700003600}}})";

// The same with ids for tags. The entry's own tag is 0, since no type id is known for it, and reads as the declared
// class.
constexpr std::string_view RobberyBytes = "04 9C 42 E4 78  87  01 80  86 00 E4 94 04 00 F1 53 65  "
                                          "AA 04 10 FF 53 65 01 83 84 89 01";

// One message is taken from JSON to an object, back to the same JSON, then to bytes and back
// again, so that a key which is read but not written, or the other way round, shows up.
TEST(CarrierMessages, ARaidOnThePlayerInPlainJsonAndInBytes) {
    const auto robbery = Read<RobberyEventResponse>(Robbery);
    ASSERT_TRUE(robbery && robbery->PvpLogDefence);
    const PVPDefenceLogMission& entry = *robbery->PvpLogDefence;
    EXPECT_FALSE(entry.Enemy);
    // The wire carries Unix seconds: 1700000000 is 22:13:20 UTC on 14 November 2023, and the
    // revenge limit, 3600 seconds more, is 23:13:20.
    EXPECT_EQ(entry.Timestamp, DateTime(2023, 11, 14, 22, 13, 20));
    // destroyedPlatforms is 6, binary 01 10. Stage 1 has the upper pair, 01, which means
    // destroyed.
    EXPECT_TRUE(entry.DestroyedPlatforms.PlatformDestroyed(1));
    EXPECT_EQ(entry.RobbedGold, 100);
    EXPECT_EQ(entry.FlightId, 42);
    EXPECT_TRUE(entry.Revenged);
    EXPECT_EQ(entry.RevengeResult.value().RevengedPlatforms(), PlatformDestroyedInfo(9));
    EXPECT_EQ(entry.MaxRevengeTime, DateTime(2023, 11, 14, 23, 13, 20));

    // The comparison is for the whole text, so the order of the keys and the null for the absent
    // enemy count too.
    EXPECT_EQ(JsonOf(MakeRequestSerializer(Json)->SerializeEvent(*robbery)), Robbery);
    EXPECT_EQ(BytesOf(MakeRequestSerializer(GeneratedBinaryWithTypeId)->SerializeEvent(*robbery)), Hex(RobberyBytes));
    const auto fromBytes = Read<RobberyEventResponse>(AsText(Hex(RobberyBytes)), GeneratedBinaryWithTypeId);
    ASSERT_TRUE(fromBytes && fromBytes->PvpLogDefence);
    EXPECT_EQ(fromBytes->PvpLogDefence->MaxRevengeTime, entry.MaxRevengeTime);
    EXPECT_EQ(fromBytes->PvpLogDefence->RevengeResult->RevengedGold, 3);
}

// An optional list has three states that must not merge: absent, empty and filled. Elements are
// held by pointer, so their class has to survive the trip as well.
TEST(CarrierMessages, TheLogsKeepTheirClassesAndAbsentStaysApartFromEmpty) {
    const auto summary = Read<PvpLogsSummoryEventResponse>(
        R"({"event":"PvpLogsSummory","id":3,"data":{"data":{"defences":[{"flightId":5}],)"
        R"("wreckages":[{"stage":1,"currencyId":7,"value":30,"count":2},{"stage":2}]}}})");
    ASSERT_TRUE(summary && summary->Data);
    EXPECT_FALSE(summary->Data->Attacks);
    EXPECT_EQ(summary->Data->Defences.value().at(0)->FlightId, 5);
    // The aggregate takes count, currency, stage and value in that order, unlike the JSON, which
    // gives stage 1, currency 7, value 30 and count 2. Keys that are left out read as zero, as the
    // second record shows.
    EXPECT_EQ(summary->Data->Wreckages.value().at(0), (Wreckage{2, ResourceId(7), 1, 30}));
    EXPECT_EQ(summary->Data->Wreckages->at(1), (Wreckage{0, ResourceId(0), 2, 0}));

    const auto attack = Read<AttackLogEventResponse>(
        R"({"event":"AttackLog","id":4,"data":{"data":{"enemy":{"uid":12},"robbedTechPoints":8}}})");
    // The attack comes from a message of its own and is put into the summary, whose attacks were
    // absent until now. The round trips below therefore carry all three lists.
    summary->Data->Attacks.emplace().push_back(attack->Data);
    for (const RequestSerializer kind : AllSerializers) {
        SCOPED_TRACE(ToString(kind));
        const auto serializer = MakeRequestSerializer(kind);
        // The same serializer writes and reads, so this proves that the two sides agree in each
        // form, not what the bytes look like.
        const auto read = serializer->Deserialize(serializer->SerializeEvent(*summary).Content())
                              .Message.As<PvpLogsSummoryEventResponse>();
        ASSERT_TRUE(read && read->Data);
        EXPECT_TRUE(read->Data->Attacks->at(0).Is<PVPLogAttack>());
        EXPECT_EQ(read->Data->Attacks->at(0)->Enemy.value().Uid, PlayerId(12));
        EXPECT_EQ(read->Data->Defences->at(0)->FlightId, 5);
        EXPECT_EQ(read->Data->Wreckages, summary->Data->Wreckages);
    }

    const auto wreckage = Read<WreckageEventResponse>(R"({"event":"Wreckage","id":5,"data":{"wreckages":[]}})");
    // A list that is sent empty is present without elements; in the next check the key is missing
    // and the optional has no value. Code that reads the list must tell the two apart.
    EXPECT_TRUE(wreckage->Wreckages && wreckage->Wreckages->empty());
    EXPECT_FALSE(Read<WreckageEventResponse>(R"({"event":"Wreckage","id":5,"data":{}})")->Wreckages);
    // A negative timestamp fails the whole read with this text instead of giving a date before
    // 1970.
    EXPECT_EQ(
        FailureOf([] { Read<AttackLogEventResponse>(R"({"event":"AttackLog","data":{"data":{"timestamp":-1}}})"); }),
        "UnixTime incorrect!");
}

// The same carrier is checked in JSON, in bytes with a type id and in bytes with a class name. Its
// expiry, 2^33 + 1, does not fit in 32 bits, so a reader or writer that narrows it fails here.
TEST(CarrierMessages, AFoundCarrierInEveryForm) {
    constexpr std::string_view json =
        R"({"request":"FindCarrierRequest","status":"ok","error":"","response":{"response":{"carrierOwner":5,)"
        R"("nickName":"Ann","avatar":3,"techPoint":0,"gold":50,"expireTime":8589934593,"country":2,)"
        R"("carrierRating":0,"carrierDescriptor":null}}})";
    const auto found = Read<FindCarrierResponse>(json);
    ASSERT_TRUE(found && found->Response);
    EXPECT_EQ(found->Response->CarrierOwner, PlayerId(5));
    EXPECT_EQ(found->Response->ExpireTime, int64_t{1} << 33 | 1);
    EXPECT_FALSE(found->Response->CarrierDescriptor);

    EXPECT_EQ(JsonOf(MakeRequestSerializer(Json)->SerializeResponse(*found, "FindCarrierRequest")), json);
    // Avatar, no descriptor, owner, rating, country, the expiry in five bytes, gold, nickname and tech points.
    const std::string fields = "80 82 6F 6B 01  83 00 85 80 82 05 01 00 00 00 02 B2 83 41 6E 6E 80";
    // The action is empty here and the expected bytes have no place for it: they start with the
    // type id and go straight on to the fields.
    EXPECT_EQ(BytesOf(MakeRequestSerializer(GeneratedBinaryWithTypeId)->SerializeResponse(*found, "")),
              Hex("04 6E E8 F8 1A " + fields));
    // This form names the class in full where the one above has an id, so the same field bytes
    // serve both. The name is 48 characters long and its length byte is 0x80 | 48, or B0.
    const std::string name = "Game.Server.Response.GetCarrierByFightIdResponse";
    const auto byFight = Read<GetCarrierByFightIdResponse>(
        AsText(Hex(Args("{0:X} ", 0x80 | name.size()) + ToHex(AsBytes(name)) + fields)), GeneratedBinary);
    ASSERT_TRUE(byFight && byFight->Response);
    EXPECT_EQ(byFight->Response->NickName, "Ann");
    EXPECT_EQ(byFight->Response->Gold, 50);

    // A response object without the inner record leaves Response absent; the message itself is
    // still read.
    EXPECT_FALSE(
        Read<FindCarrierResponse>(R"({"request":"FindCarrierRequest","status":"ok","response":{}})")->Response);
}

// FindCarrierData can also be built from a co-op mission description. The owner and descriptor
// come from the start data, the rest from the mission info, and the expiry is the constructor's
// second argument.
TEST(CarrierMessages, ACoopRaidShowsItsCarrierAsAFoundOne) {
    const auto description = FromPlainJson<ServerData::CarrierMissionDescription>(
        R"({"startMissionCarrierData":{"carrierOwner":5,"carrierDescriptor":{"coreLevel":3}},)"
        R"("carrierMissionInfo":{"gold":50,"techPoint":4,"carrierOwnerRating":9,"carrierOwnerName":"Ann",)"
        R"("carrierOwnerAvatar":2,"country":6}})");
    const FindCarrierData carrier(description, 1700000000);
    EXPECT_EQ(carrier.CarrierOwner, PlayerId(5));
    EXPECT_EQ(carrier.CarrierDescriptor.value().CoreLevel, 3);
    EXPECT_EQ(carrier.NickName, "Ann");
    // The five numbers all differ, so two fields swapped in the conversion cannot pass unnoticed.
    EXPECT_EQ(std::tuple(carrier.Avatar, carrier.TechPoint, carrier.Gold, carrier.Country, carrier.CarrierRating),
              std::tuple(2, 4, 50, 6, 9));
    EXPECT_EQ(carrier.ExpireTime, 1700000000);
    // An empty description has no start data to take a descriptor from, and the constructor must
    // cope with that.
    EXPECT_FALSE(FindCarrierData({}, 0).CarrierDescriptor);
}

TEST(CarrierMessages, TheRequestsKeepTheirKeysAndOrder) {
    // Gives the whole request as hex, envelope included. The checks look only at its end, where
    // the request's own fields stand.
    const auto own = [](const IRequest& request, RequestSerializer kind) {
        const std::string text = ToHex(BytesOf(MakeRequestSerializer(kind)->Serialize(request)));
        return text;
    };
    const FindCarrierRequest find(ResourceId(7), 3, 4);
    EXPECT_THAT(JsonOf(MakeRequestSerializer(Json)->Serialize(find)),
                testing::EndsWith(R"("confirmRequestId":null,"config":7,"point":3,"complexity":4})"));
    // Complexity, config, point.
    EXPECT_THAT(own(find, GeneratedBinaryWithTypeId), testing::EndsWith(ToHex(Hex("84 87 83"))));
    // 2^40 needs more than 32 bits, so the fight id must stay 64 bits wide all the way to the
    // text.
    EXPECT_THAT(JsonOf(MakeRequestSerializer(Json)->Serialize(GetCarrierByFightIdRequest(int64_t{1} << 40))),
                testing::EndsWith(R"("confirmRequestId":null,"fightId":1099511627776})"));
    // 300 is 0x012C: a count of two bytes, then the low byte 2C before the high byte 01.
    EXPECT_THAT(own(GetCarrierByFightIdRequest(300), GeneratedBinaryWithTypeId),
                testing::EndsWith(ToHex(Hex("02 2C 01"))));
}

// Each stage has two bits, the lowest pair for stage 0; 1 means destroyed and 2 active. In 6,
// binary 01 10, stage 0 is active and stage 1 destroyed, which gives one of each among three
// stages.
TEST(CarrierMessages, PlatformsTwoBitsAStage) {
    const PlatformDestroyedInfo six(6);
    EXPECT_TRUE(six.PlatformActive(0));
    EXPECT_TRUE(six.PlatformDestroyed(1));
    EXPECT_FALSE(six.PlatformDestroyed(0));
    EXPECT_EQ(six.DestroyedPlatformCount(3), 1);
    EXPECT_EQ(six.ActivePlatformCount(3), 1);
    // Stage numbers wrap at 16 instead of failing: stage 16 reads the bits of stage 0, and stage
    // -1 those of stage 15, which are bits 30 and 31.
    EXPECT_EQ(PlatformDestroyedInfo(1).PlatformDestroyed(16), true);
    EXPECT_EQ(PlatformDestroyedInfo(1 << 30).PlatformDestroyed(-1), true);
    // Only the sign bit is set, so the top pair is 10. The pair must be masked after the shift, or
    // the sign would spread into the result.
    EXPECT_EQ(PlatformDestroyedInfo(INT32_MIN).PlatformActive(15), true);

    // Without a platform value the result is the zero field, in which no stage is destroyed or
    // active.
    EXPECT_EQ(RevengeResult().RevengedPlatforms(), PlatformDestroyedInfo(0));
    const auto revenged = Read<RobberyRevengedEventResponse>(
        R"({"event":"RobberyRevenged","id":9,"data":{"flightId":42,"revengeResult":{"revengedGold":3}}})");
    EXPECT_EQ(revenged->Data.value().RevengeResult.value().RevengedPlatforms(), PlatformDestroyedInfo(0));
    EXPECT_FALSE(Read<RobberyRevengedEventResponse>(R"({"event":"RobberyRevenged","data":{"flightId":42}})")
                     ->Data->RevengeResult);
}

// A refused request is answered with a null response. The reader must still build the answer,
// because its status tells the caller why there is no data.
TEST(CarrierMessages, ANullResponseReadsLikeAMissingOne) {
    for (const char* action : {"RerollTournamentEnemiesRequest", "RerollChallengeShipRequest", "GetHelpersByConditions",
                               "RollGameBoardRequest", "FindCarrierRequest", "GetCarrierByFightIdRequest"}) {
        const DecodedResponse answer =
            Decode(Args(R"({{"request":"{0}","status":"unauthorized","response":null}})", action));
        ASSERT_TRUE(answer.Message) << action;
        EXPECT_EQ(answer.Message.As<RequestResponse>()->Status, StatusCode::Unauthorized) << action;
    }
    const auto enemies = Read<RerollTournamentEnemiesResponse>(
        R"({"request":"RerollTournamentEnemiesRequest","status":"ok","response":null})");
    EXPECT_FALSE(enemies->Enemies);
    // With nothing to read, the time keeps the start of the Unix epoch, so it cannot be told from
    // a time that was sent as 0.
    EXPECT_EQ(enemies->RerollTime, DateTime(1970, 1, 1));
}

TEST(CarrierMessages, TextsForLogs) {
    const auto robbery = Read<RobberyEventResponse>(Robbery);
    // An absent enemy prints as nothing between the equals sign and the comma. The spacing differs
    // from class to class, as in the space before this brace, and is part of what is checked.
    EXPECT_THAT(TextOf(*robbery->PvpLogDefence), testing::StartsWith("(PVPDefenceLogMission) { enemy=, timestamp="));
    EXPECT_THAT(TextOf(*robbery->PvpLogDefence), testing::EndsWith(", flightId=42, revenged=True}"));
    EXPECT_EQ(TextOf(Wreckage{2, ResourceId(7), 1, 30}),
              "(Wreckage){ CurrencyId=(ResourceId){ Id=7 } stage=1 value=30 count=2}");
    EXPECT_EQ(PlatformDestroyedInfo(6).ToString(), "(PlatformDestroyedInfo){ value=6 }");
}

} // namespace
} // namespace corvane
