#pragma once

#include "game/autotest/scenario_tests_runner_base.h"

namespace corvane {

// What the test scenarios have in common: the language and the parameters they were handed, and their report.
class TestScenario : public IScenarioTest {
public:
    DeviceLanguage Language() const override { return _language; }
    void SetLanguage(DeviceLanguage language) override { _language = language; }
    void OnStart() override {}
    void OnFinish() override {}
    void SetParams(const boost::json::object* params) override;

    const ScenarioContext& Context() const { return _context; }

protected:
    ScenarioContext _context;
    std::optional<boost::json::object> _params;

private:
    DeviceLanguage _language = DeviceLanguage::Unknown;
};

// Taps the lobby's Quests button, as a player's finger would, and waits for the quests screen.
class OpenQuestsScenario final : public TestScenario {
public:
    Routine GetScenario() override;
    std::string ToString() const override;
};

// Fails at its second step.
class ThrowingScenario final : public TestScenario {
public:
    Routine GetScenario() override;
    std::string ToString() const override;
};

// Never ends by itself.
class EndlessScenario final : public TestScenario {
public:
    Routine GetScenario() override;
    std::string ToString() const override;
};

} // namespace corvane
