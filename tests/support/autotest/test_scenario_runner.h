#pragma once

#include "engine/scene/component.h"
#include "game/autotest/scenario_tests_runner_base.h"

#include <string>
#include <vector>

namespace corvane {

// Where the runner's routines run: a component of its own on an object that outlives scene changes, so that stopping
// the runner stops nothing else.
class ScenarioRoutineHost final : public Component {};

// The scenario runner of the tests: it logs to the client's log and keeps what it was told, in order.
class TestScenarioRunner final : public ScenarioTestsRunnerBase {
public:
    TestScenarioRunner();
    ~TestScenarioRunner() override;

    // "info ...", "error ...", "start <name> <folder>", "failure <message>", "finish <name>" and "finish all".
    const std::vector<std::string>& Told() const { return _told; }
    const Ref<ScenarioRoutineHost>& Host() const { return _host; }

protected:
    void LogInfo(const std::string& text) override;
    void LogError(const std::string& text) override;
    void OnStartScript(IScenarioTest& script, const std::string& savePath, const std::string& name) override;
    void OnFinishScript() override;
    void OnError(const ScenarioFailure& failure) override;
    std::vector<ScenarioTypes::Type> GetScenarioTypes() override;
    std::string GetSaveBasePath() override;
    Component& GetRoutineHandler() override { return *_host; }
    void OnFinishAll() override;

private:
    std::vector<std::string> _told;
    std::string _current;
    Ptr<SceneObject> _hostObject;
    Ref<ScenarioRoutineHost> _host;
};

} // namespace corvane
