/*
 * Runs scenarios on a scene object of its own and records each notification as one line of text,
 * so that a test can compare the whole sequence. The constructor builds the host before
 * initialising the base, and the destructor silences and stops the routines before removing it.
 */
#include "support/autotest/test_scenario_runner.h"

#include "base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane {

TestScenarioRunner::TestScenarioRunner() {
    _hostObject = SceneObject::CreateTemplate("Scenario routines");
    World::Current().PersistentScene()->Add(_hostObject);
    _host = _hostObject->AddComponent<ScenarioRoutineHost>();
    // Comes last, because GetRoutineHandler dereferences the host.
    Initialize();
}

TestScenarioRunner::~TestScenarioRunner() {
    // Listeners go first, so that nothing in the rest of the teardown can call back into them.
    FinishEvent.Clear();
    if (_host)
        _host->StopAllRoutines();
    if (const Ref<SceneObject> host = _hostObject)
        host->DestroyNow();
}

void TestScenarioRunner::LogInfo(const std::string& text) {
    Log::Info("[ScenarioTests] " + text);
    _told.push_back("info " + text);
}

void TestScenarioRunner::LogError(const std::string& text) {
    Log::Error("[ScenarioTests] " + text);
    _told.push_back("error " + text);
}

void TestScenarioRunner::OnStartScript(IScenarioTest&, const std::string& savePath, const std::string& name) {
    _current = name;
    _told.push_back("start " + name + " " + savePath);
}

void TestScenarioRunner::OnFinishScript() {
    // The finish call brings no name, so the one kept by OnStartScript is used: "start A folder"
    // is later matched by "finish A".
    _told.push_back("finish " + _current);
}

void TestScenarioRunner::OnError(const ScenarioFailure& failure) {
    _told.push_back("failure " + failure.Message);
}

std::vector<ScenarioTypes::Type> TestScenarioRunner::GetScenarioTypes() {
    std::vector<ScenarioTypes::Type> types;
    // Only scenarios whose full name begins with the common root are offered; other registered
    // types are left out.
    for (const ScenarioTypes::Type& type : ScenarioTypes::All())
        if (type.FullName.starts_with(ScenarioTypes::Root))
            types.push_back(type);
    return types;
}

std::string TestScenarioRunner::GetSaveBasePath() {
    return (PlatformTools::Application().TemporaryCachePath / "ScenarioRuns").string();
}

// Only a log line: a new run list stops the running pack through here.
void TestScenarioRunner::OnFinishAll() {
    Log::Info("[ScenarioTests] The pack has ended");
    _told.push_back("finish all");
}

} // namespace corvane
