/*
 * Plays small clips and a state graph, compiled from text, on a spawned object and reads the
 * outcome from its placement, its child and its lamp. Clip events and state behaviours write to
 * one string on the lamp, so their order can be compared as text.
 */
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct AnimatedLamp : Component {
    Color Glow = Color::White;
    bool Lit = false;
    int Changes = 0;
    std::string Heard;

    // Tracks and events in Content find these members by the names given here, such as
    // AnimatedLamp.Glow or Note, so a name changed here must change there too.
    static void Describe(Fields<AnimatedLamp>& f) {
        f("Glow", &AnimatedLamp::Glow);
        f("Lit", &AnimatedLamp::Lit);
        f.Method("Note", &AnimatedLamp::Note);
        f.Method("Vanish", &AnimatedLamp::Vanish);
    }

    void Note(int number) { Heard += std::to_string(number); }
    void Vanish() { Node().DestroyNow(); }
    void OnFieldsChanged() override { ++Changes; }
};

// Marks an entry with + and an exit with -, followed by the state's Word, so a change from Idle to
// Shoot without a fade reads -idle+shoot.
struct StateDiary : AnimatorBehaviour {
    std::string Word;

    static void Describe(Fields<StateDiary>& f) {
        f.Base<AnimatorBehaviour>();
        f("Word", &StateDiary::Word);
    }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override { Write(animator, "+"); }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override { Write(animator, "-"); }
    void Write(Animator& animator, std::string sign) const {
        animator.Node().GetComponent<AnimatedLamp>()->Heard += sign + Word;
    }
};

const Registered<AnimatedLamp, StateDiary> registered;

// Slide moves x from 0 to 10 in a second and hold keeps it at -4, so x alone tells how far the two
// are mixed.
const TestContent::Sources Content = {
    {"fx/slide.yaml", R"(
type: AnimationClip
Tracks:
  - {Field: Position.x, Keys: [[0, 0], [1, 10]]}
  - {Field: Rotation, Keys: [[0, 0], [1, 360]]}
  - {Field: Scale, Path: bulb, Keys: [[0, 1], [1, 5, InQuad]]}
  - {Field: Active, Path: bulb, Keys: [[0, 1], [0.75, 0]]}
  - {Field: AnimatedLamp.Glow, Colors: [[0, "#FF0000"], [1, "#0000FF00"]]}
  - {Field: AnimatedLamp.Lit, Keys: [[0, 0], [0.75, 1]]}
)"},
    {"fx/hold.yaml", "{type: AnimationClip, Wrap: Loop, Length: 1, Tracks: [{Field: Position.x, Keys: [[0, -4]]}]}"},
    {"fx/ticks.yaml", "{type: AnimationClip, Events: [[0, Note, 1], [0.5, Note, 2], [1, Note, 3]]}"},
    {"fx/vanish.yaml", "{type: AnimationClip, Events: [[0.1, Vanish], [0.1, Note, 1]]}"},
    {"fx/misaimed.yaml", "{type: AnimationClip, Tracks: [{Field: AnimatedLamp.Lit, Path: bulb, Keys: [[1, 1]]}]}"},
    {"fx/own.yaml", "{type: AnimationClip, Tracks: [{Field: Position.y, Path: ., Keys: [[0, 0], [1, 4]]}]}"},
    {"fx/lamp.yaml", R"(
AnimatedLamp: {}
AnimationPlayer: {Clips: [slide, hold, ticks, vanish, misaimed, own]}
children: {bulb: {}}
)"},
    {"fx/graph.yaml", R"(
type: AnimatorController
Parameters: [[Fire, Trigger], [Level, Int], [Dead, Bool]]
States:
  - {Name: Idle, Clip: hold, Transitions: [{To: Shoot, When: [[Fire], [Level, Greater, 1]]}], Behaviours: [{type: StateDiary, Word: idle}]}
  - {Name: Shoot, Clip: slide, Transitions: [{To: Idle, Fade: 0.5}], Behaviours: [{type: StateDiary, Word: shoot}]}
  - {Name: Wreck, Behaviours: [{type: StateDiary, Word: wreck}]}
AnyState: [{To: Wreck, When: [[Dead]]}]
MoreLayers: [{Name: Over, Weight: 0, States: [{Name: Still, Clip: hold}]}]
)"},
    {"fx/turret.yaml", "{AnimatedLamp: {}, Animator: {Controller: graph}, children: {bulb: {}}}"},
};

struct Animation : testing::Test {
    Animation() { driver.Compile(Content); }

    template <class T>
    Ref<T> Spawn(std::string_view name) {
        // The helpers and checks follow the object spawned last; an earlier one is reached only
        // through the reference returned for it.
        object = driver.Spawn(name);
        lamp = object->GetComponent<AnimatedLamp>();
        return object->GetComponent<T>();
    }

    // In steps that floats hold exactly.
    void Run(float seconds) {
        for (int i = 0; i < RoundToInt(seconds * 8); ++i)
            driver.GetWorld().Step(0.125f);
    }
    float X() const { return object->LocalPosition().x; }

    Driver driver;
    Ref<SceneObject> object;
    Ref<AnimatedLamp> lamp;
};

TEST_F(Animation, AClipDrivesPlacementAndListedFieldsAndLeavesItsLastPose) {
    const auto player = Spawn<AnimationPlayer>("lamp");
    object->SetLocalPosition({0, 7, 0});
    player->Play("slide");
    Run(0.5f);
    EXPECT_EQ(object->LocalPosition(), Vector3(5, 7, 0));
    EXPECT_NEAR(object->Up().y, -1, 1e-4);
    // InQuad squares the halfway point: 1 + 4 * 0.25 = 2.
    EXPECT_EQ(object->Find("bulb")->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(lamp->Glow, Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FALSE(lamp->Lit);
    // Four steps of 0.125 s give one call each, although two tracks drive the lamp.
    EXPECT_EQ(lamp->Changes, 4);

    Run(0.5f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(X(), 10);
    EXPECT_TRUE(lamp->Lit);
    EXPECT_FALSE(object->Find("bulb")->IsActive());
}

// Content writes the object itself as ".", as it does in references.
TEST_F(Animation, ATrackWhosePathIsADotDrivesThePlayersOwnObject) {
    const auto player = Spawn<AnimationPlayer>("lamp");
    player->Play("own");
    Run(0.5f);
    EXPECT_EQ(object->LocalPosition().y, 2);
}

TEST_F(Animation, EventsComeOnceEachTimeTheyArePassed) {
    const struct {
        ClipWrap Wrap;
        float Speed;
        float From;
        std::string_view Heard;
    } cases[] = {
        {ClipWrap::Once, 1, 0, "123"},         {ClipWrap::Once, -1, 1, "321"},
        {ClipWrap::Once, 100, 0, "123"},       {ClipWrap::Once, 0, 0, ""},
        {ClipWrap::ClampForever, 1, 0, "123"}, {ClipWrap::Loop, 1, 0, "1231231"},
        {ClipWrap::Loop, -1, 0.75f, "213213"}, {ClipWrap::PingPong, 1, 0, "12321"},
    };
    // Each case runs 17 steps, to 2.125 s. A loop passes 0, 0.5 and 1 twice and then 0 again,
    // hence 1231231, while PingPong meets 3 once at its turn. At speed 100 one step covers 12.5 s
    // and still skips no event.
    for (const auto& [wrap, speed, from, heard] : cases) {
        const auto player = Spawn<AnimationPlayer>("lamp");
        player->SetWrap(wrap);
        player->State("ticks")->Speed = speed;
        player->State("ticks")->SetTime(from);
        player->Play("ticks");
        Run(2.125f);
        EXPECT_EQ(lamp->Heard, heard) << ToString(wrap) << " at " << speed;
    }
}

TEST_F(Animation, ClipsAreSampledQueuedFadedAndLayered) {
    const auto player = Spawn<AnimationPlayer>("lamp");
    player->Play("slide");
    player->State("slide")->SetNormalizedTime(0.25f);
    player->Sample();
    EXPECT_EQ(X(), 2.5f);

    // The fade starts when slide has 0.5 s left. Half a second from 0.25 brings slide to 0.75,
    // where x is 7.5, and the fade to its middle.
    player->CrossFadeQueued("hold", 0.5f);
    Run(0.5f);
    EXPECT_EQ(X(), (7.5f - 4) / 2);
    Run(1);
    EXPECT_EQ(X(), -4);
    EXPECT_FALSE(player->IsPlaying("slide"));

    // On a layer above, slide covers hold without stopping it, and hold shows again once slide has
    // ended.
    player->State("slide")->Layer = 1;
    player->Play("slide");
    Run(0.5f);
    EXPECT_EQ(X(), 5);
    Run(1);
    EXPECT_EQ(X(), -4);
}

TEST_F(Animation, AnEventCanBeWaitedForAndMayDestroyItsObject) {
    const auto player = Spawn<AnimationPlayer>("lamp");
    player->Play("ticks");
    Run(0.25f);
    EXPECT_NEAR(driver.WaitFor(player->WaitForEvent("Note")), 15, 1);
    // Both events of vanish lie at 0.1 s, so a Note is still due when the object has gone.
    player->Play("vanish");
    Run(0.25f);
    EXPECT_FALSE(object);
}

TEST_F(Animation, WrongNamesAreLogged) {
    const auto player = Spawn<AnimationPlayer>("lamp");
    driver.ExpectLog("cannot animate AnimatedLamp.Lit");
    driver.ExpectLog("no clip absent");
    EXPECT_FALSE(player->Play("absent"));
    player->Play("misaimed");
    Run(0.25f);
}

TEST_F(Animation, TheAnimatorFollowsItsParameters) {
    const auto animator = Spawn<Animator>("turret");
    // Fire alone is not enough: the transition also wants Level above 1, and the trigger stays set
    // until the transition is taken.
    animator->SetTrigger("Fire");
    Run(0.5f);
    EXPECT_TRUE(animator->CurrentState().Is("Base Layer.Idle"));

    animator->SetInt("Level", 2);
    Run(0.625f);
    EXPECT_FALSE(animator->GetBool("Fire"));
    EXPECT_EQ(X(), 5);
    Run(0.75f);
    EXPECT_TRUE(animator->IsInTransition());
    // Shoot leaves without a condition when slide ends at 1 s. A quarter of a second later the 0.5
    // s fade is half done, between slide's last 10 and hold's -4.
    EXPECT_EQ(X(), (10 - 4) / 2);

    animator->SetBool("Dead", true);
    Run(1);
    // A fade enters the new state at its start and leaves the old one at its end, hence +idle
    // before -shoot. Dead stays true, yet Wreck is entered once.
    EXPECT_EQ(lamp->Heard, "+idle-idle+shoot+idle-shoot-idle+wreck");
}

TEST_F(Animation, TheAnimatorJumpsBlendsLayersAndRebinds) {
    const auto other = Spawn<Animator>("turret");
    const auto animator = Spawn<Animator>("turret");
    EXPECT_NE(animator->GetBehaviours<StateDiary>().at(0), other->GetBehaviours<StateDiary>().at(0));

    animator->SetLayerWeight(1, 0.5f);
    animator->Play("Shoot", 0, 0.875f);
    // A step of zero poses the object without moving time on: slide at 0.875 gives 8.75, and the
    // upper layer at half weight mixes in hold's -4.
    animator->Update(0);
    EXPECT_EQ(X(), (8.75f - 4) / 2);
    EXPECT_FALSE(object->Find("bulb")->IsActive());

    animator->SetInt("Level", 3);
    // Puts back the pose from before the animation, the parameters and the first state.
    animator->Rebind();
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(object->Find("bulb")->IsActive());
    EXPECT_EQ(animator->GetInt("Level"), 0);
    EXPECT_TRUE(animator->CurrentState().Is("Idle"));
}

} // namespace
} // namespace corvane
