#include "base/date_time.h"
#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/quests/quest_window.h"
#include "support/autotest/scenarios.h"
#include "support/autotest/test_scenario_runner.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// One report of the runner's FinishEvent.
struct Finished {
    std::string Name;
    bool Found = false;
    std::optional<ScenarioFailure> Failure;
    std::string Payload;
    DateTime At;
};

class ScenarioRunner : public testing::Test {
protected:
    ScenarioRunner() {
        client.Boot();
        runner = Make<TestScenarioRunner>();
        runner->FinishEvent.Add(
            Owner::None(), [this](IScenarioTest* scenario, const std::string& name, const ScenarioFailure* failure) {
                const auto* test = dynamic_cast<TestScenario*>(scenario);
                finished.push_back({.Name = name,
                                    .Found = scenario != nullptr,
                                    .Failure = failure ? std::optional(*failure) : std::nullopt,
                                    .Payload = test ? test->Context().Payload : "",
                                    .At = WallClock::Current().UtcNow()});
            });
    }

    bool PackEnded() const { return std::ranges::count(runner->Told(), "finish all") > 0; }

    ClientDriver client;
    Ptr<TestScenarioRunner> runner;
    std::vector<Finished> finished;
};

// A scenario that never ends, with no time at all, is stopped once a whole second has passed; the next entry is not
// held up by it, and taps its way to the quests screen through the real input. An unknown name is reported, and no
// run is started for it.
TEST_F(ScenarioRunner, StopsAnEndlessScenarioAfterItsLimitAndGoesOnWithTheNext) {
    client.ExpectLog("Script EndlessScenario was stopped with timeout reached!");
    runner->AddScript("EndlessScenario", 0, std::nullopt);
    runner->AddScript("NoSuchScenario", 1, std::nullopt);
    runner->AddScript("OpenQuestsScenario", 1, std::nullopt);
    const DateTime started = WallClock::Current().UtcNow();
    runner->Run({DeviceLanguage::English});
    client.WaitUntil([&] { return PackEnded(); }, 30);

    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0].Name, "EndlessScenario");
    ASSERT_TRUE(finished[0].Failure);
    EXPECT_EQ(finished[0].Failure->Message, "Script EndlessScenario was stopped with timeout reached!");
    EXPECT_FALSE(finished[0].Failure->StackTrace) << "a time-out was never thrown";
    // Two seconds to switch to the language, then one whole second of the run.
    const double seconds = (finished[0].At - started).TotalSeconds();
    EXPECT_GT(seconds, 3.0);
    EXPECT_LT(seconds, 3.5);

    EXPECT_EQ(finished[1].Name, "NoSuchScenario");
    EXPECT_FALSE(finished[1].Found);
    ASSERT_TRUE(finished[1].Failure);
    EXPECT_EQ(finished[1].Failure->Message, "Not found scenario NoSuchScenario");

    EXPECT_EQ(finished[2].Name, "OpenQuestsScenario");
    EXPECT_FALSE(finished[2].Failure);
    EXPECT_EQ(finished[2].Payload, "quests shown");
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<QuestWindow>());

    const std::vector<std::string>& told = runner->Told();
    EXPECT_EQ(std::ranges::count_if(told, [](const std::string& line) { return line.starts_with("start "); }), 2)
        << "the unknown entry starts no run";
    EXPECT_THAT(told, testing::Contains("info currScript: Testers.ScriptExecutor.Scripts.Lobby.OpenQuestsScenario"));
    EXPECT_THAT(told, testing::Contains("info Script OpenQuestsScenario completed succesfully"));
    EXPECT_THAT(told, testing::Contains("failure Script EndlessScenario was stopped with timeout reached!"));
}

// A failure of the routine ends its run, reports the message with the exception's type in place of a stack, and the
// next language runs the same instance again, after a switch of language, in a folder of that language.
TEST_F(ScenarioRunner, ReportsAThrowingScenarioInEachLanguage) {
    client.ExpectLog("StateError: The scenario fails on purpose");
    client.ExpectLog("Script ThrowingScenario was stopped with errors!");
    runner->AddScript("ThrowingScenario", 1, std::nullopt);
    runner->Run({DeviceLanguage::English, DeviceLanguage::Russian});
    client.WaitUntil([&] { return PackEnded(); }, 30);

    ASSERT_EQ(finished.size(), 2u);
    for (const Finished& run : finished) {
        ASSERT_TRUE(run.Failure);
        EXPECT_EQ(run.Failure->Message, "The scenario fails on purpose");
        EXPECT_EQ(run.Failure->StackTrace, TypeName(typeid(StateError)));
    }
    EXPECT_GE((finished[1].At - finished[0].At).TotalSeconds(), 2.0) << "the switch of language waits";
    const std::vector<std::string>& told = runner->Told();
    const auto starts = std::ranges::count_if(told, [](const std::string& line) {
        return line.starts_with("start ThrowingScenario ") &&
               (line.ends_with("/English/ThrowingScenario") || line.ends_with("/Russian/ThrowingScenario"));
    });
    EXPECT_EQ(starts, 2);
    EXPECT_THAT(told, testing::Contains("error Script ThrowingScenario was stopped with errors!"));
}

// Stopping the runner ends the pack, which still says so, and the scenario's routine with it.
TEST_F(ScenarioRunner, AStoppedPackStillEnds) {
    runner->AddScript("EndlessScenario", 5, std::nullopt);
    runner->Run({DeviceLanguage::English});
    client.Run(0.5f);
    EXPECT_FALSE(PackEnded());
    runner->Stop();
    client.Step();
    EXPECT_TRUE(PackEnded());
    EXPECT_TRUE(finished.empty()) << "a stopped run is not reported";
}

} // namespace
} // namespace corvane
