/*
 * Checks how a laser sequence spreads its warnings and lasers over time and how their bursts
 * change the turning speed of the rail above it. MakeSequence puts the sequence under a TestRail,
 * gives it real lasers and runs one step so that it finds the rail. The tests then read the
 * timings written to the lasers, or sample the rail's speed while time runs. Lasers are kept in
 * creation order, so entry i has its warning at index 2i and its laser at 2i + 1.
 */
#include "game/model/battle/weapons/laser_sequence.h"

#include "game/model/battle/weapons/laser.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// A rail that only turns.
class TestRail final : public Component, public IRailRotation {
public:
    float RotationSpeed() const override { return Speed; }
    void SetRotationSpeed(float speed) override { Speed = speed; }
    Ref<EndlessRotating> Rotating() const override { return nullptr; }

    // The base speed that the bursts scale: a factor of 2 turns 90 into 180, a factor of 0.5 into
    // 45.
    float Speed = 90;
};

class LaserSequenceTest : public WeaponFixture {
protected:
    // A rail with a sequence under it of entries of one warning and one laser each.
    Ref<LaserSequence> MakeSequence(int entries, const std::function<void(LaserSequence&)>& setup) {
        const Ref<SceneObject> railNode = SceneObject::Create("rail");
        Rail = railNode->AddComponent<TestRail>();
        const Ref<SceneObject> node = SceneObject::Create("sequence", railNode);
        // Held inactive until the array and the timings are set, because the step below starts the
        // sequence with them.
        node->SetActive(false);
        const Ref<LaserSequence> sequence = node->AddComponent<LaserSequence>();
        std::vector<LaserStruct> array(static_cast<size_t>(entries));
        for (LaserStruct& entry : array) {
            entry.warnings.push_back(MakeLaser(node));
            entry.lasers.push_back(MakeLaser(node));
        }
        SetField(*sequence, "LaserArray", array);
        setup(*sequence);
        node->SetActive(true);
        Steps(); // Started: it finds its rail.
        return sequence;
    }

    Ref<SceneObject> MakeLaser(const Ref<SceneObject>& parent) {
        const Ref<SceneObject> node = SceneObject::Create("laser", parent);
        node->SetPosition({10, 10, 0});
        const Ref<Laser> laser = node->AddComponent<Laser>();
        laser->NormalVisual.RaySprite = SceneObject::Create("ray", node);
        laser->PredefinedSize = {1, 1};
        laser->Init(nullptr, BodyLayer::NormalEnemy);
        Lasers.push_back(laser);
        return node;
    }

    static Ref<Laser> LaserOf(const Ref<SceneObject>& node) { return node->GetComponent<Laser>(); }

    Ref<TestRail> Rail;
    std::vector<Ref<Laser>> Lasers;
};

TEST_F(LaserSequenceTest, EntriesAreLaidOutOneAfterAnother) {
    const Ref<LaserSequence> sequence = MakeSequence(2, [](LaserSequence& s) {
        s.StartDelay = 1;
        s.SetFireLength(2);
        SetField(s, "WarningMultipler", 0.5f);
        SetField(s, "OffsetDelay", 0.5f);
        SetField(s, "CustomDelay", 1.0f);
        s.SetFireInterval(3);
    });
    // The timings are in the lasers as soon as this returns; no step is needed before reading
    // them.
    sequence->SetLaserSequence();
    struct Expect {
        float Start, Length, Interval;
    };
    // The first warning runs from 1 to 2 (length 2 x 0.5), its laser 0.5 later from 2.5 to 4.5,
    // and the custom delay of 1 puts the next warning at 5.5. In each row length and interval add
    // up to 6, which is warning 1 + laser 2 + interval 3, so all four repeat with the same period
    // and keep their places relative to each other.
    const std::vector<Expect> expected{{1, 1, 5}, {2.5f, 2, 4}, {5.5f, 1, 5}, {7, 2, 4}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Lasers[i]->FireStartDelay, expected[i].Start);
        EXPECT_FLOAT_EQ(Lasers[i]->FireLength, expected[i].Length);
        EXPECT_FLOAT_EQ(Lasers[i]->FireInterval, expected[i].Interval);
    }
    EXPECT_EQ(Lasers[0]->Damage.Value, 0) << "a warning is harmless";
}

TEST_F(LaserSequenceTest, EachBurstAppliesItsFactorOnceAndItsStopUndoesOnlyThat) {
    const Ref<LaserSequence> sequence = MakeSequence(1, [](LaserSequence& s) {
        s.StartDelay = 0.2f;
        s.SetFireLength(0.4f);
        s.SetFireInterval(0.4f);
        SetField(s, "OffsetDelay", 0.2f);
        SetField(s, "WarningMult", 2.0f);
        SetField(s, "LaserMult", 0.5f);
    });
    // Phase changes and repeated setting of the events stack nothing.
    sequence->ResetEvents();
    // A factor installed twice would show in the first warning as 90 x 2 x 2 = 360 instead of 180.
    sequence->SetState(0);
    sequence->ResetEvents();
    sequence->SetState(1);
    // Warning on [0.2, 0.6], laser on [0.8, 1.2], every 1.2 s.
    float now = 0;
    // Runs on to a time counted from the last phase change, so calls must go forward in time.
    // Rounding matters: a quotient such as 14.9999 cut to 14 would lose a step and let the samples
    // drift.
    const auto at = [&](float seconds) {
        Steps(static_cast<int>(std::lround((seconds - now) / Time::FixedDelta)));
        now = seconds;
        return Rail->Speed;
    };
    // Samples lie in the middle of a burst or of a gap, at least 0.1 s from the nearest edge, so a
    // step more or less does not change the result.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        const float base = 1.2f * static_cast<float>(cycle);
        EXPECT_FLOAT_EQ(at(base + 0.4f), 180) << "the warning";
        EXPECT_FLOAT_EQ(at(base + 0.7f), 90);
        EXPECT_FLOAT_EQ(at(base + 1.0f), 45) << "the laser";
        EXPECT_FLOAT_EQ(at(base + 1.3f), 90);
    }
    EXPECT_FLOAT_EQ(sequence->CurrentSpeed(), 1);

    // A pause in a burst gives the base speed back, and that burst's stop undoes nothing more.
    EXPECT_FLOAT_EQ(at(3.6f + 0.4f), 180);
    sequence->SetPause(true);
    EXPECT_FLOAT_EQ(Rail->Speed, 90);
    sequence->SetPause(false);
    // The burst's end at 4.2 s finds its factor already taken back by the pause; undoing it once
    // more would leave 45.
    EXPECT_FLOAT_EQ(at(3.6f + 0.7f), 90);
    EXPECT_FLOAT_EQ(at(3.6f + 1.0f), 45);
    EXPECT_FLOAT_EQ(at(3.6f + 1.3f), 90);
}

TEST_F(LaserSequenceTest, AFactorOfZeroInstallsNothingAlsoForTheFirstWarningAfterAPhaseChange) {
    const Ref<LaserSequence> sequence = MakeSequence(1, [](LaserSequence& s) {
        s.StartDelay = 0.1f;
        s.SetFireLength(0.4f);
        SetField(s, "WarningMult", 0.0f);
        SetField(s, "LaserMult", 0.0f);
    });
    sequence->SetState(0);
    // One second is enough for the warning that starts at 0.1 s to begin. A factor of 0 used as a
    // multiplier would stop the rail; here it means that the burst leaves the speed alone, and so
    // no listener is attached.
    Steps(50);
    EXPECT_FLOAT_EQ(Rail->Speed, 90);
    EXPECT_FALSE(Lasers[0]->FireStartEvent.HasListeners());
}

} // namespace
} // namespace corvane
