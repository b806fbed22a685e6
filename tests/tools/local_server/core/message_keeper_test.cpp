/*
 * Hands a keeper two requests, several answers and an event, then reads back the files it wrote
 * and compares them with what went in. Requests reach the keeper as objects, outgoing messages as
 * the JSON text a separately made serializer produced, with the name of the request answered or an
 * empty name for an event.
 */
#include "local_server/core/message_keeper.h"

#include "base/files.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/requests/social_requests.h"
#include "game/ground/connection/responses/social_responses.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "support/log_watch.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct KeptForm {
    RequestSerializer Kind;
    std::string_view File;
};

// The message's name replaces {0}, so request_InviteFriendRequest gives
// json_message/request_InviteFriendRequest.json. Two forms share each folder, and the extension
// alone keeps their files apart.
constexpr KeptForm KeptForms[] = {
    {RequestSerializer::Json, "json_message/{0}.json"},
    {RequestSerializer::GeneratedJson, "json_message/{0}.gjson"},
    {RequestSerializer::GeneratedBinary, "binary_message/{0}.bin"},
    {RequestSerializer::GeneratedBinaryWithTypeId, "binary_message/{0}.binid"},
};

std::string SentAsJson(const ByteData& written) {
    return std::string(AsText(written.Content()));
}

TEST(MessageKeeper, KeepsTheFirstOfEachKindInEveryFormAsTheClientAndTheServerReadIt) {
    const LogWatch watch;
    const TempDir folder;
    MessageKeeper keeper(folder.Path(), RequestSerializer::Json);
    const auto server = MakeRequestSerializer(RequestSerializer::Json);

    InviteFriendRequest invite;
    invite.nickname = "ann";
    keeper.Read(invite);
    // A second request of the same kind must leave the first one's files alone; if it overwrote
    // them, the loop below would read "bob".
    invite.nickname = "bob";
    keeper.Read(invite);

    GetFriendsResponse refused;
    refused.Status = StatusCode::Error;
    keeper.Sent(SentAsJson(server->SerializeResponse(refused, "GetFriendsRequest")), "GetFriendsRequest");
    EXPECT_FALSE(Files::Exists(folder / "json_message/answer_GetFriendsRequest.json")) << "a refusal is no seed";
    // Nor is the bare status that answers an action of no known kind, which the client would not read.
    keeper.Sent(R"({"request":"NoSuchRequest","status":"error","error":"Unknown action"})", "NoSuchRequest");
    EXPECT_FALSE(Files::Exists(folder / "json_message/answer_NoSuchRequest.json"));
    GetFriendsResponse friends;
    friends.Response = {{GetFriendsResponse::Data{.ExpireTime = 77, .UserId = "friend-of-ann"}}};
    keeper.Sent(SentAsJson(server->SerializeResponse(friends, "GetFriendsRequest")), "GetFriendsRequest");

    // A file that is there already stays as it is.
    Files::WriteText(folder / "binary_message/event_NewMail.bin", "kept before");
    NewMailEventResponse mail;
    mail.Id = 12;
    ServerData::Mail gift;
    gift.title = "A gift";
    gift.time = TimeUtils::FromUnixTime(1'900'000'000);
    gift.expire = TimeUtils::FromUnixTime(1'900'086'400);
    mail.Data = {{gift}};
    keeper.Sent(SentAsJson(server->SerializeEvent(mail)), "");

    for (const KeptForm& form : KeptForms) {
        SCOPED_TRACE(ToString(form.Kind));
        const auto serializer = MakeRequestSerializer(form.Kind);
        const Bytes request = Files::Read(folder / Args(form.File, "request_InviteFriendRequest"));
        EXPECT_EQ(serializer->DeserializeRequest(request).As<InviteFriendRequest>()->nickname, "ann");

        const Bytes answer = Files::Read(folder / Args(form.File, "answer_GetFriendsRequest"));
        const Ptr<ResponseBase> read = serializer->Deserialize(answer).Message;
        // The message arrives behind a base pointer, so its type is settled before the texts are
        // compared.
        ASSERT_TRUE(read.Is<GetFriendsResponse>());
        EXPECT_EQ(read->ToString(), friends.ToString());

        const Bytes event = Files::Read(folder / Args(form.File, "event_NewMail"));
        // The .bin file was there before the event came, so this form alone still holds the old
        // text. The other three come from the mail, which shows that one existing file does not
        // hold back its siblings.
        if (form.Kind == RequestSerializer::GeneratedBinary)
            EXPECT_EQ(AsText(event), "kept before");
        else
            EXPECT_EQ(serializer->Deserialize(event).Message->ToString(), mail.ToString());
    }
}

} // namespace
} // namespace corvane
