/*
 * Drives phase machines, their listeners and the behaviours they switch through a small scene, and
 * compares what gets attached, detached or set. The tests build their components under an inactive
 * root, link machine and listener through a shared config, and then activate the root, so that
 * everything starts with its fields in place. Activities write into one string, which turns the
 * order of calls into text that can be compared. Frames are stepped by hand, and a frame is run
 * before a test relies on a machine having collected its listeners.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/missions/phases/phase_behaviours.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sets a reflected field by its name. V must be exactly the declared type of the field, because
// the address is untyped and the cast is unchecked; that is why callers wrap a list in
// std::optional or write int32_t{3}.
template <class T, class V>
void SetPhaseField(T& object, std::string_view name, V value) {
    const FieldInfo* field = ClassOf<T>().FindField(name);
    // A failed assert returns from this helper alone, so the calling test goes on with the field
    // unset.
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(ClassOf<T>().AddressOf(object))) = std::move(value);
}

// Writes what it is told into a shared log, as "+name" and "-name".
class NotedActivity final : public PhaseActivity {
public:
    // Must be set before the first Attach or Detach, which dereference it without a check.
    std::string* Notes = nullptr;
    void Attach() override { *Notes += "+" + Node().Name(); }
    void Detach() override { *Notes += "-" + Node().Name(); }
};

// Keeps the states in the order they came, so a test can tell one call from two, and no call from
// a call with 0.
class NotedState final : public StateBehaviour {
public:
    std::vector<int> States;
    void SetState(int state) override { States.push_back(state); }
};

class CountedAction final : public BehaviourAction {
public:
    int Runs = 0;
    void Run() override { ++Runs; }
};

// Constructed with the other namespace-scope objects, before a test adds one of these types as a
// component.
const Registered<NotedActivity, NotedState, CountedAction> registered;

class Phases : public BalanceConfigs {
protected:
    // The position of a name in the list is its step index, while listeners pick their entries by
    // the name itself, so one entry can serve several steps.
    ConfigLink<PhaseConfig> Config(std::string name, std::vector<std::string> steps) {
        const Ptr<PhaseConfig> config = ResourceSystem::Create<PhaseConfig>(std::move(name));
        config->PhaseSteps = std::move(steps);
        return config;
    }

    // Gives the activity an object of its own, because the note it writes is the name of its
    // object.
    Ref<NotedActivity> Activity(const std::string& name, const Ref<SceneObject>& parent) {
        const Ref<NotedActivity> activity = SceneObject::Create(name, parent)->AddComponent<NotedActivity>();
        activity->Notes = &Notes;
        return activity;
    }

    // A listener whose fields are set before it is created, as a template's are.
    Ref<PhaseListener> Listener(const Ref<SceneObject>& parent, ConfigLink<PhaseConfig> config,
                                std::vector<PhaseStep> steps) {
        const Ref<SceneObject> object = SceneObject::Create("listener", parent);
        object->SetActive(false);
        const Ref<PhaseListener> listener = object->AddComponent<PhaseListener>();
        listener->SetConfigLink(config);
        listener->SetSteps(std::move(steps));
        // Under an active parent this starts the listener at once; under the inactive root it only
        // marks the object, and the listener starts when the test activates the root.
        object->SetActive(true);
        return listener;
    }

    // Sixty frames make one second, the measure for the clip lengths below.
    void Run(int frames) {
        for (; frames > 0; --frames)
            TheWorld.Step(1 / 60.0f);
    }

    // Declared before Root, so the world exists when Root's initialiser creates the first object
    // and is destroyed after Root is released.
    World TheWorld;
    std::string Notes;
    // Stays inactive until the test has added its components and set their fields; activating it
    // earlier would start them half configured.
    Ref<SceneObject> Root = [] {
        const Ref<SceneObject> root = SceneObject::Create("platform");
        root->SetActive(false);
        return root;
    }();
};

// Step names repeat and one step has no entry: each step detaches what the last attached, and past the end nothing
// stays attached.
TEST_F(Phases, EachStepDetachesTheLastAndAttachesTheEntriesOfItsName) {
    const auto config = Config("turrets", {"closed", "open", "closed", "broken"});
    const Ref<PhaseMachine> machine = Root->AddComponent<PhaseMachine>();
    machine->SetCurrentConfig(config);
    const Ref<SceneObject> holder = SceneObject::Create("activities", Root);
    const auto a = Activity("a", holder), b = Activity("b", holder), c = Activity("c", holder);
    // Two entries share the name "closed" and both apply, in list order. The null activity must be
    // passed over, and the entry with an empty name matches none of the four steps, so its b never
    // shows up in the notes of "broken".
    Listener(Root, config, {{"closed", {a, nullptr}}, {"open", {b}}, {"closed", {c}}, {"", {b}}});
    Root->SetActive(true);
    EXPECT_EQ(Notes, "+a+c") << "the listener attaches step 0 itself";
    Run(1);
    ASSERT_EQ(machine->Listeners().size(), 1u) << "found once, although both look for each other";

    // From step 0 the calls lead to "open", "closed" and "broken". The last has no entry, so a and
    // c are detached and nothing follows. The fourth and fifth calls go past the four names with
    // nothing attached, hence two empty notes.
    const std::vector<std::string> expected = {"-a-c+b", "-b+a+c", "-a-c", "", ""};
    for (const std::string& step : expected) {
        Notes.clear();
        machine->NextStep();
        EXPECT_EQ(Notes, step) << "step " << machine->TargetStep();
    }

    Notes.clear();
    // With true the machine goes back to step 0. Nothing was attached past the end, so the notes
    // hold no detach.
    machine->RestartStep(true);
    EXPECT_EQ(machine->TargetStep(), 0);
    EXPECT_EQ(Notes, "+a+c");
    Notes.clear();
    // With false the step stays the same, and its activities are detached before they are attached
    // again.
    machine->RestartStep(false);
    EXPECT_EQ(Notes, "-a-c+a+c");
}

TEST_F(Phases, AListenerFindsTheFarthestMachineOfItsConfigAndALateOneIsBroughtToTheStep) {
    const auto config = Config("rails", {"one", "two", "three"});
    const auto other = Config("doors", {"one", "two"});
    // Outer and inner share a config and both stand above the late listener, so distance alone
    // decides between them. The foreign machine has another config and must be left out.
    const Ref<PhaseMachine> outer = Root->AddComponent<PhaseMachine>();
    outer->SetCurrentConfig(config);
    const Ref<SceneObject> middle = SceneObject::Create("middle", Root);
    const Ref<PhaseMachine> inner = middle->AddComponent<PhaseMachine>();
    inner->SetCurrentConfig(config);
    const Ref<PhaseMachine> foreign = SceneObject::Create("foreign", Root)->AddComponent<PhaseMachine>();
    foreign->SetCurrentConfig(other);
    const auto one = Activity("one", Root), two = Activity("two", Root), three = Activity("three", Root);
    Root->SetActive(true);
    Run(1);
    // Two calls take the outer machine to step 2 while the inner one stays at step 0. The
    // listener's final step therefore shows which of them it joined.
    outer->NextStep();
    outer->NextStep();

    // Made after both machines have collected theirs, it looks for its machine itself.
    const Ref<PhaseListener> late = Listener(middle, config, {{"one", {one}}, {"two", {two}}, {"three", {three}}});
    // The listener starts with "one" by itself, then joins and jumps straight to "three". Step
    // "two" is never attached on the way.
    EXPECT_EQ(Notes, "+one-one+three") << "its own step 0, then the step of its machine";
    EXPECT_EQ(outer->Listeners(), std::vector<Ref<PhaseListener>>{late});
    EXPECT_TRUE(inner->Listeners().empty()) << "the nearer machine loses to the farther";
    EXPECT_TRUE(foreign->Listeners().empty());
    Notes.clear();
    // A second add must neither list the listener twice nor apply the step again, which would
    // leave a detach and an attach in the notes.
    outer->AddListener(late);
    EXPECT_EQ(Notes, "") << "a listener joins once";
}

TEST_F(Phases, RemovingAListenerTwiceComplainsOnlyTheSecondTime) {
    const auto config = Config("gates", {"shut"});
    const Ref<PhaseMachine> machine = Root->AddComponent<PhaseMachine>();
    machine->SetCurrentConfig(config);
    // The listener has no steps at all: matching the config is enough to join a machine.
    const Ref<PhaseListener> listener = Listener(Root, config, {});
    Root->SetActive(true);
    Run(1);
    const LogCapture log;
    machine->RemoveListener(listener);
    EXPECT_EQ(log.Count("Trying to remove unused listener"), 0);
    machine->RemoveListener(listener);
    // The second "listener" in the text is the name of the listener's object, and "platform" is
    // the name of the root that carries the machine. The capture spans both removals, so a count
    // of 1 belongs to the second.
    EXPECT_EQ(log.Count("Trying to remove unused listener listener from machine platform"), 1);
}

TEST_F(Phases, AListenerWithoutAConfigDoesNothing) {
    const auto config = Config("gates", {"shut"});
    const Ref<PhaseMachine> machine = Root->AddComponent<PhaseMachine>();
    machine->SetCurrentConfig(config);
    const auto a = Activity("a", Root);
    // The step name matches the machine's first step, so a listener that joined, or that attached
    // its step 0 unasked, would leave "+a".
    Listener(Root, {}, {{"shut", {a}}});
    Root->SetActive(true);
    Run(1);
    EXPECT_EQ(Notes, "");
    EXPECT_TRUE(machine->Listeners().empty()) << "an empty link matches no config";
}

TEST_F(Phases, TheObjectEnablerShowsTheObjectOfItsStateClampedToTheList) {
    std::vector<Ref<SceneObject>> objects;
    for (const char* name : {"whole", "cracked", "wrecked"})
        objects.push_back(SceneObject::Create(name, Root));
    const Ref<PhaseObjectEnabler> enabler = Root->AddComponent<PhaseObjectEnabler>();
    SetPhaseField(*enabler, "Objects", std::optional(objects));
    Root->SetActive(true);
    const auto shown = [&] {
        std::string names;
        for (const Ref<SceneObject>& object : objects)
            if (object->IsActiveInHierarchy())
                names += object->Name();
        return names;
    };
    // No state has been set yet: the enabler starts by showing the first object and hiding the
    // others.
    EXPECT_EQ(shown(), "whole");
    // With three objects the valid states are 0 to 2, so 5 becomes 2 and, below, -2 becomes 0.
    enabler->SetState(5);
    EXPECT_EQ(shown(), "wrecked");
    enabler->SetState(-2);
    EXPECT_EQ(shown(), "whole");
    // Disabling the enabler hides its whole list, including the object of the current state.
    enabler->SetEnabled(false);
    EXPECT_EQ(shown(), "");
}

TEST_F(Phases, TheStateActionSetsItsListAndTheActiveBehavioursUnderItsTarget) {
    const Ref<NotedState> listed = SceneObject::Create("listed", Root)->AddComponent<NotedState>();
    const Ref<SceneObject> target = SceneObject::Create("target", Root);
    const Ref<NotedState> below = SceneObject::Create("below", target)->AddComponent<NotedState>();
    const Ref<NotedState> hidden = SceneObject::Create("hidden", target)->AddComponent<NotedState>();
    // An inactive object and, below, a disabled component on the target itself are the two ways in
    // which a behaviour under the target is left out.
    hidden->Node().SetActive(false);
    const Ref<NotedState> off = target->AddComponent<NotedState>();
    off->SetEnabled(false);
    const Ref<PhaseObstacleStateAction> action = Root->AddComponent<PhaseObstacleStateAction>();
    SetPhaseField(*action, "Index", int32_t{3});
    // The listed behaviour is not under the target, so it can be reached through this list alone.
    // The null entry must be skipped without ending the run.
    SetPhaseField(*action, "Behaviours", std::vector<Ref<StateBehaviour>>{listed, nullptr});
    SetPhaseField(*action, "TargetObject", target);
    Root->SetActive(true);
    action->Run();
    // Exactly one 3: a behaviour is set once in a run.
    EXPECT_EQ(listed->States, std::vector{3});
    EXPECT_EQ(below->States, std::vector{3});
    EXPECT_TRUE(hidden->States.empty());
    EXPECT_TRUE(off->States.empty());
}

Ptr<AnimationClip> Clip(float seconds) {
    const auto clip = Make<AnimationClip>();
    clip->SetLength(seconds);
    return clip;
}

// The clips play one after another; a missing one holds the sequence until the step is attached again.
TEST_F(Phases, AnAnimationActivityPlaysItsClipsInTurnAndThenRunsItsActions) {
    const auto config = Config("hatch", {"open", "shut"});
    const Ref<PhaseMachine> machine = Root->AddComponent<PhaseMachine>();
    machine->SetCurrentConfig(config);
    const Ref<AnimationPlayer> player = Root->AddComponent<AnimationPlayer>();
    // Off, so that a clip on the player comes from the activity and not from the player's own
    // start.
    player->PlayAutomatically = false;
    const Ref<CountedAction> done = Root->AddComponent<CountedAction>();
    const Ref<PhaseAnimationActivity> opening = Root->AddComponent<PhaseAnimationActivity>();
    const Ptr<AnimationClip> first = Clip(0.5f), second = Clip(0.5f);
    SetPhaseField(*opening, "CurrentAnimation", player);
    SetPhaseField(*opening, "AnimationClips", std::optional(std::vector{first, second}));
    SetPhaseField(*opening, "OnCompleteAttach", std::vector<Ref<BehaviourAction>>{done});
    Listener(Root, config, {{"open", {opening}}});
    Root->SetActive(true);
    // The first clip is set while attaching, before a frame has run.
    EXPECT_EQ(player->Clip(), first);
    Run(3);
    EXPECT_EQ(player->Clip(), first);
    // 3 + 32 frames are about 0.58 s, past the 0.5 s of the first clip. Another 40 make 1.25 s,
    // past the end of both, and then the actions run.
    Run(32);
    EXPECT_EQ(player->Clip(), second);
    EXPECT_EQ(done->Runs, 0);
    Run(40);
    EXPECT_EQ(done->Runs, 1);
    Run(20);
    EXPECT_EQ(done->Runs, 1) << "the actions run once a sequence";

    // Swapped while the step is attached; the restart below is what makes the activity begin again
    // with the new list.
    SetPhaseField(*opening, "AnimationClips", std::optional(std::vector<Ptr<AnimationClip>>{first, nullptr, second}));
    machine->RestartStep(false);
    EXPECT_EQ(player->Clip(), first) << "restarted from the first clip";
    // One second would be enough to finish the first clip and start another, so a sequence that
    // skipped the gap would show the second clip here.
    Run(60);
    EXPECT_EQ(player->Clip(), first) << "held at the missing clip";
    EXPECT_EQ(done->Runs, 1);

    // "shut" has no entry, so this step only detaches the activity. A sequence still waiting must
    // not run its actions afterwards.
    machine->NextStep();
    Run(60);
    EXPECT_EQ(done->Runs, 1) << "detaching ends the wait";
}

} // namespace
} // namespace corvane
