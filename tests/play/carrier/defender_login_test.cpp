/*
 * Plays a raid and its revenge between two accounts on one shared server, with clients that run
 * one after another. Each client lives in a scope of its own, and what passes from one to the next
 * is the server's data, the device folder and the few numbers kept in locals. The order matters:
 * the defender's account must exist before the raid names it, and the raider's balance is read
 * between the raid and the revenge.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/local_server.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"
#include "support/paths.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// Answers for whichever client is running, since the container is reached statically. It is
// therefore read after Boot, and the test keeps the value for use once that client is gone.
int32_t Uid() {
    return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
}

// Reads the balance in a turn on the server rather than from the client's view of it. The -1 stays
// if the turn has not run by the time Change returns, so it cannot pass for a real count.
int32_t CoinsOf(LocalServer& server, int32_t uid) {
    int32_t coins = -1;
    server.Change(uid,
                  [&](Turn& turn) { coins = Wallet::Count(turn, ResourceId(ConfigUtils::IdOf("currencies/Coins"))); });
    return coins;
}

// What the client last sent as the end of a battle.
boost::json::object LastResultSent(const ClientDriver& client) {
    const std::string line = client.Lines.Last("\"request\":\"CompleteMissionRequest\",\"requestId\"");
    // Whatever precedes the first brace is not JSON and is cut off. A line with no brace, an empty
    // one included, gives an empty object, which the caller checks for.
    const size_t json = line.find('{');
    if (json == std::string::npos)
        return {};
    return boost::json::parse(line.substr(json)).as_object().at("result").as_object();
}

// Two players on one server, each on a device of its own. The defender raids the raider (as the server records it),
// and the raider takes revenge on the defender's own carrier to the end: the server pays the raider once, and the
// defender's next login brings the raid in its logs.
TEST(DefenderLogin, ARevengeOnAPlayersCarrierIsPaidOnceAndTheirNextLoginHasTheLog) {
    // Declared before the server and the clients, so it is destroyed after them and their folders
    // last as long as they do.
    const TempDir root;
    LocalServer server({.Package = BuildFolder() / "content", .DataDir = root.Path() / "server"});
    const auto launch = [&](ClientDriver& client) {
        // Set before Boot, because Boot signs in and the address has to be the shared server's by
        // then.
        client.Options.Settings["Server.Url"] = server.Url();
        client.Boot();
    };

    int32_t defender = 0;
    {
        ClientDriver client(root.Path() / "defender");
        launch(client);
        defender = Uid();
        // The baseline for the last login: an entry found there can only have come from what
        // follows.
        ASSERT_EQ(AppController::BattleLogs()->Defences().size(), 0u);
    }

    int32_t raider = 0;
    int32_t loot = 0;
    {
        ClientDriver client(root.Path() / "raider");
        launch(client);
        raider = Uid();
        ASSERT_NE(raider, defender);
        // The turn is the raider's and the defender is the enemy in it, so the raid lands in the
        // raider's defence log and gives the raider something to avenge.
        server.Change(raider, [&](Turn& turn) { Raids::Raid(turn, 6, defender); });
        client.WaitUntil([&] { return AppController::BattleLogs()->Defences().size() == 1; });
        const Ptr<PVPDefenceLogMission> logged = AppController::BattleLogs()->Defences().front();
        ASSERT_TRUE(logged->Enemy);
        ASSERT_EQ(logged->Enemy->Uid.Id, defender);
        // Read after the raid has been recorded, so that the difference taken later is the
        // revenge's pay alone.
        const int32_t coins = CoinsOf(server, raider);

        // Both callbacks below are bound to this object, so it has to live until the last of them
        // has answered.
        Object owner;
        std::optional<bool> started;
        AppController::Mode()->StartRevengeMission(
            {.Mode = ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Revenge")),
             .Point = 1,
             .Complexity = MissionComplexity::Easy},
            static_cast<uint64_t>(logged->FlightId), {&owner, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        const Ref<GameplayManager> battle = AppController::Gameplay();
        // Data may still be null while the battle loads, so it is tested before its state.
        const auto fighting = [&] { return battle->Data() && battle->Data()->State == GameplayState::Started; };
        client.WaitUntil([&] { return fighting() && battle->Carrier(); });
        const Ref<CarrierBehaviour> carrier = battle->Carrier();
        ASSERT_TRUE(carrier->Descriptor());
        ASSERT_EQ(OrEmpty(carrier->Descriptor()->Platforms).size(), 1u)
            << "the defender's own carrier, of one platform";

        Pilot pilot(client);
        ASSERT_TRUE(pilot.FlyUntil([&] { return !fighting(); }, 300)) << "the raid ends";
        // FlyUntil stops on any state other than Started, so the outcome still has to be checked.
        ASSERT_EQ(battle->Data()->State, GameplayState::Completed);
        // The mark on the log shows that the result has been processed; a balance read earlier
        // could miss the pay.
        client.WaitUntil([&] { return AppController::BattleLogs()->Defences().front()->Revenged; }, 60);
        loot = CoinsOf(server, raider) - coins;
        EXPECT_GT(loot, 0);

        // Sent again, as a client that lost the answer would: refused, and nothing more is paid.
        const boost::json::object sent = LastResultSent(client);
        ASSERT_FALSE(sent.empty());
        std::optional<StatusCode> again;
        // Rebuilt from the JSON that was really sent, so it reports the same flight with the same
        // result.
        auto resent = Make<CompleteMissionRequest>(
            FromPlainJson<MissionResultData>(boost::json::serialize(sent)),
            CompleteMissionRequest::Reply(&owner,
                                          [&](const Ptr<CompleteMissionResponse>& answer) { again = answer->Status; }));
        // A refusal is what the test expects, so the reply reads the status itself.
        resent->SkipRequestError = true;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(resent);
        client.WaitUntil([&] { return again.has_value(); });
        EXPECT_NE(*again, StatusCode::Ok);
        EXPECT_EQ(CoinsOf(server, raider), coins + loot) << "a flight pays once";
    }

    // The defender signs in again on its own device: its logs show who raided it, what was taken and what fell.
    ClientDriver client(root.Path() / "defender");
    // The same device folder as in the first block brings back the same account, which the next
    // line confirms before the logs are read.
    launch(client);
    ASSERT_EQ(Uid(), defender);
    client.WaitUntil([&] { return AppController::BattleLogs()->Defences().size() == 1; });
    const Ptr<PVPDefenceLogMission> logged = AppController::BattleLogs()->Defences().front();
    ASSERT_TRUE(logged->Enemy);
    EXPECT_EQ(logged->Enemy->Uid.Id, raider);
    // What the defender's log calls robbed must equal what the raider's balance gained, though the
    // two are read from different places.
    EXPECT_EQ(logged->RobbedGold, loot);
    // The whole mask is compared, so a bit set for any other stage would fail too.
    EXPECT_EQ(static_cast<int32_t>(logged->DestroyedPlatforms), 0b11) << "its one stage taken part and destroyed";
}

} // namespace
} // namespace corvane
