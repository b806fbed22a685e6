/*
 * Plays the login service by hand against a running client and checks what the login code sends
 * and what it makes of the replies. The first three tests start logins through the fixture, read
 * and answer each request as the service, then compare the collected results. The fourth plays the
 * game server too, up to the client's restart. The last two need no connection: they parse login
 * data directly and ask it for the server's state and for a deciphered id.
 */
#include "base/hash/crypt_utils.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/scripted_server.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/login_manager.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

// A login manager of its own in a running client, with the test as its service.
struct LoginService : testing::Test {
    // The client boots against its own server first. Only then does the address change, so that
    // later logins reach Service, where the test writes each reply itself.
    LoginService() {
        Client.Boot();
        LaunchSettings::Set("Server.Url", Args("http://127.0.0.1:{0}", Service.Port()));
    }

    void Login(SocialNetwork network, std::string userId) {
        Manager->Login(network, std::move(userId), false,
                       {Manager, [this](const LoginData& data) {
                            // Each callback leaves one entry, such as "bob is 8" or "invalid", so
                            // the list shows the order of the answers as well as their number.
                            Results.push_back(data.isValid ? data.userId + " is " + data.id : "invalid");
                        }});
    }

    // Gives the request that it answers.
    std::string Answer(std::string_view body, int status = 200) {
        std::string request;
        // A request may arrive in pieces, so the reads are added up until the blank line that ends
        // an HTTP header. This suits requests without a body only.
        Client.WaitUntil([&] { return (request += Service.Read()).ends_with("\r\n\r\n"); });
        Service.Write(
            Args("HTTP/1.1 {0} -\r\nContent-Length: {1}\r\nConnection: close\r\n\r\n{2}", status, body.size(), body));
        Client.Step(5);
        return request;
    }

    ClientDriver Client;
    ScriptedServer Service;
    Ptr<LoginManager> Manager = Make<LoginManager>();
    std::vector<std::string> Results;
};

TEST_F(LoginService, OnlyCallsForOneIdentityShareARequest) {
    Login(SocialNetwork::Unknown, "a b&é");
    Login(SocialNetwork::Halden, "bob");
    Login(SocialNetwork::Unknown, "a b&é");
    // The reply spells its keys "ID" and "gameserver" and names another user, yet both callers get
    // "a b&é is 7": letter case does not matter, and the user id stays the one asked for. In the
    // query a bare & would end the parameter, hence %26.
    EXPECT_THAT(Answer(R"({"ID":"7","userId":"forged","gameserver":{"instance":"a1"}})"),
                ContainsRegex(R"(^GET /players/api/v2/auth/\?type=0&userId=a%20b%26%C3%A9&platform=Android)"
                              R"(&version=[^&]+&debug=0&utcOffset=-?[0-9]+&language=[^&]+&country=[^&]* HTTP)"));
    // Bob's request is built after the first reply, or it could not carry the instance a1 that
    // came with it.
    EXPECT_THAT(Answer(R"({"id":"8"})"), AllOf(HasSubstr("?type=14&userId=bob&"), HasSubstr("&instance=a1 HTTP")));
    EXPECT_THAT(Results, ElementsAre("a b&é is 7", "a b&é is 7", "bob is 8"));
}

TEST_F(LoginService, ARetryIsMarkedAndNoFailureLogsASecret) {
    Client.ExpectLog("Can't read login data");
    Login(SocialNetwork::Unknown, "top-secret");
    EXPECT_THAT(Answer("", 503), Not(HasSubstr("aa=1")));
    // The JSON lacks its closing brace, so the retry gets a reply that cannot be parsed. The
    // secret stands in the user id and in this body, so a log line quoting either would be found.
    EXPECT_THAT(Answer(R"({"session":"top-secret")"), HasSubstr("&aa=1 HTTP"));
    EXPECT_THAT(Results, ElementsAre("invalid"));
    EXPECT_TRUE(Manager->LastError());
    EXPECT_FALSE(Client.Lines.Has("top-secret"));
}

// A shut-down service starts over: no instance to return to, no error left over.
TEST_F(LoginService, ShuttingDownForgetsTheInstanceAndTheLastError) {
    Client.ExpectLog("Can't read login data");
    Login(SocialNetwork::Unknown, "ann");
    Answer(R"({"id":"7","gameServer":{"instance":"a1"}})");
    Login(SocialNetwork::Unknown, "ann");
    // Three failed replies belong to one login: the request and its two retries leave a single
    // "invalid" in the results.
    Answer("", 404);
    Answer("", 404);
    Answer("", 404);
    ASSERT_TRUE(Manager->LastError());

    Manager->OnShutdown();
    EXPECT_FALSE(Manager->LastError());
    Login(SocialNetwork::Unknown, "ann");
    EXPECT_THAT(Answer(R"({"id":"7"})"), Not(HasSubstr("instance=")));
    EXPECT_THAT(Results, ElementsAre("ann is 7", "invalid", "ann is 7"));
}

TEST_F(LoginService, AModelThatCannotBeReadEndsInTheRestartQuestion) {
    Client.AllowLog("Can't");
    const std::string realService = Client.Server().Url();
    for (const std::string_view model : {R"({"uid":5,"ts":-1,"player":{}})", R"({"uid":5,"ts":1,"player":null})"}) {
        SCOPED_TRACE(model);
        // Looked up anew in each pass, because the pass before ended in a restart of the client.
        const Ref<IConnectionManager> link = AppContainerHolder::Container()->Get<IConnectionManager>();
        const Ptr<ServerData> before = link->Data();
        ScriptedServer game;
        LaunchSettings::Set("Server.Url", Args("http://127.0.0.1:{0}", Service.Port()));
        link->ReConnect(SocialNetwork::Unknown, "ann", {});
        Answer(Args(R"({{"gameServer":{{"ip":"127.0.0.1","port":{0},"maintenance":{{"state":1}}}}}})", game.Port()));
        Client.WaitUntil([&] { return !game.Read().empty(); });
        game.Write(
            ScriptedServer::Frame(Args(R"({{"request":"Login","status":"ok","response":{{"model":{0}}}}})", model)));
        Client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; }, 1);
        // The model was refused as a whole: the connection still holds the very data object it had
        // before.
        EXPECT_EQ(link->Data(), before);

        // The address goes back before the question is answered, since the restarted client signs
        // in again and needs a service that replies without the test.
        LaunchSettings::Set("Server.Url", realService);
        ServerErrorWindow::Top()->Answer(true);
        Client.WaitForRestart();
    }
}

TEST_F(LoginService, TheAnswerSaysWhetherThereIsAServerToPlayOn) {
    const struct {
        std::string_view Maintenance;
        bool IsValid;
        bool CanPlay;
    } cases[] = {{R"({"state":1})", true, true},
                 {R"({"state":2})", true, true},
                 {R"({"state":3})", true, false},
                 {R"({"state":4})", true, false},
                 {R"({"state":5})", true, true},
                 {R"({"state":6})", false, false},
                 {"{}", false, false},
                 {R"({"state":1,"underwayTill":-1})", false, false}};
    // Validity and playability differ: states 3 and 4 are valid but give no play, while a missing
    // state, or a negative underwayTill beside state 1, makes the whole status invalid.
    for (const auto& row : cases) {
        const ServerStatus status = ServerStatus::FromLoginData(
            LoginData::Parse(Args(R"({{"gameServer":{{"maintenance":{0}}}}})", row.Maintenance)));
        EXPECT_EQ(status.IsValid, row.IsValid) << row.Maintenance;
        EXPECT_EQ(status.IsCanPlayMissions(), row.CanPlay) << row.Maintenance;
    }
}

TEST_F(LoginService, TheRelaysApplicationIdIsDecipheredOnlyWhenItIsInUse) {
    // The hash is made with the key from the launch settings, so the test holds for whatever key
    // is configured there.
    const std::string hash =
        ToBase64(CryptUtils::Transform(AsBytes("relay"), AsBytes(LaunchSettings::Text("Coop.DecodeKey"))).value());
    const auto idOf = [](std::string_view use, std::string_view hash) {
        return LoginData::Parse(Args(R"({{"gameServer":{{"photonServer":{{"use":{0},"hash":"{1}"}}}}}})", use, hash))
            .gameServer.realtimeServer.CoopCloudApplicationId();
    };
    EXPECT_EQ(idOf("true", hash), "relay");
    EXPECT_FALSE(idOf("false", hash));
    EXPECT_FALSE(idOf("true", "no Base64!"));
}

} // namespace
} // namespace corvane
