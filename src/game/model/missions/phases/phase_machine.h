#pragma once

#include "engine/scene/component.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/missions/phases/phase_config.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Something that is switched on while a phase step is current, and off when the step ends.
class PhaseActivity : public Component {
public:
    virtual void Attach() {}
    virtual void Detach() {}
};

// The activities that answer one step name.
struct PhaseStep {
    std::string ActionIndex;
    std::vector<Ref<PhaseActivity>> Actions;

    static void Describe(Fields<PhaseStep>& f);
};

class PhaseMachine;

// Attaches the activities of its machine's current step and detaches those of the step before.
class PhaseListener final : public Component {
public:
    static void Describe(Fields<PhaseListener>& f);

    const ConfigLink<PhaseConfig>& ConfigLink() const { return _configLink; }
    void SetConfigLink(corvane::ConfigLink<PhaseConfig> link) { _configLink = link; }

    // Detaches what the last step attached, then attaches the entries that answer step i's name.
    void NextStep(int i);
    // What is attached stays attached until the next step.
    void SetSteps(std::vector<PhaseStep> steps) { _steps = std::move(steps); }

    void OnCreate() override;

private:
    void ForEachActivity(const std::vector<PhaseStep>& steps, void (PhaseActivity::*call)());

    corvane::ConfigLink<PhaseConfig> _configLink;
    std::vector<PhaseStep> _steps;
    std::optional<std::vector<PhaseStep>> _lastSteps;
};

// Holds the current step of a named list and tells its listeners when it changes. It moves forward by one, or back
// to the first step.
class PhaseMachine final : public Component {
public:
    static void Describe(Fields<PhaseMachine>& f);

    int TargetStep() const { return _targetStep; }
    const corvane::ConfigLink<PhaseConfig>& CurrentConfig() const { return _currentConfig; }
    void SetCurrentConfig(corvane::ConfigLink<PhaseConfig> config) { _currentConfig = config; }
    const std::vector<Ref<PhaseListener>>& Listeners() const { return _listeners; }

    void NextStep();
    // false: the current step is attached anew; true: back to step 0.
    void RestartStep(bool reloadMachine);
    // A listener that joins after the first step is brought to the current one.
    void AddListener(const Ref<PhaseListener>& listener);
    void RemoveListener(const Ref<PhaseListener>& listener);

    void OnStart() override;

private:
    void Tell(int step);

    int32_t _targetStep = 0;
    corvane::ConfigLink<PhaseConfig> _currentConfig;
    std::vector<Ref<PhaseListener>> _listeners;
};

} // namespace corvane
