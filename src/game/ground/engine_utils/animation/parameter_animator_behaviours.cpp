/*
 * Writes authored parameter changes into an animator as one of its states is entered or left. The
 * state callbacks in the header call the one-argument Apply, which goes through the lists kind by
 * kind, asks Accept whether the kind is taken, and hands each id with its value to a virtual
 * overload. The adding classes read the present value and write back the sum, while the setting
 * classes overwrite it.
 */
#include "game/ground/engine_utils/animation/parameter_animator_behaviours.h"

#include "base/fields/fields.h"

namespace corvane {

const Registered<AddParameterOnStateEnterAnimatorBehaviour, AddParameterOnStateExitAnimatorBehaviour,
                 SetParameterOnStateEnterAnimatorBehaviour, SetParameterOnStateExitAnimatorBehaviour>
    registered;

void BaseParameterAnimatorBehaviour::Describe(Fields<BaseParameterAnimatorBehaviour>& f) {
    f("FloatParameters", &BaseParameterAnimatorBehaviour::FloatParameters);
    f("FloatValues", &BaseParameterAnimatorBehaviour::FloatValues);
    f("IntParameters", &BaseParameterAnimatorBehaviour::IntParameters);
    f("IntValues", &BaseParameterAnimatorBehaviour::IntValues);
    f("BoolParameters", &BaseParameterAnimatorBehaviour::BoolParameters);
    f("BoolValues", &BaseParameterAnimatorBehaviour::BoolValues);
    f("Triggers", &BaseParameterAnimatorBehaviour::Triggers);
}

void BaseParameterAnimatorBehaviour::Apply(Animator& animator) {
    // A values list shorter than its ids is authored wrong; the ids past it are skipped.
    if (Accept(ParameterType::Float)) {
        // An id listed twice is applied twice, in list order: with values 1 and 2 an adding class
        // raises it by 3, while a setting class leaves it at 2.
        for (size_t k = 0; k < FloatParameters.size() && k < FloatValues.size(); ++k)
            Apply(animator, FloatParameters[k], FloatValues[k]);
    }
    if (Accept(ParameterType::Int)) {
        for (size_t k = 0; k < IntParameters.size() && k < IntValues.size(); ++k)
            Apply(animator, IntParameters[k], IntValues[k]);
    }
    if (Accept(ParameterType::Bool)) {
        for (size_t k = 0; k < BoolParameters.size() && k < BoolValues.size(); ++k)
            Apply(animator, BoolParameters[k], static_cast<bool>(BoolValues[k]));
    }
    if (Accept(ParameterType::Trigger)) {
        for (const int trigger : Triggers)
            ApplyTrigger(animator, trigger);
    }
}

// Turning a kind down skips its whole list, even when the list is filled.
bool AddParameterAnimatorBehaviour::Accept(ParameterType type) const {
    return type == ParameterType::Float || type == ParameterType::Int;
}

// The sum builds up over visits: from 0, a value of 0.5 gives 1.5 after the third.
void AddParameterAnimatorBehaviour::Apply(Animator& animator, int parameter, float value) {
    animator.SetFloat(parameter, animator.GetFloat(parameter) + value);
}

void AddParameterAnimatorBehaviour::Apply(Animator& animator, int parameter, int value) {
    animator.SetInt(parameter, animator.GetInt(parameter) + value);
}

} // namespace corvane
