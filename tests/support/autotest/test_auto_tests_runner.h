#pragma once

#include "game/autotest/auto_tests.h"

namespace corvane {

// The link's runner of the tests: scenarios run in the game's language, and report what their context holds.
class TestAutoTestsRunner final : public AutoTestsRunnerBase {
protected:
    std::string GetPayload(IScenarioTest* scenario) override;
    std::unique_ptr<IAutoTestClient> CreateAutoTestClient() override { return std::make_unique<AutoTestClient>(); }
    DeviceLanguage GetSelectedLanguage() override;
};

} // namespace corvane
