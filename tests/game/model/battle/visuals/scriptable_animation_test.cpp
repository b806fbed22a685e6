/*
 * Steps the visual animation components through fixed updates of 0.02 s and checks when they play,
 * stop, loop or hold their last value. Nodes are built inactive and get their private fields
 * through SetField first, because activation, or the pool's Pop for a hit, is what starts them.
 * Results are then read after a counted number of steps, chosen to fall clearly before or after a
 * duration's end.
 */
#include "game/model/battle/visuals/scriptable_animation.h"

#include "engine/graphics/renderers/sprite_renderer.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/visuals/hit_pool.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Counts what it is told.
class CountingAnimation final : public ScriptableAnimation {
public:
    int Plays = 0, Stops = 0;
    float Time = 0;

protected:
    void OnAnimationPlay() override { ++Plays; }
    void OnAnimationStop() override { ++Stops; }
    void OnAnimationUpdate(float deltaTime) override { Time += deltaTime; }
};

using ScriptableAnimationTest = BattleFixture;

// A controller of a duration over one counting child, left inactive.
Ref<ScriptableAnimationController> Controlled(float duration, Ref<CountingAnimation>& child) {
    // The root is switched off before the controller joins it, so nothing starts until the caller
    // activates it, with the duration set and the child attached. The child comes back through the
    // reference parameter.
    const Ref<SceneObject> root = SceneObject::Create("fx");
    root->SetActive(false);
    const Ref<ScriptableAnimationController> controller = root->AddComponent<ScriptableAnimationController>();
    SetField(*controller, "_duration", duration);
    child = SceneObject::Create("part", root)->AddComponent<CountingAnimation>();
    return controller;
}

TEST_F(ScriptableAnimationTest, AControllerPlaysItsAnimationsOnceAndStopsThemAfterItsDuration) {
    Ref<CountingAnimation> child;
    const Ref<ScriptableAnimationController> controller = Controlled(0.1f, child);
    controller->Node().SetActive(true);
    // Activation alone has already begun playback, as the endless controller below shows, so both
    // Play calls meet running animations and the count stays at 1.
    controller->Play();
    child->Play();
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_EQ(child->Plays, 1) << "playing again changes nothing";
    // Three steps are 0.06 s, short of the 0.1 s duration; the five that follow make 0.16 s, past
    // it.
    Steps(3);
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_GT(child->Time, 0) << "stepped by the controller";
    Steps(5);
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_EQ(child->Stops, 1);

    Ref<CountingAnimation> endless;
    // A duration of -1 sets no end, so 50 steps, or 1 s, bring no stop.
    const Ref<ScriptableAnimationController> forever = Controlled(-1, endless);
    forever->Node().SetActive(true);
    Steps(50);
    EXPECT_TRUE(forever->IsPlaying());
    EXPECT_EQ(endless->Stops, 0);
}

TEST_F(ScriptableAnimationTest, ALoopingColourShowsTheGradientsMiddleEveryOtherSecondAndOneThatEndsHoldsItsEnd) {
    for (const bool loop : {true, false}) {
        const Ref<SceneObject> node = SceneObject::Create("glow");
        node->SetActive(false);
        const Ref<SpriteRenderer> sprite = node->AddComponent<SpriteRenderer>();
        const Ref<ColorAnimation> colour = node->AddComponent<ColorAnimation>();
        SetField(*colour, "_color", Gradient::Between(Color(0, 0, 0, 1), Color(1, 1, 1, 1)));
        SetField(*colour, "_duration", 2.0f);
        SetField(*colour, "_loop", loop);
        node->SetActive(true);
        Steps(50); // 1 s
        EXPECT_NEAR(sprite->Color.r, 0.5f, 0.05f) << loop;
        Steps(100); // 3 s
        // The looping one has wrapped to 3 - 2 = 1 s, the middle again, while the other stays
        // clamped at white. The tolerance of 0.05 equals 0.1 s of this 2 s gradient, or five
        // steps.
        EXPECT_NEAR(sprite->Color.r, loop ? 0.5f : 1.0f, 0.05f) << loop;
    }
}

TEST_F(ScriptableAnimationTest, ASpriteAnimationPlaysOnlyOnAwakeAndWithAPositiveFrameRate) {
    struct Case {
        bool OnAwake;
        float Fps;
        bool Shows;
    };
    for (const Case& c : {Case{true, 10, true}, Case{true, 0, false}, Case{false, 10, false}}) {
        const Ref<SceneObject> node = SceneObject::Create("frames");
        node->SetActive(false);
        node->AddComponent<SpriteRenderer>();
        const Ref<SpriteAnimation> frames = node->AddComponent<SpriteAnimation>();
        SetField(*frames, "_playOnAwake", c.OnAwake);
        SetField(*frames, "_fps", c.Fps);
        // The assertion is raised during activation, so it has to be expected before SetActive.
        if (c.OnAwake && c.Fps <= 0)
            Logs.Expect("[ASSERT] SpriteAnimation frame rate must be positive non-zero");
        node->SetActive(true);
        EXPECT_EQ(frames->IsShowing(), c.Shows) << c.OnAwake << " " << c.Fps;
    }
}

TEST_F(ScriptableAnimationTest, AHitWithAControllerStaysUntilTheControllerHasStopped) {
    const Ref<SceneObject> flash = SceneObject::Create("flash");
    flash->SetActive(false);
    const Ref<ScriptableAnimationController> controller = flash->AddComponent<ScriptableAnimationController>();
    SetField(*controller, "_duration", 0.2f);
    const Ref<Hit> hit = flash->AddComponent<Hit>();
    const Ref<HitBase> taken = HitPool::Instance().Pop(hit);
    ASSERT_TRUE(taken);
    // 0.06 s of the controller's 0.2 s; the next 15 steps reach 0.36 s, by which time the hit must
    // be back in the pool.
    Steps(3);
    EXPECT_FALSE(taken->InPool) << "no particles, but its controller still plays";
    Steps(15);
    EXPECT_TRUE(taken->InPool);
    HitPool::Instance().Node().Destroy();
}

} // namespace
} // namespace corvane
