#pragma once

#include "engine/animation/animation_clip.h"

#include <string_view>

namespace corvane {

class Animator;

// The number that stands for a parameter's or a state's name: its CRC-32. Configs store these.
// It is made from a name or a number wherever one is asked for.
struct AnimatorId {
    int32_t Value = 0;

    AnimatorId() = default;
    AnimatorId(int32_t value) : Value(value) {}
    AnimatorId(std::string_view name);
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}

    bool operator==(const AnimatorId&) const = default;
};

// A trigger is a bool that the transition which it lets through clears again.
enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
CORVANE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

// Written [name, type] or [name, type, default].
struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    float Default = 0;

    static void Describe(Fields<AnimatorParameter>& f);
};

enum class AnimatorTest : int32_t { IsSet, IsClear, Greater, Less, Equals, NotEquals };
CORVANE_ENUM(AnimatorTest, IsSet, IsClear, Greater, Less, Equals, NotEquals)

// Written [Fire], [Checked, IsClear] or [Level, Greater, 2].
struct AnimatorCondition {
    std::string Parameter;
    AnimatorTest Test = AnimatorTest::IsSet;
    float Value = 0;

    static void Describe(Fields<AnimatorCondition>& f);
};

// A way into another state. It is taken when all its conditions hold; one with no conditions waits for the clip's end.
struct AnimatorTransition {
    std::string To;
    std::vector<AnimatorCondition> When;
    // Not before this many passes of the clip. In a loop, one of up to 1 is open only at that moment of each pass.
    std::optional<float> ExitTime;
    float Fade = 0;      // Seconds.
    float Offset = 0;    // Where the new state starts, in passes.
    bool ToSelf = false; // From any state: whether it restarts the state that is playing.

    static void Describe(Fields<AnimatorTransition>& f);
};

// A state as it is playing.
struct AnimatorStateInfo {
    AnimatorId NameId;
    AnimatorId FullPathId; // Of "Layer.State".
    int Layer = 0;
    float Length = 0;
    float NormalizedTime = 0; // In passes.
    bool Loops = false;

    // By its name or its full path.
    bool Is(AnimatorId id) const { return id == NameId || id == FullPathId; }
};

// Code that content attaches to a state. Each animator has its own copies. During a fade both states are running: the
// new one is entered at its start, and the old one left at its end.
class AnimatorBehaviour : public Object {
public:
    static void Describe(Fields<AnimatorBehaviour>&) {}

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

struct AnimatorState {
    std::string Name;
    Ptr<AnimationClip> Clip; // Without one, a pass takes a second.
    float Speed = 1;
    std::string SpeedParameter;                  // A factor on Speed.
    std::string TimeParameter;                   // Sets the place in the clip, from 0 to 1, instead of the clock.
    std::vector<AnimatorTransition> Transitions; // The first that is open is taken.
    std::vector<Ptr<AnimatorBehaviour>> Behaviours;

    static void Describe(Fields<AnimatorState>& f);
};

// One state machine. It starts in its first state, and its clips cover those of the layers before it.
struct AnimatorLayer {
    std::string LayerName = "Base Layer";
    float Weight = 1;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> AnyState; // Tried before a state's own, and also during a fade.

    static void Describe(Fields<AnimatorLayer>& f);
};

// The graph that an Animator runs. It is itself the first layer.
//
//     Parameters: [[Fire, Trigger], [Level, Int]]
//     States:
//       - {Name: Idle, Clip: turret_idle, Transitions: [{To: Shoot, When: [[Fire], [Level, Greater, 0]]}]}
//       - {Name: Shoot, Clip: turret_shoot, Transitions: [{To: Idle, Fade: 0.1}]}
class AnimatorController : public Asset, public AnimatorLayer {
public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> MoreLayers;

    static void Describe(Fields<AnimatorController>& f);

    // Logs each name that leads to no state or parameter. A transition with such a name is never taken.
    void OnLoaded() override;

    size_t LayerCount() const { return 1 + MoreLayers.size(); }
    const AnimatorLayer& Layer(size_t index) const { return index == 0 ? *this : MoreLayers.at(index - 1); }
};

} // namespace corvane
