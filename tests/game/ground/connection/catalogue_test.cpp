/*
 * Goes over the catalogue of requests, answers and events for what a general rule would miss, then
 * sends each registered request through each wire form. Encode writes a request, and OwnJsonOf
 * cuts off the shared envelope so that a test states only the request's own keys. The middle tests
 * deal with absent values: null elements, null configs and answers without data. The last test
 * walks the class registry, so a newly registered request is covered without being named here.
 */
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/requests/cheat_requests.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/requests/item_requests.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/requests/social_requests.h"
#include "game/ground/connection/serialization/wire_class.h"
#include "game/ground/connection/wire_fixture.h"
#include "game/model/economy/shop/shop_item_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

ByteData Encode(const IRequest& request, RequestSerializer kind = RequestSerializer::Json) {
    return MakeRequestSerializer(kind)->Serialize(request);
}

// What follows the envelope.
std::string OwnJsonOf(const IRequest& request) {
    // The search text ends with a comma, so it is found only if the request has a field of its own
    // and confirms nothing yet. The result starts at the first own key and keeps the closing
    // brace.
    constexpr std::string_view last = R"("confirmRequestId":null,)";
    const std::string json = JsonOf(Encode(request));
    return json.substr(json.find(last) + last.size());
}

// Key names and nesting belong to the protocol, odd ones included, such as the capital letter in
// "Uids". A key made regular here would no longer be the one that the server is sent.
TEST(Catalogue, IrregularRequestsKeepTheirKeys) {
    const MissionInfoReference mission{ResourceId(7), 3, 2, ResourceId(9)};
    EXPECT_EQ(OwnJsonOf(StartRevengeSoloRequest(mission, 55)),
              R"("missionInfoReference":{"config":7,"point":3,"complexity":2,"ship":9},"flightId":55})");
    EXPECT_TRUE(OwnJsonOf(StartPveFriendsRequest(mission)).ends_with(R"(},"Uids":[]})"));
    const CoopPathIdentifier path(4, PlayerId(12));
    // Only the flight id 4 of the path is written; the starter, player 12, stays on this side.
    EXPECT_EQ(OwnJsonOf(CoopReadyRequest(path, ConfigId<ShipConfig>(9))), R"("coop":4,"shipId":9,"shipMates":[]})");
    EXPECT_EQ(OwnJsonOf(SendMailRequest(ResourceId(5), {{PlayerId(1)}})), R"("template":5,"uids":[1]})");
    // An absent stage keeps its place in the list as null, so the second stage does not move up to
    // the first index.
    EXPECT_EQ(OwnJsonOf(SelfAttackRequest({{std::nullopt, CarrierStageData{PlatformId(2)}}})),
              R"("stages":[null,{"platformId":2,"turrets":null}]})");

    // A cheat without a record leaves out the "data" key altogether and does not write it as null.
    EXPECT_EQ(OwnJsonOf(CheatAccountRequest(CheatAccountAction::RestartTournament)), R"("action":29})");
    const CheatAccountRequest cheat(CheatAccountAction::TimeMachine, Make<CountData>(2));
    // The field's declared type does not say which record it holds, so "_class" names it. The loop
    // below checks that each form brings back a CountData.
    EXPECT_NE(OwnJsonOf(cheat).find(R"("_class":"countData")"), std::string::npos);
    for (const RequestSerializer kind : AllSerializers) {
        const Ptr<IRequest> read = MakeRequestSerializer(kind)->DeserializeRequest(Encode(cheat, kind).Content());
        EXPECT_EQ(read.As<CheatAccountRequest>()->data.As<CountData>()->count, 2) << ToString(kind);
    }

    // A generic base's fields come before the request's own, although "cause" sorts before "coop".
    EXPECT_TRUE(
        ToHex(BytesOf(Encode(CoopRejectRequest(path, 1), RequestSerializer::GeneratedBinary))).ends_with("8481"));
}

TEST(Catalogue, ACoopPathNamesTheFlightAndWhoStartedIt) {
    server_data::Coop coop;
    // The id is larger than 32 bits can hold, so a narrowing anywhere on the way from flight to
    // request fails the comparison.
    coop.id = 1'000'000'000'007;
    coop.starter = PlayerId(31);
    const CoopPathIdentifier path(coop);
    EXPECT_EQ(path, CoopPathIdentifier(1'000'000'000'007, PlayerId(31)));

    // The shared base is built directly to show that it takes both halves of the path: the id as a
    // field and the starter through StarterId().
    const InviteeFriendsCoopRequest<RequestResponse> invitee(path, RequestAction::CoopAcceptRequest, {});
    EXPECT_EQ(std::pair(invitee.coop, invitee.StarterId()), std::pair(coop.id, PlayerId(31)));
    EXPECT_EQ(CoopAcceptRequest(path).coop, coop.id);
}

// Configs may be given as a pointer or as a typed id, and the wire carries the bare number in both
// cases. A null pointer becomes 0, not null and not a missing key.
TEST(Catalogue, RequestsTakeConfigsAndAnAbsentOneIsZero) {
    EXPECT_EQ(
        OwnJsonOf(BuyRequest(Ptr<ShopItemConfig>(), ResourceId(3), ConfigId<ChestQueueConfig>(4), 2, ResourceId(5))),
        R"("config":0,"store":3,"queue":4,"count":2,"placement":5})");
    EXPECT_EQ(OwnJsonOf(OpenLootBoxRequest(ConfigId<LootBoxConfig>(8), 1, true)),
              R"("config":8,"count":1,"free":true})");
    EXPECT_EQ(OwnJsonOf(UpgradeTechnologyRequest(ConfigId<TechnologyConfig>(6), true)),
              R"("technology":6,"byCrystals":true})");
    // The ship's id is not written. Its presence alone decides "equip": ship 9 gives true, and an
    // empty id, on the next line, gives false.
    EXPECT_EQ(OwnJsonOf(EquipAmuletRequest(ConfigId<ShipConfig>(9), 2)), R"("equip":true,"amuletId":2})");
    EXPECT_EQ(OwnJsonOf(EquipAmuletRequest({}, 2)), R"("equip":false,"amuletId":2})");
    EXPECT_EQ(OwnJsonOf(RerollStoreRequest(ConfigId<StoreConfig>(12))), R"("store":12})");
    EXPECT_EQ(OwnJsonOf(GetModeUsedShipsRequest(ConfigId<ModeConfig>(13))), R"("config":13})");
    // One network's friends are wrapped into a list with a single entry, and the network comes
    // before the flag there, although the constructor takes the flag first.
    EXPECT_EQ(OwnJsonOf(RegFriendsRequest(true, SocialNetwork(7), {{"a", "b"}})),
              R"("friends":[{"sn":7,"resetBefore":true,"userIds":["a","b"]}]})");
}

// The writers send an absent stage or platform as null, so every reader must take it back as absent.
TEST(Catalogue, AnAbsentElementComesBackAbsentInEveryForm) {
    // The gap is last among the platforms and first among the stages, so readers are tried with an
    // absent element at either end.
    MissionResultData result;
    result.PlatformData = {{PlatformInfo{.PlatformIndex = 1}, std::nullopt}};
    const SelfAttackRequest attack({{std::nullopt, CarrierStageData{PlatformId(2)}}});
    for (const RequestSerializer kind : AllSerializers) {
        SCOPED_TRACE(ToString(kind));
        const auto serializer = MakeRequestSerializer(kind);
        // The list is copied out, since the request that holds it is a temporary and is released
        // at the end of this statement.
        const auto stages =
            serializer->DeserializeRequest(serializer->Serialize(attack).Content()).As<SelfAttackRequest>()->stages;
        ASSERT_EQ(stages.value().size(), 2u);
        EXPECT_FALSE(stages->at(0));
        EXPECT_EQ(stages->at(1).value().platformId, PlatformId(2));

        const auto platforms =
            serializer->DeserializeRequest(serializer->Serialize(CompleteMissionRequest(result)).Content())
                .As<CompleteMissionRequest>()
                ->result.PlatformData;
        ASSERT_EQ(platforms.value().size(), 2u);
        EXPECT_EQ(platforms->at(0).value().PlatformIndex, 1);
        EXPECT_FALSE(platforms->at(1));
    }
}

// The accessors step through data that may be missing at an outer level and then return an empty
// optional, so callers need not check the response first.
TEST(Catalogue, AnswersReachThroughAbsentData) {
    const auto loot = Decode(R"({"request":"OpenLootBoxRequest","status":"ok"})").Message.As<OpenLootBoxResponse>();
    EXPECT_FALSE(loot->LootRewards());
    // A reward without any keys still counts as one element, and the answer is read although it
    // has no status.
    const auto opened = Decode(R"({"request":"OpenLootBoxRequest","response":{"response":{"rewards":[{}]}}})")
                            .Message.As<OpenLootBoxResponse>();
    EXPECT_EQ(opened->LootRewards().value().size(), 1u);
    EXPECT_FALSE(Decode(R"({"request":"TakeOfferwallRewardsRequest","status":"ok"})")
                     .Message.As<TakeOfferwallRewardsResponse>()
                     ->Rewards());
    // The list holds rewards of several classes. "_class" picks the one to build, here the
    // currency reward, and the cast below relies on it.
    const auto daily = Decode(R"({"request":"GetDailyRewardGeneratorRewardRequest","response":{"response":)"
                              R"({"rewards":[{"_class":"currency","delta":5}]}}})")
                           .Message.As<GetDailyRewardGeneratorRewardResponse>();
    EXPECT_EQ(daily->Rewards().value().at(0).As<CurrencyRewardResponse>()->Delta, 5);
}

TEST(Catalogue, IrregularAnswersAndEventsAreRead) {
    const auto currency = Decode(R"({"event":"CurrencyChanged","id":51,"data":{"config":7,"count":300,"delta":50}})")
                              .Message.As<CurrencyChangedEventResponse>();
    EXPECT_EQ(currency->Data->Count, 300);

    const auto counter = Decode(R"({"event":"CounterChanged","data":{"config":7,"value":4,"delta":1}})")
                             .Message.As<CounterChangedEventResponse>();
    // Value 4 and delta 1 are checked with one sum, so a field that stays 0 gives 4 or 1 instead
    // of 5.
    EXPECT_EQ(counter->Data->value + counter->Data->Delta, 5);

    // Helpers arrive either as bare ids or as records. A bare 8 is read as a helper who is ready,
    // the same as a record with status 1.
    for (const char* helpers : {"[8]", R"([{"id":8,"status":1}])"}) {
        const auto answer =
            Decode(Args(R"({{"request":"GetHelpersByConditions","response":{{"oldResponse":{0}}}}})", helpers))
                .Message.As<GetHelpersByConditionsResponse>();
        EXPECT_EQ(answer->Response->at(0).Id, 8);
        EXPECT_EQ(answer->Response->at(0).Status, HelperStatus::Ready);
    }

    const auto teamUp =
        Decode(R"({"event":"TeamUpModePointsChanged","data":{"teamUpModePoints":{"60":[{"complexity":8}],"70":null}}})")
            .Message.As<TeamUpModePointsChangedEventResponse>();
    // The keys are numbers written as text. The null list under "70" is dropped, which leaves the
    // one entry for "60".
    ASSERT_EQ(teamUp->data->teamUpModePoints->size(), 1u);
    EXPECT_EQ(teamUp->data->teamUpModePoints->begin()->second->at(0).complexity, 8);
    // These keys make the whole event fail, unlike a null list, which costs only its own entry.
    EXPECT_THROW(Decode(R"({"event":"TeamUpModePointsChanged","data":{"teamUpModePoints":{"x":[],"0":[]}}})"), Error);

    const auto refused = Decode(R"({"request":"RollGameBoardRequest","status":"unauthorized","response":null})")
                             .Message.As<RollGameBoardResponse>();
    EXPECT_EQ(refused->Status, StatusCode::Unauthorized);
}

// Default-built requests are enough here, as the aim is that writer, reader and registry agree on
// each class. Values are left to the tests above.
TEST(Catalogue, EveryRequestAndItsAnswerCrossTheWireInEveryForm) {
    int requests = 0;
    for (const WireClass* wire : WireClass::All()) {
        const ClassInfo* info = &wire->Info;
        if (!info->IsA("IRequest") || !info->Create || info->Name == "UnknownRequest")
            continue;
        ++requests;
        const Ptr<IRequest> request = info->Create().As<IRequest>();
        for (const RequestSerializer kind : AllSerializers) {
            const auto serializer = MakeRequestSerializer(kind);
            const Ptr<IRequest> read = serializer->DeserializeRequest(serializer->Serialize(*request).Content());
            // Comparing registry entries by address proves that exactly this class came back, not
            // a base or a relative with the same fields.
            EXPECT_EQ(&WireClass::Of(*read), wire) << info->Name << " " << ToString(kind);
            const DecodedResponse answer = serializer->Deserialize(
                serializer->SerializeResponse(*request->NewResponse(), request->request).Content());
            ASSERT_TRUE(answer.Message) << info->Name << " " << ToString(kind);
            EXPECT_EQ(answer.Message.As<RequestResponse>()->Status, StatusCode::Ok);
        }
    }
    // Without this the test would also pass with an empty registry, since the loop would check
    // nothing.
    EXPECT_GT(requests, 90);
}

} // namespace
} // namespace corvane
