#pragma once

#include "base/date_time.h"
#include "base/routine.h"
#include "base/routine_runner.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/foundation/device/device_language.h"

#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// A scripted test that plays inside the running client: its routine is stepped once a frame, and follows nested
// routines and the engine's waits.
class IScenarioTest {
public:
    virtual ~IScenarioTest() = default;

    virtual DeviceLanguage Language() const = 0;
    virtual void SetLanguage(DeviceLanguage language) = 0;
    virtual Routine GetScenario() = 0;
    // Before the routine starts.
    virtual void OnStart() = 0;
    // After the run has ended and been reported.
    virtual void OnFinish() = 0;
    // Null without parameters.
    virtual void SetParams(const boost::json::object* params) = 0;
    // The dotted full name that the scenario is registered under.
    virtual std::string ToString() const = 0;
};

// How a run ended. The runner sets Running, Normal, ScriptError and AbortTimeout.
enum class EndSignal : int32_t {
    Running = 0,
    Normal = 1,
    ScriptError = 2,
    AbortTimeout = 3,
    Timeout = 4,
    ServerError = 5
};

// Why a run failed. An exception carries no stack, so its type name stands in that place; a failure that was never
// thrown has none.
struct ScenarioFailure {
    std::string Message;
    std::optional<std::string> StackTrace;
};

// What a scenario leaves for its report.
struct ScenarioContext {
    std::string Payload;
};

// The scenario classes, each registered beside its code under a dotted full name below ScenarioTypes::Root.
//
//     const RegisteredScenario<OpenQuests> registered("Testers.ScriptExecutor.Scripts.Lobby.OpenQuests");
namespace ScenarioTypes {
inline constexpr std::string_view Root = "Testers.ScriptExecutor.Scripts";

struct Type {
    std::string FullName;
    std::function<std::unique_ptr<IScenarioTest>()> Create;

    // What follows the last dot.
    std::string_view SimpleName() const;
};

void Add(Type type);
// In the order of registration.
const std::vector<Type>& All();
} // namespace ScenarioTypes

template <class T>
struct RegisteredScenario {
    explicit RegisteredScenario(std::string fullName) {
        ScenarioTypes::Add({std::move(fullName), [] { return std::make_unique<T>(); }});
    }
};

// Plays a list of scenarios one after another, each in one language after the other and under a time limit, and tells
// how each run ended. A concrete runner supplies the logs, the folders, the scenario classes and the component that
// hosts the routines, and calls Initialize when it is made.
class ScenarioTestsRunnerBase : public Object {
public:
    // One entry of the script list: a scenario's simple name, its limit in minutes and its parameters.
    struct AdditionalData {
        std::string Key;
        int32_t Value = 0;
        std::optional<boost::json::object> ParamsJsonObject;

        AdditionalData(std::string name, int32_t timeout, std::optional<boost::json::object> paramsJsonObject)
            : Key(std::move(name)), Value(timeout), ParamsJsonObject(std::move(paramsJsonObject)) {}
    };

    // Once a run (a scenario in a language) and once an entry whose class is not known; the scenario is null then.
    Signal<IScenarioTest*, const std::string&, const ScenarioFailure*> FinishEvent;

    const std::vector<AdditionalData>& Scripts() const { return _scripts; }
    void SetScripts(const std::vector<AdditionalData>& scripts);
    void ClearScripts() { _scripts.clear(); }
    // The same name may come more than once.
    void AddScript(std::string name, int32_t timeout, std::optional<boost::json::object> paramsJsonObject);
    // The known classes, in the order of GetScenarioTypes.
    std::vector<const ScenarioTypes::Type*> GetScenarios() const;

    void Run(std::vector<DeviceLanguage> languages);
    // Every routine of the host, the pack's included.
    void Stop();

protected:
    void Initialize();
    bool Initialized() const { return _initialized; }

    virtual void LogInfo(const std::string& text) = 0;
    virtual void LogError(const std::string& text) = 0;
    virtual void OnStartScript(IScenarioTest& script, const std::string& savePath, const std::string& name) = 0;
    virtual void OnFinishScript() = 0;
    virtual void OnError(const ScenarioFailure& failure) = 0;
    virtual std::vector<ScenarioTypes::Type> GetScenarioTypes() = 0;
    virtual std::string GetSaveBasePath() = 0;
    virtual Component& GetRoutineHandler() = 0;
    virtual void OnFinishAll() = 0;

private:
    // Null for a class that cannot be made, which is logged.
    static std::unique_ptr<IScenarioTest> CreateScenario(const ScenarioTypes::Type& type);
    RoutineHandle StartScript(Routine routine);
    void StopScript(RoutineHandle& routine);
    Routine PackExecutor(std::vector<DeviceLanguage> languages);
    Routine RoutineRunner(Routine routine);
    void HandleEndSignal(const std::string& scriptName);

    std::vector<AdditionalData> _scripts;
    std::vector<ScenarioTypes::Type> _scenarios;
    DateTime _startTime;
    int64_t _spendTime = 0;
    std::optional<ScenarioFailure> _currentError;
    bool _initialized = false;
    EndSignal _endSignal = EndSignal::Running;
};

} // namespace corvane
