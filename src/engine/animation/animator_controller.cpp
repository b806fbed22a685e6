/*
 * Maps the parts of an animation graph to named config fields and checks a loaded graph for names
 * that lead nowhere. Each Describe ties one struct's keys to its members, and the controller's
 * pulls in the others through its lists. OnLoaded then walks the layers and hands their
 * transitions and parameter names to two helpers. These only log, and change nothing in the graph.
 */
#include "engine/animation/animator_controller.h"

#include "base/fields/fields.h"
#include "base/log.h"

#include <zlib.h>

#include <algorithm>

namespace corvane {

// The length is passed along, so the view needs no closing zero. The unsigned checksum is cast to
// a signed number, so an id may be negative: "123456789" has the CRC 0xCBF43926 and becomes
// -873187034.
AnimatorId::AnimatorId(std::string_view name)
    : Value(static_cast<int32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(name.data()), name.size()))) {}

void AnimatorParameter::Describe(Fields<AnimatorParameter>& f) {
    // The order of the calls below is the order of the list's items, so swapping two would change
    // what stored configs mean.
    f.Positional();
    f("Name", &AnimatorParameter::Name).Required();
    f("Type", &AnimatorParameter::Type);
    f("Default", &AnimatorParameter::Default);
}

void AnimatorCondition::Describe(Fields<AnimatorCondition>& f) {
    // Order counts here too: [Fire] alone leaves Test at IsSet and Value at 0.
    f.Positional();
    f("Parameter", &AnimatorCondition::Parameter).Required();
    f("Test", &AnimatorCondition::Test);
    f("Value", &AnimatorCondition::Value);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& f) {
    f("To", &AnimatorTransition::To).Required();
    f("When", &AnimatorTransition::When);
    f("ExitTime", &AnimatorTransition::ExitTime);
    f("Fade", &AnimatorTransition::Fade);
    f("Offset", &AnimatorTransition::Offset);
    f("ToSelf", &AnimatorTransition::ToSelf);
}

void AnimatorState::Describe(Fields<AnimatorState>& f) {
    f("Name", &AnimatorState::Name).Required();
    f("Clip", &AnimatorState::Clip);
    f("Speed", &AnimatorState::Speed);
    f("SpeedParameter", &AnimatorState::SpeedParameter);
    f("TimeParameter", &AnimatorState::TimeParameter);
    f("Transitions", &AnimatorState::Transitions);
    f("Behaviours", &AnimatorState::Behaviours);
}

void AnimatorLayer::Describe(Fields<AnimatorLayer>& f) {
    f("Name", &AnimatorLayer::LayerName).Required();
    f("Weight", &AnimatorLayer::Weight);
    f("States", &AnimatorLayer::States);
    f("AnyState", &AnimatorLayer::AnyState);
}

// States and AnyState are inherited from AnimatorLayer. Name and Weight are not described here, so
// the first layer starts as "Base Layer" with weight 1.
void AnimatorController::Describe(Fields<AnimatorController>& f) {
    f("Parameters", &AnimatorController::Parameters);
    f("States", &AnimatorController::States);
    f("AnyState", &AnimatorController::AnyState);
    f("MoreLayers", &AnimatorController::MoreLayers);
}

namespace {

const Registered<AnimatorController> registered;

void CheckParameter(const AnimatorController& controller, const std::string& name) {
    if (std::ranges::count(controller.Parameters, name, &AnimatorParameter::Name) == 0)
        Log::Error("The animator {0} has no parameter {1}", controller.Location(), name);
}

// A target is looked up only among the states of the same layer, while parameters belong to the
// controller and are shared by its layers.
void CheckTransitions(const AnimatorController& controller, const AnimatorLayer& layer,
                      const std::vector<AnimatorTransition>& transitions) {
    for (const AnimatorTransition& transition : transitions) {
        if (std::ranges::count(layer.States, transition.To, &AnimatorState::Name) == 0)
            Log::Error("The animator {0} has no state {1}", controller.Location(), transition.To);
        for (const AnimatorCondition& condition : transition.When)
            CheckParameter(controller, condition.Parameter);
    }
}

} // namespace

void AnimatorController::OnLoaded() {
    // Index 0 is the controller itself; with two more layers, index 2 is MoreLayers[1].
    for (size_t i = 0; i < LayerCount(); ++i) {
        const AnimatorLayer& layer = Layer(i);
        CheckTransitions(*this, layer, layer.AnyState);
        for (const AnimatorState& state : layer.States) {
            CheckTransitions(*this, layer, state.Transitions);
            for (const std::string& parameter : {state.SpeedParameter, state.TimeParameter}) {
                // Both names are optional, and an empty one means that the state uses no such
                // parameter.
                if (!parameter.empty())
                    CheckParameter(*this, parameter);
            }
        }
    }
}

} // namespace corvane
