/*
 * Plays small battles made of YAML content and two components written here, to test content,
 * physics, animation, pooling and routines together. The gun fires from its pool on fixed steps; a
 * hit parks the shot, lowers the ship's hull and, at zero, starts a routine that ends the ship on
 * its clip's event. Both components feed what happens into the gun's History, so two runs can be
 * compared by one number.
 */
#include "engine/animation/animation_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/instantiate.h"
#include "support/driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <bit>

namespace corvane {
namespace {

// Fires from a pool of its children, and keeps a running hash of all that happens.
struct RangeGun : Component {
    Ref<KinematicBody> Shot;
    int StepsBetweenShots = 1;
    float Spread = 0;

    int Fired = 0;
    int Hits = 0;
    uint64_t History = 0;

    // Mixes the exact bits, so the smallest difference in a float shows, and the order of the
    // notes counts too. Without the added 1 a History of 0 would stay 0 for as long as zeros were
    // noted.
    void Note(float value) { History = (History ^ std::bit_cast<uint32_t>(value)) * 0x100000001B3 + 1; }

    void OnFixedTick() override {
        constexpr float Range = 12;
        // Parked shots are noted as well, so the hash also covers the size and order of the pool.
        for (const Ptr<SceneObject>& shot : Node().Children()) {
            Note(shot->Position().x);
            Note(shot->Position().y);
            if (shot->Position().y > Range)
                shot->SetActive(false);
        }
        if (Time::FixedStepCount() % StepsBetweenShots == 0)
            Fire();
    }

    // Takes the first inactive child and makes a new one only if none is parked, so the pool grows
    // to the most shots in flight at once. Place and sideways speed are set before the shot is
    // activated, and only x is drawn anew: the climb of 20 comes from the template.
    void Fire() {
        const auto parked =
            std::ranges::find(Node().Children(), false, [](const auto& shot) { return shot->IsActive(); });
        const Ref<KinematicBody> shot = parked == Node().Children().end() ? Instantiate(Shot, Ref(&Node()))
                                                                          : (*parked)->GetComponent<KinematicBody>();
        shot->SetPosition({});
        shot->Velocity.x = Random::Current().Range(-Spread, Spread);
        shot->Node().SetActive(true);
        ++Fired;
    }

    static void Describe(Fields<RangeGun>& f) {
        f("Shot", &RangeGun::Shot).Required();
        f("StepsBetweenShots", &RangeGun::StepsBetweenShots);
        f("Spread", &RangeGun::Spread);
    }
};

struct RangeShip : Component, IContactListener {
    Ref<RangeGun> Gun;
    int Hull = 1;
    float Glow = 0;

    void OnTriggerEnter(const Contact& contact) override {
        if (contact.Other.Node().Tag() != "shot")
            return;
        contact.Other.Node().SetActive(false);
        ++Gun->Hits;
        Gun->Note(static_cast<float>(Node().SiblingIndex()));
        Gun->Note(contact.Point.x);
        // Compares with exactly 0, so hits that land while the ship is dying take the hull below
        // it and do not start a second death.
        if (--Hull == 0)
            StartRoutine(Die());
    }

    // The ship lives on until the clip reaches its event at 0.5, and Glow is noted there, so the
    // animated value enters the hash before the ship is destroyed.
    Routine Die() {
        const Ref<AnimationPlayer> player = Node().GetComponent<AnimationPlayer>();
        player->Play();
        co_yield player->WaitForEvent("Burst");
        Gun->Note(Glow);
        Node().Destroy();
    }

    static void Describe(Fields<RangeShip>& f) {
        f("Gun", &RangeShip::Gun);
        f("Hull", &RangeShip::Hull);
        f("Glow", &RangeShip::Glow);
    }
};

const Registered<RangeGun, RangeShip> registered;

// The melee extends the duel and states only what differs: its ship keeps the place [0, 5] but
// gets a hull of 30, where the duel's has the default of 1 and dies of one hit.
const TestContent::Sources Range = {
    {"range/shot.yaml", R"(
tag: shot
KinematicBody: {Velocity: [0, 20], IsSwept: true}
CircleCollider: {Radius: 0.1, IsTrigger: true})"},
    {"range/dying.yaml", R"(
type: AnimationClip
Tracks: {Field: RangeShip.Glow, Keys: [[0, 1], [1, 3]]}
Events: {Time: 0.5, Name: Burst, RequiresReceiver: false})"},
    {"range/ship.yaml", R"(
RangeShip: {Glow: 0.25}
KinematicBody:
BoxCollider: {Size: [1, 0.5]}
AnimationPlayer: {Clip: dying, PlayAutomatically: false})"},
    {"range/duel.scene.yaml", R"(
children:
  gun: {RangeGun: {Shot: shot, StepsBetweenShots: 40}}
  ship: {use: ship, position: [0, 5], RangeShip: {Gun: gun}})"},
    {"range/melee.scene.yaml", R"(
extends: duel
children:
  gun: {RangeGun: {StepsBetweenShots: 2, Spread: 9}}
  ship: {RangeShip: {Hull: 30}, KinematicBody: {AngularVelocity: 70}}
  left: {use: ship, position: [-3, 8], RangeShip: {Gun: gun, Hull: 99}, KinematicBody: {Velocity: [0.3, 0]}}
  right: {use: ship, position: [2, 6], rotation: 25, RangeShip: {Gun: gun, Hull: 9}})"},
};

TEST(AuthoredBattle, APooledBulletHitsAShipWhichDiesOnItsClipsEvent) {
    Driver driver;
    driver.Compile(Range);
    driver.LoadScene("duel");
    const Ref<RangeGun> gun = driver.Get<RangeGun>("gun");
    const Ref<RangeShip> ship = driver.Get<RangeShip>("ship");
    driver.WaitUntil([&] { return gun->Hits == 1; });
    // The clip's event comes half a second after the hit; two frames either way are allowed.
    EXPECT_NEAR(driver.WaitUntil([&] { return !ship; }), 0.5f / Driver::FrameTime, 2);
    // The first shot is parked by its hit and the second past the range of 12, so the third finds
    // a free one and the gun still has a single child.
    driver.WaitUntil([&] { return gun->Fired == 3; });
    EXPECT_EQ(gun->Node().ChildCount(), 1);
    EXPECT_EQ(gun->Hits, 1);
}

TEST(AuthoredBattle, OneLineHasAFieldAuthoredStoredClonedAndAnimated) {
    Driver driver;
    driver.Compile(Range);
    const Ref<RangeShip> ship = driver.Spawn("ship")->GetComponent<RangeShip>();
    EXPECT_EQ(ship->Glow, 0.25f);
    ship->Node().GetComponent<AnimationPlayer>()->Play();
    driver.Run(0.5f);
    // Halfway between the keys 1 and 3 the clip gives 2, in place of the authored 0.25.
    EXPECT_NEAR(ship->Glow, 2, 0.05);
}

// The number is the same in every preset. It changes only when the simulation is meant to.
TEST(AuthoredBattle, AThousandFramesFromOneSeedRepeatBitForBit) {
    const auto play = [](uint64_t seed) {
        Driver driver(seed);
        driver.Compile(Range);
        driver.LoadScene("melee");
        const Ref<RangeShip> ship = driver.Get<RangeShip>("ship");
        driver.Step(1000);
        // The ship has to die within the run, or the hash would not cover a death.
        EXPECT_FALSE(ship);
        return driver.Get<RangeGun>("gun")->History;
    };
    constexpr uint64_t Golden = 369650498059851863;
    // Playing the seed twice in one process also shows that nothing is carried over from the run
    // before, and the other seed shows that the random spread reaches the hash.
    EXPECT_EQ(play(7), Golden);
    EXPECT_EQ(play(7), Golden);
    EXPECT_NE(play(8), Golden);
}

TEST(TestDriver, FailsOnALoggedExceptionAMissingLineAndAnEndlessWait) {
    // The gun has no Shot and fires on every fixed step, so its first attempt fails, and the
    // driver must report it by component and object.
    const auto fireWithoutAShot = [] {
        Driver driver;
        SceneObject::Create("gun")->AddComponent<RangeGun>();
        driver.Step(2);
    };
    EXPECT_NONFATAL_FAILURE(fireWithoutAShot(), "RangeGun on gun");
    EXPECT_NONFATAL_FAILURE(Driver().ExpectLog("never"), "never");
    EXPECT_THROW(Driver().WaitUntil([] { return false; }, 1), StateError);
}

} // namespace
} // namespace corvane
