#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The server starts only flights of modes that the game lists, so the stand-in takes the story's id.
uint32_t ModeId() {
    return MechanicConfig::Instance()->StoryModeConfig.Id().Id;
}

Ptr<ModeConfig> Mode() {
    const auto mode = ConfigBase::Create(ClassOf<MultiplyPointMode>(), ModeId(), "").As<MultiplyPointMode>();
    auto point = Make<ModePointConfig>();
    point->Number = 1;
    mode->Points = std::vector{point};
    return mode;
}

int32_t Count(std::string_view currency) {
    return AppController::Currency()->Count(
        ConfigId<CurrencyConfig>(ConfigUtils::IdOf(Args("currencies/{0}", currency))));
}

// A flight that a test ends by sending its result, as the battle will.
class MissionResults : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    static Ref<IServerManager> Server() { return AppController::Server(); }

    uint64_t Start() {
        std::optional<uint64_t> flight;
        Server()->StartMission(Mode(), 1, MissionComplexity::Easy, false, ConfigId<ShipConfig>(3u), {},
                               {Owner::None(), [&](bool ok, uint64_t id) { flight = ok ? id : 0; }});
        client.WaitUntil([&] { return flight.has_value(); });
        EXPECT_NE(*flight, 0u);
        return *flight;
    }

    static MissionResultData Won(uint64_t flight) {
        MissionResultData result;
        result.Flight = flight;
        result.IsVictory = true;
        result.Coins = 30;
        result.Rewards = {{ConfigUtils::IdOf("rewards/CrystalHandful")}};
        return result;
    }

    // Whether the server accepted it; a refusal shows the error window, which is closed again.
    bool Complete(const MissionResultData& result, Ptr<GameplayCompleteHolder>* holder = nullptr) {
        const auto complete = Make<GameplayCompleteHolder>(result);
        if (holder)
            *holder = complete;
        bool done = false;
        Server()->CompleteMission(complete, {Owner::None(), [&] { done = true; }});
        return WaitForAnswer(done);
    }

    bool WaitForAnswer(const bool& done) {
        client.WaitUntil([&] { return done || ServerErrorWindow::Top() != nullptr; });
        client.Run(1);
        return done;
    }

    ClientDriver client;
};

TEST_F(MissionResults, AWonFlightPaysItsCoinsAndPickedUpRewardsOnce) {
    const int32_t coins = Count("Coins"), crystals = Count("Crystals");
    const uint64_t flight = Start();
    Ptr<GameplayCompleteHolder> holder;
    ASSERT_TRUE(Complete(Won(flight), &holder));
    client.WaitUntil([&] { return Count("Crystals") == crystals + 10; });
    // The server's story pays 25 coins for point 1 at Easy besides the battle's 30.
    EXPECT_EQ(Count("Coins"), coins + 30 + 25);
    EXPECT_EQ(holder->Rewards().size(), 2u) << "the coins, of the battle and the point together, and the crystals";

    // The same flight again: refused, and nothing more is paid.
    EXPECT_FALSE(Complete(Won(flight)));
    client.Run(3);
    EXPECT_EQ(Count("Coins"), coins + 55);
    EXPECT_EQ(Count("Crystals"), crystals + 10);
}

TEST_F(MissionResults, ALostFlightKeepsNothingItPickedUpAndAFlightThatWasNotStartedIsRefused) {
    const int32_t crystals = Count("Crystals");
    const uint64_t flight = Start();
    MissionResultData lost = Won(flight);
    lost.IsVictory = false;
    lost.Coins = 0;
    ASSERT_TRUE(Complete(lost));
    client.Run(3);
    EXPECT_EQ(Count("Crystals"), crystals);

    // A refusal asks for a restart, so it comes last.
    const uint64_t next = Start();
    EXPECT_FALSE(Complete(Won(next + 1))) << "not the flight that the server started";
    client.Run(3);
    EXPECT_EQ(Count("Crystals"), crystals);
}

// A raid reports platforms on the way; the answer is the status alone and the flight goes on.
TEST_F(MissionResults, AnIntermediateResultLeavesItsFlightOpen) {
    const int32_t crystals = Count("Crystals");
    const uint64_t flight = Start();
    MissionResultData partial = Won(flight);
    partial.PlatformData = {{PlatformInfo{.PlatformIndex = 0, .Completed = true}}};
    bool answered = false;
    Server()->SendIntermediateMissionResult(partial, {Owner::None(), [&] { answered = true; }});
    ASSERT_TRUE(WaitForAnswer(answered));
    EXPECT_EQ(Count("Crystals"), crystals) << "nothing is paid before the end";

    ASSERT_TRUE(Complete(Won(flight)));
    client.WaitUntil([&] { return Count("Crystals") == crystals + 10; });

    // The flight has ended now. The client lets a refused intermediate result pass with a warning.
    bool late = false;
    Server()->SendIntermediateMissionResult(Won(flight), {Owner::None(), [&] { late = true; }});
    client.WaitUntil([&] { return client.Lines.Count("error=There is no such flight for request") == 1; });
    client.Run(2);
    EXPECT_FALSE(late);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

} // namespace
} // namespace corvane
