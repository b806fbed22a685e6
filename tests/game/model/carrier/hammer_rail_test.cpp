#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/particles/particle_emitter.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"
#include "game/model/carrier/devices/hammer_slot.h"
#include "game/model/carrier/devices/targeting_rail_slot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The clip that the player is playing; null for none.
Ptr<AnimationClip> Playing(const Ref<AnimationPlayer>& player) {
    // Takes the first state that is playing. The tests compare the returned pointer with the clips
    // they made, so identity counts here, not content.
    for (const Ptr<ClipState>& state : player->States())
        if (state->IsPlaying())
            return state->Clip();
    return nullptr;
}

// A clip with a length and no curves is enough, as the tests depend on when clips end and not on
// what they move.
Ptr<AnimationClip> Clip(float seconds) {
    const auto clip = Make<AnimationClip>();
    clip->SetLength(seconds);
    return clip;
}

class RailTest : public BattleFixture {
protected:
    // A rail at x 50 between marks at local x `left` and `right`.
    Ref<TargetingRailSlot> Rail(float left, float right, std::vector<float> speeds = {5}) {
        const Ref<SceneObject> root = SceneObject::Create("rail");
        // The marks and the speeds must be set before the slot wakes, so the whole tree stays
        // inactive until then.
        root->SetActive(false);
        root->SetLocalPosition(Vector3(50, 50, 0));
        const Ref<SceneObject> l = SceneObject::Create("left", root);
        l->SetLocalPosition(Vector3(left, 0, 0));
        const Ref<SceneObject> r = SceneObject::Create("right", root);
        r->SetLocalPosition(Vector3(right, 0, 0));
        const Ref<SceneObject> slider = SceneObject::Create("slider", root);
        const Ref<TargetingRailSlot> rail = slider->AddComponent<TargetingRailSlot>();
        SetField(*rail, "LeftMaxPoint", l);
        SetField(*rail, "RightMaxPoint", r);
        SetField(*rail, "SpeedArray", std::move(speeds));
        root->SetActive(true);
        // One step lets the freshly activated slot start before a test drives it by hand.
        Steps();
        return rail;
    }
};

TEST_F(RailTest, AStepNeverPassesTheTargetNorTheMarks) {
    const Ref<TargetingRailSlot> rail = Rail(-1, 1);
    // The rail's root is at x 50, so world 50.2 is local 0.2. A whole step would be 0.1 s * 5 =
    // 0.5 and overshoot.
    rail->LookAt(0.1f, Vector3(50.2f, 0, 0), 5);
    EXPECT_NEAR(rail->Node().LocalPosition().x, 0.2f, 1e-4f) << "0.2 away, not the 0.5 of a whole step";
    // A step of 1 s * 5 aims at local 10, and the right mark stops it at 1.
    rail->LookAt(1, Vector3(60, 0, 0), 5);
    EXPECT_FLOAT_EQ(rail->Node().LocalPosition().x, 1);
    rail->LookAt(1, Vector3(70, 0, 0), 5);
    EXPECT_FLOAT_EQ(rail->Node().LocalPosition().x, 1) << "held at the right mark";
    // Turning back from the mark takes a plain step: 1 - 0.5 = 0.5.
    rail->LookAt(0.1f, Vector3(40, 0, 0), 5);
    EXPECT_NEAR(rail->Node().LocalPosition().x, 0.5f, 1e-4f);

    // With the left mark at 2 and the right one at -2 no position satisfies both. A step of 0.5
    // from 0 would reach -0.5, yet the slider lands at -2, so the right mark's bound wins.
    const Ref<TargetingRailSlot> swapped = Rail(2, -2);
    swapped->LookAt(0.1f, Vector3(0, 0, 0), 5);
    EXPECT_FLOAT_EQ(swapped->Node().LocalPosition().x, -2) << "swapped marks end at the right one";
}

TEST_F(RailTest, TheSpeedFollowsTheStateWithinTheTable) {
    const Ref<TargetingRailSlot> rail = Rail(-1, 1, {1, 2, 3});
    // The state is an index held within 0 to 2: -4 reads the first speed, 9 reads the last.
    const std::pair<int, float> cases[] = {{-4, 1}, {0, 1}, {1, 2}, {2, 3}, {9, 3}};
    for (const auto& [state, speed] : cases) {
        rail->SetState(state);
        EXPECT_EQ(rail->Speed(), speed) << "state " << state;
    }
    // No player's ship: the rail stands.
    rail->OnUpdate(1);
    EXPECT_FLOAT_EQ(rail->Node().LocalPosition().x, 0);
}

// Says that the battle scene is the one loaded, and does nothing else.
class BattleSceneStandIn final : public Object, public ISceneManager {
public:
    static constexpr uint32_t Game = 77;

    void Declare(Dependencies&) override {}
    // Reports ready at once, so whoever waits for this service is not left hanging.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    ConfigId<SceneConfig> SceneId() const override { return ConfigId<SceneConfig>(Game); }
    Ref<SceneController> Controller() const override { return nullptr; }
    Ref<Component> ControllerComponent() const override { return nullptr; }
    // The interface returns a reference, so the empty map has to live as long as the object; hence
    // the member.
    std::map<uint32_t, Vector3>& CameraPointStore() override { return _points; }
    void LoadVideoScene(Action) override {}
    void LoadLobbyScene(Ptr<OpenSceneParameters>, Action) override {}
    void LoadGameScene(Action) override {}
    void Reload(Ptr<OpenSceneParameters>, Action) override {}
    void RunOnLobbyFirstLoad(Action) override {}
    void AbandonLoad() override {}
    Routine LoadSceneFuture(Ptr<SceneConfig>, Ptr<Future<Ref<Component>>>, LoadSceneMode, bool, std::string,
                            std::function<Ref<Component>(const SceneObject&)>) override {
        // Makes the function a coroutine, which is how it comes to return a Routine. It ends at
        // once and leaves the future it was given untouched.
        co_return;
    }
    const SceneData* TryGetScene(ConfigId<SceneConfig>) const override { return nullptr; }
    ConfigId<SceneConfig> GetActualScene(ConfigId<SceneConfig> id) const override { return id; }

private:
    std::map<uint32_t, Vector3> _points;
};

class HammerTest : public BattleFixture {
protected:
    // Gives the device a single state with a period of 2 s and links four clips. Tests change the
    // config after this and before Hammer's Init call, as the one with empty states does.
    HammerTest() {
        ResourceSystem::CreateSingleton<SceneManagerConfig>();
        config->States.emplace();
        config->States->push_back(HammerState{.ShootPeriod = 2, .ShootSpeedMultiplier = 1});
        Link(config->Precast, precast);
        Link(config->Cast, cast);
        Link(config->StateAnimation, idle);
        Link(config->AnimationOnActive, active);
    }

    // The config refers to clips by asset id, not by pointer. Each call stores the clip in the
    // held assets under a fresh id and points the link at that id, so resolving the link returns
    // the very clip the test holds.
    void Link(AnimationClipLink& link, const Ptr<AnimationClip>& clip) {
        const uint32_t id = nextId++;
        assets->Objects[id] = clip;
        link = AnimationClipLink(AssetId<AnimationClip>(id));
    }

    Ref<HammerSlot> Hammer() {
        // The asset service must be registered before a test calls Init, as the config's clip
        // links lead to these held assets.
        AppController::Set(Service::Of<IAssetManager>(assets));
        const Ref<SceneObject> root = SceneObject::Create("hammer");
        root->SetActive(false);
        root->SetLocalPosition(Vector3(50, 80, 0));
        box = SceneObject::Create("box", root);
        // This local y of -1 is the head's rest, the value the tests expect whenever the reach is
        // zero.
        box->SetLocalPosition(Vector3(0, -1, 0));
        ray = SceneObject::Create("ray", root);
        animation = root->AddComponent<AnimationPlayer>();
        // Otherwise the player could start a clip of its own accord, and Playing would no longer
        // show the hammer's choices alone.
        animation->PlayAutomatically = false;
        const Ref<HammerSlot> hammer = root->AddComponent<HammerSlot>();
        SetField(*hammer, "Box", box);
        SetField(*hammer, "Ray", ray);
        SetField(*hammer, "Animation", animation);
        root->SetActive(true);
        return hammer;
    }

    // Rounds to the nearest count of fixed steps. Truncating could lose a step when the float
    // quotient falls just below a whole number, such as 29.9999 for 30.
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / Time::FixedDelta))); }

    Ptr<HeldAssets> assets = Make<HeldAssets>();
    uint32_t nextId = 501;
    Ptr<HammerDeviceConfig> config = Make<HammerDeviceConfig>();
    // A whole strike lasts 0.5 + 1 = 1.5 s, the sum behind the waiting times in the tests.
    Ptr<AnimationClip> precast = Clip(0.5f), cast = Clip(1), idle = Clip(3), active = Clip(0.2f);
    Ref<SceneObject> box, ray;
    Ref<AnimationPlayer> animation;
};

TEST_F(HammerTest, StrikesAtOnceThenEveryShootPeriodAfterTheLastStrikeEnds) {
    const Ref<HammerSlot> hammer = Hammer();
    hammer->Init(config);
    EXPECT_EQ(Playing(animation), active);
    Steps();
    EXPECT_TRUE(hammer->Striking()) << "the first strike comes on the first update";
    EXPECT_EQ(Playing(animation), precast);
    // The extra 0.06 s is slack that carries the time safely past the end of the precast clip.
    Seconds(0.5f + 0.06f);
    EXPECT_EQ(Playing(animation), cast);
    EXPECT_GT(hammer->MaxLength(), 0);
    Seconds(1);
    EXPECT_FALSE(hammer->Striking());
    EXPECT_EQ(Playing(animation), idle);
    // The strike ended about 0.06 s before this wait began, so roughly 1.96 s of the 2 s period
    // have run: just short.
    Seconds(1.9f);
    EXPECT_FALSE(hammer->Striking());
    // Brings the time since the strike to about 2.1 s, just past the period.
    Seconds(0.14f);
    EXPECT_TRUE(hammer->Striking()) << "two seconds after the strike ended";
}

TEST_F(HammerTest, EmptyStatesNeverStrikeButTheLengthFollowsTheExtension) {
    config->States->clear();
    const Ref<HammerSlot> hammer = Hammer();
    hammer->Init(config);
    Seconds(3);
    EXPECT_FALSE(hammer->Striking());
    // Full extension is a share of the measured reach, and with no strike that reach is zero, so
    // the head stays at its rest.
    hammer->SetLengthNormalized(1);
    Steps();
    EXPECT_FLOAT_EQ(box->LocalPosition().y, -1) << "no strike has measured a reach";
}

// A phase change in mid-strike sets the device up again; the head's rest and the strike clip stay as they were.
TEST_F(HammerTest, ASetUpDuringAStrikeKeepsTheRestAndTheStrikeClip) {
    const Ref<HammerSlot> hammer = Hammer();
    hammer->Init(config);
    Seconds(0.6f);
    ASSERT_EQ(Playing(animation), cast);
    hammer->SetLengthNormalized(0.5f);
    Steps();
    const float lowered = box->LocalPosition().y;
    // Makes sure the head has really moved; otherwise the check of the rest position after the
    // second Init would prove nothing.
    ASSERT_LT(lowered, -1.01f);
    hammer->Init(config);
    EXPECT_EQ(Playing(animation), cast) << "no set-up clip while a strike runs";
    // Had Init taken the lowered position as the new rest, the head would sink further with every
    // set-up made in mid-strike.
    EXPECT_FLOAT_EQ(hammer->StartBoxPosition().y, -1);
    hammer->SetLengthNormalized(0);
    Steps();
    EXPECT_FLOAT_EQ(box->LocalPosition().y, -1) << "back at the first rest";
    // With the 0.6 s above this passes the strike's 1.5 s, so the next Init falls between strikes.
    Seconds(1);
    hammer->Init(config);
    EXPECT_EQ(Playing(animation), active) << "between strikes the set-up clip plays";
}

TEST_F(HammerTest, APlainPauseLetsAStrikeEndAndHoldsTheNext) {
    const Ref<HammerSlot> hammer = Hammer();
    hammer->Init(config);
    Steps();
    hammer->SetPause(true);
    // Longer than the 1.5 s strike: the strike runs to its end although the hammer is paused.
    Seconds(1.6f);
    EXPECT_FALSE(hammer->Striking());
    EXPECT_FLOAT_EQ(hammer->Timer(), 2) << "re-armed, and not running while paused";
    // More than twice the period, which shows that the timer is frozen and not merely slow.
    Seconds(5);
    EXPECT_FALSE(hammer->Striking());
    hammer->SetPause(false);
    Seconds(2.04f);
    EXPECT_TRUE(hammer->Striking());
}

// A platform shutdown in the battle scene: it cuts the strike, bursts by the reach and re-arms the whole period; the
// resume adds its clip's length to a timer shorter than it.
TEST_F(HammerTest, ADamagePauseCutsTheStrikeAndTheResumeWaitsForItsClip) {
    const Ptr<BattleSceneStandIn> scenes = Make<BattleSceneStandIn>();
    AppController::Set(Service::Of<ISceneManager>(scenes));
    SceneManagerConfig::Instance()->GameScene = SceneConfigLink(ConfigId<SceneConfig>(BattleSceneStandIn::Game));
    const Ptr<AnimationClip> onPause = Clip(0.3f), onResume = Clip(1.2f);
    const Ref<HammerSlot> hammer = Hammer();
    const Ref<ParticleEmitter> burst = SceneObject::Create("burst", box)->AddComponent<ParticleEmitter>();
    // Starts at 1, so the 10 found later must have been written by the hammer.
    burst->Bursts.push_back(ParticleBurst{.Count = 1});
    SetField(*hammer, "BurstEmmiter", burst);
    SetField(*hammer, "BurstPerUnit", 10.0f);
    SetField(*hammer, "OnPauseClip", onPause);
    SetField(*hammer, "OnUnPauseClip", onResume);
    hammer->Init(config);
    Seconds(0.6f);
    ASSERT_EQ(Playing(animation), cast);
    hammer->SetLengthNormalized(0.45f);
    // Set before SetPause, because the flag is what makes that pause cut the strike instead of
    // letting it end.
    hammer->SetIsDamaged(true);
    hammer->SetPause(true);
    EXPECT_FALSE(hammer->Striking());
    EXPECT_EQ(burst->Bursts.front().Count, 10) << "the larger of 10 and 4";
    EXPECT_FLOAT_EQ(hammer->Timer(), 2);
    EXPECT_EQ(Playing(animation), onPause);
    hammer->SetPause(false);
    EXPECT_FLOAT_EQ(hammer->Timer(), 2) << "not below the resume clip's 1.2 s";
    EXPECT_EQ(Playing(animation), onResume);
    EXPECT_FLOAT_EQ(hammer->LengthNormalized(), 0);

    // Runs the timer from 2 down to about 0.5, below the 1.2 s of the resume clip, to reach the
    // other case.
    Seconds(1.5f);
    ASSERT_FALSE(hammer->Striking());
    const float left = hammer->Timer();
    ASSERT_LT(left, 1.2f);
    hammer->SetPause(true);
    EXPECT_FLOAT_EQ(hammer->Timer(), left) << "no strike to cut";
    hammer->SetPause(false);
    // About 0.5 + 1.2 = 1.7 s, so the next strike cannot begin while the resume clip still plays.
    // Above, the timer of 2 already outlasted the clip and was left alone.
    EXPECT_FLOAT_EQ(hammer->Timer(), left + 1.2f);
}

// The rail stands still while its hammer strikes and while the platform holds it, each apart: a strike that ends
// during a hold leaves the rail held, and a strike that a shutdown cuts lets go of it.
TEST_F(HammerTest, AStrikeThatEndsDuringAHoldLeavesTheRailHeld) {
    const Ptr<BattleSceneStandIn> scenes = Make<BattleSceneStandIn>();
    AppController::Set(Service::Of<ISceneManager>(scenes));
    SceneManagerConfig::Instance()->GameScene = SceneConfigLink(ConfigId<SceneConfig>(BattleSceneStandIn::Game));
    const Ref<HammerSlot> hammer = Hammer();
    // The rail has no marks and no speeds here; the test reads just its two hold flags.
    const Ref<TargetingRailSlot> rail = SceneObject::Create("rail")->AddComponent<TargetingRailSlot>();
    SetField(*hammer, "RailSlot", rail);
    SetField(*hammer, "OnPauseClip", Clip(0.3f));
    SetField(*hammer, "OnUnPauseClip", Clip(1.2f));
    hammer->Init(config);
    Steps();
    ASSERT_TRUE(hammer->Striking());
    EXPECT_TRUE(rail->HeldForStrike());
    rail->SetPause(true);
    // The hammer itself is not paused, so its strike ends after 1.5 s and its timer is already
    // running again.
    Seconds(1.6f);
    ASSERT_FALSE(hammer->Striking());
    EXPECT_FALSE(rail->HeldForStrike());
    EXPECT_TRUE(rail->Paused()) << "the hold outlasts the strike";
    rail->SetPause(false);

    // With the 0.1 s left over from the wait above, about 2.2 s have passed since the strike
    // ended: the next one has begun and is still running.
    Seconds(2.1f);
    ASSERT_TRUE(hammer->Striking());
    rail->SetPause(true);
    hammer->SetIsDamaged(true);
    hammer->SetPause(true);
    EXPECT_FALSE(rail->HeldForStrike()) << "the cut strike lets go";
    rail->SetPause(false);
    hammer->SetPause(false);
    EXPECT_FALSE(rail->Paused() || rail->HeldForStrike()) << "nothing holds the rail once the shutdown ends";
}

} // namespace
} // namespace corvane
