#include "game/autotest/auto_tests.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/quests/quest_window.h"
#include "support/autotest/orchestrator_stand_in.h"
#include "support/autotest/test_auto_tests_runner.h"
#include "support/autotest/test_scenario_runner.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <thread>

namespace corvane {
namespace {

boost::json::object ObjectOf(const std::string& text) {
    return boost::json::parse(text).as_object();
}

// A client with the link's runner, and an orchestrator on the loopback whose address the override file names.
class TestLink : public testing::Test {
protected:
    void Start(OrchestratorStandIn::Answers answers) {
        client.Boot();
        standIn.emplace(std::move(answers));
        config = AutoTestsConfig::Instance();
        ASSERT_NE(config, nullptr);
        config->SetHost(standIn->Address());
        config->AutoConnect = true;
        runner = Make<TestAutoTestsRunner>();
    }

    ~TestLink() override {
        if (runner)
            runner->Dispose();
        if (config)
            config->AutoConnect = false;
    }

    // The orchestrator and the link's threads work in real time, the frames far faster.
    void WaitFor(const std::function<bool()>& condition, float patience = 30) {
        client.WaitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return condition();
            },
            patience);
    }

    void Check() {
        runner->CheckAndRun({Owner::None(), [this] { ++runs; }}, {Owner::None(), [this] { ++ends; }});
    }

    ClientDriver client;
    std::optional<OrchestratorStandIn> standIn;
    Ptr<AutoTestsConfig> config;
    Ptr<TestAutoTestsRunner> runner;
    int runs = 0;
    int ends = 0;
};

// The device check is allowed, the run list comes, its quests scenario taps its way to the quests screen and the
// unknown one is reported as such, each result once.
TEST_F(TestLink, RunsWhatTheOrchestratorListsAndReportsEachResult) {
    Start([](const std::string& received) -> std::vector<std::string> {
        const std::string type(ObjectOf(received).at("type").as_string());
        if (type == "device")
            return {R"({"type":"device","allowed":true})"};
        if (type == "run")
            return {R"([{"name":"OpenQuestsScenario","timeout":1},{"name":"NoSuchScenario","timeout":1}])"};
        return {};
    });
    const Ptr<TestScenarioRunner> scenarios = Make<TestScenarioRunner>();
    runner->CheckAndRun({Owner::None(),
                         [&] {
                             ++runs;
                             runner->Run(scenarios);
                         }},
                        {Owner::None(), [this] { ++ends; }});
    WaitFor([&] { return standIn->Received().size() >= 4; });

    const std::vector<std::string> received = standIn->Received();
    ASSERT_EQ(received.size(), 4u);
    const boost::json::object device = ObjectOf(received[0]);
    std::vector<std::string> keys;
    for (const auto& entry : device)
        keys.emplace_back(entry.key());
    EXPECT_THAT(keys, testing::ElementsAre("type", "unique_id", "model", "name"));
    EXPECT_EQ(device.at("type"), "device");
    EXPECT_EQ(received[1], R"({"type":"run"})");
    EXPECT_EQ(received[2], R"({"type":"result","name":"OpenQuestsScenario","success":true,"error":null,)"
                           R"("stack_trace":null,"payload":"quests shown"})");
    EXPECT_EQ(received[3], R"({"type":"result","name":"NoSuchScenario","success":false,)"
                           R"("error":"Not found scenario NoSuchScenario","stack_trace":null,"payload":""})");
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<QuestWindow>());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(runner->Running());

    // An answer that came at once leaves no time-out behind.
    client.Run(AutoTestsRunnerBase::AnswerTimeout + 10);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(standIn->Connected());
}

// A silent orchestrator ends the check after a minute of game time, once, and the link closes.
TEST_F(TestLink, EndsTheCheckWhenTheOrchestratorKeepsSilent) {
    Start([](const std::string&) { return std::vector<std::string>(); });
    client.ExpectLog("[AutoTests] Server not response. Tests skiped.");
    Check();
    WaitFor([&] { return standIn->Received().size() == 1; });
    client.Run(AutoTestsRunnerBase::AnswerTimeout - 2);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(runner->Running());
    client.Run(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(runner->Running());
    WaitFor([&] { return !standIn->Connected(); });
    EXPECT_FALSE(standIn->Connected());
    client.Run(AutoTestsRunnerBase::AnswerTimeout + 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(runs, 0);
}

// A refused device ends the check and closes the link; a registration goes over a link of its own, whose answer
// closes it. With the check switched off nothing connects.
TEST_F(TestLink, ARefusalEndsTheCheckAndARegistrationClosesTheLink) {
    Start([](const std::string& received) -> std::vector<std::string> {
        const std::string type(ObjectOf(received).at("type").as_string());
        if (type == "device")
            return {R"({"type":"device","allowed":false})"};
        if (type == "register")
            return {R"({"type":"register","success":true,"register":true})"};
        return {};
    });
    Check();
    WaitFor([&] { return ends == 1; });
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(runner->Running());
    WaitFor([&] { return !standIn->Connected(); });
    EXPECT_FALSE(standIn->Connected());

    client.ExpectLog("[AutoTests] Device register success");
    runner->RegisterDevice(true);
    WaitFor([&] { return standIn->Connections() == 2 && !standIn->Connected(); });
    const std::vector<std::string> received = standIn->Received();
    ASSERT_EQ(received.size(), 2u);
    const boost::json::object registration = ObjectOf(received[1]);
    EXPECT_EQ(registration.at("type"), "register");
    EXPECT_EQ(registration.at("register"), true);

    config->AutoConnect = false;
    Check();
    WaitFor([&] { return ends == 2; });
    client.Run(0.5f);
    EXPECT_EQ(standIn->Connections(), 2) << "no connection without the switch";
}

// A second "allowed" calls the run callback again, and the second run takes the place of the first: each result goes
// out once.
TEST_F(TestLink, ASecondRunSendsEachResultOnce) {
    const auto runLists = std::make_shared<std::atomic<int>>(0);
    Start([runLists](const std::string& received) -> std::vector<std::string> {
        const std::string type(ObjectOf(received).at("type").as_string());
        if (type == "device")
            return {R"({"type":"device","allowed":true})", R"({"type":"device","allowed":true})"};
        if (type == "run" && runLists->fetch_add(1) == 0)
            return {R"([{"name":"NoSuchScenario","timeout":1}])"};
        return {};
    });
    const Ptr<TestScenarioRunner> scenarios = Make<TestScenarioRunner>();
    runner->CheckAndRun({Owner::None(),
                         [&] {
                             ++runs;
                             runner->Run(scenarios);
                         }},
                        {Owner::None(), [this] { ++ends; }});
    WaitFor([&] { return standIn->Received().size() >= 4; });
    // Whatever else was sent has had the time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    client.Run(1);
    const std::vector<std::string> received = standIn->Received();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(
        std::ranges::count_if(received, [](const std::string& text) { return text.starts_with(R"({"type":"run")"); }),
        2);
    EXPECT_EQ(std::ranges::count_if(received,
                                    [](const std::string& text) { return text.starts_with(R"({"type":"result")"); }),
              1);
}

// An address that the socket refuses before it connects ends the check and the registration as a failed connect does,
// instead of failing the worker; a check after it reaches the orchestrator.
TEST_F(TestLink, ARefusedAddressEndsTheCheckAsAFailedConnect) {
    Start([](const std::string& received) -> std::vector<std::string> {
        if (ObjectOf(received).at("type") == "device")
            return {R"({"type":"device","allowed":true})"};
        return {};
    });
    client.ExpectLog("[AutoTests] Can't connect to host");
    config->SetHost("http://nowhere");
    Check();
    WaitFor([&] { return ends == 1; });
    EXPECT_FALSE(runner->Running());
    runner->RegisterDevice(true);
    client.Run(0.5f);
    EXPECT_EQ(standIn->Connections(), 0);

    config->SetHost(standIn->Address());
    Check();
    WaitFor([&] { return runs == 1; });
    EXPECT_TRUE(runner->Running());
    EXPECT_EQ(ends, 1);
}

// A link whose connect waits until the test lets it go, and then fails.
class HeldClient final : public IAutoTestClient {
public:
    HeldClient(std::shared_future<void> go, std::atomic<bool>& connecting)
        : _go(std::move(go)), _connecting(connecting) {}
    bool Connect(const std::string&) override {
        _connecting = true;
        _go.wait();
        return false;
    }
    bool Send(const std::string&) override { return false; }
    void Dispose() override {}

private:
    std::shared_future<void> _go;
    std::atomic<bool>& _connecting;
};

// Tells on which thread it went.
class HeldRunner final : public AutoTestsRunnerBase {
public:
    HeldRunner(std::shared_future<void> go, std::atomic<bool>& connecting, std::atomic<std::thread::id>& destroyedOn)
        : _go(std::move(go)), _connecting(connecting), _destroyedOn(destroyedOn) {}
    ~HeldRunner() override { _destroyedOn = std::this_thread::get_id(); }

protected:
    std::string GetPayload(IScenarioTest*) override { return {}; }
    std::unique_ptr<IAutoTestClient> CreateAutoTestClient() override {
        return std::make_unique<HeldClient>(_go, _connecting);
    }
    DeviceLanguage GetSelectedLanguage() override { return DeviceLanguage::English; }

private:
    std::shared_future<void> _go;
    std::atomic<bool>& _connecting;
    std::atomic<std::thread::id>& _destroyedOn;
};

// The last hold on the runner may be the worker's, when its owner lets go during a connect: the runner still goes on
// the main thread, after the check has ended there.
TEST_F(TestLink, ARunnerLeftDuringAConnectGoesOnTheMainThread) {
    client.Boot();
    config = AutoTestsConfig::Instance();
    ASSERT_NE(config, nullptr);
    config->AutoConnect = true;
    std::promise<void> go;
    std::atomic<bool> connecting = false;
    std::atomic<std::thread::id> destroyedOn;
    Ptr<HeldRunner> held = Make<HeldRunner>(go.get_future().share(), connecting, destroyedOn);
    held->CheckAndRun({Owner::None(), [this] { ++runs; }}, {Owner::None(), [this] { ++ends; }});
    WaitFor([&] { return connecting.load(); });
    held = nullptr;
    EXPECT_EQ(destroyedOn.load(), std::thread::id()) << "the worker still holds it";
    go.set_value();
    WaitFor([&] { return destroyedOn.load() != std::thread::id(); });
    EXPECT_EQ(destroyedOn.load(), std::this_thread::get_id());
    EXPECT_EQ(ends, 1) << "a failed connect ends the check";
    EXPECT_EQ(runs, 0);
}

// A run list that cannot be read is reported by the link's socket and changes nothing; a time limit beyond 32 bits
// makes it so, and so does a null in place of a time limit or of the parameters, each with the reader's own error.
TEST(TestLinkMessages, RefuseAMalformedRunList) {
    const boost::json::value list = boost::json::parse(R"([{"name":"A","timeout":3,"params":{"x":1}},{"timeout":0}])");
    const std::vector<AutoTestInfo> tests = AutoTestClientBase::DeserializeAutoTestInfo(&list);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].Name, "A");
    EXPECT_EQ(tests[0].Timeout, 3);
    ASSERT_TRUE(tests[0].Params);
    EXPECT_FALSE(tests[1].Name);
    EXPECT_EQ(AutoTestClientBase::DeserializeAutoTestInfo(nullptr).size(), 0u);
    for (const char* bad : {R"([{"name":"A","timeout":4294967296}])", R"([{"name":"A","params":[1]}])", R"([3])",
                            R"([{"name":"A","timeout":1,"params":null}])", R"([{"name":"A","timeout":null}])",
                            R"([{"name":"A","timeout":"1"}])"}) {
        const boost::json::value malformed = boost::json::parse(bad);
        EXPECT_THROW(AutoTestClientBase::DeserializeAutoTestInfo(&malformed), FormatError) << bad;
    }
}

} // namespace
} // namespace corvane
