/*
 * Connects the scenario tests window to the client's log, clock, input, strings and storage
 * folder. Most overrides pass straight through to those services, and the ones that need the input
 * or string manager also cope with its absence.
 */
#include "support/autotest/test_scenario_tests_window.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane {

Ptr<ScenarioTestsRunnerBase> TestScenarioTestsWindow::NextRunner;

void TestScenarioTestsWindow::LogInfo(const std::string& text) {
    Log::Info("[ScenarioTestsWindow] " + text);
}

void TestScenarioTestsWindow::LogError(const std::string& text) {
    Log::Error("[ScenarioTestsWindow] " + text);
}

void TestScenarioTestsWindow::SetTimeScale(float value) {
    Time::SetScale(value);
}

float TestScenarioTestsWindow::GetTimeScale() {
    return Time::Scale();
}

void TestScenarioTestsWindow::SetEnabledUiCanvas(bool value) {
    // Without an input manager there is no canvas input to switch, and the call does nothing.
    if (const Ref<IInputManager> input = AppController::Input())
        input->SetCanvasUIEnabled(value);
}

DeviceLanguage TestScenarioTestsWindow::GetSelectedLanguage() {
    const Ref<IStringManager> strings = AppController::String();
    // English stands in until there is a string manager, whereas HasLanguage then answers false
    // for every language, English included.
    return strings ? strings->CurrentLanguage() : DeviceLanguage::English;
}

bool TestScenarioTestsWindow::HasLanguage(DeviceLanguage language) {
    const Ref<IStringManager> strings = AppController::String();
    return strings && strings->HasLanguage(language);
}

ScenarioTestsRunnerBase& TestScenarioTestsWindow::GetScenarioTestsRunner() {
    // The static is read at the first call and the runner kept from then on, so a later change to
    // NextRunner does not affect this window. NextRunner must be set before that call.
    if (!_runner)
        _runner = NextRunner;
    return *_runner;
}

void TestScenarioTestsWindow::Hide() {
    Node().SetActive(false);
}

std::string TestScenarioTestsWindow::GetPersistentDataPath() {
    return PlatformTools::Application().PersistentDataPath.string();
}

} // namespace corvane
