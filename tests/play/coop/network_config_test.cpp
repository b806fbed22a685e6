/*
 * Checks what NetworkManagerConfig holds after a launch, once with the sample content and once
 * with a record that leaves the timeouts out, and then how WaitTimer replaces, ends and drops its
 * waits. Both config tests share one list of expected defaults, and the timer test moves time
 * forward by running client frames.
 */
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/start_parameters.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The fractional values are compared exactly, so a default has to be the very same float and not
// merely a close one.
void ExpectTimeoutDefaults(const NetworkManagerConfig& config) {
    EXPECT_EQ(config.PlayerTtl, 30000);
    EXPECT_EQ(config.WaitRoomTimeout, 30000);
    EXPECT_EQ(config.ReconnectWaitTimeout, 30000);
    EXPECT_EQ(config.ReconnectRetryTimeout, 25000);
    EXPECT_EQ(config.PlayerBackgroundTimeout, 25000);
    EXPECT_EQ(config.EventsTimeout, 30000);
    EXPECT_EQ(config.LimitAppPauseInGame, 3);
    EXPECT_EQ(config.HpChangeTimeout, 0.1f);
    EXPECT_EQ(config.FastPositionSendTimeout, 0.03333f);
    EXPECT_EQ(config.PositionInterpolateSteps, 7.0f);
}

TEST(NetworkConfig, TheSampleHasTheDefaultTimeoutsAndAProtocolVersion) {
    ClientDriver client;
    client.Launch();
    const Ptr<NetworkManagerConfig>& config = NetworkManagerConfig::Instance();
    EXPECT_EQ(config->Version, 1);
    EXPECT_FALSE(config->UseCloud);
    ExpectTimeoutDefaults(*config);
    EXPECT_EQ(config->CloudRegionIds(), "eu");
}

TEST(NetworkConfig, ARecordWithoutTheTimeoutsGetsTheDefaults) {
    const SampleVariant game({{"configs/NetworkManagerConfig.yaml", "Version: 4\nCloudRegions: [America, Japan]\n"}});
    ClientDriver client;
    // Client and server get the same package, and they get it before Launch, which loads the
    // config that is read below.
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Launch();
    const Ptr<NetworkManagerConfig>& config = NetworkManagerConfig::Instance();
    EXPECT_EQ(config->Version, 4);
    ExpectTimeoutDefaults(*config);
    // The region names are turned into short ids, joined by a semicolon in the order of the
    // record.
    EXPECT_EQ(config->CloudRegionIds(), "us;jp");
    EXPECT_FALSE(config->ApplicationVersion);
}

TEST(WaitTimer, AStartReplacesTheRunningWaitAndAnExpiredOneRunsOnce) {
    ClientDriver client;
    client.Boot();
    const Ptr<WaitTimer> timer = Make<WaitTimer>();
    const Ptr<Object> owner = Make<Object>();
    std::vector<std::string> runs;
    timer->Start(1, {owner, [&] { runs.push_back("first"); }});
    client.Run(0.6f);
    // The first wait would end at 1.0 and this one ends at 1.6. The checks at 1.2 and 1.8
    // therefore fall on either side of the second alone.
    timer->Start(1, {owner, [&] { runs.push_back("second"); }});
    EXPECT_TRUE(timer->IsStarted());
    client.Run(0.6f);
    EXPECT_TRUE(runs.empty()) << "the first wait is gone, the second not over";
    client.Run(0.6f);
    EXPECT_EQ(runs, std::vector<std::string>{"second"});
    EXPECT_FALSE(timer->IsStarted());
    timer->Stop();
    client.Run(1.5f);
    EXPECT_EQ(runs, std::vector<std::string>{"second"});

    // The callback may start the next wait; a stopped one runs nothing.
    timer->Start(0.5, {owner, [&] {
                           runs.push_back("again");
                           // The wait begun here has to survive the end of the one whose callback
                           // is running, so IsStarted is still true afterwards.
                           timer->Start(0.5, {owner, [&] { runs.push_back("last"); }});
                       }});
    client.Run(0.7f);
    EXPECT_TRUE(timer->IsStarted());
    timer->Dispose();
    client.Run(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"second", "again"}));
    EXPECT_FALSE(timer->IsStarted());
}

} // namespace
} // namespace corvane
