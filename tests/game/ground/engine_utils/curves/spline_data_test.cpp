/*
 * Builds small splines whose shape can be worked out by hand and checks their samples, the lookup
 * by distance and the editing of nodes. Build turns the list of nodes into samples that pair a
 * distance S with a curve parameter T, and the tests call it before they ask for a length or a
 * point. Adding, finding and removing nodes by id needs no build.
 */
#include "game/ground/engine_utils/curves/spline_data.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Handles that point along the way, a third of it long.
Ptr<SplineData> Straight() {
    const auto spline = Make<SplineData>();
    // The last two numbers are the speed and the tension. Speeds of 2 and 4 give the 3 expected
    // halfway, and a start away from the origin makes the shift done by Build visible.
    spline->Nodes().emplace_back(Vector3(5, 5, 0), Quaternion::Identity, 2, 1.0f / 3);
    spline->Nodes().emplace_back(Vector3(5, 6, 0), Quaternion::Identity, 4, 1.0f / 3);
    spline->Build();
    return spline;
}

TEST(SplineData, AStraightSplineNeedsOnlyItsEnds) {
    const Ptr<SplineData> spline = Straight();
    EXPECT_EQ(spline->Nodes()[0].Position(), Vector3::Zero); // Moved to start at the origin.
    EXPECT_NEAR(spline->Length(), 1, 1e-5f);
    // With handles of a third the curve moves evenly, so T and S agree all the way and a sample
    // between the ends would add nothing.
    ASSERT_EQ(spline->Samples().size(), 2);
    EXPECT_EQ(spline->Samples()[0].S, 0);
    EXPECT_EQ(spline->Samples()[0].T, 0);
    EXPECT_NEAR(spline->Samples()[1].S, 1, 1e-5f);
    EXPECT_EQ(spline->Samples()[1].T, 1);

    SplinePoint point;
    ASSERT_TRUE(spline->Get(0.5f, point));
    EXPECT_LT(Vector3::Distance(point.Position, {0, 0.5f, 0}), 1e-3f);
    EXPECT_NEAR(point.Speed, 3, 1e-2f);
    EXPECT_LT(Vector3::Distance(point.Rotation * Vector3::Up, Vector3::Up), 1e-3f);
    EXPECT_LT(Vector3::Distance(spline->Last().Position, {0, 1, 0}), 1e-4f);

    // A distance outside 0 to 1 is refused, and the point is cleared instead of keeping the speed
    // of 3 from the lookup before.
    EXPECT_FALSE(spline->Get(-1, point));
    EXPECT_EQ(point.Position, Vector3::Zero);
    EXPECT_EQ(point.Speed, 0);
    EXPECT_FALSE(spline->Get(1.5f, point));
}

TEST(SplineData, AClosedSplineRunsBackToItsFirstNode) {
    const auto spline = Make<SplineData>();
    // A turn of -90 degrees about z brings up onto +x, the way from the first node to the second.
    const Quaternion right = Quaternion::Euler(0, 0, -90);
    spline->Nodes().emplace_back(Vector3(0, 0, 0), right, 1, 1);
    spline->Nodes().emplace_back(Vector3(4, 0, 0), right, 1, 1);
    spline->Nodes().emplace_back(Vector3(2, 3, 0), Quaternion::Euler(0, 0, 135), 1, 1);
    spline->SetClosed(true);
    spline->Build();
    // Closing adds a third stretch, from the last node to the first, so T ends at 3 and not at 2.
    EXPECT_EQ(spline->Samples().back().T, 3);
    // The straight sides add up to 4 + 2 * sqrt(13), about 11.2, and no curve through the corners
    // is shorter. The bound leaves room for sampling.
    EXPECT_GT(spline->Length(), 10);
    for (size_t i = 1; i < spline->Samples().size(); ++i)
        EXPECT_GT(spline->Samples()[i].S, spline->Samples()[i - 1].S);
    EXPECT_LT(Vector3::Distance(spline->Last().Position, Vector3::Zero), 1e-3f);
}

TEST(SplineData, ABuildWithoutSamplesKeepsTheOldTable) {
    const Ptr<SplineData> spline = Straight();
    spline->Reset();
    // One node makes no stretch, so this build has nothing to put in place of the two samples that
    // Reset left standing.
    spline->Nodes().emplace_back(Vector3(1, 1, 1), Quaternion::Identity, 1, 1);
    spline->Build();
    EXPECT_EQ(spline->Samples().size(), 2);
    EXPECT_NEAR(spline->Length(), 1, 1e-5f);
}

TEST(SplineData, NodesAreAddedAndFoundById) {
    const auto spline = Make<SplineData>();
    SplineNode& first = spline->AddNodeAfterId(0);
    EXPECT_EQ(first.UniqueId(), 1);
    EXPECT_EQ(first.Position(), Vector3::Zero);
    EXPECT_EQ(first.Tension(), 1);
    EXPECT_EQ(first.Speed(), 1);

    spline->AddNodeAfterId(1); // Past the last: one handle on.
    EXPECT_LT(Vector3::Distance(spline->Nodes()[1].Position(), Vector3::Up), 1e-5f);
    // Ids follow the order of adding and not the place in the list: this node gets id 3 at index
    // 1.
    spline->AddNodeAfterId(1); // Between the two.
    ASSERT_EQ(spline->Nodes().size(), 3);
    EXPECT_EQ(spline->Nodes()[1].UniqueId(), 3);
    EXPECT_LT(Vector3::Distance(spline->Nodes()[1].Position(), {0, 0.5f, 0}), 1e-5f);

    EXPECT_EQ(spline->GetNodeIndexById(3), 1);
    EXPECT_FALSE(spline->GetNodeById(0));
    EXPECT_FALSE(spline->GetNodeById(4)); // Not handed out yet.
    spline->RemoveNodeById(3);
    EXPECT_EQ(spline->GetNodeIndexById(3), -1);
    spline->Reset();
    // Reset starts the ids over, so an id kept from before it can name a different node
    // afterwards.
    EXPECT_EQ(spline->AddNodeAfterId(7).UniqueId(), 1);
}

TEST(SplineData, RelativeEquality) {
    EXPECT_TRUE(SplineData::AlmostEqualRelative(1, 1.05f, 0.1f));
    EXPECT_FALSE(SplineData::AlmostEqualRelative(1, 1.2f, 0.1f));
    // A purely relative bound would be 0.1 * 0.05 = 0.005 here and fail, so near zero the
    // tolerance has to count as a plain distance.
    EXPECT_TRUE(SplineData::AlmostEqualRelative(0, 0.05f, 0.1f));
    // A tenth of infinity is still infinity, so the relative bound alone would accept this pair.
    EXPECT_FALSE(SplineData::AlmostEqualRelative(Math::Infinity, 1, 0.1f));
    EXPECT_TRUE(SplineData::AlmostEqualRelative(Math::Infinity, Math::Infinity, 0.1f));
    EXPECT_FALSE(SplineData::AlmostEqualRelative(std::nanf(""), 1, 0.1f));
}

} // namespace
} // namespace corvane
