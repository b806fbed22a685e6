#pragma once

#include "game/autotest/scenario_tests_window_base.h"

#include <string>
#include <vector>

namespace corvane {

// The scenario tests window of the tests, over the runner that it is handed before it is made.
class TestScenarioTestsWindow final : public ScenarioTestsWindowBase {
public:
    // The runner of the next window that is made.
    static Ptr<ScenarioTestsRunnerBase> NextRunner;

    const std::vector<std::string>& Warnings() const { return _warnings; }

protected:
    void LogInfo(const std::string& text) override;
    void LogError(const std::string& text) override;
    void ShowWarning(const std::string& text) override { _warnings.push_back(text); }
    void SetTimeScale(float value) override;
    float GetTimeScale() override;
    void SetEnabledUiCanvas(bool value) override;
    DeviceLanguage GetSelectedLanguage() override;
    bool HasLanguage(DeviceLanguage language) override;
    float GetDpiSelectedScale() override { return 1; }
    ScenarioTestsRunnerBase& GetScenarioTestsRunner() override;
    void Hide() override;
    std::string GetScriptsRootNameSpace() override { return std::string(ScenarioTypes::Root); }
    std::string GetPersistentDataPath() override;

private:
    Ptr<ScenarioTestsRunnerBase> _runner;
    std::vector<std::string> _warnings;
};

} // namespace corvane
