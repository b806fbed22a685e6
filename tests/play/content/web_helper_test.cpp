/*
 * Sends web requests from a booted client to a loopback server that answers when the test says so,
 * and records what the callbacks hear. It covers the time-out, the disposed token, what the log
 * shows of an address, and the refusal of file addresses.
 */
#include "game/ground/engine_utils/web/web_helper.h"

#include "play/content/held_server.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class WebRequests : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    // Body and error are appended to one string, so a second callback for the same request would
    // show.
    Token Get(std::string url, int timeout) {
        return WebHelper::Get(std::move(url), {Owner::None(), [this](const Bytes& body) { heard += AsText(body); }},
                              {Owner::None(), [this](const WebHelperException&) { heard += "[error]"; }}, timeout);
    }

    // The client is declared last and thus destroyed first, while the server and the string that
    // its callbacks fill still exist.
    std::string heard;
    HeldServer server;
    ClientDriver client;
};

TEST_F(WebRequests, ASilentServerCostsTheTimeOutAndItsLateAnswerIsNotHeard) {
    Get(server.Url(), 2);
    client.Run(1.9f);
    EXPECT_EQ(heard, "");
    client.Run(0.2f);
    EXPECT_EQ(heard, "[error]");

    server.Answer(ToBytes("late"));
    client.Step(2);
    EXPECT_EQ(heard, "[error]");
}

TEST_F(WebRequests, WithoutATimeOutOnlyTheTokenEndsTheWait) {
    // The disposed request has to go first: it leaves the string empty for the pass that expects
    // "body".
    for (const bool disposed : {true, false}) {
        Token request = Get(server.Url() + "/login?token=hush", 0);
        client.Run(2);
        if (disposed)
            request.Dispose();
        server.Answer(ToBytes("body"));
        client.Step(2);
        EXPECT_EQ(heard, disposed ? "" : "body");
    }
    // The address is logged without its query, which may carry a token.
    EXPECT_FALSE(client.Lines.Has("token"));
    EXPECT_TRUE(client.Lines.Has("[WebHelper] GET " + server.Url() + "/login"));
    EXPECT_FALSE(client.Lines.Has("/login?"));
}

TEST_F(WebRequests, NoAddressReachesALocalFile) {
    Get("file://" + (SourceRoot() / "Makefile").string(), 0);
    client.Step(2);
    EXPECT_EQ(heard, "[error]");
}

} // namespace
} // namespace corvane
