/*
 * Checks the life of scene objects: the order of hooks, destruction, time, routines, cloning,
 * placement and changes of scene. Witness components append their object's name and the hook's
 * name to one shared string, which Trace returns and empties, so a test compares whole sequences
 * as text. Tests that need a hook to interfere put a lambda in Also, which runs right after the
 * hook has been noted. The world belongs to the fixture and outlives the test body, so a lambda
 * that captures locals must be cleared if its component is still alive at the end.
 */
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

std::string trace;

// Writes down its hooks, and can do one more thing in each of them.
class Witness : public Component {
public:
    std::function<void(std::string_view hook)> Also;
    Ref<SceneObject> Friend;
    std::vector<Ref<Witness>> Peers;

    // The broadcast test finds Ping by the name given here, and the clone test relies on Friend
    // and Peers being redirected.
    static void Describe(Fields<Witness>& f) {
        f("Friend", &Witness::Friend);
        f("Peers", &Witness::Peers);
        f.Method("Ping", &Witness::Ping);
    }

protected:
    void Note(std::string_view hook) {
        trace += Args("{0}.{1} ", Node().Name(), hook);
        if (Also)
            Also(hook);
    }

    void Ping() { Note("ping"); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnTick() override { Note("tick"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Runs ahead of a plain Witness, even one on its parent. The fixed and late hooks are noted here
// alone, so a plain Witness leaves no mark for them.
class EarlyWitness : public Witness {
public:
    static constexpr int ExecutionOrder = -1;

private:
    void OnFixedTick() override { Note("fixed"); }
    void OnLateTick() override { Note("late"); }
};

class SceneTest : public testing::Test {
protected:
    template <class T = Witness>
    static Ref<T> Add(std::string name, Ref<SceneObject> parent = nullptr) {
        return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
    }

    static std::string Trace() { return std::exchange(trace, ""); }

    World _world;
};

TEST_F(SceneTest, HooksRunInTheOrderOfAFrame) {
    const auto pattern = SceneObject::CreateTemplate("a");
    pattern->AddComponent<Witness>();
    Add<EarlyWitness>("b", pattern);
    // Building a template runs no hooks. They begin once a copy of it is instantiated.
    EXPECT_EQ(Trace(), "");

    const auto object = Instantiate(pattern);
    EXPECT_EQ(Trace(), "b.create a.create b.enable a.enable ");
    // With fixed steps of 0.02, a frame of 0.04 holds two of them. Start comes before the first.
    _world.Step(0.04f);
    EXPECT_EQ(Trace(), "b.start a.start b.fixed b.fixed b.tick a.tick b.late ");

    object->Destroy();
    // Destroy only marks the tree, children included, so references stay valid until the end of
    // the next frame.
    EXPECT_TRUE(object && object->Child(0)->IsMarkedForDestruction());
    _world.Step(0);
    // Disabling goes by execution order, b before a, but destroying goes from parent to child, a
    // before b.
    EXPECT_EQ(Trace(), "b.tick a.tick b.late b.disable a.disable a.destroy b.destroy ");
    EXPECT_FALSE(object);
}

TEST_F(SceneTest, AHookMayThrowDisableOrDestroyAndTheFrameGoesOn) {
    LogCapture log;
    const auto a = Add("a", SceneObject::Create("root")), b = Add("b"), c = Add("c"), d = Add("d");
    // Gets the start hooks out of the way, so the next frame consists of ticks.
    _world.Step(0);
    a->Also = [&](auto hook) {
        if (hook != "tick")
            return;
        // b is disabled before its turn, so it must not tick in this frame. The exception thrown
        // after that must stop neither c nor d.
        b->SetEnabled(false);
        throw Error("jammed");
    };
    // Also runs again for the disable and destroy hooks this sets off, so DestroyNow is called
    // from inside itself. The trace must still show each of those hooks once.
    c->Also = [&](auto) { c->Node().DestroyNow(); };
    Trace();

    _world.Step(0);
    EXPECT_EQ(Trace(), "a.tick b.disable c.tick c.disable c.destroy d.tick ");
    EXPECT_TRUE(log.Has("jammed") && log.Has("root/a"));
    // The world is torn down after this body returns, and its hooks would otherwise call a lambda
    // whose captured locals are gone.
    a->Also = nullptr;
}

TEST_F(SceneTest, WhatADestroyHookMovesIntoTheDyingTreeIsToldToo) {
    const auto pool = Add("pool"), lent = Add("lent");
    pool->Also = [&](auto hook) {
        // By now pool has already been told of its own end, so lent joins a tree that is halfway
        // through being destroyed and must still get both hooks.
        if (hook == "destroy")
            lent->Node().SetParent(&pool->Node());
    };
    Trace();
    pool->Node().DestroyNow();
    EXPECT_EQ(Trace(), "pool.disable pool.destroy lent.disable lent.destroy ");
}

TEST_F(SceneTest, EnablingFromACreateHookWaitsUntilThatHookIsOver) {
    const auto object = SceneObject::CreateTemplate("a");
    const auto witness = object->AddComponent<Witness>();
    witness->SetEnabled(false);
    witness->Also = [&](auto hook) {
        if (hook != "create")
            return;
        witness->SetEnabled(true);
        // Written after SetEnabled returns, so an enable hook that ran at once would show up
        // before this word.
        trace += "ready ";
    };
    _world.ActiveScene()->Add(object);
    EXPECT_EQ(Trace(), "a.create ready a.enable ");
    witness->Also = nullptr;
}

TEST_F(SceneTest, TimeIsScaledAndCappedAfterAStall) {
    _world.Step(10);
    // Ten seconds would be 500 fixed steps of 0.02, but a single frame stops at 16.
    EXPECT_EQ(Time::FixedStepCount(), 16);
    Time::SetScale(0);
    _world.Step(1);
    EXPECT_EQ(Time::FixedStepCount(), 16);
    EXPECT_EQ(Time::Delta(), 0);
    // The unscaled clock ignores both the cap and the scale: 10 + 1 = 11.
    EXPECT_EQ(Time::Unscaled(), 11);
}

TEST_F(SceneTest, DeactivatingEndsRoutinesAndSilencesBroadcasts) {
    const auto root = SceneObject::Create("root");
    const auto on = Add("on", root), off = Add("off", root);
    // Waits far longer than the test runs, so a routine that has ended was ended from outside.
    const auto idle = []() -> Routine { co_yield WaitSeconds(9); };
    const RoutineHandle kept = on->StartRoutine(idle()), ended = off->StartRoutine(idle());
    // Disabling the component leaves its routine running and lets broadcasts through. Deactivating
    // the object, on the next line, stops both.
    on->SetEnabled(false);
    off->Node().SetActive(false);
    Trace();

    root->Broadcast("Ping");
    EXPECT_EQ(Trace(), "on.ping ");
    EXPECT_TRUE(kept->IsRunning() && !ended->IsRunning());
}

TEST_F(SceneTest, ACloneRefersToItsOwnChildrenAndToTheSameOutsiders) {
    const auto outsider = Add("outsider"), original = Add("original"), child = Add("child", &original->Node());
    original->Friend = &child->Node();
    original->Peers = {child, outsider};

    const Ref<Witness> clone = Instantiate(original, Vector3(1, 2, 3), Quaternion());
    EXPECT_TRUE(clone->Friend == clone->Node().Find("child"));
    // The child lies inside the cloned tree, so the reference moves to the copy of it. The
    // outsider does not, so it stays the same object.
    EXPECT_TRUE(clone->Peers[0] == clone->Friend->GetComponent<Witness>());
    EXPECT_TRUE(clone->Peers[1] == outsider);
    EXPECT_EQ(clone->Friend->Position(), Vector3(1, 2, 3));
}

TEST_F(SceneTest, WorldPlacementFollowsAncestorsAndCanSurviveANewParent) {
    const auto parent = SceneObject::Create("parent"), child = SceneObject::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});
    const uint32_t version = child->PlacementVersion();
    parent->SetLocalScale({2, 2, 2});
    parent->SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(0, 0, 90));
    EXPECT_NE(child->PlacementVersion(), version);
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved up
    // by 5 to (0, 7, 0).
    EXPECT_LT(Vector3::Distance(child->Position(), {0, 7, 0}), 1e-5f);
    // Refused, because the parent would become its own descendant.
    EXPECT_THROW(parent->SetParent(child), ArgumentError);

    // The local values take over what the old parent used to add, so the object stays where it
    // was.
    child->SetParent(nullptr, Keep::WorldPlacement);
    EXPECT_LT(Vector3::Distance(child->LocalPosition(), {0, 7, 0}), 1e-5f);
    EXPECT_LT(Vector3::Distance(child->LocalScale(), {2, 2, 2}), 1e-5f);
    EXPECT_NEAR(child->LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(SceneTest, AGlideIsDrawnBetweenStepsAndAJumpIsNot) {
    const auto mover = Add<EarlyWitness>("mover");
    const auto child = SceneObject::Create("child", &mover->Node());
    mover->Also = [&](auto hook) {
        if (hook == "fixed")
            mover->Node().Glide({8, 0, 0}, {});
    };
    _world.Step(0.025f);
    // One fixed step leaves 0.005 of the 0.025, a quarter of a step, so the child is drawn a
    // quarter of the way from 0 to 8.
    EXPECT_NEAR(child->DrawMatrix().Position().x, 2, 1e-3f);
    mover->Node().SetPosition({50, 0, 0});
    EXPECT_EQ(child->DrawMatrix().Position().x, 50);
    mover->Also = nullptr;
}

TEST_F(SceneTest, ASceneChangeSparesOnlyWhatIsKept) {
    const auto kept = Add("kept"), lost = Add("lost");
    kept->Node().KeepAcrossScenes();
    Ref<SceneObject> madeWhileDying;
    // Runs in the disable and the destroy hook while the old scene goes down. What is made there
    // must go down with it.
    lost->Also = [&](auto) { madeWhileDying = SceneObject::Create("debris"); };

    const auto next = _world.ReplaceScenes("Scenes/Next.scene");
    // WasSet tells a reference whose object has gone from one that was never given an object.
    EXPECT_TRUE(kept && !lost && madeWhileDying.WasSet() && !madeWhileDying);
    EXPECT_TRUE(SceneObject::Create("new")->GetScene() == next);
    EXPECT_TRUE(_world.FindComponent<Witness>() == kept);
}

} // namespace
} // namespace corvane
