/*
 * Plays legacy animation clips in sequence and reports when they end. The helpers add a missing
 * clip to a player or run one clip as a routine, on scaled or real time. The components build on
 * the same pattern: they collect state names at the start or add the clip they need, start it by
 * name, then wait frame by frame until the player stops. Players are held by references that can
 * become empty during a wait, so the routines check them again after each yield.
 */
#include "game/ground/engine_utils/animation/animation_helpers.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/windows/wait_helpers.h"

namespace corvane {

const Registered<OrderedAnimation, LegacyAnimationController, AnimationLoopCanceler> registered;

namespace AnimationExtensions {

std::string ValidateClip(AnimationPlayer* animation, const Ptr<AnimationClip>& clip) {
    if (!animation || !clip)
        return {};
    const std::string name = clip->Name();
    // Only the name is compared: a state that already has it is kept, even if it holds another
    // clip.
    if (!animation->State(name))
        animation->AddClip(clip, name);
    return name;
}

bool IsId(const AnimatorStateInfo& state, int id) {
    return state.Is(AnimatorId(id));
}

std::variant<std::string, Ptr<Asset>, int, float> GetParameter(const AnimationEvent& animationEvent) {
    if (!animationEvent.Text.empty())
        return animationEvent.Text;
    if (animationEvent.Reference)
        return animationEvent.Reference;
    // An integer of 0 cannot be told from an unset one, so an event with nothing filled in gives
    // the float 0, not the integer 0.
    if (animationEvent.Int != 0)
        return animationEvent.Int;
    return animationEvent.Float;
}

// On real time the routine moves the clip itself, and delivers what the clip says when it passes it. Events still
// outstanding when a clip that does not loop ends are delivered before the call back, in order.
Routine Play(Ref<AnimationPlayer> animation, std::string clipName, bool useTimeScale, Action onComplete) {
    // With no player or no such state there is nothing to wait for, and the callback runs at once,
    // so that a caller waiting for it is not left hanging.
    const Ref<ClipState> state = animation ? animation->State(clipName) : nullptr;
    if (!state) {
        onComplete();
        co_return;
    }
    if (useTimeScale) {
        animation->Play(clipName);
        // Asks about the player as a whole, so another clip playing on it also delays the
        // callback.
        while (animation && animation->IsPlaying())
            co_yield NextFrame{};
        onComplete();
        co_return;
    }

    // Kept because the state's own speed is set to 0 below; it scales the real time here and is
    // put back at the end.
    const float speed = state->Speed;
    double progress = 0;
    double last = Time::Real();
    animation->Play(clipName);
    state->Speed = 0; // The player would move it on scaled time.
    const std::vector<AnimationEvent>& events = state->Clip()->Events;
    size_t next = 0;
    bool playing = true;
    while (playing && animation && state) {
        co_yield WaitEndOfFrame{};
        if (!animation || !state)
            break;
        const double now = Time::Real();
        // At speed 2, a frame of 0.1 seconds moves the clip by 0.2.
        progress += (now - last) * speed;
        last = now;
        const float length = state->Length();
        state->SetTime(static_cast<float>(progress));
        // At most one event goes out per frame, so of two passed together the second waits for the
        // next frame. The index does not go back when the clip loops.
        if (next < events.size() && state->Time() > events[next].Time)
            events[next++].DeliverTo(animation->Node());
        animation->Sample();
        if (progress >= length) {
            // The state's own wrap mode decides, and the clip's counts only when the state is left
            // at Default. The overshoot carries into the next pass: at length 2, progress 2.3
            // becomes 0.3. A length of 0 is kept out of fmod, which would give NaN.
            if (state->Wrap == ClipWrap::Loop ||
                (state->Wrap == ClipWrap::Default && state->Clip()->Wrap == ClipWrap::Loop))
                progress = length > 0 ? std::fmod(progress, static_cast<double>(length)) : 0;
            else
                playing = false;
        }
    }
    // Skipped when the player or state has gone; the callback still runs.
    if (animation && state) {
        while (next < events.size())
            events[next++].DeliverTo(animation->Node());
        state->Speed = speed;
        animation->Stop(clipName);
    }
    onComplete();
}

} // namespace AnimationExtensions

void OrderedAnimation::Describe(Fields<OrderedAnimation>& f) {
    f("DestroyAtEnd", &OrderedAnimation::DestroyAtEnd);
}

void OrderedAnimation::OnStart() {
    _animation = Node().GetComponent<AnimationPlayer>();
    if (!_animation)
        return;
    for (const Ptr<ClipState>& state : _animation->States())
        _states.push_back(state->Name());
    StartRoutine(PlayNext());
}

Routine OrderedAnimation::PlayNext() {
    while (_animation && _animation->IsPlaying())
        co_yield NextFrame{};
    if (!_animation || _states.empty())
        co_return;
    // The index starts at 0, for the clip taken to be playing already. With states a, b and c this
    // plays b; with a alone it becomes 1, past the end, and the component is destroyed or a is
    // played again.
    ++_current;
    if (_current < static_cast<int>(_states.size())) {
        _animation->Play(_states[static_cast<size_t>(_current)]);
    } else if (DestroyAtEnd) {
        Destroy();
    } else {
        _animation->Play(_states.back());
    }
}

void LegacyAnimationController::Describe(Fields<LegacyAnimationController>& f) {
    f("TargetStateIndex", &LegacyAnimationController::TargetStateIndex);
    f("Random", &LegacyAnimationController::Random);
}

void LegacyAnimationController::OnStart() {
    _animation = Node().GetComponentInChildren<AnimationPlayer>();
    // Past this point there is at least one state, which the clamp to count - 1 in OnTick relies
    // on.
    if (!_animation || _animation->States().empty())
        return Destroy();
    for (const Ptr<ClipState>& state : _animation->States())
        _states.push_back(state->Name());
    if (Random)
        TargetStateIndex = static_cast<float>(Random::Current().Range(0, static_cast<int>(_states.size())));
}

void LegacyAnimationController::OnTick() {
    if (!_animation)
        return;
    const int index = static_cast<int>(TargetStateIndex); // Toward zero.
    const int count = static_cast<int>(_states.size());
    // An index equal to the count is let through and plays the last clip: of three states, 3 plays
    // the third and 4 is ignored. A target of -1 plays nothing, but -0.5 is cut to 0 and plays the
    // first.
    if (index < 0 || index == _current || index > count)
        return;
    _current = index;
    _animation->Play(_states[static_cast<size_t>(std::min(index, count - 1))]);
    // Without this, the wait for the previous clip would go on beside the new one and could raise
    // OnComplete as well.
    StopRoutine(_wait);
    _wait = StartRoutine(WaitForEnd());
}

Routine LegacyAnimationController::WaitForEnd() {
    while (_animation && _animation->IsPlaying())
        co_yield NextFrame{};
    if (OnComplete.HasListeners())
        OnComplete.RaiseOnce();
}

void AnimationLoopCanceler::Describe(Fields<AnimationLoopCanceler>& f) {
    f("Animation", &AnimationLoopCanceler::Animation);
    f("NextClip", &AnimationLoopCanceler::NextClip);
}

void AnimationLoopCanceler::PlayAnimation() {
    if (Animation)
        Animation->Play();
}

void AnimationLoopCanceler::PlayNext() {
    if (!Animation || !NextClip)
        return;
    // The queue goes by name, so the clip has to be in the player first.
    const std::string name = AnimationExtensions::ValidateClip(Animation.Get(), NextClip);
    Animation->PlayQueued(name, QueueMode::CompleteOthers);
}

void AnimationLoopCanceler::PlayNext(Action callback) {
    // A new call replaces a switch still under way, whose callback is then not called.
    StopRoutine(_routine);
    _routine = StartRoutine(SwitchToNext(std::move(callback)));
}

void AnimationLoopCanceler::Finish() {
    if (!Animation || !NextClip)
        return;
    const std::string name = AnimationExtensions::ValidateClip(Animation.Get(), NextClip);
    // The order matters: the old clip is stopped, the final one is started and moved to its end,
    // and Sample applies that pose before the last Stop ends playback.
    Animation->Stop();
    Animation->Play(name);
    Animation->State(name)->SetNormalizedTime(1);
    Animation->Sample();
    Animation->Stop();
}

void AnimationLoopCanceler::OnDisable() {
    StopRoutine(_routine);
}

Routine AnimationLoopCanceler::SwitchToNext(Action callback) {
    if (!Animation)
        co_return;
    // The rest of the default clip's pass, on real time; it ends early when the animation stops.
    if (const Ref<ClipState> loop = Animation->State())
        co_yield Make<WaitForAnimationClipEnd>(Animation, loop->Name());
    // Without a next clip the switch goes straight on to hiding the player's object and calling
    // back.
    if (Animation && NextClip) {
        Animation->Play(AnimationExtensions::ValidateClip(Animation.Get(), NextClip));
        while (Animation && Animation->IsPlaying())
            co_yield NextFrame{};
    }
    if (Animation)
        Animation->Node().SetActive(false);
    callback();
    _routine = nullptr;
}

} // namespace corvane
