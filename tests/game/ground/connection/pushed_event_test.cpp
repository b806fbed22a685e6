/*
 * Runs a real `ConnectionOwner` against a scripted server on the loopback address and follows one
 * pushed event through it. The test connects, answers the login, pushes the event and then sends a
 * ping, whose text must carry the event's number. The listener notes the thread it is called on,
 * and `time.Step` between these stages gives both sides their turn.
 */
#include "game/ground/connection/connection_owner.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/scripted_server.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

#include <thread>

namespace corvane {
namespace {

using testing::HasSubstr;

// A pushed event is read on the worker, handed to the main thread with what it holds, and its number rides on the
// next request.
TEST(PushedEvent, ReachesTheMainThreadAndIsConfirmedByTheNextRequest) {
    MainThread::Release();
    ClientDriver time; // Never launched.
    ScriptedServer server;
    const auto owner = Make<ConnectionOwner>();
    owner->Address = {"127.0.0.1", server.Port()};
    owner->Open({.Compression = CompressionType::None});

    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> heardOn;
    Ptr<CurrencyChangedEventResponse> heard;
    // The listener hears other messages too, so it picks out the currency event by its type.
    owner->Link->ResponseEvent.Add(owner.Get(), [&](const Ptr<IRequest>&, const Ptr<ResponseBase>& message) {
        if (const auto currency = message.As<CurrencyChangedEventResponse>()) {
            heard = currency;
            heardOn = std::this_thread::get_id();
        }
    });

    owner->Link->Connect();
    time.Step(8);
    server.Read();
    server.Write(ScriptedServer::Frame(R"({"request":"Login","status":"ok"})"));
    time.Step(8);
    server.Write(
        ScriptedServer::Frame(R"({"event":"CurrencyChanged","id":51,"data":{"config":7,"count":300,"delta":50}})"));
    time.Step(8);

    ASSERT_TRUE(heard);
    // `heardOn` is still empty if nothing was heard, and an empty optional never equals a thread
    // id.
    EXPECT_EQ(heardOn, mainThread);
    EXPECT_EQ(heard->Id, 51u);
    ASSERT_TRUE(heard->Data);
    EXPECT_EQ(heard->Data->Config, ResourceId(7));
    EXPECT_EQ(heard->Data->Count, 300);
    EXPECT_EQ(heard->Data->Delta, 50);

    owner->Ping();
    time.Step(8);
    // 51 is the `id` of the event pushed above.
    EXPECT_THAT(server.Read(), HasSubstr(R"({"cm":51,"request":"Ping")"));
    EXPECT_TRUE(owner->Errors.empty());
    owner->Link = nullptr;
    MainThread::Release();
}

} // namespace
} // namespace corvane
