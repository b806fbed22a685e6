/*
 * Reads a scenario's payload out of its context, and the language from the game's string manager,
 * for the runner's reports and runs.
 */
#include "support/autotest/test_auto_tests_runner.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "support/autotest/scenarios.h"

namespace corvane {

std::string TestAutoTestsRunner::GetPayload(IScenarioTest* scenario) {
    // A scenario of another class holds no such context and reports an empty payload.
    const auto* test = dynamic_cast<TestScenario*>(scenario);
    return test ? test->Context().Payload : std::string();
}

DeviceLanguage TestAutoTestsRunner::GetSelectedLanguage() {
    const Ref<IStringManager> strings = AppController::String();
    return strings ? strings->CurrentLanguage() : DeviceLanguage::English;
}

} // namespace corvane
