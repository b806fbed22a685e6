#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// These two actions have no answer class of their own: the plain status answer must read as a success, or the client
// would ask for a restart and the requests behind them would wait forever.
TEST(StatusOnlyAnswers, NeedNoClassOfTheirOwnAndLetTheNextRequestGo) {
    ClientDriver client;
    client.Boot();
    const Ref<IServerManager> server = AppController::Server();
    server->UpdateChestQueues(ResourceId(5));
    server->RemoteResurrect(ResurrectState::Requested);
    std::optional<bool> behind;
    server->CollectWreckages({Owner::None(), [&](bool ok) { behind = ok; }});
    client.WaitUntil([&] { return behind.has_value(); });
    EXPECT_TRUE(*behind);
    EXPECT_TRUE(client.Lines.Has(R"({"request":"UpdateChestQueues","status":"ok","error":""})"));
    EXPECT_TRUE(client.Lines.Has(R"({"request":"RemoteResurrectRequest","status":"ok","error":""})"));
    EXPECT_FALSE(ServerErrorWindow::Top());
}

} // namespace
} // namespace corvane
