/*
 * Runs a state machine on each layer of a controller and blends the layers into one pose. Prepare
 * builds the parameters, layers and states from the controller; Update, CrossFade and the lookups
 * call it first, so a new controller takes effect at the next of these. Update enters, steps,
 * tries transitions and blends for each layer in turn, then applies the pose, raises the clip
 * events and delivers the notices to the behaviours. CrossFade just leaves a request, which the
 * next Update carries out.
 */
#include "engine/animation/animator.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace corvane {

void Animator::Describe(Fields<Animator>& f) {
    f.Base<ClipDriver>();
    f("Controller", &Animator::_controller);
    f("Speed", &Animator::Speed);
    f("KeepStateWhenInactive", &Animator::KeepStateWhenInactive);
    f.Method("SetTrigger", &Animator::SetTriggerByName);
}

namespace {

const Registered<Animator> registered;

// In seconds. It gives a state without a clip a length, so that its time and exit times still run.
constexpr float EmptyStateLength = 1;

// Gives the animator an instance of its own, so that what a behaviour stores in its fields is not
// shared with others that use the controller.
Ptr<AnimatorBehaviour> CopyOf(const AnimatorBehaviour& original) {
    const ClassInfo& info = Classes::Of(original);
    const Ptr<Object> copy = info.Create();
    CopyFields(info, info.AddressOf(*copy), info.AddressOf(original));
    return copy.As<AnimatorBehaviour>();
}

// A state that plays backward starts at its clip's end.
double PlayingTime(const AnimatorState& state, double passes) {
    // Passes count down from 0 when the speed is negative: for a clip of 2 seconds, 0 passes give
    // time 2 and -0.25 give 1.5.
    return (state.Speed < 0 ? 1 + passes : passes) * state.Clip->Length();
}

bool HasReached(float exitTime, double before, double now, bool loops) {
    // Here the passes are counted in all, and their sign is dropped for states that play backward.
    if (!loops || exitTime > 1)
        return Math::Abs(static_cast<float>(now)) >= exitTime;
    // In a loop the exit time comes round in every pass. With 0.75, a step from 1.7 to 1.8 goes
    // from floor 0 to 1 and counts; a step from 1.8 to 1.9 does not.
    return std::floor(now - exitTime) != std::floor(before - exitTime);
}

} // namespace

void Animator::SetController(Ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    Wake();
}

void Animator::Prepare() {
    if (_prepared == _controller)
        return;
    // The entries made below point into the controller's own lists, so these must not be resized
    // while it is in use.
    _prepared = _controller;
    _parameters.clear();
    _layers.clear();
    if (!_controller)
        return;

    // The 0 is a placeholder; Reset puts in the default.
    for (const AnimatorParameter& parameter : _controller->Parameters)
        _parameters.push_back({parameter.Name, &parameter, 0});
    for (size_t i = 0; i < _controller->LayerCount(); ++i) {
        Layer& layer = _layers.emplace_back();
        layer.Source = &_controller->Layer(i);
        for (const AnimatorState& state : layer.Source->States)
            layer.States.emplace_back(PrepareState(*layer.Source, state)).Info.Layer = static_cast<int>(i);
    }
    Reset();
}

Animator::State Animator::PrepareState(const AnimatorLayer& layer, const AnimatorState& source) {
    State state{&source, {source.Name, layer.LayerName + '.' + source.Name}, std::nullopt, {}};
    state.Info.Length = source.Clip ? source.Clip->Length() : EmptyStateLength;
    if (source.Clip) {
        state.Info.Loops = source.Clip->Wrap == ClipWrap::Loop || source.Clip->Wrap == ClipWrap::PingPong;
        // Bound here and not at the first playing, so that entering a state looks up no fields.
        state.Binding = _pose.Bind(Node(), source.Clip);
    }
    for (const Ptr<AnimatorBehaviour>& behaviour : source.Behaviours)
        state.Behaviours.push_back(CopyOf(*behaviour));
    return state;
}

// Goes back to the defaults without telling the behaviours of an exit, and drops the notices that
// wait. The next Update enters the first state of each layer anew.
void Animator::Reset() {
    for (Parameter& parameter : _parameters)
        parameter.Value = parameter.Source->Default;
    for (Layer& layer : _layers) {
        layer.Weight = layer.Source->Weight;
        layer.IsEntered = false;
        layer.Current = {};
        layer.Previous.reset();
        layer.Requested.reset();
    }
    _notices.clear();
    _nextNotice = 0;
}

void Animator::Rebind() {
    const Ptr<Animator> held = this;
    Reset();
    _pose.Restore();
}

void Animator::OnDisable() {
    // Disabling the animator alone keeps its state; the object has to be inactive as well.
    if (!KeepStateWhenInactive && !Node().IsActiveInHierarchy())
        Reset();
}

Animator::Layer& Animator::LayerAt(int index) {
    Prepare();
    if (index < 0 || index >= std::ssize(_layers))
        throw RangeError(Args("The animator has no layer {0}", index));
    return _layers[static_cast<size_t>(index)];
}

// The pointer holds until Prepare builds for another controller. Unknown parameters give null,
// which Get reads as 0 and Set ignores.
Animator::Parameter* Animator::FindParameter(AnimatorId id) {
    Prepare();
    const auto found = std::ranges::find(_parameters, id, &Parameter::Id);
    return found == _parameters.end() ? nullptr : &*found;
}

double Animator::Get(AnimatorId id) {
    const Parameter* parameter = FindParameter(id);
    return parameter ? parameter->Value : 0;
}

void Animator::Set(AnimatorId id, double value) {
    if (Parameter* parameter = FindParameter(id))
        parameter->Value = value;
}

bool Animator::CrossFade(AnimatorId state, float seconds, int layerIndex, std::optional<float> normalizedTime) {
    Prepare();
    for (Layer& layer : _layers) {
        for (size_t i = 0; i < layer.States.size(); ++i) {
            const AnimatorStateInfo& info = layer.States[i].Info;
            // With AnyLayer, the first layer that has the state takes the request.
            if (!info.Is(state) || (layerIndex != AnyLayer && layerIndex != info.Layer))
                continue;
            // The state is current already and no time was asked for, so it goes on, and a request
            // that was still waiting is dropped.
            if (layer.IsEntered && layer.Current.State == i && !normalizedTime)
                layer.Requested.reset();
            else
                layer.Requested = {i, seconds, normalizedTime.value_or(0)};
            return true;
        }
    }
    return false;
}

AnimatorStateInfo Animator::CurrentState(int index) {
    const Layer& layer = LayerAt(index);
    return layer.States.empty() ? AnimatorStateInfo() : InfoOf(layer, layer.Current);
}

AnimatorStateInfo Animator::InfoOf(const Layer& layer, const Visit& visit) {
    AnimatorStateInfo info = layer.States[visit.State].Info;
    info.NormalizedTime = static_cast<float>(visit.Time);
    return info;
}

void Animator::Update(float seconds) {
    // Writing the pose, the events and the behaviours can all run code that lets go of the
    // animator.
    const Ptr<Animator> held = this;
    Prepare();
    for (Layer& layer : _layers) {
        // The steps below index States by the current visit and need at least one.
        if (layer.States.empty())
            continue;
        Enter(layer);
        Step(layer, seconds);
        TakeTransition(layer);
        Blend(layer);
    }
    _pose.Apply();
    RaiseQueuedEvents();
    DeliverNotices();
}

void Animator::Enter(Layer& layer) {
    const std::optional<Jump> requested = std::exchange(layer.Requested, std::nullopt);
    // Without a request, a layer is entered once, at its first state and with no fade.
    if (requested || !layer.IsEntered)
        Go(layer, requested.value_or(Jump{0, 0, 0}));
}

void Animator::Step(Layer& layer, float seconds) {
    if (layer.Previous) {
        // The state being left keeps running during the fade, so its motion does not freeze. Its
        // last step comes before its exit notice.
        StepVisit(layer, *layer.Previous, seconds);
        layer.FadeElapsed += Math::Abs(seconds);
        if (layer.FadeElapsed >= layer.Fade)
            EndFade(layer);
    }
    StepVisit(layer, layer.Current, seconds);
}

void Animator::StepVisit(Layer& layer, Visit& visit, float seconds) {
    const State& state = layer.States[visit.State];
    const AnimatorState& source = *state.Source;
    const double length = state.Info.Length;
    const double speed = source.Speed * (source.SpeedParameter.empty() ? 1 : Get(source.SpeedParameter));

    // Kept for HasReached, which needs both ends of the step.
    visit.TimeBefore = visit.Time;
    if (!source.TimeParameter.empty())
        visit.Time = Get(source.TimeParameter);
    else
        visit.Time += length > 0 ? seconds * speed / length : 1;

    // While the time stands still JustEntered stays set, so the start is not lost.
    if (source.Clip && visit.Time != visit.TimeBefore)
        QueueEvents(source.Clip, source.Clip->Wrap,
                    {PlayingTime(source, visit.TimeBefore), PlayingTime(source, visit.Time),
                     std::exchange(visit.JustEntered, false)});
    Notify(layer, visit, &AnimatorBehaviour::OnStateUpdate);
}

// At most one transition is taken per update, the first that fits. Those from any state are tried
// first and may break into a fade; a state's own wait until the fade is over.
void Animator::TakeTransition(Layer& layer) {
    for (const AnimatorTransition& transition : layer.Source->AnyState) {
        if (TryTransition(layer, transition, true))
            return;
    }
    if (layer.Previous)
        return;
    for (const AnimatorTransition& transition : layer.States[layer.Current.State].Source->Transitions) {
        if (TryTransition(layer, transition, false))
            return;
    }
}

bool Animator::TryTransition(Layer& layer, const AnimatorTransition& transition, bool fromAnyState) {
    const Visit& visit = layer.Current;
    // With neither an exit time nor a condition, the transition waits for the end of the pass, at
    // 1. With conditions alone they decide at once.
    if ((transition.ExitTime || transition.When.empty()) &&
        !HasReached(transition.ExitTime.value_or(1), visit.TimeBefore, visit.Time,
                    layer.States[visit.State].Info.Loops))
        return false;
    if (!std::ranges::all_of(transition.When, [this](const AnimatorCondition& condition) { return Holds(condition); }))
        return false;

    const std::vector<AnimatorState>& states = layer.Source->States;
    const auto target =
        static_cast<size_t>(std::ranges::find(states, transition.To, &AnimatorState::Name) - states.begin());
    // Both refusals come before the triggers are cleared, so a transition that is not taken uses
    // none up.
    if (target == states.size() || (fromAnyState && target == visit.State && !transition.ToSelf))
        return false;

    for (const AnimatorCondition& condition : transition.When) {
        // Not null here: Holds fails for a missing parameter, and all conditions held.
        Parameter* parameter = FindParameter(condition.Parameter);
        if (parameter->Source->Type == AnimatorParameterType::Trigger)
            parameter->Value = 0;
    }
    if (transition.Fade <= 0)
        Blend(layer); // The fields that only the old clip drives are left at its last values.
    Go(layer, {target, transition.Fade, transition.Offset});
    return true;
}

bool Animator::Holds(const AnimatorCondition& condition) {
    const Parameter* parameter = FindParameter(condition.Parameter);
    // A missing parameter fails every test, even IsClear and NotEquals.
    if (!parameter)
        return false;
    switch (condition.Test) {
    case AnimatorTest::IsSet: return parameter->Value != 0;
    case AnimatorTest::IsClear: return parameter->Value == 0;
    case AnimatorTest::Greater: return parameter->Value > condition.Value;
    case AnimatorTest::Less: return parameter->Value < condition.Value;
    case AnimatorTest::Equals: return parameter->Value == condition.Value;
    case AnimatorTest::NotEquals: return parameter->Value != condition.Value;
    }
    return false;
}

// Makes the current visit the previous one and starts the new one at its offset. With a fade, the
// exit notice of the old state comes when the fade ends, after the enter notice of the new one;
// without a fade it comes before.
void Animator::Go(Layer& layer, Jump jump) {
    // A layer blends two states at most, so a fade that is still running ends here and its older
    // state leaves.
    EndFade(layer);
    if (std::exchange(layer.IsEntered, true))
        layer.Previous = layer.Current;
    // Also keeps Blend from dividing by zero: while there is a previous visit, Fade is above 0.
    if (jump.Fade <= 0)
        EndFade(layer);
    layer.Fade = jump.Fade;
    layer.FadeElapsed = 0;
    layer.Current = {jump.State, jump.Offset, jump.Offset};
    Notify(layer, layer.Current, &AnimatorBehaviour::OnStateEnter);
}

void Animator::EndFade(Layer& layer) {
    // The visit is taken out first, so each one gets a single exit notice.
    if (const std::optional<Visit> left = std::exchange(layer.Previous, std::nullopt))
        Notify(layer, *left, &AnimatorBehaviour::OnStateExit);
}

void Animator::Blend(const Layer& layer) {
    const auto add = [&](const Visit& visit, float weight) {
        const State& state = layer.States[visit.State];
        if (!state.Binding)
            return;
        const AnimationClip& clip = *state.Source->Clip;
        _pose.Add(*state.Binding, TimeInClip(clip, clip.Wrap, PlayingTime(*state.Source, visit.Time)), weight);
    };
    // After 0.1 seconds of a fade of 0.4 the new state has 0.25 and the old one 0.75. States
    // without a clip add nothing.
    const float share = layer.Previous ? layer.FadeElapsed / layer.Fade : 1;
    if (layer.Previous)
        add(*layer.Previous, 1 - share);
    add(layer.Current, share);
    _pose.EndLayer(layer.Weight);
}

void Animator::Notify(const Layer& layer, const Visit& visit, decltype(Notice::Hook) hook) {
    // The info is taken now, since the visit may have moved on or been replaced by the time of
    // delivery.
    for (const Ptr<AnimatorBehaviour>& behaviour : layer.States[visit.State].Behaviours)
        _notices.push_back({hook, behaviour, InfoOf(layer, visit)});
}

void Animator::DeliverNotices() {
    while (_nextNotice < _notices.size() && !IsDestroyed()) {
        // Copied, and the index moved on before the call, because a hook may call Update or
        // Rebind, which change the list. A notice is then not delivered twice, and a list that was
        // cleared ends the loop.
        const Notice notice = _notices[_nextNotice++];
        Guarded([&] { std::invoke(notice.Hook, *notice.Behaviour, *this, notice.State); }, [&] { return Location(); });
    }
    _notices.clear();
    _nextNotice = 0;
}

} // namespace corvane
