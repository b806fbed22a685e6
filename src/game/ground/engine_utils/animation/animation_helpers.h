#pragma once

#include "base/signal.h"
#include "engine/animation/animation_player.h"

#include <variant>

namespace corvane {

struct AnimationEvent;
struct AnimatorStateInfo;

namespace AnimationExtensions {

// The clip's name; the clip is added under it when the player lacks it. Empty when either is missing.
std::string ValidateClip(AnimationPlayer* animation, const Ptr<AnimationClip>& clip);
bool IsId(const AnimatorStateInfo& state, int id);
// Plays a clip to its end and then calls back. Without the time scale it runs on real time, also while the game is
// stopped, and delivers the clip's events itself, each once and in order.
Routine Play(Ref<AnimationPlayer> animation, std::string clipName, bool useTimeScale, Action onComplete);
// The text when there is one, else the reference, else the integer when not 0, else the float.
std::variant<std::string, Ptr<Asset>, int, float> GetParameter(const AnimationEvent& animationEvent);

} // namespace AnimationExtensions

// Once the clip that plays at the start has ended, plays the next clip of the player: only one.
class OrderedAnimation final : public Component {
public:
    bool DestroyAtEnd = false; // The component, when there is no next clip.

    static void Describe(Fields<OrderedAnimation>& f);

    void OnStart() override;

private:
    Routine PlayNext();

    Ref<AnimationPlayer> _animation;
    std::vector<std::string> _states;
    int _current = 0;
};

// Plays the clip that a target index picks whenever the index changes, and tells once when the last one asked for has
// ended.
class LegacyAnimationController final : public Component {
public:
    Signal<> OnComplete; // One-shot.

    float TargetStateIndex = -1;
    bool Random = false;

    static void Describe(Fields<LegacyAnimationController>& f);

    void RemoveCompleteHandler() { OnComplete.Clear(); }

    void OnStart() override;
    void OnTick() override;
    // A pooled copy plays its target state again when it is next used, even the state it played last.
    void OnDisable() override { _current = -1; }

private:
    Routine WaitForEnd();

    Ref<AnimationPlayer> _animation;
    std::vector<std::string> _states;
    int _current = -1;
    RoutineHandle _wait;
};

// Lets a looping clip finish its pass before a final clip, or jumps to the final clip's last frame.
class AnimationLoopCanceler final : public Component {
public:
    Ref<AnimationPlayer> Animation;
    Ptr<AnimationClip> NextClip;

    static void Describe(Fields<AnimationLoopCanceler>& f);

    void PlayAnimation();
    void PlayNext();
    void PlayNext(Action callback);
    void Finish();

    void OnDisable() override;

private:
    Routine SwitchToNext(Action callback);

    RoutineHandle _routine;
};

} // namespace corvane
