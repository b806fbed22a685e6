/*
 * Checks the raid bookkeeping below the windows: raids made on the server arrive in the client's
 * BattleLogManager, whose logs, wreckage, revenge state and destroyed platforms are compared with
 * the server's figures. Play starts a run, and calling it again restarts client and server on the
 * same data, which shows what was really saved. Raids reach the client as pushes, so a scenario
 * waits for the manager to list them before it checks anything. Flights are numbered from 1 for an
 * account, and the log lists hold the newest first.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/open_rule_data.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

#include <limits>

namespace corvane {
namespace {

ResourceId Coins() {
    return ResourceId(ConfigUtils::IdOf("currencies/Coins"));
}

// Raids on the player's carrier, on a device and a server whose data outlive each run. A new account's Bastion
// stands on stage 0.
class BattleLogs : public testing::Test {
protected:
    // These look things up on every call, because Play replaces the client; a reference kept from
    // an earlier run would not belong to the new one. They need a booted client.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    static Ref<BattleLogManager> Logs() { return AppController::BattleLogs(); }

    // Ends the running client before the next one starts on the same two directories, so the new
    // run meets the same account with its saved state. References to the earlier client are
    // invalid afterwards.
    ClientDriver& Play() {
        client.reset();
        client.emplace(shared / "device");
        client->ServerSetup.DataDir = shared / "server";
        client->ServerSetup.AllowsCheats = true;
        client->Boot();
        return *client;
    }

    // Reads the server's own count and not the client's copy. Change has run the lambda by the
    // time it returns, and -1 would betray that it had not.
    int32_t CoinsOnServer() {
        int32_t coins = -1;
        client->Server().Change(Uid(), [&](Turn& turn) { coins = Wallet::Count(turn, Coins()); });
        return coins;
    }

    // Declared before the client, so the directories are removed only after the client that uses
    // them is gone.
    TempDir shared;
    std::optional<ClientDriver> client;
};

TEST_F(BattleLogs, ARaidDestroysItsStagesUntilTheyAreRestoredAndLeavesWreckageToCollect) {
    Play();
    EXPECT_TRUE(Logs()->Defences().empty()) << "the summary of a new account";
    // Taken before the clock moves, as the lower bound for the shield's end after the raids.
    const DateTime now = AppContainerHolder::Container()->Get<ITimeManager>()->SystemTimeUTC();

    // The new account's butler stopped at its start, and a raid counts only after that.
    client->Clock.Advance(TimeSpan::FromMinutes(1));
    // Every platform on a stage, by the cheat.
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        CheatRequestFactory::SendRobberyMessage({Owner::None(), [&] { answered = true; }}));
    client->WaitUntil([&] { return answered && Logs()->Defences().size() == 1; });
    EXPECT_TRUE(Logs()->CheckPlatformDestroy(0));
    EXPECT_FALSE(Logs()->CheckPlatformDestroy(1));

    const int32_t coins = CoinsOnServer();
    // 6 is 0b0110, two bits to a stage from the low end: 10 for stage 0, which stood, and 01 for
    // stage 1, whose platform is destroyed. That is why stage 1 turns destroyed below.
    client->Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 6); });
    // The raid's log and its wreckage come in pushes of their own, which a slow frame may take apart.
    client->WaitUntil([&] { return Logs()->Defences().size() == 2 && Logs()->Wreckages().size() == 2; });
    const Ptr<PVPDefenceLogMission> latest = Logs()->Defences().front();
    EXPECT_EQ(static_cast<int32_t>(latest->DestroyedPlatforms), 6) << "newest first";
    EXPECT_EQ(latest->Enemy->Nickname, "Vega");
    EXPECT_EQ(CoinsOnServer(), coins - latest->RobbedGold);
    // Neither raid has been marked seen, so both still count as new.
    EXPECT_EQ(Logs()->NewLogs().size(), 2u);
    EXPECT_TRUE(Logs()->CheckPlatformDestroy(1));
    EXPECT_TRUE(Logs()->HasRevenge());
    EXPECT_GT(AppController::Carrier()->ShieldFinishTime(), now);
    ASSERT_EQ(Logs()->Wreckages().size(), 2u) << "one on stage 0, one on stage 1";
    EXPECT_EQ(Logs()->Wreckages()[1].Stage, 1);

    // The raider's carrier, for a revenge.
    std::optional<std::optional<FindCarrierData>> raider;
    // The outer optional tells whether the callback came, the inner one whether a carrier was
    // found. Waiting on the outer one lets a "not found" answer fail the next assertion instead of
    // the wait.
    AppController::Server()->GetCarrierByFightId(
        latest->FlightId, {Owner::None(), [&](const std::optional<FindCarrierData>& data) { raider = data; }});
    client->WaitUntil([&] { return raider.has_value(); });
    ASSERT_TRUE(*raider);
    EXPECT_EQ((*raider)->CarrierOwner, latest->Enemy->Uid);
    EXPECT_EQ((*raider)->ExpireTime, TimeUtils::ToUnixTime(latest->MaxRevengeTime));

    const int32_t beforeCollect = CoinsOnServer();
    int32_t paid = 0;
    std::optional<size_t> collected;
    // Adds up value times count, so wreckage worth 5 with a count of 3 pays 15, and the sum must
    // match the coins gained on the server. A failed assertion in here leaves only the lambda,
    // with collected still unset.
    Logs()->Collect({Owner::None(), [&](const std::vector<Wreckage>* wreckages) {
                         ASSERT_NE(wreckages, nullptr);
                         collected = wreckages->size();
                         for (const Wreckage& wreckage : *wreckages)
                             paid += wreckage.Value * wreckage.Count;
                     }});
    client->WaitUntil([&] { return collected.has_value(); });
    EXPECT_EQ(*collected, 2u);
    EXPECT_TRUE(Logs()->Wreckages().empty());
    EXPECT_EQ(CoinsOnServer(), beforeCollect + paid);

    bool restored = false;
    // Subscribed before the call, since the event is raised inside RestorePlatforms: the next
    // check follows without a wait.
    const Token restoring = Logs()->PlatformRestored.Subscribe(Owner::None(), [&] { restored = true; });
    Logs()->RestorePlatforms();
    EXPECT_TRUE(restored);
    EXPECT_FALSE(Logs()->CheckPlatformDestroy(0));
    EXPECT_FALSE(Logs()->CheckPlatformDestroy(1));
    // The checks above see the client's state; this gives the restore time to reach the server
    // before the restart, which then has to bring it back.
    client->Run(1);

    Play();
    ASSERT_EQ(Logs()->Defences().size(), 2u) << "the summary after a restart of client and server";
    EXPECT_EQ(static_cast<int32_t>(Logs()->Defences().front()->DestroyedPlatforms), 6);
    EXPECT_FALSE(Logs()->CheckPlatformDestroy(1)) << "the restore is kept on the server";
    EXPECT_TRUE(Logs()->HasRevenge());
    EXPECT_TRUE(Logs()->Wreckages().empty()) << "collected wreckage is gone";
    EXPECT_EQ(Logs()->NewLogs().size(), 2u) << "not seen yet";
    Logs()->ClearNewLogs();
    EXPECT_TRUE(Logs()->NewLogs().empty());

    Play();
    EXPECT_TRUE(Logs()->NewLogs().empty()) << "seen once is seen";
}

// A revenge closes its raid for good; a raid that destroyed nothing never opens one; a single raid past the history
// size lets the oldest go.
TEST_F(BattleLogs, RevengeIsOpenOnlyForRaidsThatDestroyedAndWereNotAvengedAndTheHistoryKeepsTheNewest) {
    Play();
    client->Clock.Advance(TimeSpan::FromMinutes(1));
    // 2 is 0b10, so only stage 0 took part and nothing fell, which leaves no ground for a revenge.
    client->Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 2); });
    client->WaitUntil([&] { return Logs()->Defences().size() == 1; });
    EXPECT_FALSE(Logs()->HasRevenge()) << "stage 0 took part and stood";

    client->Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 6); });
    client->WaitUntil([&] { return Logs()->Defences().size() == 2; });
    ASSERT_TRUE(Logs()->HasRevenge());
    const auto revenge = Make<RobberyRevengedEventResponse>();
    // Flight 2 is the raid just made, the only one so far that destroyed a platform.
    revenge->Data = RobberyRevengedEventResponse::RobberyRevengedData{.FlightId = 2, .RevengeResult = RevengeResult{}};
    // Fed in as if the server had pushed it. It closes flight 2, and as flight 1 destroyed
    // nothing, no revenge is left.
    AppContainerHolder::Container()->Get<IConnectionManager>()->ProcessEvent(revenge);
    EXPECT_TRUE(Logs()->Defences().front()->Revenged);
    EXPECT_EQ(Logs()->Defences().front()->MaxRevengeTime, DateTime());
    EXPECT_FALSE(Logs()->HasRevenge());

    const int32_t history = CarrierMechanicsConfig::Instance()->DefenceLogHistorySize;
    // Two raids exist already, so the loop brings the total to one more than the history holds.
    // With a history of 10 it runs 9 times, flights 1 to 11 exist, and 2 to 11 are kept.
    client->Server().Change(Uid(), [&](Turn& turn) {
        for (int32_t raid = 2; raid < history + 1; ++raid)
            Raids::Raid(turn, 6);
    });
    // Waits for the last flight's number, because the size reaches its limit one raid earlier and
    // then stops growing.
    client->WaitUntil([&] { return Logs()->Defences().front()->FlightId == history + 1; });
    EXPECT_EQ(static_cast<int32_t>(Logs()->Defences().size()), history);
    EXPECT_EQ(Logs()->Defences().back()->FlightId, 2) << "flight 1 went";
    EXPECT_EQ(static_cast<int32_t>(Logs()->NewLogs().size()), history + 1) << "the unseen keep every raid of the run";
}

// The sample has no history popup yet, so the rule here is one that every other outranks: it registers and opens
// nothing.
TEST_F(BattleLogs, ARaidAfterTheHistoryWasSeenRegistersItAgainInTheSameRun) {
    Play();
    // The config is a shared instance, so the guard below remembers its rule and puts it back
    // however the test ends, a failed assertion included.
    const Ptr<BattleLogManagerConfig>& config = BattleLogManagerConfig::Instance();
    struct Restore {
        Ptr<BattleLogManagerConfig> config;
        std::optional<OpenRuleData> rule;
        ~Restore() { config->BattleLogOpenRule = rule; }
    } restore{config, config->BattleLogOpenRule};
    // Has to follow the guard, which would otherwise save this rule as the one to restore.
    config->BattleLogOpenRule = OpenRuleData{.Priority = std::numeric_limits<uint32_t>::max(), .MaxShowCount = 0};

    client->Clock.Advance(TimeSpan::FromMinutes(1));
    client->Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 6); });
    client->WaitUntil([&] { return Logs()->Defences().size() == 1; });
    EXPECT_FALSE(Logs()->NewLogsShowed());
    // Marks the history as shown, the state from which the second raid must bring it back.
    Logs()->ClearNewLogs();
    EXPECT_TRUE(Logs()->NewLogsShowed());

    client->Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 6); });
    client->WaitUntil([&] { return Logs()->Defences().size() == 2; });
    // Only the second raid is new; the first stays in the defences but was seen.
    EXPECT_EQ(Logs()->NewLogs().size(), 1u);
    EXPECT_FALSE(Logs()->NewLogsShowed()) << "the history waits to be shown again";
}

} // namespace
} // namespace corvane
