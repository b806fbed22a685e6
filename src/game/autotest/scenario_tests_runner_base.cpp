/*
 * Plays a list of scripted scenarios and reports how each run ended. Initialize fills _scenarios
 * and has to come before Run, or every entry counts as not found. Run starts PackExecutor on the
 * host component; for each entry and language that routine starts a second one, RoutineRunner,
 * which steps the scenario while the first watches the clock. The two meet in _endSignal and
 * _currentError, which belong to the runner, so one pack at a time may run.
 */
#include "game/autotest/scenario_tests_runner_base.h"

#include "base/date_time.h"
#include "base/error.h"
#include "base/format.h"
#include "base/log.h"

#include <typeinfo>

namespace corvane {
namespace {

// Built on first use, so a RegisteredScenario made during static initialisation of another source
// file finds the list ready, whatever the order.
std::vector<ScenarioTypes::Type>& Registry() {
    static std::vector<ScenarioTypes::Type> types;
    return types;
}

ScenarioFailure FailureOf(const std::exception& error) {
    return {.Message = error.what(), .StackTrace = TypeName(typeid(error))};
}

} // namespace

// A view into FullName, valid while this Type stays in place. "A.B.Open" gives "Open", and a name
// without a dot comes back whole.
std::string_view ScenarioTypes::Type::SimpleName() const {
    const size_t dot = FullName.rfind('.');
    return dot == std::string::npos ? std::string_view(FullName) : std::string_view(FullName).substr(dot + 1);
}

void ScenarioTypes::Add(Type type) {
    Registry().push_back(std::move(type));
}

const std::vector<ScenarioTypes::Type>& ScenarioTypes::All() {
    return Registry();
}

// Each class is made once on trial and the instance dropped, so one that cannot be made is not
// offered. _scenarios has to stay unchanged afterwards, as GetScenarios hands out pointers into
// it; the flag makes a second call do nothing.
void ScenarioTestsRunnerBase::Initialize() {
    if (_initialized)
        return;
    _initialized = true;
    _scenarios.clear();
    for (ScenarioTypes::Type& type : GetScenarioTypes())
        if (CreateScenario(type))
            _scenarios.push_back(std::move(type));
}

std::unique_ptr<IScenarioTest> ScenarioTestsRunnerBase::CreateScenario(const ScenarioTypes::Type& type) {
    std::unique_ptr<IScenarioTest> scenario;
    Guarded([&] {
        // Calling an empty std::function throws bad_function_call, so an empty Create is passed
        // over and ends in the error below, like one that returns null.
        if (type.Create)
            scenario = type.Create();
        if (!scenario)
            throw Error(Args("The scenario {0} cannot be made", type.FullName));
    });
    return scenario;
}

// Pass a copy, not the runner's own Scripts(): the list is cleared before the argument is read.
void ScenarioTestsRunnerBase::SetScripts(const std::vector<AdditionalData>& scripts) {
    ClearScripts();
    for (const AdditionalData& script : scripts)
        AddScript(script.Key, script.Value, script.ParamsJsonObject);
}

void ScenarioTestsRunnerBase::AddScript(std::string name, int32_t timeout,
                                        std::optional<boost::json::object> paramsJsonObject) {
    _scripts.emplace_back(std::move(name), timeout, std::move(paramsJsonObject));
}

std::vector<const ScenarioTypes::Type*> ScenarioTestsRunnerBase::GetScenarios() const {
    std::vector<const ScenarioTypes::Type*> scenarios;
    for (const ScenarioTypes::Type& type : _scenarios)
        scenarios.push_back(&type);
    return scenarios;
}

void ScenarioTestsRunnerBase::Run(std::vector<DeviceLanguage> languages) {
    StartScript(PackExecutor(std::move(languages)));
}

void ScenarioTestsRunnerBase::Stop() {
    GetRoutineHandler().StopAllRoutines();
}

RoutineHandle ScenarioTestsRunnerBase::StartScript(Routine routine) {
    return GetRoutineHandler().StartRoutine(std::move(routine));
}

void ScenarioTestsRunnerBase::StopScript(RoutineHandle& routine) {
    GetRoutineHandler().StopRoutine(routine);
}

// The languages are taken by value because the coroutine outlives the call that made it.
Routine ScenarioTestsRunnerBase::PackExecutor(std::vector<DeviceLanguage> languages) {
    // The pack ends with OnFinishAll, also when it is stopped before its end.
    struct FinishAll {
        Ref<ScenarioTestsRunnerBase> Runner;
        ~FinishAll() {
            if (const Ptr<ScenarioTestsRunnerBase> runner = Runner.Lock())
                runner->OnFinishAll();
        }
    };
    const FinishAll finishAll{Ref<ScenarioTestsRunnerBase>(this)};

    _endSignal = EndSignal::Running;
    // The list is not to change while the pack runs over it, but an index survives even that.
    for (size_t entry = 0; entry < _scripts.size(); ++entry) {
        // A copy, since the list may change during a yield. SetParams gets a pointer into it, and
        // being declared first it outlives the scenario.
        const AdditionalData script = _scripts[entry];
        const ScenarioTypes::Type* type = nullptr;
        // Simple names are compared, so of "A.Open" and "B.Open" the first in the list is played.
        for (const ScenarioTypes::Type* each : GetScenarios())
            if (each->SimpleName() == script.Key) {
                type = each;
                break;
            }
        if (!type) {
            if (FinishEvent.HasListeners()) {
                const ScenarioFailure failure{.Message = "Not found scenario " + script.Key, .StackTrace = {}};
                FinishEvent(nullptr, script.Key, &failure);
            }
            continue;
        }
        // Widened before the multiplication, so a large number of minutes cannot overflow.
        const int64_t limit = static_cast<int64_t>(script.Value) * 60;
        const std::unique_ptr<IScenarioTest> scenario = CreateScenario(*type);
        if (!scenario)
            continue;
        LogInfo("currScript: " + scenario->ToString());
        scenario->SetParams(script.ParamsJsonObject ? &*script.ParamsJsonObject : nullptr);

        for (const DeviceLanguage language : languages) {
            _currentError.reset();
            // A run in the language already set starts at once. The wait comes before _startTime
            // is taken, so it does not count against the limit.
            if (scenario->Language() != language) {
                scenario->SetLanguage(language);
                co_yield WaitRealSeconds{2};
            }
            const std::string savePath = GetSaveBasePath() + "/" + ToString(language) + "/" + script.Key;
            scenario->OnStart();
            OnStartScript(*scenario, savePath, script.Key);
            // From here two routines run side by side: the stepper sets _endSignal when the
            // scenario ends, and the loop below looks at it once a frame.
            RoutineHandle stepper = StartScript(RoutineRunner(scenario->GetScenario()));
            _startTime = WallClock::Current().UtcNow();
            while (_endSignal == EndSignal::Running) {
                _spendTime = static_cast<int64_t>((WallClock::Current().UtcNow() - _startTime).TotalSeconds());
                // Whole seconds are compared strictly: 30 minutes give 1800, and the run is
                // aborted once 1801 have passed. A limit of 0 lasts one second, a negative one
                // ends at the first check.
                if (limit < _spendTime) {
                    _endSignal = EndSignal::AbortTimeout;
                    break;
                }
                co_yield NextFrame{};
            }
            // After a timeout the stepper is still in the middle of the scenario, so it is stopped
            // before OnFinish works on the same object.
            if (stepper)
                StopScript(stepper);
            // Comes before the test of _currentError, because a timeout gets its failure here.
            HandleEndSignal(script.Key);
            if (_currentError)
                OnError(*_currentError);
            OnFinishScript();
            scenario->OnFinish();
            if (FinishEvent.HasListeners())
                FinishEvent(scenario.get(), script.Key, _currentError ? &*_currentError : nullptr);
            // Without this the next run would see the old signal and end at once.
            _endSignal = EndSignal::Running;
        }
    }
}

// Steps a scenario and the routines it yields as one flat routine, with the waiting parents on a
// stack. When outer yields inner, outer is pushed and inner stepped; once inner has no more, outer
// is popped and goes on after its yield. An exception from a step is kept in _currentError and
// does not reach the host.
Routine ScenarioTestsRunnerBase::RoutineRunner(Routine routine) {
    std::vector<Routine> stack;
    stack.push_back(std::move(routine));
    EndSignal result = EndSignal::Normal;
    while (!stack.empty()) {
        Routine current = std::move(stack.back());
        stack.pop_back();
        while (true) {
            bool more = false;
            std::optional<ScenarioFailure> failure;
            try {
                more = current.Step();
            } catch (const std::exception& error) {
                failure = FailureOf(error);
            } catch (...) {
                failure = ScenarioFailure{.Message = "An unknown failure", .StackTrace = std::string("unknown")};
            }
            if (failure) {
                LogError(Args("{0}: {1}", failure->StackTrace.value_or(""), failure->Message));
                _currentError = std::move(failure);
                result = EndSignal::ScriptError;
                // The routines that it is nested in are not resumed.
                stack.clear();
                break;
            }
            if (!more)
                break;
            Routine::Yield& yielded = current.Current();
            if (Routine* nested = std::get_if<Routine>(&yielded)) {
                // Taken out before current is moved, since yielded refers to a value got from
                // current.
                Routine inner = std::move(*nested);
                stack.push_back(std::move(current));
                current = std::move(inner);
                continue;
            }
            if (const Ptr<Object>* object = std::get_if<Ptr<Object>>(&yielded)) {
                if (object->As<Wait>())
                    co_yield Routine::Yield(*object);
                else
                    co_yield NextFrame{};
                continue;
            }
            // The engine's own waits go to the host; anything else waits a frame.
            if (const auto* wait = std::get_if<WaitSeconds>(&yielded))
                co_yield *wait;
            else if (const auto* realWait = std::get_if<WaitRealSeconds>(&yielded))
                co_yield *realWait;
            else if (std::holds_alternative<WaitFixedStep>(yielded))
                co_yield WaitFixedStep{};
            else if (std::holds_alternative<WaitEndOfFrame>(yielded))
                co_yield WaitEndOfFrame{};
            else
                co_yield NextFrame{};
        }
    }
    // A signal that is already set, such as AbortTimeout, is kept.
    if (_endSignal == EndSignal::Running)
        _endSignal = result;
}

// A timeout is the one case that makes a failure here; for ScriptError, RoutineRunner has already
// stored it.
void ScenarioTestsRunnerBase::HandleEndSignal(const std::string& scriptName) {
    switch (_endSignal) {
    case EndSignal::Normal: LogInfo("Script " + scriptName + " completed succesfully"); break;
    case EndSignal::ScriptError: LogError("Script " + scriptName + " was stopped with errors!"); break;
    case EndSignal::AbortTimeout: {
        const std::string text = "Script " + scriptName + " was stopped with timeout reached!";
        LogError(text);
        _currentError = ScenarioFailure{.Message = text, .StackTrace = {}};
        break;
    }
    default: break;
    }
}

} // namespace corvane
