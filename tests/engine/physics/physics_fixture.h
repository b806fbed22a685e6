/*
 * Gives physics tests a world, helpers that place colliders with or without a moving body, and a
 * listener that turns contact callbacks into lines of text. The helpers point their listeners at
 * one shared list, which Step hands over and empties after running fixed steps, so a test compares
 * just what was heard since its last call. Log lines are gathered in a second list, and the
 * teardown fails a test that left one there.
 */
#pragma once

#include "engine/physics/colliders.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>

namespace corvane {

using Lines = std::vector<std::string>;

// Writes down enters, stays and exits as "Own enter Other", with "trigger-" before the word for a trigger.
class ContactRecorder final : public Component, public IContactListener {
public:
    void OnContactEnter(const Contact& contact) override {
        Write("enter", contact);
        // The callback is copied before it is called, so it may clear or replace Entered while it
        // is still running.
        if (const auto react = Entered)
            react(contact);
    }
    void OnContactStay(const Contact& contact) override { Write("stay", contact); }
    void OnContactExit(const Contact& contact) override {
        Write("exit", contact);
        if (const auto react = Exited)
            react(contact);
    }
    void OnTriggerEnter(const Contact& contact) override { Write("trigger-enter", contact); }
    void OnTriggerStay(const Contact& contact) override { Write("trigger-stay", contact); }
    void OnTriggerExit(const Contact& contact) override { Write("trigger-exit", contact); }
    bool HearsWholeBody() const override { return WholeBody; }

    // Must point at a list before the first contact comes, as Write goes through it without a
    // check.
    Lines* Record = nullptr;
    bool WholeBody = false;
    std::function<void(const Contact&)> Entered;
    std::function<void(const Contact&)> Exited;
    // These three hold the latest contact of whichever kind, so a test that reads them has to look
    // before another contact is written.
    Vector2 Point;
    Vector2 Normal;
    int OtherLayer = -1;

private:
    void Write(const std::string& what, const Contact& contact) {
        Record->push_back(contact.Own.Node().Name() + " " + what + " " + contact.Other.Node().Name());
        Point = contact.Point;
        Normal = contact.Normal;
        OtherLayer = contact.OtherLayer;
    }
};

MATCHER_P2(IsAt, x, y, "") {
    return Vector2::Distance(arg, Vector2(x, y)) < 0.005f;
}

// A world, and short ways to put things that record their contacts into it.
class PhysicsFixture : public testing::Test {
protected:
    template <class C>
    struct Thing {
        Ref<SceneObject> Node;
        Ref<KinematicBody> Body;
        Ref<C> Area;
        Ref<ContactRecorder> Ear;
    };

    template <class C = CircleCollider>
    Thing<C> Fixed(std::string name, Vector2 at, Ref<SceneObject> parent = nullptr) {
        const Ref<SceneObject> node = SceneObject::Create(std::move(name), parent);
        node->SetLocalPosition(Vector3(at));
        const Thing<C> thing{node, nullptr, node->AddComponent<C>(), node->AddComponent<ContactRecorder>()};
        thing.Ear->Record = &_heard;
        return thing;
    }

    template <class C = CircleCollider>
    Thing<C> Moving(std::string name, Vector2 at, Vector2 velocity = {}) {
        Thing<C> thing = Fixed<C>(std::move(name), at);
        // The type of thing depends on C, so the word template is needed for the angle bracket to
        // open an argument list.
        thing.Body = thing.Node->template AddComponent<KinematicBody>();
        thing.Body->Velocity = velocity;
        return thing;
    }

    // Runs fixed steps, and gives what has been heard since the last call.
    Lines Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            _world.Step(Time::FixedDelta);
        return std::exchange(_heard, {});
    }

    void TearDown() override { EXPECT_EQ(_logged, Lines{}); }

    Lines _heard;
    // Members are built in this order and destroyed in reverse: the list exists before the sink
    // that writes to it, and outlives both the sink and the world. _physics comes after _world, so
    // Current() is asked once the world exists.
    Lines _logged;
    ScopedLogSink _sink{[this](LogLevel, std::string_view line) { _logged.emplace_back(line); }};
    World _world;
    Physics& _physics = Physics::Current();
};

} // namespace corvane
