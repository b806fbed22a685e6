/*
 * Moves phase machines through their steps and passes each step on to the listeners that share the
 * machine's config. The machine holds only a step number; a listener looks up its name in the
 * config, detaches the activities of its last step and attaches those of its own steps with that
 * name. Listeners join from their own OnCreate or from the machine's OnStart.
 */
#include "game/model/missions/phases/phase_machine.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace corvane {

void PhaseStep::Describe(Fields<PhaseStep>& f) {
    f("ActionIndex", &PhaseStep::ActionIndex);
    f("Actions", &PhaseStep::Actions);
}

void PhaseListener::Describe(Fields<PhaseListener>& f) {
    f("ConfigLink", &PhaseListener::_configLink);
    f("Steps", &PhaseListener::_steps);
}

void PhaseListener::ForEachActivity(const std::vector<PhaseStep>& steps, void (PhaseActivity::*call)()) {
    for (const PhaseStep& step : steps) {
        // An activity may end the step's object; the copy of the refs keeps the walk safe.
        const std::vector<Ref<PhaseActivity>> actions = step.Actions;
        for (const Ref<PhaseActivity>& action : actions)
            if (action)
                (action.Get()->*call)();
    }
}

// The last step is detached before the number is checked, so a number out of range leaves nothing
// attached. With the steps closed, opening and open, 1 attaches "opening", while 3 only detaches.
void PhaseListener::NextStep(int i) {
    if (_lastSteps) {
        // Moved out before the calls, so that a Detach that leads back here does not detach the
        // same steps again.
        const std::vector<PhaseStep> last = std::move(*_lastSteps);
        _lastSteps.reset();
        ForEachActivity(last, &PhaseActivity::Detach);
    }
    const Ptr<PhaseConfig> config = _configLink.Config();
    if (!config || !config->PhaseSteps || i < 0 || i >= static_cast<int>(config->PhaseSteps->size()))
        return;
    const std::string& name = (*config->PhaseSteps)[static_cast<size_t>(i)];
    std::vector<PhaseStep> current;
    // Several steps may carry the same name, and all of them run, in order. A step without a name
    // never matches.
    for (const PhaseStep& step : _steps)
        if (!step.ActionIndex.empty() && step.ActionIndex == name)
            current.push_back(step);
    // Stored before attaching, so that an activity that moves the machine on from its Attach finds
    // these steps ready to be detached.
    _lastSteps = current;
    ForEachActivity(current, &PhaseActivity::Attach);
}

void PhaseListener::OnCreate() {
    if (_configLink.Id().Id == 0)
        return;
    // Step 0 begins here even without a machine, which is why AddListener passes on only a step
    // other than 0.
    NextStep(0);
    Ref<PhaseMachine> machine;
    // The loop does not stop at a match, so the last one found is used.
    for (const Ref<PhaseMachine>& candidate : Node().GetComponentsInParent<PhaseMachine>())
        if (candidate->Enabled() && PhaseConfig::Same(candidate->CurrentConfig(), _configLink))
            machine = candidate;
    if (machine)
        machine->AddListener(this);
}

void PhaseMachine::Describe(Fields<PhaseMachine>& f) {
    f("CurrentConfig", &PhaseMachine::_currentConfig);
}

void PhaseMachine::Tell(int step) {
    // A listener may leave the list while it is told.
    const std::vector<Ref<PhaseListener>> listeners = _listeners;
    for (const Ref<PhaseListener>& listener : listeners)
        if (listener)
            listener->NextStep(step);
}

void PhaseMachine::NextStep() {
    ++_targetStep;
    Tell(_targetStep);
}

// Without a reload, the same step is told again, and listeners detach and attach its activities
// anew.
void PhaseMachine::RestartStep(bool reloadMachine) {
    if (reloadMachine)
        _targetStep = 0;
    Tell(_targetStep);
}

void PhaseMachine::AddListener(const Ref<PhaseListener>& listener) {
    if (!listener || std::ranges::find(_listeners, listener) != _listeners.end())
        return;
    _listeners.push_back(listener);
    // A late listener goes straight to the current step: with the machine at 2, it never sees 1.
    if (_targetStep != 0)
        listener->NextStep(_targetStep);
}

// Only stops further steps from reaching the listener; what it has attached stays attached.
void PhaseMachine::RemoveListener(const Ref<PhaseListener>& listener) {
    const auto found = std::ranges::find(_listeners, listener);
    if (found == _listeners.end()) {
        Log::Error("Trying to remove unused listener " + (listener ? listener->Node().Name() : std::string("null")) +
                   " from machine " + Node().Name());
        return;
    }
    _listeners.erase(found);
}

// Listeners that joined in their OnCreate are found again here, and AddListener passes over them.
void PhaseMachine::OnStart() {
    for (const Ref<PhaseListener>& listener : Node().GetComponentsInChildren<PhaseListener>())
        if (listener->IsActiveAndEnabled() && PhaseConfig::Same(listener->ConfigLink(), _currentConfig))
            AddListener(listener);
}

const Registered<PhaseListener> listenerRegistered;
const Registered<PhaseMachine> machineRegistered;

} // namespace corvane
