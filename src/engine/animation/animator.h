#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_driver.h"

namespace corvane {

// Runs the state machines of a controller on its object. Game code sets parameters, and the graph picks the clips.
// A field that the playing clips do not drive keeps its last value.
//
// Reading a parameter that the controller does not have gives 0, and setting it does nothing.
class Animator : public ClipDriver {
public:
    static constexpr int AnyLayer = -1;

    float Speed = 1;
    // Otherwise deactivating the object resets the states and the parameters.
    bool KeepStateWhenInactive = false;

    static void Describe(Fields<Animator>& f);

    const Ptr<AnimatorController>& Controller() const { return _controller; }
    void SetController(Ptr<AnimatorController> controller);

    bool HasParameter(AnimatorId id) { return FindParameter(id) != nullptr; }
    float GetFloat(AnimatorId id) { return static_cast<float>(Get(id)); }
    int GetInt(AnimatorId id) { return TruncateToInt(Get(id)); }
    bool GetBool(AnimatorId id) { return Get(id) != 0; }
    void SetFloat(AnimatorId id, float value) { Set(id, value); }
    void SetInt(AnimatorId id, int value) { Set(id, value); }
    void SetBool(AnimatorId id, bool value) { Set(id, value); }
    void SetTrigger(AnimatorId id) { Set(id, 1); }
    void ResetTrigger(AnimatorId id) { Set(id, 0); }

    // Goes to a state, by its name or full path, in the next update. Without a time, a state that is playing goes on.
    // False if there is no such state.
    bool Play(AnimatorId state, int layer = AnyLayer, std::optional<float> normalizedTime = {}) {
        return CrossFade(state, 0, layer, normalizedTime);
    }
    bool CrossFade(AnimatorId state, float seconds, int layer = AnyLayer, std::optional<float> normalizedTime = {});

    // During a fade, the state that is fading in. A layer that is not there throws.
    AnimatorStateInfo CurrentState(int layer = 0);
    bool IsInTransition(int layer = 0) { return LayerAt(layer).Previous.has_value(); }
    void SetLayerWeight(int layer, float weight) { LayerAt(layer).Weight = Math::Clamp01(weight); }

    // Back to the first states, the default parameters and the fields' first values. No behaviour is told of an exit.
    void Rebind();
    // Moves on by this many seconds at once. With 0 it only takes open transitions and writes the pose.
    void Update(float seconds);

    // This animator's own copies, in the order of their states.
    template <class T>
    std::vector<Ref<T>> GetBehaviours() {
        Prepare();
        std::vector<Ref<T>> found;
        for (const Layer& layer : _layers) {
            for (const State& state : layer.States) {
                for (const Ptr<AnimatorBehaviour>& behaviour : state.Behaviours) {
                    if (const Ptr<T> match = behaviour.As<T>())
                        found.emplace_back(match);
                }
            }
        }
        return found;
    }

    void OnEnable() override { Wake(); }
    void OnDisable() override;

private:
    struct Parameter {
        AnimatorId Id;
        const AnimatorParameter* Source;
        double Value;
    };

    struct State {
        const AnimatorState* Source;
        AnimatorStateInfo Info;
        std::optional<Pose::Binding> Binding;
        std::vector<Ptr<AnimatorBehaviour>> Behaviours;
    };

    // One stay in a state. Times are in passes of its clip.
    struct Visit {
        size_t State = 0;
        double Time = 0;
        double TimeBefore = 0;
        bool JustEntered = true;
    };

    struct Jump {
        size_t State;
        float Fade;
        float Offset;
    };

    struct Layer {
        const AnimatorLayer* Source = nullptr;
        std::vector<State> States;
        float Weight = 1;
        bool IsEntered = false;
        Visit Current;
        std::optional<Visit> Previous;
        float Fade = 0;
        float FadeElapsed = 0;
        std::optional<Jump> Requested;
    };

    // Behaviours are called once all layers are in order, so that they may do anything to the animator.
    struct Notice {
        void (AnimatorBehaviour::*Hook)(Animator&, const AnimatorStateInfo&);
        Ptr<AnimatorBehaviour> Behaviour;
        AnimatorStateInfo State;
    };

    void Advance(float delta) override { Update(delta * Speed); }
    bool IsBusy() const override { return static_cast<bool>(_controller); }

    void Prepare();
    State PrepareState(const AnimatorLayer& layer, const AnimatorState& source);
    void Reset();
    Layer& LayerAt(int index);
    Parameter* FindParameter(AnimatorId id);
    double Get(AnimatorId id);
    void Set(AnimatorId id, double value);
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }

    void Enter(Layer& layer);
    void Step(Layer& layer, float seconds);
    void StepVisit(Layer& layer, Visit& visit, float seconds);
    void TakeTransition(Layer& layer);
    bool TryTransition(Layer& layer, const AnimatorTransition& transition, bool fromAnyState);
    bool Holds(const AnimatorCondition& condition);
    void Go(Layer& layer, Jump jump);
    void EndFade(Layer& layer);
    void Blend(const Layer& layer);
    void Notify(const Layer& layer, const Visit& visit, decltype(Notice::Hook) hook);
    void DeliverNotices();

    static AnimatorStateInfo InfoOf(const Layer& layer, const Visit& visit);

    Ptr<AnimatorController> _controller;
    Ptr<AnimatorController> _prepared;
    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
    std::vector<Notice> _notices;
    size_t _nextNotice = 0;
};

} // namespace corvane
