/*
 * Checks that the cheat factory puts its arguments into the right record fields and that the
 * record survives the binary form. The first test compares JSON after the envelope, which
 * CheatJsonOf cuts off. The second reads a request back and looks at its bytes and log text. The
 * last calls Done by hand, without a connection, to show how the two kinds of callback are served.
 */
#include "game/ground/connection/requests/cheat_request_factory.h"

#include "game/ground/connection/serialization/request_serializer.h"
#include "game/ground/connection/wire_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

ByteData EncodeCheat(const IRequest& request, RequestSerializer kind) {
    return MakeRequestSerializer(kind)->Serialize(request);
}

// What follows the envelope in plain JSON.
std::string CheatJsonOf(const IRequest& request) {
    // The envelope must end with a null confirmation and a comma, so this works for requests with
    // at least one own field. Each cheat has one, its action.
    constexpr std::string_view last = R"("confirmRequestId":null,)";
    const std::string json = JsonOf(EncodeCheat(request, RequestSerializer::Json));
    return json.substr(json.find(last) + last.size());
}

// Many arguments have like types, so a swap would still compile. SetTournamentRating, for one,
// sends the player 42 as "count" and the rating 1500 as "resourceId", names that do not give the
// mix-up away.
TEST(CheatRequestFactory, ArgumentsLandInTheFieldsThatTheServerReads) {
    using F = CheatRequestFactory;
    // An empty list of modifiers has to be written as [], not left out.
    const std::vector<ResourceId> none;
    // Each row holds a built request and its exact JSON. An action without a record, such as
    // ClearData, has no "data" key.
    const struct {
        Ptr<CheatAccountRequest> request;
        std::string_view json;
    } cases[] = {
        {F::ClearData(), R"("action":0})"},
        {F::SetTournamentRating(PlayerId(42), 1500),
         R"("action":25,"data":{"count":42,"resourceId":1500,"_class":"resourceCount"}})"},
        {F::SetGameBoardPosition(ResourceId(7), 3),
         R"("action":32,"data":{"count":3,"resourceId":7,"_class":"resourceCount"}})"},
        {F::GiveAmulet(ResourceId(5), ResourceId(6), none),
         R"("action":30,"data":{"shipResId":5,"amuletResId":6,"modifiersResIds":[],"_class":"giveAmuletCheatData"}})"},
        {F::UnlockStory(9, ResourceId(4), 2),
         R"("action":4,"data":{"count":9,"resourceId":4,"complexity":2,"_class":"unlockStoryData"}})"},
        {F::DumpMatchMakingInternals("m", 2), R"("action":8,"data":{"name":"m","count":2,"_class":"countNameData"}})"},
        {F::SkipTime(60, SkipTimeType::DateTime),
         R"("action":23,"data":{"delta":60,"type":1,"_class":"skipTimeData"}})"},
        {F::UpdateTournamentEnemies({PlayerId(3), PlayerId(-4)}),
         R"("action":27,"data":{"players":[3,-4],"_class":"playersData"}})"},
        {F::GiveAllAmulets(ResourceId(8)),
         R"("action":31,"data":{"amuletConfig":8,"_class":"giveAllAmuletsCheatData"}})"},
        {F::RestartTournament(), R"("action":29})"},
    };
    // Key for key, in the order the server's readers expect, with "_class" last.
    for (const auto& [request, json] : cases)
        EXPECT_EQ(CheatJsonOf(*request), json);
}

TEST(CheatRequestFactory, ARecordComesBackAsItsOwnClassAndAnEmptyOneIsOnePresenceByte) {
    const Ptr<CheatAccountRequest> rating = CheatRequestFactory::SetTournamentRating(PlayerId(42), 1500);
    const Ptr<IRequest> read =
        MakeRequestSerializer(RequestSerializer::GeneratedBinary)
            ->DeserializeRequest(EncodeCheat(*rating, RequestSerializer::GeneratedBinary).Content());
    // The request holds its record by a base pointer, so this cast succeeds only if the reader
    // built the same class that was written.
    const Ptr<ResourceCount> data = read.As<CheatAccountRequest>()->data.As<ResourceCount>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->count, 42);
    EXPECT_EQ(data->resourceId, ResourceId(1500));

    const std::string cleared =
        ToHex(BytesOf(EncodeCheat(*CheatRequestFactory::ClearData(), RequestSerializer::GeneratedBinary)));
    EXPECT_TRUE(cleared.ends_with("8000")) << cleared; // The action 0, and no record.
    EXPECT_EQ(rating->ToString(), "(CheatAccountRequest){ action=SetTournamentRating, data=ResourceCount }");
    EXPECT_EQ(RollGameBoardCheatRequest(ResourceId(7), 3).ToString(),
              "(RollGameBoardCheatRequest){ request=RollGameBoardCheatRequest, gameBoardConfig=(ResourceId){ Id=7 }, "
              "turns=3 }");
}

// A callback may take no argument or take the answer. Both are stored in the request and run when
// Done is called, here with the same answer for each.
TEST(CheatRequestFactory, APlainCallbackHearsOfTheAnswerAndAnAskingOneGetsIt) {
    int plain = 0;
    std::optional<std::string> asked;
    // The callbacks refer to locals of this test, which is fine because Done is called before they
    // go out of scope.
    const Ptr<CheatAccountRequest> kick = CheatRequestFactory::Kick({Owner::None(), [&] { ++plain; }});
    const Ptr<CheatAccountRequest> score = CheatRequestFactory::GetGearScore(
        {Owner::None(), [&](const Ptr<CheatAccountResponse>& answer) { asked = answer->data; }});
    const auto answer = Make<CheatAccountResponse>();
    answer->data = "1234";
    kick->Done(answer);
    score->Done(answer);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(asked, "1234");
    CheatRequestFactory::ResetShield()->Done(answer); // No callback at all.
}

} // namespace
} // namespace corvane
