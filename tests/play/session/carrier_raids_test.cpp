#include "game/app/app_controller.h"
#include "game/server/session/i_server_manager.h"
#include "game/ui/windows/server_error_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using FoundCarrier = std::optional<std::optional<FindCarrierData>>;

Callback<void(const std::optional<FindCarrierData>&)> Into(FoundCarrier& place) {
    return {Owner::None(), [&place](const std::optional<FindCarrierData>& data) { place = data; }};
}

// The local server knows no other carriers yet, so both searches find none, and there is no wreckage to collect.
TEST(CarrierRaids, TheSearchesHandOnAnAbsentCarrierAndCollectingReportsTheAnswer) {
    ClientDriver client;
    client.Boot();
    const Ref<IServerManager> server = AppController::Server();
    FoundCarrier found, byFight;
    std::optional<bool> collected;
    server->FindCarrier(ConfigId<ModeConfig>(7), 3, MissionComplexity::Hard, Into(found));
    server->GetCarrierByFightId(42, Into(byFight));
    server->CollectWreckages({Owner::None(), [&](bool ok) { collected = ok; }});
    client.WaitUntil([&] { return found && byFight && collected; });
    EXPECT_FALSE(*found);
    EXPECT_FALSE(*byFight);
    EXPECT_TRUE(*collected);
}

TEST(CarrierRaids, ARefusedCollectionNeverCallsBack) {
    ClientDriver client;
    client.Boot();
    client.Server().Plan("CollectWreckagesRequest", Fault::Refuse);
    bool called = false;
    AppController::Server()->CollectWreckages({Owner::None(), [&](bool) { called = true; }});
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_FALSE(called);
}

} // namespace
} // namespace corvane
