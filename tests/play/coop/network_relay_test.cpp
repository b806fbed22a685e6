/*
 * Starts a networked game against a fake relay and checks the identity its client is made with,
 * the room request it sends and that Exit removes the client. The fake is installed before
 * StartGame, so the game's client is made through it.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/coop/network/i_network_manager.h"
#include "support/client/client_driver.h"
#include "support/coop/fake_relay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The relay admits a player by its id and its session; the session's id must never reach the log.
TEST(NetworkRelay, AClientIsMadeWithThePlayersIdAndSessionWhichTheLogNeverShows) {
    ClientDriver client;
    client.Boot();
    FakeRelay relay;
    relay.Install();
    const Ref<INetworkManager> network = AppController::Network();
    network->StartGame({.RoomName = "flight-1", .IsMaster = true});
    client.Run(0.5);

    ASSERT_EQ(relay.Settings.size(), 1u);
    const RelayClientSettings& settings = relay.Settings[0];
    EXPECT_EQ(settings.PlayerId, AppController::Server()->Uid().Id);
    // Without this the equality above would also hold for two ids that are both zero.
    EXPECT_GT(settings.PlayerId, 0);
    ASSERT_FALSE(settings.SessionId.empty());
    EXPECT_FALSE(client.Lines.Has(settings.SessionId));
    EXPECT_EQ(relay.Requests, std::vector<std::string>{"create flight-1"});
    EXPECT_TRUE(network->IsConnected());
    network->Exit();
    EXPECT_TRUE(relay.Clients().empty());
}

} // namespace
} // namespace corvane
