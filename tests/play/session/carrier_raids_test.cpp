/*
 * Checks the client's three carrier calls, search, revenge and collection, against the local
 * server. A test prepares the server's state through Change() or Plan(), sends requests through
 * IServerManager and lets frames run until the answers are in. Success comes back through the
 * callback, even when nothing was found, while a refusal opens ServerErrorWindow and leaves the
 * callback uncalled.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/modes/carrier_mode.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using FoundCarrier = std::optional<std::optional<FindCarrierData>>;

// Makes a callback that stores the answer in place, which must outlive the request. The outer
// optional tells whether an answer came, the inner one whether it holds a carrier. Assigning empty
// data still fills the outer level, so "answered with none" differs from "not answered yet".
Callback<void(const std::optional<FindCarrierData>&)> Into(FoundCarrier& place) {
    return {Owner::None(), [&place](const std::optional<FindCarrierData>& data) { place = data; }};
}

ConfigId<ModeConfig> RaidMode() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Carrier"));
}

// A rival raids the player, whose log then names flight 1.
void Raided(ClientDriver& client) {
    client.Server().Change(AppController::Server()->Uid().Id, [](Turn& turn) { Raids::Raid(turn, 6); });
}

// A search finds one of the raid point's made-up carriers; a revenge finds the raider.
TEST(CarrierRaids, TheSearchesHandOnWhatTheServerFoundAndCollectingReportsTheAnswer) {
    ClientDriver client;
    client.Boot();
    // Has to come before the revenge below, which looks up flight 1 in the player's log.
    Raided(client);
    const Ref<IServerManager> server = AppController::Server();
    FoundCarrier found, byFight;
    std::optional<bool> collected;
    server->FindCarrier(RaidMode(), 1, MissionComplexity::Easy, Into(found));
    server->GetCarrierByFightId(1, Into(byFight));
    server->CollectWreckages({Owner::None(), [&](bool ok) { collected = ok; }});
    // The three requests are sent without waiting for one another, so this waits for the last
    // answer, whichever it is.
    client.WaitUntil([&] { return found && byFight && collected; });
    // Stops the test if the search found none, because the next line reads through the inner
    // optional.
    ASSERT_TRUE(*found);
    EXPECT_LT((*found)->CarrierOwner.Id, -2);
    ASSERT_TRUE(*byFight);
    EXPECT_EQ((*byFight)->NickName, "Vega");
    EXPECT_TRUE(*collected);
}

// A raid point that offers no carrier finds none: the answer is ok and empty, not an error that asks for a restart.
TEST(CarrierRaids, ASearchOnAPointWithoutCarriersAnswersWithNone) {
    ClientDriver client;
    client.Boot();
    const auto setInfos = [&](bool empty) {
        client.Server().Change(AppController::Server()->Uid().Id, [empty](Turn&) {
            // Static, because the list is saved in one call of Change() and put back in another,
            // after the first lambda is gone.
            static std::optional<std::vector<Ptr<CarrierModePointOptionsConfig::CarrierInfo>>> kept;
            const Ptr<CarrierModeConfig> raid = RaidMode().Load().As<CarrierModeConfig>();
            const Ptr<ModePointConfig> point = raid ? raid->GetPoint(1) : nullptr;
            const Ptr<CarrierModePointOptionsConfig> options =
                point ? point->OptionsConfig.Load().As<CarrierModePointOptionsConfig>() : nullptr;
            // Leaves only this lambda on failure, not the test; it keeps the lines below from
            // using a null record.
            ASSERT_TRUE(options);
            if (empty) {
                kept = options->CarrierInfos;
                options->CarrierInfos = std::vector<Ptr<CarrierModePointOptionsConfig::CarrierInfo>>();
            } else {
                options->CarrierInfos = kept;
            }
        });
    };
    setInfos(true);
    FoundCarrier found;
    AppController::Server()->FindCarrier(RaidMode(), 1, MissionComplexity::Easy, Into(found));
    client.WaitUntil([&] { return found.has_value(); });
    // Restores the shared record once the answer is in, and before the checks, so that later tests
    // find the carriers again.
    setInfos(false);
    EXPECT_FALSE(*found);
    EXPECT_EQ(ServerErrorWindow::Top(), nullptr);
}

TEST(CarrierRaids, ARevengeOnAFlightWithoutALogIsRefused) {
    ClientDriver client;
    client.Boot();
    bool called = false;
    AppController::Server()->GetCarrierByFightId(42, {Owner::None(), [&](const auto&) { called = true; }});
    // The window shows that the refusal has arrived. Without this wait the check below would pass
    // merely because nothing had been answered yet.
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_FALSE(called);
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

// Each search and collection writes its line in the debug log, with the player but never the user id; and a call
// without a callback is still sent.
TEST(CarrierRaids, EachCallIsLoggedWithoutTheUserIdAndNeedsNoCallback) {
    ClientDriver client;
    client.Boot();
    Raided(client);
    const Ref<IServerManager> server = AppController::Server();
    // The level sits in a shared config, so it applies to the calls that follow until it is set
    // again.
    ServerConfig::Instance()->ManagerLogLevel = ServerLogLevel::Debug;
    server->FindCarrier(RaidMode(), 1, MissionComplexity::Easy, {});
    server->GetCarrierByFightId(1, {});
    std::optional<bool> collected;
    server->CollectWreckages({});
    // The same call with a callback gives the test something to wait for; together with the one
    // before it makes the count of 2 below.
    server->CollectWreckages({Owner::None(), [&](bool ok) { collected = ok; }});
    client.WaitUntil([&] { return collected.has_value(); });
    ServerConfig::Instance()->ManagerLogLevel = ServerLogLevel::Error;
    // Sent at level Error, this call must leave no debug lines, so the counts for FindCarrier stay
    // at 1.
    server->FindCarrier(RaidMode(), 1, MissionComplexity::Easy, {});

    // The masked form that is expected after each operation's name: the user id appears as
    // asterisks, the player's Uid in full.
    const std::string tail = Args("/Type=Unknown, UserId=***, Uid={0}/", server->Uid());
    for (const char* operation : {"FindCarrier", "GetCarrierByFightId"})
        EXPECT_EQ(client.Lines.Count(Args("] {0}\n{1}", operation, tail)), 1) << operation;
    EXPECT_EQ(client.Lines.Count(Args("] CollectWreckages\n{0}", tail)), 2);
    EXPECT_EQ(client.Lines.Count("Schedule request (FindCarrierRequest)"), 1);
    EXPECT_EQ(client.Lines.Count("Schedule request (GetCarrierByFightIdRequest)"), 1);
    // Looks for the real user id in every captured line, not just in those matched above.
    EXPECT_FALSE(client.Lines.Has(AppContainerHolder::Container()->Get<IUserIdManager>()->Id()));
}

} // namespace
} // namespace corvane
