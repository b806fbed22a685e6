#include "game/model/battle/weapons/gun.h"

#include "engine/scene/instantiate.h"
#include "engine/scene/time.h"
#include "game/model/battle/weapons/weapon_filter.h"
#include "support/allocations.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Keeps what each of its shots made, and how late the shot was.
class RecordingGun final : public Gun {
public:
    std::vector<Ref<corvane::Bullet>> Fired;
    std::vector<float> Lateness;

protected:
    void DoFire(float offsetTime) override {
        Lateness.push_back(offsetTime);
        if (const Ref<corvane::Bullet> bullet = FireGun(offsetTime, 0, true, 0))
            Fired.push_back(bullet);
    }
};

class GunTest : public WeaponFixture {
protected:
    GunTest() {
        // As in battle, the player's shots pass through each other.
        const int shots = static_cast<int>(BodyLayer::LocalPlayerBullets);
        Physics::Current().Layers.SetMeet(shots, shots, false);
    }

    // A gun at a place, firing up at once and without end, with a bullet of speed 100 and no lifetime to speak of.
    template <class T = RecordingGun>
    Ref<T> MakeGun(Vector2 at, const std::type_identity_t<std::function<void(T&)>>& setup = {},
                   const std::function<void(SceneObject&)>& companions = {}) {
        const Ref<SceneObject> node = SceneObject::Create("gun");
        node->SetPosition(Vector3(at));
        node->SetActive(false);
        const Ref<T> gun = node->AddComponent<T>();
        if (companions)
            companions(*node);
        gun->DefaultBulletPrefab = Shot;
        gun->FireStartDelay = 0;
        gun->FireLength = 0;
        if (setup)
            setup(*gun);
        node->SetActive(true);
        gun->Init(nullptr, BodyLayer::LocalPlayer);
        return gun;
    }

    // Drawn, so that the screen's watch sees it.
    Ref<Bullet> Shot = MakeTemplate("shot", [](Bullet& b) { Square({}, 1, Color::White, &b.Node()); });
};

TEST_F(GunTest, ShotsDueWithinAStepAreAllFiredEachPlacedFurtherAlongByItsLateness) {
    const Ref<RecordingGun> gun = MakeGun({50, 10}, [](RecordingGun& g) { g.FireRate = 50; });
    gun->SetWeaponData(WeaponData{.FireRateMultipier = 2});
    EXPECT_FLOAT_EQ(gun->Interval(), 0.01f);
    Steps();
    ASSERT_EQ(gun->Fired.size(), 1u) << "the first shot at the start of the burst";
    Steps();
    ASSERT_EQ(gun->Fired.size(), 3u) << "two shots fell due in a step of 0.02 s";
    EXPECT_NEAR(gun->Lateness[1], 0.01f, 1e-4f);
    EXPECT_NEAR(gun->Lateness[2], 0, 1e-4f);
    EXPECT_NEAR(gun->Fired[1]->RigidBody2D()->Position().y - gun->Fired[2]->RigidBody2D()->Position().y, 1, 1e-2f)
        << "the late bullet starts where it would be had it left on time";
    EXPECT_EQ(gun->Fired[1]->Body()->BodyLayerDefault, BodyLayer::LocalPlayerBullets);

    Steps(48); // One second of fire in all.
    EXPECT_NEAR(static_cast<int>(gun->Fired.size()), 100, 1);
    EXPECT_EQ(gun->ShootsFired, static_cast<int>(gun->Fired.size()));
}

TEST_F(GunTest, ARateOfZeroOrLessFiresOnlyABurstsFirstShotAndTheClockGoesOnFromNowWhenItIsPositiveAgain) {
    const Ref<RecordingGun> gun = MakeGun({50, 10}, [](RecordingGun& g) { g.FireRate = 5; });
    gun->SetWeaponData(WeaponData{.FireRateMultipier = -1}); // Bonuses that sum below -1.
    Steps(50);
    EXPECT_EQ(gun->Fired.size(), 1u);
    EXPECT_TRUE(gun->IsFiring());

    gun->SetWeaponData(WeaponData{.FireRateMultipier = 1});
    Steps();
    EXPECT_EQ(gun->Fired.size(), 2u) << "one shot now, not a second's worth of catching up";
    EXPECT_LE(gun->Lateness.back(), Time::FixedDelta + 1e-4f) << "due from the moment the rate came back";
    Steps(10);
    EXPECT_EQ(gun->Fired.size(), 3u) << "and the next one 0.2 s later";
}

TEST_F(GunTest, APauseKeepsTheFireClocksPhase) {
    const Ref<RecordingGun> gun = MakeGun({50, 10}, [](RecordingGun& g) { g.FireRate = 10; });
    Steps();
    ASSERT_EQ(gun->Fired.size(), 1u);
    Steps(2); // 0.04 s after the shot.
    gun->SetPaused(true);
    Steps(25);
    EXPECT_EQ(gun->Fired.size(), 1u);
    gun->SetPaused(false);
    int steps = 0;
    while (gun->Fired.size() == 1 && steps < 50) {
        Steps();
        ++steps;
    }
    EXPECT_EQ(steps, 3) << "the next shot 0.06 s after the resume";
}

TEST_F(GunTest, AConeSpreadsItsVolleyAndCountsItAsOneShot) {
    struct Case {
        ConeGun::SpawnDistribution Type;
        int Count;
        std::vector<float> Angles; // Exact for Discrete; the low ends of the windows for Randiscrete.
    };
    for (const Case& c : {Case{ConeGun::SpawnDistribution::Discrete, 3, {-15, 0, 15}},
                          Case{ConeGun::SpawnDistribution::Discrete, 1, {-15}},
                          Case{ConeGun::SpawnDistribution::Randiscrete, 10, {-15, -12, -9, -6, -3, 0, 3, 6, 9, 12}},
                          Case{ConeGun::SpawnDistribution::Randiscrete, 1, {-15}}}) {
        SCOPED_TRACE(c.Count);
        const Ref<ConeGun> gun = MakeGun<ConeGun>({50, 10}, [&](ConeGun& g) {
            g.FireType = c.Type;
            g.Count = c.Count;
            g.Angle = 30;
            g.MaxShootsAtOnce = 1;
        });
        const uint32_t before = Bullet::ActiveBulletsCount();
        Steps();
        EXPECT_EQ(Bullet::ActiveBulletsCount() - before, static_cast<uint32_t>(c.Count)) << "one volley";
        EXPECT_EQ(gun->ShootsFired, 1);
        for (int round = 0; round < 20; ++round)
            for (int i = 0; i < c.Count; ++i) {
                const float angle = gun->VolleyAngle(i);
                if (c.Type == ConeGun::SpawnDistribution::Discrete) {
                    EXPECT_FLOAT_EQ(angle, c.Angles[i]);
                    continue;
                }
                EXPECT_GE(angle, c.Angles[i] - 1e-4f);
                EXPECT_LE(angle, c.Angles[i] + 3 + 1e-4f);
                EXPECT_NEAR(angle, std::round(angle * 1e4f) / 1e4f, 4e-6f) << "snapped to 0.0001";
            }
        gun->Node().Destroy();
    }
}

TEST_F(GunTest, AShotOffTheScreenIsDroppedUncountedAndAGunWithoutABulletStops) {
    const Ref<RecordingGun> outside = MakeGun({50, 150}, [](RecordingGun& g) { g.FireRate = 50; });
    Steps(5);
    EXPECT_TRUE(outside->Fired.empty());
    EXPECT_EQ(outside->ShootsFired, 0);
    outside->OffscreenShooting = true;
    Steps();
    EXPECT_EQ(outside->Fired.size(), 1u);

    Logs.Expect("Bullet not found in Gun gun with Owner (unknown)");
    const Ref<RecordingGun> empty = MakeGun({50, 10}, [](RecordingGun& g) { g.DefaultBulletPrefab = nullptr; });
    Steps();
    EXPECT_FALSE(empty->IsFiring());
    EXPECT_EQ(empty->State, WeaponState::Delay);
}

TEST_F(GunTest, FiltersTurnAndPlaceTheShots) {
    // Straight down, whatever the gun's own turn.
    const Ref<RecordingGun> down = MakeGun(
        {50, 50}, [](RecordingGun& g) { g.MaxShootsAtOnce = 1; },
        [](SceneObject& node) {
            node.SetRotation(Quaternion::Euler(0, 0, 30));
            node.AddComponent<DirectionFilter>();
        });
    Steps(2);
    ASSERT_EQ(down->Fired.size(), 1u);
    EXPECT_NEAR(down->Fired[0]->Velocity().x, 0, 1e-3f);
    EXPECT_NEAR(down->Fired[0]->Velocity().y, -100, 1e-3f);

    // From the middle of an interval of the left edge, a sixteenth of the screen outside it, facing right.
    ScreenGunFilter* left = nullptr;
    const Ref<RecordingGun> side = MakeGun(
        {50, 50},
        [](RecordingGun& g) {
            g.MaxShootsAtOnce = 1;
            g.OffscreenShooting = true;
        },
        [&](SceneObject& node) {
            left = node.AddComponent<ScreenGunFilter>().Get();
            left->Intervals = {{ScreenGunFilter::Side::Left, ScreenGunFilter::SpawnPosition::Center, 0.2f, 0.8f}};
        });
    Steps(2);
    ASSERT_EQ(side->Fired.size(), 1u);
    EXPECT_NEAR(left->Position().x, -6.25f, 1e-3f);
    EXPECT_NEAR(side->Fired[0]->RigidBody2D()->Position().x, -6.25f + 4, 1e-3f) << "and flown for two steps";
    EXPECT_NEAR(side->Fired[0]->RigidBody2D()->Position().y, 50, 1e-3f);
    EXPECT_NEAR(side->Fired[0]->Velocity().x, 100, 1e-3f);

    // A shuffled order is drawn once and then repeats.
    left->IntervalSelection = ScreenGunFilter::SelectionType::Shuffle;
    left->Intervals = {{ScreenGunFilter::Side::Left, ScreenGunFilter::SpawnPosition::Center},
                       {ScreenGunFilter::Side::Top, ScreenGunFilter::SpawnPosition::Center},
                       {ScreenGunFilter::Side::Bottom, ScreenGunFilter::SpawnPosition::Center}};
    std::vector<Vector3> places;
    for (int i = 0; i < 6; ++i) {
        left->UpdatePosition();
        places.push_back(left->Position());
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(places[i], places[i + 3]);
    EXPECT_NE(places[0], places[1]);
}

TEST_F(GunTest, ACopyOfAGunKeepsTheSettingsOfEveryLevelOfItsKind) {
    const Ref<SceneObject> node = SceneObject::Create("cone");
    const Ref<ConeGun> cone = node->AddComponent<ConeGun>();
    cone->FireLength = 7;
    cone->Damage = {DamageType::Special, 3};
    cone->FireRate = 2;
    cone->Count = 4;
    const Ref<ConeGun> copy = Instantiate(cone);
    EXPECT_EQ(copy->FireLength, 7) << "the weapon's own";
    EXPECT_EQ(copy->Damage.Type, DamageType::Special);
    EXPECT_EQ(copy->Damage.Value, 3);
    EXPECT_EQ(copy->FireRate, 2) << "the gun's";
    EXPECT_EQ(copy->Count, 4);
}

TEST_F(GunTest, AWarmGunFiringBulletsThatCarryGunsAsksNothingOfTheHeap) {
    // Each bullet carries a gun of its own, which takes the firing gun's turret damage.
    const Ref<Bullet> carrier = MakeTemplate("carrier", [](Bullet& b) {
        SetField(b, "PrespawnCount", 40);
        SetField(b, "Lifetime", 0.2f);
        Square({}, 1, Color::White, &b.Node());
        const Ref<SceneObject> turret = SceneObject::Create("turret", &b.Node());
        turret->AddComponent<Gun>()->FireStartDelay = 1000;
    });
    BulletPool::Instance().Prespawn(carrier);
    const Ref<RecordingGun> gun = MakeGun({50, 10}, [&](RecordingGun& g) {
        g.FireRate = 50;
        g.DefaultBulletPrefab = carrier;
    });
    gun->Fired.reserve(100);
    gun->Lateness.reserve(100);
    gun->SetTurretDamage(4);
    Steps(30);
    EXPECT_GT(Bullet::ActiveBulletsCount(), 5u);
    EXPECT_EQ(AllocationsOf([&] { Steps(10); }), 0u);
    ASSERT_EQ(gun->Fired.size(), 40u);
    const Ref<Gun> turret = gun->Fired.back()->Node().GetComponentInChildren<Gun>();
    ASSERT_TRUE(turret);
    EXPECT_FLOAT_EQ(turret->TurretDamage(), 4);
}

// A stage that flies three ships with such a gun at once: the mission's load parks what the three can have in flight,
// beyond the bullet's own count, and their fire takes from the pool alone, whatever the template's count. A second
// user of the template adds its own; a preload never shrinks the pool.
TEST_F(GunTest, APreloadMakesRoomForWhatTheStagesGunsCanHaveInFlightAndTheirFireMakesNoneInPlay) {
    const Ref<Bullet> shot = MakeTemplate("pooled shot", [](Bullet& b) {
        SetField(b, "PrespawnCount", 4);
        SetField(b, "Lifetime", 1.0f);
        Square({}, 1, Color::White, &b.Node());
    });
    const auto setup = [&](RecordingGun& g) {
        g.DefaultBulletPrefab = shot;
        g.FireRate = 10;
        g.FireLength = 0.5f;
        g.FireInterval = 0.5f;
    };
    const Ref<RecordingGun> first = MakeGun({20, 10}, setup);
    // Shots of half a second at 10 a second and the one that catching up adds, in the two bursts that a life of a
    // second spans.
    EXPECT_EQ(first->MostInFlight(), 12);
    ASSERT_TRUE(RunToEnd(first->PreloadEnumerator(false, 3)));
    const auto parked = [&] { return BulletPool::Instance().Pool().Find(shot)->Count(); };
    EXPECT_EQ(parked(), 36);

    const Ref<RecordingGun> second = MakeGun({50, 10}, setup);
    const Ref<RecordingGun> third = MakeGun({80, 10}, setup);
    Steps(static_cast<int>(3 / Time::FixedDelta));
    EXPECT_GT(first->Fired.size() + second->Fired.size() + third->Fired.size(), 36u)
        << "the pool's instances came back";
    EXPECT_EQ(BulletPool::Instance().Stats().Find(shot)->MaxInstantiatedOnFrame(), 0) << "none was made in play";
    EXPECT_EQ(parked(), 36);

    ASSERT_TRUE(RunToEnd(second->PreloadEnumerator(false, 1)));
    EXPECT_EQ(parked(), 48);
    // The cone's volley counts each of its bullets.
    const Ref<ConeGun> cone = MakeGun<ConeGun>({50, 50}, [&](ConeGun& g) {
        g.DefaultBulletPrefab = shot;
        g.FireRate = 10;
        g.FireLength = 0.5f;
        g.FireInterval = 0.5f;
        g.Count = 5;
    });
    EXPECT_EQ(cone->MostInFlight(), 60);
}

} // namespace
} // namespace corvane
