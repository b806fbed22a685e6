#include "game/model/battle/weapons/weapon_base.h"

#include "base/math/random.h"
#include "battle_fixture.h"
#include "game/model/battle/targeting/target_selector.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Fires one shot a step while its burst has shots left, as a gun does.
class StepWeapon final : public WeaponBase {
public:
    int Shots = 0;
    int Starts = 0, Stops = 0;
    using WeaponBase::MaxShoots;

protected:
    void OnFireStart() override { ++Starts; }
    void OnFireStop() override { ++Stops; }
    void DoFixedUpdate(float) override {
        if (IsFiring() && MaxShoots() > 0) {
            ++Shots;
            DispatchFireEvent();
        }
    }
    Routine DoPreloadEnumerator(bool) override { co_return; }
};

// The battle's overdrive charges.
class Charges final : public Object, public IGameplayOverdriveSystem {
public:
    int32_t Left = 0, Used = 0;

    void Init(IGameplayContext&) override {}
    void Start() override {}
    int32_t Count() const override { return Left; }
    int32_t AllUsedCount() const override { return Used; }
    void Add(BoosterType, int32_t) override {}
    void Add(BoosterType, int32_t, int32_t) override {}
    void UseMateAbility() override {}
    UsedBoosterItem GetUsedBoosterItem() const override { return {}; }
    void Complete(MissionResult&) override {}
    bool Use() override {
        if (Left <= 0)
            return false;
        --Left;
        ++Used;
        return true;
    }
};

class WeaponBaseTest : public BattleFixture {
protected:
    WeaponBaseTest() {
        // The same battle, with overdrive charges.
        Context->Dispose();
        Context = Make<GameplayContext>(
            GameplayOptions{},
            std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get())),
                                              Ptr<IGameplaySystem>(Overdrive)});
        Gameplay->SetContext(Context);
        Context->Start();
    }

    Ref<StepWeapon> MakeWeapon(const std::function<void(StepWeapon&)>& setup = {}) {
        const Ref<SceneObject> node = SceneObject::Create("weapon");
        const Ref<StepWeapon> weapon = node->AddComponent<StepWeapon>();
        if (setup)
            setup(*weapon);
        weapon->Init(nullptr, BodyLayer::LocalPlayerBullets);
        return weapon;
    }

    // Steps until the weapon is in the state, at most `limit` steps; the steps taken, or -1.
    int StepsUntil(const StepWeapon& weapon, WeaponState state, int limit = 500) {
        for (int i = 1; i <= limit; ++i) {
            Steps();
            if (weapon.State == state)
                return i;
        }
        return -1;
    }

    Ptr<Charges> Overdrive = Make<Charges>();
};

TEST_F(WeaponBaseTest, AnAutomaticWeaponStartsInTheStepItsDelayEndsAndCoolsDownBetweenBursts) {
    const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) {
        w.FireStartDelay = 0.1f;
        w.MaxShootsAtOnce = 3;
        w.FireLength = 0;
        w.FireInterval = 1;
    });
    weapon->SetWeaponData(WeaponData{.SpecialFireIntervalMultiplier = 2});
    EXPECT_FLOAT_EQ(weapon->CalculatedFireInterval, 0.5f);
    int waits = 0;
    weapon->WaitStartEvent.Add(weapon, [&](WeaponBase&) { ++waits; });

    // The step whose accumulated time first reaches the delay goes through Wait into Firing and fires in it.
    int expected = 0;
    for (float t = 0; t < 0.1f; t += Time::FixedDelta)
        ++expected;
    EXPECT_EQ(StepsUntil(*weapon, WeaponState::Firing), expected);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(weapon->Shots, 1);

    // Three shots, then the burst ends in the next step, and no fourth shot comes.
    Steps(2);
    EXPECT_EQ(weapon->Shots, 3);
    EXPECT_EQ(weapon->MaxShoots(), 0);
    EXPECT_TRUE(weapon->IsFiring());
    Steps();
    EXPECT_EQ(weapon->State, WeaponState::Delay);
    EXPECT_EQ(weapon->Shots, 3);
    EXPECT_EQ(weapon->Stops, 1);

    // The cool-down is the interval divided by the special multiplier: 0.5 s, 25 steps.
    const int cooled = StepsUntil(*weapon, WeaponState::Firing);
    EXPECT_GE(cooled, 25);
    EXPECT_LE(cooled, 26);
    EXPECT_EQ(weapon->Starts, 2);
}

TEST_F(WeaponBaseTest, ABurstWithNeitherLengthNorShotLimitNeverEndsByItself) {
    const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) {
        w.FireStartDelay = 0;
        w.FireLength = 0;
        w.MaxShootsAtOnce = 0;
    });
    Steps(300);
    EXPECT_TRUE(weapon->IsFiring());
    EXPECT_EQ(weapon->Shots, 300);
    EXPECT_EQ(weapon->MaxShoots(), 2147483647);
    EXPECT_EQ(weapon->Stops, 0);
}

TEST_F(WeaponBaseTest, TheRandomExtraDelayDelaysTheStartAndEveryCoolDownButNotAManualTrigger) {
    // Over several seeds the start lands anywhere in [delay, delay + extra], not always at its ends.
    std::set<int> starts;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random::Current().Seed(seed);
        const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) {
            w.FireStartDelay = 0.2f;
            w.FireStartAddRandomDelay = 1;
        });
        const int steps = StepsUntil(*weapon, WeaponState::Firing);
        EXPECT_GE(steps, 10);
        EXPECT_LE(steps, 61);
        starts.insert(steps);
        weapon->Node().Destroy();
    }
    EXPECT_GT(starts.size(), 3u);

    // A manual weapon may be triggered once the plain interval has passed, whatever the extra delay.
    const Ref<StepWeapon> manual = MakeWeapon([](StepWeapon& w) {
        w.AutoFire = false;
        w.FireStartDelay = 0;
        w.FireStartAddRandomDelay = 5;
        w.FireInterval = 0.2f;
        w.MaxShootsAtOnce = 1;
    });
    Steps(400); // Past any extra start delay: ready and waiting.
    ASSERT_EQ(manual->State, WeaponState::Wait);
    manual->TriggerFire(false, false);
    Steps(2);
    ASSERT_EQ(manual->State, WeaponState::Delay);
    Steps(11);
    manual->TriggerFire(false, false);
    EXPECT_TRUE(manual->IsFiring());
}

TEST_F(WeaponBaseTest, AManualTriggerIsRefusedDuringTheCoolDownUnlessForcedAndOverdriveSpendsACharge) {
    const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) {
        w.AutoFire = false;
        w.Overdrive = true;
        w.FireStartDelay = 0;
        w.FireInterval = 1;
        w.MaxShootsAtOnce = 1;
    });
    Steps();
    ASSERT_EQ(weapon->State, WeaponState::Wait);
    weapon->TriggerFire(false, false); // No charge left.
    EXPECT_FALSE(weapon->IsFiring());

    Overdrive->Left = 1;
    weapon->TriggerFire(false, false);
    EXPECT_TRUE(weapon->IsFiring());
    EXPECT_EQ(Overdrive->Left, 0);
    Steps(2);
    ASSERT_EQ(weapon->State, WeaponState::Delay);

    Overdrive->Left = 5;
    weapon->TriggerFire(false, false); // Cooling down.
    EXPECT_FALSE(weapon->IsFiring());
    EXPECT_EQ(Overdrive->Left, 5);
    weapon->TriggerFire(true, false); // The partner's trigger: accepted, and free.
    EXPECT_TRUE(weapon->IsFiring());
    EXPECT_EQ(Overdrive->Left, 5);
    weapon->TriggerFire(true, false); // Not while firing.
    EXPECT_EQ(weapon->Starts, 2);
}

TEST_F(WeaponBaseTest, AWeaponWithNoIntervalStaysInDelayUntilTriggeredAndThenAtOnce) {
    const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) {
        w.FireStartDelay = 0;
        w.FireInterval = 0;
        w.MaxShootsAtOnce = 2;
    });
    Steps(4);
    EXPECT_EQ(weapon->State, WeaponState::Delay);
    Steps(100);
    EXPECT_EQ(weapon->State, WeaponState::Delay);
    EXPECT_EQ(weapon->Starts, 1);

    weapon->AutoFire = false;
    weapon->TriggerFire(false, false);
    EXPECT_TRUE(weapon->IsFiring());
}

TEST_F(WeaponBaseTest, PauseFreezesTheCycleAndABlockedTriggerRefusesOnlyManualShots) {
    const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) {
        w.FireStartDelay = 0.1f;
        w.FireLength = 0.2f;
    });
    weapon->SetPaused(true);
    Steps(50);
    EXPECT_EQ(weapon->State, WeaponState::None);
    EXPECT_FLOAT_EQ(weapon->WeaponTimer(), 0);
    weapon->SetPaused(false);
    ASSERT_GT(StepsUntil(*weapon, WeaponState::Firing), 0);
    const int shots = weapon->Shots;
    weapon->SetPaused(true);
    Steps(50);
    EXPECT_TRUE(weapon->IsFiring());
    EXPECT_EQ(weapon->Shots, shots);

    // Init resumes a paused weapon and unblocks its trigger.
    weapon->SetTriggerBlocked(true);
    weapon->AutoFire = false;
    weapon->Init(nullptr, BodyLayer::LocalPlayerBullets);
    EXPECT_FALSE(weapon->Paused());
    EXPECT_EQ(weapon->State, WeaponState::None);
    Steps(10);
    ASSERT_EQ(weapon->State, WeaponState::Wait);
    weapon->SetTriggerBlocked(true);
    weapon->TriggerFire(false, false);
    weapon->TriggerFire(true, false);
    EXPECT_FALSE(weapon->IsFiring());
    weapon->SetTriggerBlocked(false);
    weapon->TriggerFire(false, false);
    EXPECT_TRUE(weapon->IsFiring());

    // An automatic weapon fires whatever the block.
    const Ref<StepWeapon> automatic = MakeWeapon([](StepWeapon& w) { w.FireStartDelay = 0; });
    automatic->SetTriggerBlocked(true);
    Steps();
    EXPECT_TRUE(automatic->IsFiring());
}

TEST_F(WeaponBaseTest, DisablingEndsTheCycleWithAStopEventEvenWhenNotFiring) {
    const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) { w.FireStartDelay = 1; });
    int stops = 0;
    weapon->FireStopEvent.Add(weapon, [&](WeaponBase&) { ++stops; });
    Steps();
    weapon->Node().SetActive(false);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(weapon->State, WeaponState::Delay);
    Steps(100); // Unregistered: nothing moves.
    EXPECT_FLOAT_EQ(weapon->WeaponTimer(), 0);

    // ResetFireEvents drops the listeners.
    weapon->ResetFireEvents();
    weapon->Node().SetActive(true);
    weapon->Node().SetActive(false);
    EXPECT_EQ(stops, 1);
}

TEST_F(WeaponBaseTest, AWeaponThatWaitsForATargetStartsOnlyOnceOneIsThereAndTurnsTowardItFromRest) {
    const Ref<StepWeapon> weapon = MakeWeapon([](StepWeapon& w) {
        w.Node().AddComponent<OptimalTargetSelector>();
        w.Node().SetPosition({50, 10, 0});
        w.SetAllowTargeting(true);
        w.WaitForTarget = true;
        w.FireStartDelay = 0;
        w.MaxRotationSpeed = 60;
        w.MaxRotationSpeedAcceleration = 600;
    });
    weapon->Init(nullptr, BodyLayer::LocalPlayer); // Now with the selector that it found.
    ASSERT_TRUE(weapon->AllowTargeting());
    Steps(20);
    EXPECT_EQ(weapon->State, WeaponState::Wait);
    EXPECT_FALSE(weapon->CanFireToTarget());

    const Made enemy = Spawn({.Name = "enemy", .At = {90, 50}});
    Steps();
    EXPECT_EQ(weapon->Target(), enemy.Body);
    EXPECT_TRUE(weapon->IsFiring());
    const auto heading = [&] { return weapon->Node().Rotation().EulerAngles().z; };
    // From speed 0 the turn grows by the acceleration each step until the speed limit: 0.12, then 0.24 degrees.
    const float first = heading();
    EXPECT_NEAR(Math::DeltaAngle(0, first), -600 * 0.02f * 0.02f, 1e-3f) << "clockwise, toward the right";
    Steps();
    EXPECT_NEAR(Math::DeltaAngle(first, heading()), -2 * 600 * 0.02f * 0.02f, 1e-3f);
    const float before = heading();
    Steps(20);
    // 36 and 48 degrees a second, then its limit of 60 for the other 18 steps.
    EXPECT_NEAR(Math::DeltaAngle(before, heading()), -(36 + 48 + 60 * 18) * 0.02f, 1e-2f);
    Steps(200);
    const Vector2 aim = (weapon->Node().Rotation() * Vector3::Up).XY();
    EXPECT_NEAR(Vector2::Angle(aim, Vector2(40, 40)), 0, 1.5f) << "it ends up aiming at the target";
}

} // namespace
} // namespace corvane
