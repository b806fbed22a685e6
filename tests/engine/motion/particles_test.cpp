/*
 * Runs emitters and a trail for known times and distances and compares particle counts, positions
 * and lifetimes with what their rates imply. It also checks that effects can be used again,
 * allocate nothing during play once made, and repeat exactly for the same seed.
 */
#include "engine/particles/particle_emitter.h"
#include "engine/particles/ribbons.h"
#include "support/allocations.h"
#include "support/driver.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

const TestContent::Sources ParticleContent = {
    {"fx/blast.yaml", R"(
ParticleEmitter: {Duration: 0.1, Bursts: [24], Lifetime: [0.3, 0.5], Speed: [2, 7], StopAction: Deactivate}
children:
  smoke:
    ParticleEmitter: {Duration: 0.5, Rate: 20, Lifetime: 1, StartColor: "#808080", ColorOverLife: ["#FFFFFF", "#FFFFFF00"]}
)"},
    {"fx/stars.yaml",
     "ParticleEmitter: {Loop: true, Prewarm: true, Rate: 10, Lifetime: 5, Shape: Box, Box: [8, 0, 0]}"},
};

TEST(Particles, AnEffectStopsOnceItsLastParticleHasDied) {
    Driver driver;
    driver.Compile(ParticleContent);
    const Ref<SceneObject> blast = driver.Spawn("blast");
    const Ref<ParticleEmitter> emitter = blast->GetComponent<ParticleEmitter>();
    int stops = 0;
    emitter->Stopped.Add(emitter, [&] { ++stops; });

    // StopAction switches the object off when the effect ends, so the second round shows that the
    // effect can be used again.
    for (int use = 1; use <= 2; ++use) {
        blast->SetActive(true);
        driver.Step();
        EXPECT_EQ(emitter->Particles().size(), 24u);
        driver.Run(0.75f);
        // By 0.75 s the burst, which lives 0.5 s at most, is gone, while smoke born up to 0.5 s
        // lasts until about 1.5 s, some 42 frames on.
        EXPECT_FALSE(emitter->IsAlive(WithChildren::No));
        EXPECT_TRUE(emitter->IsAlive());
        EXPECT_NEAR(driver.WaitUntil([&] { return !blast->IsActive(); }), 42, 5);
        EXPECT_EQ(stops, use);
    }
}

// An explosion's first burst comes in a frame of play, when its emitters were made during the load.
TEST(Particles, AnEffectsFirstBurstAndTrailFindRoomMadeForThem) {
    Driver driver;
    driver.Compile(ParticleContent);
    const Ref<SceneObject> blast = driver.Spawn("blast");
    driver.Step();
    const Ref<ParticleEmitter> emitter = blast->GetComponent<ParticleEmitter>();
    ASSERT_EQ(emitter->Particles().size(), 24u);
    // Switched off so that only the second effect emits while allocations are counted.
    blast->SetActive(false);
    const Ref<SceneObject> next = driver.Spawn("blast");
    next->SetActive(false);
    driver.Step();
    next->SetActive(true);
    size_t burst = 0;
    const size_t allocations = AllocationsOf([&] {
        driver.Step();
        // Kept for later, so that the checks themselves are not counted.
        burst = next->GetComponent<ParticleEmitter>()->Particles().size();
        driver.Run(0.5f);
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(burst, 24u);
}

TEST(Particles, AReplayAfterAJumpLeavesNoStreak) {
    Driver driver;
    driver.Compile({{"fx/wake.yaml", "ParticleEmitter: {Loop: true, RatePerDistance: 1}"}});
    const Ref<ParticleEmitter> wake = driver.Spawn("wake")->GetComponent<ParticleEmitter>();
    driver.Step(2);
    wake->StopAndClear();
    // Moved between clearing and playing: counted as travel, the 50 units would leave 50 particles
    // at RatePerDistance 1.
    wake->Node().SetLocalPosition({50, 0, 0});
    wake->Play();
    driver.Step();
    EXPECT_TRUE(wake->Particles().empty());
}

TEST(Particles, ALoopIsPrewarmedPausedStoppedAndCleared) {
    Driver driver;
    driver.Compile(ParticleContent);
    const Ref<ParticleEmitter> stars = driver.Spawn("stars")->GetComponent<ParticleEmitter>();
    // Ten a second, each living 5 s, make 50. The oldest comes first and has risen for almost 5 s;
    // Box has no height, so its y is all travel.
    EXPECT_NEAR(stars->Particles().size(), 50, 1);
    EXPECT_NEAR(stars->Particles()[0].Position.y, 5, 0.2);

    stars->Pause();
    const Vector3 first = stars->Particles()[0].Position;
    driver.Run(1);
    EXPECT_EQ(stars->Particles()[0].Position, first);
    // The second spent paused ages nothing. Two seconds after Stop, 20 of the 50 have died and
    // none has been added.
    stars->Stop();
    driver.Run(2);
    EXPECT_NEAR(stars->Particles().size(), 30, 1);
    stars->Clear();
    EXPECT_FALSE(stars->IsAlive());
}

TEST(Particles, RepeatFromRunToRunAndLeaveTheGamesChancesAlone) {
    const auto play = [] {
        Driver driver(7);
        driver.Compile(ParticleContent);
        const Ref<ParticleEmitter> one = driver.Spawn("blast")->GetComponent<ParticleEmitter>();
        const Ref<ParticleEmitter> two = driver.Spawn("blast")->GetComponent<ParticleEmitter>();
        driver.Step(5);
        EXPECT_NE(one->Particles()[0].Position, two->Particles()[0].Position);
        // The emitters have drawn nothing from the game's generator, which still gives the first
        // number of seed 7.
        EXPECT_EQ(Random::Current().NextUInt32(), Random(7).NextUInt32());
        return two->Particles().back().Position;
    };
    EXPECT_EQ(play(), play());
}

TEST(Particles, WorldOnesAreLeftEvenlyAlongTheWay) {
    Driver driver;
    const Ref<ParticleEmitter> exhaust = Place<ParticleEmitter>();
    exhaust->Space = ParticleSpace::World;
    exhaust->Speed = 0;
    exhaust->RatePerDistance = 1;
    driver.Step();
    exhaust->Node().SetPosition({4, 0, 0});
    driver.Step();
    ASSERT_EQ(exhaust->Particles().size(), 4u);
    // One step of 4 units leaves particles at 1, 2, 3 and 4, not four of them at the end.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(exhaust->Particles()[i].Position.x, i + 1);
}

TEST(Trails, AreAsLongAsTheirLifetimeAndFadeBehindAStillObject) {
    Driver driver;
    const Ref<TrailRenderer> trail = Place<TrailRenderer>();
    for (int frame = 0; frame < 60; ++frame) {
        trail->Node().Translate({0, 0.04f, 0});
        driver.Step();
    }
    EXPECT_EQ(trail->PointAt(0), trail->Node().Position());
    // 60 frames of 0.04 reach 2.4. The end at 1.2 is 30 frames old, a lifetime of 0.5 s, and fewer
    // than 15 points cover that stretch.
    EXPECT_NEAR(trail->PointAt(trail->PointCount() - 1).y, 1.2f, 0.01);
    EXPECT_LT(trail->PointCount(), 15u);
    driver.Run(0.6f);
    EXPECT_LT(trail->PointCount(), 2u);
}

} // namespace
} // namespace corvane
