/*
 * Covers spawners that copy a template into their slot, the merging of meshes and a table of
 * references by id. The spawner tests share a small template tree and count the spawn callback.
 * They check that objects of the template and of its copy are found from one another, and that
 * child spawners are moved into a copy and taken back before it goes. The other two tests build
 * their own worlds.
 */
#include "engine/graphics/mesh.h"
#include "engine/scene/world.h"
#include "game/ground/engine_utils/animation/combined_mesh.h"
#include "game/ground/engine_utils/animation/common_spawner.h"
#include "game/ground/engine_utils/animation/exposed_property_table.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct SpawnerTest : testing::Test {
    SpawnerTest() {
        // A with [B, C], C with [D, E].
        const Ref<SceneObject> c = SceneObject::Create("C", Ref(Template));
        // B is created after C and then moved in front of it, so C has index 1. Matching goes by
        // these indices, which makes the order part of the setup.
        SceneObject::Create("B", Ref(Template))->SetSiblingIndex(0);
        SceneObject::Create("D", c);
        E = SceneObject::Create("E", c);
        Spawner->SetSlot(Template);
        Spawner->OnSpawnAction.Add(Spawner, [this] { ++Spawns; });
    }

    World TheWorld;
    Ptr<SceneObject> Template = SceneObject::CreateTemplate("A");
    Ref<SceneObject> E;
    Ref<CommonSpawner> Spawner = SceneObject::Create("Slot")->AddComponent<CommonSpawner>();
    int Spawns = 0;
    LogCapture Log;
};

TEST_F(SpawnerTest, ObjectsAreMatchedByTheirPathsOfSiblingIndices) {
    // E is child 1 of C, which is child 1 of A; following 1, 1 from the root of the copy leads to
    // its counterpart.
    const Ref<SceneObject> copyOfE = Spawner->GetRealtimeTransform(E); // Spawns first.
    EXPECT_EQ(Spawns, 1);
    ASSERT_TRUE(copyOfE);
    EXPECT_EQ(copyOfE->Path(), "Slot/A/C/E");
    EXPECT_EQ(Spawner->GetPrefabTransform(copyOfE), E);
    EXPECT_EQ(Spawner->GetRealtimeTransform(Template), Spawner->Created());
    EXPECT_FALSE(Spawner->GetRealtimeTransform(SceneObject::Create("Elsewhere")));

    Spawner->Created()->Find("C")->Children().back()->DestroyNow();
    // Only D is left under the copied C, so index 1 leads nowhere. The search stops at the last
    // object it reached, C, and logs the broken slot.
    EXPECT_EQ(Spawner->GetRealtimeTransform(E)->Name(), "C");
    EXPECT_EQ(Log.Count("Broken spawner: Slot fix it!"), 1);
}

TEST_F(SpawnerTest, ASecondSpawnReplacesTheCopy) {
    Spawner->Spawn();
    const Ref<SceneObject> first = Spawner->Created();
    Spawner->Spawn();
    // A step of no time lets the replaced copy go before the references are checked.
    TheWorld.Step(0);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Spawner->Created());
    EXPECT_EQ(Spawner->Node().ChildCount(), 1);
    EXPECT_EQ(Spawns, 2);

    Spawner->SetSlot(nullptr);
    // With an empty slot the old copy is still removed, but no spawn is told.
    Spawner->Spawn();
    EXPECT_FALSE(Spawner->Created());
    EXPECT_EQ(Spawns, 2);
}

TEST_F(SpawnerTest, AnAutomaticSpawnerSpawnsOnceWhenItStarts) {
    Spawner->AutoSpawn = true;
    // Spawned by hand before the start, so the automatic spawn in the first step must not add a
    // second one.
    Spawner->Spawn();
    TheWorld.Step(0);
    TheWorld.Step(0);
    EXPECT_EQ(Spawns, 1);
}

// Child spawners wait under their spawner between spawns, and so must outlive the copy they were moved into.
TEST_F(SpawnerTest, ChildSpawnersMoveIntoEachCopyAndSurviveADespawn) {
    const Ptr<SceneObject> turret = SceneObject::CreateTemplate("Turret");
    const Ref<CommonSpawner> child = SceneObject::Create("Gun slot", &Spawner->Node())->AddComponent<CommonSpawner>();
    child->SetSlot(turret);
    // The cell names E of the template, not of a copy, so the place can be looked up anew in each
    // copy.
    Spawner->Cells.emplace_back(child, E);
    const Ref<CommonSpawnScaler> scaler = child->Node().AddComponent<CommonSpawnScaler>();
    scaler->TargetScale = {2, 2, 2};
    scaler->Spawner = child;
    // Called by hand once the fields are set, since it was added before they had their values.
    scaler->OnCreate();

    // The second round shows that the child came back whole and can be moved into a fresh copy.
    for (int round = 0; round < 2; ++round) {
        Spawner->Spawn();
        EXPECT_EQ(child->Node().Path(), "Slot/A/C/E/Gun slot");
        EXPECT_TRUE(child->Created());
        EXPECT_EQ(child->Node().LocalScale(), Vector3(2, 2, 2));
        Spawner->Despawn();
        TheWorld.Step(0);
        // The child is used right after this, so the test must end here if it went down with the
        // copy.
        ASSERT_TRUE(child);
        EXPECT_EQ(child->Node().Parent(), &Spawner->Node());
    }
}

TEST_F(SpawnerTest, SavingChildSpawnersLeavesNestedOnesToTheirOwn) {
    Spawner->Spawn();
    const Ref<SceneObject> copyOfE = Spawner->GetRealtimeTransform(E);
    const Ref<CommonSpawner> child = SceneObject::Create("Gun slot", copyOfE)->AddComponent<CommonSpawner>();
    // Sits below another spawner, so it belongs to that one and must not get a cell here.
    SceneObject::Create("Barrel slot", &child->Node())->AddComponent<CommonSpawner>();
    Spawner->SaveChildSpawners();
    ASSERT_EQ(Spawner->Cells.size(), 1);
    EXPECT_EQ(Spawner->Cells[0].Spawner, child);
    // The cell stores the template's E although the child was found under the copy's: the copy
    // goes at the next despawn, the template stays.
    EXPECT_EQ(Spawner->Cells[0].Transform, E);
    EXPECT_EQ(child->Node().Parent(), &Spawner->Node());
}

TEST(CombinedMesh, MeshesOfOneMaterialAreMergedBySections) {
    World world;
    const auto material = Make<Material>();
    const auto quad = Make<Mesh>();
    quad->Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    quad->Triangles = {0, 1, 2};
    const Ref<SceneObject> target = SceneObject::Create("Deck");
    for (int i = 0; i < 121; ++i) {
        const Ref<MeshRenderer> renderer = SceneObject::Create("plate", target)->AddComponent<MeshRenderer>();
        renderer->Mesh = quad;
        // The last plate has a material of its own and is left out, so 120 of the 121 are merged.
        renderer->Material = i == 120 ? Make<Material>() : material;
        renderer->Node().SetPosition({static_cast<float>(i), 0, 0});
    }
    const Ref<CombinedMesh> combined = SceneObject::Create("Combined")->AddComponent<CombinedMesh>();
    combined->Inclusive = material;
    LogCapture log;
    combined->Combine();
    EXPECT_EQ(log.Count("Target empty, abort"), 1);

    combined->Target = target;
    // 120 plates make sections of 50, 50 and 20, with three vertices each: 150, 150 and 60. A part
    // is named after the index of its first plate.
    combined->ObjsInSection = 50;
    combined->Combine();
    combined->Combine(); // Replaces the parts.
    // Three, not six: the second call has removed the parts of the first.
    ASSERT_EQ(combined->Node().ChildCount(), 3);
    const std::string names[] = {"part0", "part50", "part100"};
    const size_t vertices[] = {150, 150, 60};
    for (int i = 0; i < 3; ++i) {
        const SceneObject& part = *combined->Node().Children()[static_cast<size_t>(i)];
        EXPECT_EQ(part.Name(), names[i]);
        EXPECT_EQ(part.GetComponent<MeshRenderer>()->Mesh->Vertices.size(), vertices[i]);
    }
    // The last merged plate stands at x = 119 and its last vertex has a local x of 0.
    EXPECT_EQ(combined->Node().Children()[2]->GetComponent<MeshRenderer>()->Mesh->Vertices.back().x,
              119); // In the world.
}

TEST(ExposedPropertyTable, OneEntryAnIdAndNullIsAValue) {
    World world;
    const Ref<ExposedPropertyTable> table = SceneObject::Create("Body")->AddComponent<ExposedPropertyTable>();
    // Starts as true, so that the false below proves that the lookup wrote it.
    bool valid = true;
    EXPECT_FALSE(table->GetReferenceValue(7, valid));
    EXPECT_FALSE(valid);
    const Ref<SceneObject> a = SceneObject::Create("a"), b = SceneObject::Create("b");
    table->SetReferenceValue(7, a);
    table->SetReferenceValue(7, b);
    table->SetReferenceValue(8, nullptr);
    // Id 7 was set twice but has one entry, and the null under 8 counts as the other.
    EXPECT_EQ(table->Properties()->size(), 2);
    EXPECT_EQ(table->GetReferenceValue(7, valid), b);
    EXPECT_FALSE(table->GetReferenceValue(8, valid));
    EXPECT_TRUE(valid);
    table->ClearReferenceValue(7);
    table->ClearReferenceValue(8);
    // An id that is not in the table is passed over.
    table->ClearReferenceValue(9);
    ASSERT_TRUE(table->Properties());
    EXPECT_TRUE(table->Properties()->empty());
}

} // namespace
} // namespace corvane
