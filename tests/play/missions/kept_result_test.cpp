#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/kept_mission_result.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/faults.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

int32_t Coins() {
    return AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins")));
}

// Where the game goes down between a battle's end and the server's answer to its result.
enum class Down {
    InTheExitDelay,  // the end is decided, and nothing has been sent
    BeforeItIsTaken, // the result is on its way, and every copy of it is lost before the server applies it
    BeforeTheAnswer, // the server has applied it, and its answer never comes
};

// A battle's pay survives whatever ends the game before its result is answered, and is paid once.
class KeptResult : public testing::TestWithParam<Down>, public Object {
protected:
    KeptResult() {
        // Point 1 is cleared already, so that every flight of it pays the same.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
        client.Boot();
    }

    // A won flight of point 1 at Easy, ended as a development aid ends it.
    Ref<GameplayManager> Win() {
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        EXPECT_TRUE(started.value_or(false));
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
        gameplay->DebugStopGame(true);
        return gameplay;
    }

    // As after a kill: what the game held in memory is gone (a restart forgets the storages too), and it starts
    // again on the same data.
    void GoDown() {
        Runner::RestartApp("");
        client.WaitForRestart();
    }

    // Everything sent before a ping has been answered once the ping is.
    void Settle() {
        bool answered = false;
        const Object waiting;
        AppContainerHolder::Container()->Get<IConnectionManager>()->Ping(
            {&waiting, [&](const auto&) { answered = true; }});
        client.WaitUntil([&] { return answered; }, 60);
        client.Run(1);
    }

    ClientDriver client;
};

TEST_P(KeptResult, AGameThatGoesDownBeforeTheAnswerPaysTheBattleOnceAtItsNextStart) {
    // What one won flight pays when nothing goes wrong.
    const int32_t start = Coins();
    Win();
    client.WaitUntil([&] { return !AppController::Gameplay()->IsRunning(); }, 30);
    Settle();
    const int32_t pay = Coins() - start;
    ASSERT_GT(pay, 0);
    EXPECT_FALSE(KeptMissionResult::Of(AppController::Server()->Uid())) << "an answered result is let go";

    const int32_t before = Coins();
    const int sent = client.Lines.Count(R"("request":"CompleteMissionRequest")");
    const Ref<GameplayManager> gameplay = Win();
    switch (GetParam()) {
    case Down::InTheExitDelay:
        client.Step(2);
        ASSERT_EQ(gameplay->Data()->State, GameplayState::Completed);
        ASSERT_TRUE(gameplay->IsRunning()) << "still in the exit delay";
        break;
    case Down::BeforeItIsTaken:
        client.Server().Plan("CompleteMissionRequest", Fault::DropRequest, 2);
        client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; }, 30);
        break;
    case Down::BeforeTheAnswer:
        client.Server().Plan("CompleteMissionRequest", Fault::Hold);
        client.WaitUntil([&] { return client.Lines.Count(R"("request":"CompleteMissionRequest")") > sent; }, 30);
        client.Run(2);
        break;
    }
    EXPECT_EQ(Coins(), before) << "nothing was paid yet";
    GoDown();
    Settle();
    EXPECT_EQ(Coins(), before + pay);
    EXPECT_FALSE(ServerErrorWindow::Top()) << "a result that the server had taken already is no failure";
    EXPECT_FALSE(KeptMissionResult::Of(AppController::Server()->Uid()));

    // Nothing is left to send again.
    GoDown();
    Settle();
    EXPECT_EQ(Coins(), before + pay);
}

std::string NameOf(const testing::TestParamInfo<Down>& info) {
    constexpr const char* Names[] = {"InTheExitDelay", "BeforeItIsTaken", "BeforeTheAnswer"};
    return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Moments, KeptResult,
                         testing::Values(Down::InTheExitDelay, Down::BeforeItIsTaken, Down::BeforeTheAnswer), NameOf);

} // namespace
} // namespace corvane
