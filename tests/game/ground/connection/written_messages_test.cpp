#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/connection/responses/mission_responses.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/connection/responses/session_responses.h"
#include "game/ground/connection/wire_fixture.h"

#include <gtest/gtest.h>

// What the local server writes, against messages spelt out by hand: a round trip through the one description of a
// record could not show a wrong key or a wrong depth.
namespace corvane {
namespace {

using enum RequestSerializer;

struct Answer {
    Ptr<RequestResponse> Record;
    const char* Action;
    const char* Json;
};

Ptr<RequestResponse> SoloStart() {
    const auto start = Make<StartPveSoloResponse>();
    start->Response = {.Coop = 12};
    return start;
}

Ptr<RequestResponse> SelfAttack() {
    const auto attack = Make<SelfAttackResponse>();
    attack->Response = {.Coop = 12};
    return attack;
}

Ptr<RequestResponse> LevelUp() {
    const auto upgrade = Make<PlayerUpgradeResponse>();
    upgrade->Response = {.Experience = 5, .Level = 2};
    return upgrade;
}

Ptr<RequestResponse> Completed() {
    const auto reward = Make<CurrencyRewardResponse>();
    reward->Config = ResourceId(7);
    reward->Delta = 50;
    const auto completed = Make<CompleteMissionResponse>();
    completed->Response = {.Results = {{reward}}};
    return completed;
}

Ptr<RequestResponse> Refused() {
    const auto refused = Make<CoopAcceptResponse>();
    refused->Status = StatusCode::Error;
    refused->Error = "Staffed";
    refused->response = {.message = "full", .status = false};
    return refused;
}

TEST(WrittenMessages, AnswersSitAtTheirDepths) {
    const Answer answers[] = {
        {SoloStart(), "StartPveSolo",
         R"({"request":"StartPveSolo","status":"ok","error":"","response":{"response":{"coop":12}}})"},
        {SelfAttack(), "SelfAttack", R"({"request":"SelfAttack","status":"ok","error":"","response":{"coop":12}})"},
        {LevelUp(), "PlayerUpgrade",
         R"({"request":"PlayerUpgrade","status":"ok","error":"","data":{"experience":5,"level":2}})"},
        {Completed(), "CompleteMission",
         R"({"request":"CompleteMission","status":"ok","error":"","response":{"response":{"results":)"
         R"([{"rewardResources":null,"config":7,"delta":50,"_class":"currency"}]}}})"},
        {Refused(), "CoopAccept",
         R"({"request":"CoopAccept","status":"error","error":"Staffed","response":{"response":{"message":"full","status":false}}})"},
        {Make<RequestResponse>(), "UpdateChestQueues", R"({"request":"UpdateChestQueues","status":"ok","error":""})"},
    };
    for (const auto& [record, action, json] : answers) {
        EXPECT_EQ(JsonOf(MakeRequestSerializer(Json)->SerializeResponse(*record, action)), json);
        EXPECT_EQ(Decode(json).Message->ToString(), record->ToString()) << json;
    }
}

TEST(WrittenMessages, EventsSitAtTheirDepths) {
    CurrencyChangedEventResponse currency;
    currency.Id = 51;
    currency.Data = {{ResourceId(7), 300, 50}};
    CoopRejectedEventResponse rejected;
    rejected.Id = 9;
    rejected.Data = {{CoopRejectType::Timeout, 4}};
    RemoteResurrectEventResponse resurrect;
    resurrect.Id = 4;
    resurrect.State = ResurrectState::Accepted;

    const std::pair<const EventResponse*, const char*> events[] = {
        {&currency, R"({"event":"CurrencyChanged","id":51,"data":{"config":7,"count":300,"delta":50}})"},
        {&rejected, R"({"event":"CoopRejected","id":9,"data":{"data":{"cause":4,"id":4}}})"},
        {&resurrect, R"({"event":"RemoteResurrect","id":4,"data":4})"},
    };
    for (const auto& [event, json] : events) {
        EXPECT_EQ(JsonOf(MakeRequestSerializer(Json)->SerializeEvent(*event)), json);
        EXPECT_EQ(Decode(json).Message->ToString(), event->ToString()) << json;
    }
}

// Tag (type id as a 64-bit integer), then the base's fields, then the record's own sorted by name.
TEST(WrittenMessages, BinaryFieldsFollowTheirNames) {
    const auto write = [](const auto& message, const char* action = nullptr) {
        const auto serializer = MakeRequestSerializer(GeneratedBinaryWithTypeId);
        if constexpr (std::is_base_of_v<EventResponse, std::decay_t<decltype(message)>>)
            return ToHex(BytesOf(serializer->SerializeEvent(message)));
        else
            return ToHex(BytesOf(serializer->SerializeResponse(message, action)));
    };
    const std::string okStatus = "80 82 6F 6B"; // Error "", then Status "ok".
    EXPECT_EQ(write(*SoloStart(), "StartPveSolo"), ToHex(Hex("04 E2 A5 79 B8" + okStatus + "01 8C")));
    EXPECT_EQ(write(*LevelUp(), "PlayerUpgrade"), ToHex(Hex("04 B9 B7 DE 75" + okStatus + "01 85 82")));
    EXPECT_EQ(write(RequestResponse(), "UpdateChestQueues"), ToHex(Hex("04 89 89 53 C0" + okStatus)));

    CoopRejectedEventResponse rejected;
    rejected.Id = 9;
    rejected.Data = {{CoopRejectType::Timeout, 4}};
    EXPECT_EQ(write(rejected), ToHex(Hex("04 3A 70 CE 7D  89  01 84 84"))); // Cause before Id.
}

// A null "response" reads like a missing one, so that the status still counts.
TEST(WrittenMessages, ANullResponseKeepsTheStatus) {
    for (const char* action :
         {"RerollTournamentEnemies", "RerollChallengeShip", "GetHelpersByConditions", "RollGameBoard"}) {
        const auto answer =
            Decode(Args(R"({{"request":"{0}","status":"unauthorized","response":null}})", action)).Message;
        ASSERT_TRUE(answer) << action;
        EXPECT_EQ(answer.As<RequestResponse>()->Status, StatusCode::Unauthorized) << action;
    }
    const auto enemies = Decode(R"({"request":"RerollTournamentEnemies","response":null})")
                             .Message.As<RerollTournamentEnemiesResponse>();
    EXPECT_EQ(enemies->RerollTime, DateTime(1970, 1, 1));
    EXPECT_FALSE(enemies->Enemies);
    const auto roll = Decode(R"({"request":"RollGameBoard","response":null})").Message.As<RollGameBoardResponse>();
    EXPECT_EQ(roll->Results.value().size(), 0u);
    const auto helpers =
        Decode(R"({"request":"GetHelpersByConditions","response":null})").Message.As<GetHelpersByConditionsResponse>();
    EXPECT_EQ(helpers->Response.value().size(), 0u);
    EXPECT_FALSE(helpers->oldResponse);
}

// The connection logs every answer, so a session id shows as a mask; the record itself keeps it.
TEST(WrittenMessages, SessionIdsAreMaskedInTexts) {
    const auto login = Decode(R"({"request":"Login","status":"ok","response":{"sid":"s3cr3t"}})").Message;
    const auto reconnect =
        Decode(R"({"request":"Reconnect","status":"ok","response":{"sid":"s3cr3t","uid":5,"needReloadModel":true}})")
            .Message;
    EXPECT_EQ(login.As<LoginResponse>()->Response.value().Sid, "s3cr3t");
    EXPECT_EQ(reconnect.As<ReconnectResponse>()->ResponseData.value().Sid, "s3cr3t");
    EXPECT_TRUE(login->ToString().ends_with("response=(Data){ model=, sid=*** } }"));
    EXPECT_TRUE(reconnect->ToString().ends_with("(Response){ needReloadModel=True, sid=***, uID=5 } }"));
}

} // namespace
} // namespace corvane
