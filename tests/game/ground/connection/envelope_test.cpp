/*
 * Holds the serializers to exact texts and bytes for one request and one answer, then passes
 * requests, answers and events through every kind and back. The later cases feed hand-written
 * messages to the readers, to show how a class is picked, what an unknown name or broken text
 * gives, and which values stay out of the log. StampedPing and Pong build a new message at each
 * call, so no case changes what another one reads.
 */
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/protocol/server_errors.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/wire_fixture.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using enum RequestSerializer;
using testing::HasSubstr;

Ptr<PingRequest> StampedPing() {
    const auto ping = Make<PingRequest>();
    // 300 does not fit in one byte while the other numbers do, so the binary forms show both a
    // wide and a short number.
    ping->cm = 300;
    ping->requestId = 7;
    ping->confirmRequestId = {{3, 4}};
    return ping;
}

Ptr<PingResponse> Pong() {
    const auto pong = Make<PingResponse>();
    // Ten seconds past the start of 1970, so the wire carries ts as the bare number 10.
    pong->Response = {.Ts = DateTime(1970, 1, 1, 0, 0, 10)};
    return pong;
}

TEST(Envelope, ARequestInEachForm) {
    const auto write = [](RequestSerializer kind) { return MakeRequestSerializer(kind)->Serialize(*StampedPing()); };
    EXPECT_EQ(JsonOf(write(Json)), R"({"cm":300,"request":"Ping","requestId":7,"confirmRequestId":[3,4]})");
    EXPECT_EQ(JsonOf(write(GeneratedJson)), R"({"cm":300,"confirmRequestId":[3,4],"request":"Ping","requestId":7})");
    // The fields in GeneratedJson's order, not plain Json's. 02 2C 01 is cm: 0x012C, low byte
    // first, is 300. A small number or a length is 0x80 plus its value: 82 83 84 is a list of two
    // holding 3 and 4, 84 leads the four letters of Ping, and 87 is requestId 7.
    const std::string fields = "02 2C 01  82 83 84  84 50 69 6E 67  87";
    EXPECT_EQ(BytesOf(write(GeneratedBinaryWithTypeId)), Hex("04 54 98 41 AF" + fields));
    // Here the class's full name leads in place of a type id. It has 31 characters, so its length
    // byte is 0x80 + 31 = 9F.
    EXPECT_EQ(BytesOf(write(GeneratedBinary)), Hex("9F" + ToHex(AsBytes("Game.Server.Request.PingRequest")) + fields));
}

TEST(Envelope, AnAnswerInEachForm) {
    const auto write = [](RequestSerializer kind) {
        return MakeRequestSerializer(kind)->SerializeResponse(*Pong(), "Ping");
    };
    EXPECT_EQ(JsonOf(write(Json)), R"({"request":"Ping","status":"ok","error":"","response":{"ts":10}})");
    EXPECT_EQ(JsonOf(write(GeneratedJson)), R"({"request":"Ping","$type":"Game.Server.Response.PingResponse",)"
                                            R"("error":"","status":"ok","response":{"ts":10}})");
    // The binary answer carries no request name; the type id alone tells the class. Behind it come
    // the empty error (80), the status ok (82 and two letters), and the response, whose ts of 10
    // is the closing 8A.
    EXPECT_EQ(BytesOf(write(GeneratedBinaryWithTypeId)), Hex("04 87 22 68 7A  80  82 6F 6B  01 8A"));
}

TEST(Envelope, EachEndReadsWhatTheOtherWrites) {
    for (const RequestSerializer kind : AllSerializers) {
        SCOPED_TRACE(ToString(kind));
        const auto serializer = MakeRequestSerializer(kind);

        const auto sent = StampedPing();
        // 2^63 + 1 is too large for a signed 64-bit number and is rounded by a double, so a reader
        // that took cm through either would fail here.
        sent->cm = (uint64_t{1} << 63) + 1;
        const Ptr<IRequest> request = serializer->DeserializeRequest(serializer->Serialize(*sent).Content());
        EXPECT_TRUE(request.Is<PingRequest>());
        EXPECT_EQ(request->cm, sent->cm);
        EXPECT_EQ(request->confirmRequestId, sent->confirmRequestId);

        const auto answer = serializer->Deserialize(serializer->SerializeResponse(*Pong(), "Ping").Content());
        EXPECT_EQ(answer.Type, ResponseType::Response);
        EXPECT_EQ(answer.Message.As<PingResponse>()->Response.value().Ts, Pong()->Response->Ts);

        KickedEventEventResponse kick;
        kick.Id = 51;
        const auto event = serializer->Deserialize(serializer->SerializeEvent(kick).Content());
        EXPECT_EQ(event.Type, ResponseType::EventResponse);
        EXPECT_EQ(event.Message->ToString(), "(KickedEventEventResponse){ id=51 }");

        // Empty input is no error in any form: it gives a null message.
        EXPECT_FALSE(serializer->Deserialize({}).Message);
    }
}

TEST(Envelope, AServerStillGetsTheEnvelopeOfAnUnknownRequest) {
    // In the binary body 85 stands where the type id goes and matches no class. The fields after
    // it are still read in the usual order: cm 0, an empty confirm list, the one-letter name X,
    // and requestId 7.
    const Bytes bodies[] = {ToBytes(R"({"request":"X","requestId":7})"), Hex("85  80 80 81 58 87")};
    for (const auto& [kind, body] :
         {std::pair(Json, bodies[0]), {GeneratedJson, bodies[0]}, {GeneratedBinaryWithTypeId, bodies[1]}}) {
        const Ptr<IRequest> request = MakeRequestSerializer(kind)->DeserializeRequest(body);
        EXPECT_TRUE(request.Is<UnknownRequest>());
        EXPECT_EQ(request->request, "X");
        EXPECT_EQ(request->requestId, 7u);
    }
    // This type id is known, but it is PingResponse's, as in the answer above. A known class that
    // is no request is refused, not turned into an UnknownRequest.
    EXPECT_THROW(MakeRequestSerializer(GeneratedBinaryWithTypeId)->DeserializeRequest(Hex("04 87 22 68 7A 80 80 00")),
                 Error);
}

// A filled request name wins over the event name, and an empty one gives way to it. The Type
// follows whichever name was used, even when no class is found for it, so a null message can still
// be marked Response or EventResponse.
TEST(Envelope, PlainJsonPicksTheClassByName) {
    const struct {
        const char* Json;
        const char* Class;
        ResponseType Type;
    } cases[] = {
        {R"({"request":"RequestPingRequest","event":"KickedEvent"})", "PingResponse", ResponseType::Response},
        {R"({"request":"","event":"KickedEvent"})", "KickedEventEventResponse", ResponseType::EventResponse},
        {R"({"request":"UpdateChestQueues"})", "RequestResponse", ResponseType::Response},
        {R"({"request":"RemoteResurrectRequest"})", "RequestResponse", ResponseType::Response},
        {R"({"status":"unauthorized","error":"who?"})", "RequestResponse", ResponseType::Unknown},
        {R"({"request":"Nothing","status":"ok","error":""})", "", ResponseType::Response},
        {R"({"event":"Nothing"})", "", ResponseType::EventResponse},
        {R"({"status":"ok"})", "", ResponseType::Unknown},
    };
    for (const auto& [json, name, type] : cases) {
        const DecodedResponse decoded = Decode(json);
        // The message is null where no class was found, which the table writes as an empty class
        // name.
        const ResponseBase* message = decoded.Message.Get();
        EXPECT_EQ(message ? TypeName(typeid(*message)) : "", name) << json;
        EXPECT_EQ(decoded.Type, type) << json;
    }
    // Plain Json throws on a message that is no object or is cut short, where GeneratedJson
    // returns a null message for such input.
    EXPECT_THROW(Decode("[]"), FormatError);
    EXPECT_THROW(Decode("{\"request\":"), FormatError);
}

TEST(Envelope, GeneratedJsonFindsClassesAndNestedMembers) {
    // The answer's fields may lie in response itself or one level deeper, under a second response
    // or under data; all three must give the same ts.
    for (const char* json :
         {R"({"request":"Ping","response":{"ts":10}})", R"({"request":"Ping","response":{"response":{"ts":10}}})",
          R"({"request":"Ping","response":{"data":{"ts":10}}})"})
        EXPECT_EQ(Decode(json, GeneratedJson).Message.As<PingResponse>()->Response.value().Ts.Second(), 10) << json;
    // An exponent is accepted for a whole-number field, and 1E+15 must arrive exact.
    EXPECT_EQ(Decode(R"({"event":"KickedEvent","id":1E+15})", GeneratedJson).Message.As<EventResponse>()->Id,
              1'000'000'000'000'000u);
    EXPECT_EQ(Decode(R"({"request":"UpdateChestQueues"})", GeneratedJson).Type, ResponseType::Response);

    // An object that yields no class throws. The last text shows that an unknown $type is not
    // rescued by a request name that would have been found.
    for (const char* json :
         {R"({"event":"Nothing"})", R"({"status":"ok","error":""})", R"({"$type":"X","request":"Ping"})"})
        EXPECT_THAT(FailureOf([&] { Decode(json, GeneratedJson); }),
                    HasSubstr("Can't find Type for deserialization (json={"));
    // These give a null message without throwing; in the last, $type names a real class, but one
    // of a request and not of an answer.
    for (const char* json : {"[]", "{", R"({"$type":"Game.Server.Request.PingRequest"})"})
        EXPECT_FALSE(Decode(json, GeneratedJson).Message) << json;
}

// The class of a request is looked for where its fields are, so that it is read as what it is written as.
TEST(Envelope, GeneratedJsonNamesANestedRequestWhereItFindsItsFields) {
    const auto serializer = MakeRequestSerializer(GeneratedJson);
    for (const char* json :
         {R"({"data":{"request":"Ping","requestId":7}})", R"({"id":1,"response":{"request":"Ping","requestId":7}})"}) {
        const Ptr<IRequest> request = serializer->DeserializeRequest(ToBytes(json));
        EXPECT_TRUE(request.Is<PingRequest>()) << json;
        EXPECT_EQ(request->requestId, 7u) << json;
        // Written out and read again, the request must keep its text, so the nesting it came in
        // leaves no trace.
        EXPECT_EQ(TextOf(*serializer->DeserializeRequest(serializer->Serialize(*request).Content())), TextOf(*request))
            << json;
    }
}

TEST(Envelope, StatusesAreExactTexts) {
    const auto read = [](const char* json) { return Decode(json).Message.As<RequestResponse>(); };
    EXPECT_EQ(read(R"({"request":"Ping","status":"outdatedmodel"})")->Status, StatusCode::OutDatedModel);
    // Case matters: OK in capitals is as unknown as a status that is absent.
    EXPECT_EQ(read(R"({"request":"Ping","status":"OK"})")->Status, StatusCode::Unknown);
    EXPECT_EQ(read(R"({"request":"Ping"})")->Status, StatusCode::Unknown);
    // An absent error stays without a value and does not become an empty text.
    EXPECT_EQ(read(R"({"request":"Ping"})")->Error, std::nullopt);
    EXPECT_EQ(StatusCode::Ok.ToString(), "(ErrorCode){ code=ok, message=No error }");
}

TEST(Envelope, NoLogLineOrErrorShowsASecret) {
    const LogCapture log;
    for (const RequestSerializer kind : {Json, GeneratedJson}) {
        // A whole object under a secret key, an array at the top, and a text that breaks off
        // inside the secret, so masking cannot count on well-formed input. The failure's text is
        // logged too, which lets one capture check both log lines and errors.
        for (const char* json :
             {R"({"request":"Nothing","sid":"SECRET","a":[{"userId":"SECRET","udid":{"b":"SECRET"}}]})",
              R"([{"sid":"SECRET"}])", R"({"sid":"SECRET)"})
            Log::Info("{0}", FailureOf([&] { MakeRequestSerializer(kind, true)->Deserialize(AsBytes(json)); }));
    }
    EXPECT_FALSE(log.Has("SECRET"));
    // The udid object is replaced as a whole, not searched for secrets inside it.
    EXPECT_TRUE(log.Has(R"([JRS] <<< {"request":"Nothing","sid":"***","a":[{"userId":"***","udid":"***"}]})"));
}

TEST(Envelope, DoneDeliversOnlyTheRightClass) {
    std::vector<Ptr<PingResponse>> delivered;
    PingRequest ping({Owner::None(), [&](Ptr<PingResponse> answer) { delivered.push_back(answer); }});
    const auto pong = Pong();
    ping.Done(pong);
    // A null answer is delivered to the callback like a real one, so callbacks must expect it;
    // only an answer of another class throws, and that one is not delivered.
    ping.Done(nullptr);
    EXPECT_THROW(ping.Done(Make<RequestResponse>()), ArgumentError);
    EXPECT_EQ(delivered, (std::vector<Ptr<PingResponse>>{pong, nullptr}));

    const RequestTimeoutException timeout(StampedPing(), "Request timeout");
    // The parent is printed inside its wrapper with the request it concerns, whose text leaves out
    // cm and the ids.
    EXPECT_EQ(NetworkException("Lost", std::make_exception_ptr(timeout)).ToString(),
              "(NetworkException){ Message=Lost, Parent=(TimeoutException){ Message=Request timeout, "
              "Request=(PingRequest){ request=Ping, SkipOnReconnect=False } } at\n } at\n ");
}

} // namespace
} // namespace corvane
