#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/connection_owner.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_login_manager.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A second connection that signs in with the same session makes the server push "ReplaceConnection" to the first.
TEST(ReplacedConnection, APushedReplacementShowsTheDuplicateWindowAndTheClientStaysAway) {
    ClientDriver client;
    client.Boot();
    const LoginData& login = AppController::Login()->Data();
    const auto second = Make<ConnectionOwner>();
    second->Address = login.gameServer.Address();
    second->Session = login.session;
    second->Open({.Compression = CompressionType::None});
    second->Link->Connect();

    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_TRUE(client.Get<Label>("Body/Message")->Text().ends_with("another device."));
    EXPECT_TRUE(client.Lines.Has(R"("event":"ReplaceConnection")"));
    EXPECT_TRUE(second->Errors.empty());

    // Disconnected for good: what is asked now neither goes out nor signs in again.
    const int logins = client.Lines.Count("/players/api/v2/auth/");
    const int pings = client.Lines.Count(R"(>>> {"cm":)");
    ASSERT_GT(pings, 0);
    AppContainerHolder::Container()->Get<IConnectionManager>()->Ping({});
    client.Run(5);
    EXPECT_EQ(client.Lines.Count("/players/api/v2/auth/"), logins);
    EXPECT_EQ(client.Lines.Count(R"(>>> {"cm":)"), pings);
    second->Link = nullptr;
}

} // namespace
} // namespace corvane
