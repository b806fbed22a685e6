/*
 * Checks the map framework on small scenes written as text: the driver compiles a scene, spawns
 * it, and a test sets plain flags on stub components, calls Refresh and reads which child objects
 * are active. The fixture's map covers visuals, selection and node order, while the stray node and
 * the way bring scenes of their own. The stub node answers the state queries and the stub space
 * decides which node is marked, so a selection depends on both. A flag changed after a Refresh
 * reaches the visuals at the next Refresh.
 */
#include "base/fields/fields.h"
#include "engine/graphics/renderers/renderer.h"
#include "game/presentation/screens/map/map_elements.h"
#include "game/presentation/screens/map/map_way_block.h"
#include "game/presentation/screens/map/mode_map_space.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A node whose state the test sets.
class TestMapNode final : public MapNode {
public:
    // Passes on the base's fields and adds none, so scene text can set _parent but not the flags
    // below, which start false in every spawned scene.
    static void Describe(Fields<TestMapNode>& f) { f.Base<MapNode>(); }

    bool IsLocked() const override { return Locked; }
    bool IsPassed() const override { return Passed; }
    bool IsFailed() const override { return Failed; }
    bool IsDefault() const override { return Default; }

    bool Locked = false;
    bool Passed = false;
    bool Failed = false;
    bool Default = false;
};

const Registered<TestMapNode> registeredNode;

// A space that marks the node named Marked.
class TestMapSpace final : public MapSpace {
public:
    static void Describe(Fields<TestMapSpace>& f) { f.Base<MapSpace>(); }

    // Compared anew on each query, so a test can set or clear the mark while the scene is alive
    // and then refresh the node.
    std::string Marked;

protected:
    bool IsForceSelectedNode(const MapNode& node) const override { return node.Node().Name() == Marked; }
};

const Registered<TestMapSpace> registeredSpace;

class TestWayElement final : public MapWayElement<MapNode> {
public:
    static void Describe(Fields<TestWayElement>& f) { f.Base<MapWayElement<MapNode>>(); }
};

const Registered<TestWayElement> registeredWay;

// Node, Child and Grandchild are siblings in the scene; their parent links come from the _parent
// paths and not from nesting. Loose carries no node component. Shared is listed in two groups,
// active and passed.
constexpr std::string_view Map = R"(
TestMapSpace: {}
children:
  Node:
    TestMapNode: {}
    MapVisual: {_inactiveVisuals: [Inactive], _activeVisuals: [Active, Shared], _passedVisuals: [Passed, Shared], _failedVisuals: [Failed]}
    MapSelection: {_visuals: [Ring]}
    MapForceSelection: {_visuals: [Marker]}
    children: {Inactive: {}, Active: {}, Passed: {}, Failed: {}, Shared: {}, Ring: {}, Marker: {}}
  Child: {TestMapNode: {_parent: ../Node}}
  Grandchild: {TestMapNode: {_parent: ../Child}}
  Loose: {}
)";

class MapFramework : public testing::Test {
protected:
    // The scene must be compiled before it can be spawned by its name. Each test gets a fresh
    // fixture, so flags and marks do not carry over.
    MapFramework() {
        driver.Compile({{"test_map/map.yaml", std::string(Map)}});
        map = driver.Spawn("map");
        space = map->GetComponent<TestMapSpace>();
        node = map->Find("Node")->GetComponent<TestMapNode>();
    }

    // The result of Find is used unchecked, so the name must be one of Node's children in the map
    // text.
    bool Shown(std::string_view child) const { return node->Node().Find(child)->IsActive(); }

    Driver driver;
    Ref<SceneObject> map;
    Ref<TestMapSpace> space;
    Ref<TestMapNode> node;
};

TEST_F(MapFramework, ExactlyOneGroupShowsAndASharedObjectStaysWhileEitherOfItsGroupsDoes) {
    struct Case {
        bool Locked, Passed, Failed;
        std::string_view Group;
    };
    // One node runs through the cases in turn, so each step also has to switch off the group
    // before it. Locked wins over passed and failed, and failed wins over passed: {false, true,
    // true} shows Failed. From Active to Passed, Shared must stay on although the active group
    // goes off.
    for (const Case& test :
         {Case{true, true, true, "Inactive"}, Case{false, false, false, "Active"}, Case{false, true, false, "Passed"},
          Case{false, true, true, "Failed"}, Case{false, false, true, "Failed"}, Case{false, false, false, "Active"}}) {
        node->Locked = test.Locked;
        node->Passed = test.Passed;
        node->Failed = test.Failed;
        node->Refresh();
        for (const std::string_view group : {"Inactive", "Active", "Passed", "Failed"})
            EXPECT_EQ(Shown(group), group == test.Group) << test.Group << ": " << group;
        EXPECT_EQ(Shown("Shared"), test.Group == "Active" || test.Group == "Passed") << test.Group;
    }
}

TEST_F(MapFramework, TheOrdinaryAndTheMarkedSelectionNeverShowTogether) {
    node->Default = true;
    node->Refresh();
    EXPECT_TRUE(Shown("Ring"));
    EXPECT_FALSE(Shown("Marker"));
    space->Marked = "Node";
    node->Refresh();
    EXPECT_FALSE(Shown("Ring"));
    EXPECT_TRUE(Shown("Marker"));
    space->Marked.clear();
    // Default is still true here, so the lock alone keeps the ring hidden.
    node->Locked = true;
    node->Refresh();
    EXPECT_FALSE(Shown("Ring")) << "a locked node is not selected";
}

TEST_F(MapFramework, NodesRegisterInTheOrderOfTheSceneAndHaveOnlyTheirDirectChildren) {
    // Three and not four, because Loose has no node component.
    ASSERT_EQ(space->Nodes().size(), 3u);
    EXPECT_EQ(space->Nodes()[0].Get(), node.Get());
    EXPECT_EQ(space->Nodes()[2]->Node().Name(), "Grandchild");
    const std::vector<Ref<MapNode>> children = space->Children(*node);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->Node().Name(), "Child");

    EXPECT_FALSE(space->DefaultPoint()) << "no node is flagged";
    // Grandchild is flagged before Child, so the expected answer cannot come from the order of
    // flagging.
    map->Find("Grandchild")->GetComponent<TestMapNode>()->Default = true;
    map->Find("Child")->GetComponent<TestMapNode>()->Default = true;
    EXPECT_EQ(space->DefaultPoint()->Node().Name(), "Child") << "the first flagged in registration order";
}

// Every node that carries a selection must lie under a map space.
TEST_F(MapFramework, ASelectionWithoutASpaceFailsAtItsRefresh) {
    driver.Compile({{"test_map/stray.yaml", "TestMapNode: {}\nMapSelection: {}"}});
    const Ref<SceneObject> stray = driver.Spawn("stray");
    EXPECT_THROW(stray->GetComponent<TestMapNode>()->Refresh(), StateError);
}

// A way laid out from its node towards the one before: its up axis on the target, its arm from the offset to short of
// the target, and the length in the shader's tiling.
TEST(MapWayBlock, PointsAtItsTargetAndStretchesItsArmBetweenTheOffsets) {
    Driver driver;
    driver.Compile({{"test_map/way.yaml", R"(
TestWayElement: {_way: {_arm: Arm, _renderers: [Arm], _scale: 2, _tilingScale: 0.5}}
children:
  Arm: {SpriteRenderer: {}}
)"}});
    const Ref<SceneObject> way = driver.Spawn("way");
    MapWayBlock& block = way->GetComponent<TestWayElement>()->Way();
    // The target is 5 away, since 3, 4 and 5 form a right triangle, which gives the direction
    // (0.6, 0.8). The last two arguments are the lengths left free at the two ends.
    block.Update(*way, Vector3(3, 4, 0), 1, 0.5f);
    EXPECT_TRUE(Vector3::Approximately(way->Up(), Vector3(0.6f, 0.8f, 0))) << way->Up().x << " " << way->Up().y;
    EXPECT_NEAR(block.Tiling(), 1.75f, 1e-4f) << "(5 - 1 - 0.5) / 2";
    EXPECT_NEAR(way->Find("Arm")->LocalScale().y, 1.75f, 1e-4f);

    block.SetProgress0(0.25f);
    // The renderer's values are read after this call. The tiling there is the block's own times
    // _tilingScale: 1.75 * 0.5 = 0.875.
    block.Refresh();
    const PropertyBlock& values = way->Find("Arm")->GetComponent<Renderer>()->Overrides;
    EXPECT_NEAR(values.GetFloat("_Tiling"), 0.875f, 1e-4f);
    EXPECT_NEAR(values.GetFloat("_Progress0"), 0.25f, 1e-4f);
}

} // namespace
} // namespace corvane
