/*
 * Fires a sequence gun in a stepped test world and reads the result back from its tracked bullets,
 * wave number and selected state. The fixture builds the gun from a given state. Each step then
 * lets it shoot, and the bullets' velocities are turned into headings to compare with the state's
 * curves. One test follows a bullet from launch back to the pool, and the last one selects states
 * through the helper instead of setting them directly.
 */
#include "game/model/battle/weapons/sequence_gun.h"

#include "weapon_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

class SequenceGunTest : public WeaponFixture {
protected:
    // Builds the gun on an inactive node so that its fields and state are in place before
    // activation, which in turn comes before Init. The setup callback runs after the defaults, so
    // it can override them.
    Ref<SequenceGun> MakeGun(const SequenceState& state, const std::function<void(SequenceGun&)>& setup = {}) {
        const Ref<SceneObject> node = SceneObject::Create("sequence");
        node->SetPosition({50, 10, 0});
        node->SetActive(false);
        const Ref<SequenceGun> gun = node->AddComponent<SequenceGun>();
        gun->DefaultBulletPrefab = Shot;
        gun->FireStartDelay = 0;
        gun->FireLength = 0;
        gun->FireRate = 50; // A shot a step.
        gun->SetCurrentState(state);
        if (setup)
            setup(*gun);
        node->SetActive(true);
        gun->Init(nullptr, BodyLayer::LocalPlayer);
        return gun;
    }

    // The headings of the live bullets, in degrees, 90 being up.
    std::vector<float> Headings(const SequenceGun& gun) const {
        std::vector<float> headings;
        // The tracked list can hold empty references, so the result may be shorter than the list,
        // but it keeps the list's order.
        for (const Ref<Bullet>& bullet : gun.BulletsInSequence())
            if (bullet) {
                const Vector3 v = bullet->Velocity();
                headings.push_back(std::atan2(v.y, v.x) * 180 / 3.14159265f);
            }
        return headings;
    }

    SequenceGunTest() {
        // As in battle, the player's shots pass through each other.
        const int shots = static_cast<int>(BodyLayer::LocalPlayerBullets);
        Physics::Current().Layers.SetMeet(shots, shots, false);
    }

    // Drawn, so that the screen's watch sees it.
    Ref<Bullet> Shot = MakeTemplate("shot", [](Bullet& b) {
        // Half a second is 25 steps of 0.02 s, so no shot expires during the five steps of the
        // spread test.
        SetField(b, "Lifetime", 0.5f);
        Square({}, 1, Color::White, &b.Node());
    });
};

TEST_F(SequenceGunTest, TheSpreadFollowsItsCurveOverThePeriodAndTheCountCurveRoundsUp) {
    SequenceState state;
    // Five waves sample the curve at 0, 1/4, 2/4, 3/4 and 1, so the last wave of a period reaches
    // the full 60 degrees.
    state._curvePeriod = 5;
    state._angleCurve = Curve::Linear(0, 0, 1, 60);
    state._bulletCountCurve = Curve::Constant(2);
    const Ref<SequenceGun> gun = MakeGun(state);
    for (const float spread : {0.0f, 15.0f, 30.0f, 45.0f, 60.0f}) {
        SCOPED_TRACE(spread);
        const size_t before = gun->BulletsInSequence().size();
        Steps();
        std::vector<float> headings = Headings(*gun);
        ASSERT_GE(headings.size(), before + 2);
        // New bullets are at the end of the list, so the last two are this step's pair. A spread
        // of 30 puts them at 75 and 105.
        headings.erase(headings.begin(), headings.end() - 2);
        EXPECT_NEAR(headings[0], 90 - spread / 2, 1e-2f) << "from -a/2";
        EXPECT_NEAR(headings[1], 90 + spread / 2, 1e-2f) << "to a/2";
    }
    EXPECT_EQ(gun->CurrentWave(), 0) << "a new period";

    for (const auto& [count, bullets] : {std::pair{2.2f, 3u}, std::pair{0.0f, 0u}, std::pair{1.0f, 1u}}) {
        SCOPED_TRACE(count);
        SequenceState each;
        each._bulletCountCurve = Curve::Constant(count);
        each._angleCurve = Curve::Constant(30);
        const Ref<SequenceGun> one = MakeGun(each, [](SequenceGun& g) { g.MaxShootsAtOnce = 1; });
        Steps();
        EXPECT_EQ(one->TrackedBullets(), bullets);
        // The count is checked first because a gun that fired nothing has no heading to index.
        if (bullets == 1)
            EXPECT_NEAR(Headings(*one)[0], 90 - 15, 1e-2f) << "a single Discrete bullet flies at -a/2";
        one->Node().Destroy();
    }
}

TEST_F(SequenceGunTest, ASpeedChangeLastsOnlyForTheFlightThatItHit) {
    SequenceState state;
    state._activeTriggers = {SequenceState::TriggerType::SpeedChange};
    state._speedSet = 10;
    // The change is due after 5 steps. Steps(10) passes it while the bullet is still within its
    // lifetime, and the 20 steps after that carry the flight past 0.5 s.
    state._triggerTime = 0.1f;
    const Ref<SequenceGun> gun = MakeGun(state, [](SequenceGun& g) { g.MaxShootsAtOnce = 1; });
    Steps();
    ASSERT_EQ(gun->TrackedBullets(), 1u);
    // The reference is kept here because the gun drops the bullet from its list once the flight
    // ends.
    const Ref<Bullet> bullet = gun->BulletsInSequence()[0];
    EXPECT_FLOAT_EQ(bullet->MaxSpeed(), 100);
    Steps(10);
    EXPECT_FLOAT_EQ(bullet->MaxSpeed(), 10) << "after the trigger time";
    Steps(20);
    ASSERT_TRUE(bullet->InPool);
    EXPECT_EQ(gun->TrackedBullets(), 0u);
    EXPECT_EQ(bullet->SequenceRegistryToken(), -1);
    EXPECT_FLOAT_EQ(bullet->MaxSpeed(), 100) << "the next shot leaves at the template's speed";
}

TEST_F(SequenceGunTest, TheHelperSelectsTheOffsetStateClampedAndResetsTheGun) {
    const Ref<SceneObject> node = SceneObject::Create("sequence");
    node->SetActive(false);
    const Ref<SequenceGun> gun = node->AddComponent<SequenceGun>();
    const Ref<SequenceGunHelper> helper = SceneObject::Create("helper", node)->AddComponent<SequenceGunHelper>();
    std::vector<SequenceState> states(3);
    for (int i = 0; i < 3; ++i)
        states[static_cast<size_t>(i)]._curvePeriod = 10 + i;
    SetField(*helper, "State", states);
    node->SetActive(true);
    helper->StateOffset = 2;
    // With the offset of 2 these indices become 2, 3 and 7. The last two are clamped to 2, so each
    // one selects the state whose period is 12.
    for (const int index : {0, 1, 5}) {
        // A wave other than zero is set each time, otherwise the reset could not be told from a
        // gun that had not started.
        gun->SetCurrentWave(3);
        helper->SetState(index);
        EXPECT_EQ(gun->CurrentState()._curvePeriod, 12);
        EXPECT_EQ(gun->CurrentWave(), 0);
    }
}

} // namespace
} // namespace corvane
