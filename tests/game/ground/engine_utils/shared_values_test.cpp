/*
 * Checks two values shared by named holders, of which the largest wins: a plain float, and a
 * multiplier on a base value that can move to a new maximum over time. The fixture steps a world
 * by tenths of a second and records the value at each change event, so the tests see both where a
 * transition stands and how often it reports.
 */
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/engine_utils/float_value.h"
#include "game/ground/engine_utils/transition_multiplier_value.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(FloatValue, TheLargestHolderWinsAndNoHolderReadsOne) {
    FloatValue greed;
    EXPECT_EQ(greed.Value(), 0);
    greed.SetValue("a", 0.5f);
    greed.SetValue("b", 2);
    EXPECT_EQ(greed.Value(), 2);
    greed.RemoveValue("b");
    EXPECT_EQ(greed.Value(), 0.5f);
    greed.RemoveValue("a");
    // Emptied by removals the value reads 1, but fresh or reset it reads 0.
    EXPECT_EQ(greed.Value(), 1);
    greed.ResetValue();
    EXPECT_EQ(greed.Value(), 0);

    greed.SetValue("a", 5);
    greed.SetValue("a", 1); // A holder may lower its own value.
    EXPECT_EQ(greed.Value(), 1);
    greed.SetValue("a", -3);
    // The result stops at 0 even when the only holder is below it.
    EXPECT_EQ(greed.Value(), 0);
    greed.SetValue(4);
    greed.RemoveValue("nobody");
    EXPECT_EQ(greed.Value(), 4);
}

class TransitionMultiplier : public testing::Test, public Object {
protected:
    TransitionMultiplier() {
        _speed->BaseValue = 10;
        _speed->ChangeEvent.Add(this, [this] { _events.push_back(_speed->Value()); });
    }
    // The scale is static and one test sets it to 0, so it is put back for the tests that follow.
    ~TransitionMultiplier() override { Time::SetScale(1); }

    void Run(float seconds) {
        // The small slack keeps a rounding remainder of the subtractions from adding one more
        // step.
        for (float left = seconds; left > 1e-4f; left -= Frame)
            _world.Step(Frame);
    }

    static constexpr float Frame = 0.1f;
    World _world;
    Ptr<TransitionMultiplierValue> _speed = Make<TransitionMultiplierValue>();
    std::vector<float> _events;
};

TEST_F(TransitionMultiplier, AnInstantChangeReportsOnceAndAHolderOnlyRises) {
    _speed->SetMultiplier(2, 0);
    EXPECT_EQ(_events, std::vector<float>{20});
    _speed->SetMultiplier(1.5f, 0);
    EXPECT_EQ(_speed->Value(), 20);
    EXPECT_EQ(_events.size(), 1);

    _speed->SetMultiplier("boss zone", 0, 0); // Loses to the larger entry.
    EXPECT_EQ(_speed->Value(), 20);
    _speed->ResetMultiplier(0);
    // This reset changes nothing but still reports, which gives the second 10.
    _speed->ResetMultiplier(0);
    EXPECT_EQ(_events, (std::vector<float>{20, 10, 10}));
    // With no larger entry beside it the 0 does count: 10 * 0 = 0.
    _speed->SetMultiplier("boss zone", 0, 0);
    EXPECT_EQ(_speed->Value(), 0);
}

TEST_F(TransitionMultiplier, MovesOnScaledTimeWithAnEventEveryFrame) {
    _speed->SetMultiplier(2, 0);
    _events.clear();
    _speed->SetMultiplier("boost", 3, 2);
    EXPECT_TRUE(_events.empty());
    _world.Step(0); // The transition starts from the time of this frame.
    Run(1);
    // Halfway through the two seconds the multiplier is 2.5, on a base of 10.
    EXPECT_NEAR(_speed->Value(), 25, 1e-3f);
    Run(1);
    EXPECT_EQ(_speed->Value(), 30);
    const size_t events = _events.size();
    EXPECT_GE(events, 20);
    EXPECT_EQ(_events.back(), 30);
    Run(1);
    EXPECT_EQ(_events.size(), events);

    _speed->SetMultiplier("more", 4, 1);
    Time::SetScale(0);
    Run(1);
    EXPECT_EQ(_speed->Value(), 30);
}

TEST_F(TransitionMultiplier, ANewMaximumRestartsFromWhereItStands) {
    _speed->SetMultiplier("a", 2, 1);
    _world.Step(0);
    Run(0.5f);
    const float reached = _speed->Multiplier();
    EXPECT_NEAR(reached, 1.5f, 1e-3f);
    // The move to 3 starts at the 1.5 reached so far, so half a second later it is at 2.25.
    _speed->SetMultiplier("b", 3, 1);
    _world.Step(0);
    EXPECT_NEAR(_speed->Multiplier(), reached, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(_speed->Multiplier(), (reached + 3) / 2, 1e-3f);

    // Disposing freezes the multiplier where it stands, with half of the transition still to go.
    _speed->Dispose();
    Run(1);
    EXPECT_NEAR(_speed->Multiplier(), (reached + 3) / 2, 1e-3f);
}

} // namespace
} // namespace corvane
