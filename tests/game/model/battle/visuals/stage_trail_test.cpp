/*
 * Checks a ribbon laid behind a ship while the ground beneath it scrolls. The trail stores pairs
 * of vertices in the ground's space, so they move with the ground and not with the ship, and
 * builds a mesh from them once there are two pairs. Fly moves both objects and then steps the
 * world, so each frame can lay one pair or, once generation is off, drop one.
 */
#include "game/model/battle/visuals/stage_trail.h"

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "game/model/missions/stage_object.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A ship on the scrolling ground, with a trail of 3 pairs at most behind it.
struct StageTrailTest : testing::Test, Stage {
    StageTrailTest() {
        Ground = SceneObject::Create("ground");
        Ship = SceneObject::Create("ship", Ground);
        Ship->AddComponent<StageObject>();
        const Ref<SceneObject> wake = SceneObject::Create("wake", Ship);
        // The wake stays inactive while its renderer, trail and limits are set up, and is
        // activated last, already under the ship and the ground.
        wake->SetActive(false);
        wake->AddComponent<MeshRenderer>();
        Trail = wake->AddComponent<StageTrail>();
        Trail->TrailLength = 3;
        Trail->MinDistance = 0.5f;
        wake->SetActive(true);
    }

    // The ship flies one unit up while the ground scrolls one unit down.
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            // In the ground's space the ship advances 2 units a frame, well over the MinDistance
            // of 0.5, so each frame lays a pair.
            Ship->SetLocalPosition(Ship->LocalPosition() + Vector3(0, 2, 0));
            Ground->SetLocalPosition(Ground->LocalPosition() - Vector3(0, 1, 0));
            TheWorld.Step(0.1f);
        }
    }

    Ref<SceneObject> Ground;
    Ref<SceneObject> Ship;
    Ref<StageTrail> Trail;
};

TEST_F(StageTrailTest, TheRibbonStaysOnTheGroundAndKeepsAtMostItsLength) {
    ASSERT_EQ(Trail->Reference(), Ground);
    Fly(1);
    EXPECT_EQ(Trail->VerticesWorld().size(), 2u);
    EXPECT_TRUE(Trail->Mesh()->Vertices.empty()) << "fewer than four vertices draw nothing";
    Fly(1);
    ASSERT_EQ(Trail->Mesh()->Vertices.size(), 4u);
    // Vertices 0 and 1 are the older pair, 2 and 3 the newer; the two triangles share the edge
    // from 1 to 2 and fill the quad between them.
    EXPECT_EQ(Trail->Mesh()->Triangles, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
    // Laid where the ship was, in the ground's space, a unit to either side.
    EXPECT_EQ(Trail->VerticesWorld()[0], Vector3(1, 2, 0));
    EXPECT_EQ(Trail->VerticesWorld()[1], Vector3(-1, 2, 0));
    const Vector3 laid = Ground->TransformPoint(Trail->VerticesWorld()[0]);
    Fly(1);
    EXPECT_EQ(Ground->TransformPoint(Trail->VerticesWorld()[0]).y, laid.y - 1) << "it scrolls with the ground";
    // Vertex 2 opens the second of three pairs, 2 ground units from either neighbour, so its
    // coordinate is 2 * 0.2 = 0.4.
    EXPECT_FLOAT_EQ(Trail->Mesh()->Uvs[2].y, 2 * 0.2f);
    EXPECT_LT(Trail->Mesh()->Colors.front().a, Trail->Mesh()->Colors.back().a) << "the oldest pair is the faintest";

    Fly(10);
    // A TrailLength of 3 settles at four pairs, which bound three quads: 8 vertices.
    EXPECT_EQ(Trail->VerticesWorld().size(), 3u * 2 + 2);

    // With generation off the ribbon loses one pair a frame although the ship flies on: 8, 6, 4,
    // then 2 vertices, where the mesh empties.
    Trail->Generate = false;
    Fly(1);
    EXPECT_EQ(Trail->VerticesWorld().size(), 6u);
    Fly(1);
    EXPECT_EQ(Trail->VerticesWorld().size(), 4u);
    EXPECT_EQ(Trail->Mesh()->Vertices.size(), 4u);
    Fly(1);
    EXPECT_EQ(Trail->VerticesWorld().size(), 2u);
    EXPECT_TRUE(Trail->Mesh()->Vertices.empty());
}

TEST_F(StageTrailTest, StandingStillLaysNothing) {
    for (int i = 0; i < 5; ++i)
        TheWorld.Step(0.1f);
    // Without movement not even a first pair is laid.
    EXPECT_TRUE(Trail->VerticesWorld().empty());
}

} // namespace
} // namespace corvane
