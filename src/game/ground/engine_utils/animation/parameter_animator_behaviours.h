#pragma once

#include "engine/animation/animator.h"

namespace corvane {

// Changes parameters of its animator when its state is entered or left, so that a graph can count its loops or raise a
// trigger on the way out without code. Parameters go by the ids of their names; each values list is as long as its
// ids list.
class BaseParameterAnimatorBehaviour : public AnimatorBehaviour {
public:
    enum class ParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

    std::vector<int> FloatParameters;
    std::vector<float> FloatValues;
    std::vector<int> IntParameters;
    std::vector<int> IntValues;
    std::vector<int> BoolParameters;
    std::vector<bool> BoolValues;
    std::vector<int> Triggers;

    static void Describe(Fields<BaseParameterAnimatorBehaviour>& f);

    // Floats, then ints, bools and triggers, for the kinds that this behaviour takes.
    void Apply(Animator& animator);

protected:
    virtual bool Accept(ParameterType) const { return true; }
    virtual void Apply(Animator&, int, float) {}
    virtual void Apply(Animator&, int, int) {}
    virtual void Apply(Animator&, int, bool) {}
    virtual void ApplyTrigger(Animator&, int) {}
};

// Adds to floats and ints; bools and triggers are left alone.
class AddParameterAnimatorBehaviour : public BaseParameterAnimatorBehaviour {
protected:
    bool Accept(ParameterType type) const override;
    void Apply(Animator& animator, int parameter, float value) override;
    void Apply(Animator& animator, int parameter, int value) override;
    void Apply(Animator&, int, bool) override {}
};

class SetParameterAnimatorBehaviour : public BaseParameterAnimatorBehaviour {
protected:
    void Apply(Animator& animator, int parameter, float value) override { animator.SetFloat(parameter, value); }
    void Apply(Animator& animator, int parameter, int value) override { animator.SetInt(parameter, value); }
    void Apply(Animator& animator, int parameter, bool value) override { animator.SetBool(parameter, value); }
    void ApplyTrigger(Animator& animator, int parameter) override { animator.SetTrigger(parameter); }
};

class AddParameterOnStateEnterAnimatorBehaviour final : public AddParameterAnimatorBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        BaseParameterAnimatorBehaviour::Apply(animator);
    }
};

class AddParameterOnStateExitAnimatorBehaviour final : public AddParameterAnimatorBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
        BaseParameterAnimatorBehaviour::Apply(animator);
    }
};

class SetParameterOnStateEnterAnimatorBehaviour final : public SetParameterAnimatorBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        BaseParameterAnimatorBehaviour::Apply(animator);
    }
};

class SetParameterOnStateExitAnimatorBehaviour final : public SetParameterAnimatorBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
        BaseParameterAnimatorBehaviour::Apply(animator);
    }
};

} // namespace corvane
