/*
 * Steps a small physics world and compares the lines that contact listeners write down with the
 * lines expected. A test sets up colliders with Moving, which gives them a kinematic body, or with
 * Fixed, which gives them none, then calls Step and checks what was heard, often changing
 * something between two steps. Each pair is reported from both sides, so a missing line can also
 * mean that a test has destroyed that side's listener. Later tests check the order in which
 * carried bodies move, and two crowds are compared with a plain test of every pair.
 */
#include "base/math/random.h"
#include "engine/physics/layer_table.h"
#include "engine/scene/instantiate.h"
#include "physics_fixture.h"
#include "support/allocations.h"
#include "support/sanitizers.h"

namespace corvane {
namespace {

using PhysicsContacts = PhysicsFixture;

// One line for each side of a pair: the first name is the listener's own collider, the second the
// one it met.
const Lines Enters{"A enter B", "B enter A"};
const Lines Stays{"A stay B", "B stay A"};
const Lines Exits{"A exit B", "B exit A"};

TEST_F(PhysicsContacts, BodiesEnterStayAndExitWithNoResponse) {
    // A moves 0.5 a step and the two circles touch at a distance of 1. A stands at -1.25 after the
    // first step and at -0.75 after the second, which enters; -0.25, 0.25 and 0.75 are stays, and
    // 1.25 is the exit.
    const auto a = Moving("A", {-1.75f, 0}, {25, 0});
    const auto b = Moving("B", {0, 0});
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(Step(), Enters);
    // The point lies midway between the centres, at -0.75 / 2. Each side's normal points from the
    // other collider towards its own.
    EXPECT_THAT(a.Ear->Point, IsAt(-0.375f, 0));
    EXPECT_THAT(a.Ear->Normal, IsAt(-1, 0));
    EXPECT_THAT(b.Ear->Normal, IsAt(1, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Step(), Stays);
    EXPECT_EQ(Step(), Exits);
    EXPECT_THAT(a.Body->Position(), IsAt(1.25f, 0));
    EXPECT_EQ(b.Body->Position(), Vector2::Zero);
}

// A battle brings its colliders wave after wave, past what each layer held before: the layer's lists then grow in a few
// steps, and not in each step that brings one more.
TEST_F(PhysicsContacts, ALayerThatKeepsFillingGrowsItsListsInAFewSteps) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    std::vector<Ref<SceneObject>> parked;
    for (int i = 0; i < 300; ++i) {
        const auto thing = Moving("M", {static_cast<float>(i) * 4, 0});
        thing.Node->SetActive(false);
        parked.push_back(thing.Node);
    }
    _world.Step(Time::FixedDelta);
    int growing = 0;
    for (const Ref<SceneObject>& node : parked) {
        // Counts the steps that allocate at all, not the allocations. The objects are made and
        // parked beforehand, so that making them is not counted.
        growing += AllocationsOf([&] {
                       node->SetActive(true);
                       _world.Step(Time::FixedDelta);
                   }) > 0;
    }
    // Each list doubles twice on the way from its first room to 300; grown by what it needed, it took 24 steps.
    EXPECT_LE(growing, 10);
    // The colliders stand 4 apart, so a crowd that is active in full still touches nothing.
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(PhysicsContacts, CrossingOutlinesGiveTheShortestWayOut) {
    const auto a = Moving<BoxCollider>("A", {0.9f, 0.2f});
    Fixed<BoxCollider>("B", {0, 0});
    EXPECT_EQ(Step(), Enters);
    // A lies 0.9 to the side but only 0.2 up, so the overlap is much shallower along x and the way
    // out leads there. The tolerance on the point below lets it lie anywhere in that overlap.
    EXPECT_THAT(a.Ear->Normal, IsAt(1, 0));
    EXPECT_NEAR(a.Ear->Point.x, 0.45f, 0.051f);
}

TEST_F(PhysicsContacts, TriggersMeetSolidsAndTriggers) {
    Moving("A", {}).Area->SetTrigger(true);
    const auto b = Fixed("B", {});
    EXPECT_EQ(Step(), (Lines{"A trigger-enter B", "B trigger-enter A"}));
    b.Area->SetTrigger(true);
    // Making the second collider a trigger too counts as a parting and a new meeting, both told in
    // the same step, exits first.
    EXPECT_EQ(Step(), (Lines{"A trigger-exit B", "B trigger-exit A", "A trigger-enter B", "B trigger-enter A"}));
    EXPECT_EQ(Step(), (Lines{"A trigger-stay B", "B trigger-stay A"}));
}

TEST_F(PhysicsContacts, CollidersMeetOnlyAcrossBodies) {
    // Neither has a body yet, so the two lie on top of each other and are not reported. A body on
    // the parent then takes in both colliders, and colliders of one body don't meet either.
    const auto a = Fixed("A", {});
    const auto b = Fixed("B", {}, a.Node);
    EXPECT_EQ(Step(), Lines{});
    const Ref<KinematicBody> outer = a.Node->AddComponent<KinematicBody>();
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(outer->Colliders().size(), 2u);

    // A body on the child takes its collider over from the outer one, which makes the pair cross
    // bodies. Destroying it hands the collider back and ends the contact.
    const Ref<KinematicBody> inner = b.Node->AddComponent<KinematicBody>();
    EXPECT_EQ(Step(), Enters);
    EXPECT_EQ(outer->Colliders().size(), 1u);
    inner->DestroyNow();
    EXPECT_EQ(Step(), Exits);
    // Out from under the outer body, B has no body at all, while A still has one, and that is
    // enough for them to meet.
    b.Node->SetParent(nullptr);
    EXPECT_EQ(Step(), Enters);
}

TEST_F(PhysicsContacts, AListenerOnABodyHearsOfItsChildrenOnlyIfItAsks) {
    const auto hull = Moving("Hull", {-5, 0});
    // The place is relative to the hull, so A lies at the origin, on B, while the hull's own
    // collider stays 5 away. With their own listeners gone, only the hull's could hear of the
    // pair.
    Fixed("A", {5, 0}, hull.Node).Ear->DestroyNow();
    Fixed("B", {}).Ear->DestroyNow();
    EXPECT_EQ(Step(), Lines{});
    hull.Ear->WholeBody = true;
    // The pair has touched since the step before, so the hull comes in on a stay and gets no late
    // enter. The line names A, the child's collider, not the hull.
    EXPECT_EQ(Step(), Lines{"A stay B"});
}

// Hears only the hooks that its class declares, and writes down whatever it is told.
class EnterExitRecorder final : public Component, public IContactListener {
public:
    void OnTriggerEnter(const Contact& contact) override { Write("trigger-enter", contact); }
    void OnTriggerStay(const Contact& contact) override { Write("trigger-stay", contact); }
    void OnTriggerExit(const Contact& contact) override { Write("trigger-exit", contact); }
    // Leaves out the stay although it is overridden above: a stay that is delivered all the same
    // would show up as an extra line.
    ContactHook Hears() const override { return ContactHook::TriggerEnter | ContactHook::TriggerExit; }

    // Not owned, and used without a check, so it must be set before the first contact comes.
    Lines* Record = nullptr;

private:
    void Write(const std::string& what, const Contact& contact) {
        Record->push_back(contact.Own.Node().Name() + " quiet " + what + " " + contact.Other.Node().Name());
    }
};

TEST_F(PhysicsContacts, AListenerIsToldOnlyTheHooksThatItsClassHears) {
    const auto area = Fixed("area", {});
    area.Area->SetTrigger(true);
    area.Ear->DestroyNow();
    area.Node->AddComponent<EnterExitRecorder>()->Record = &_heard;
    const auto ship = Moving("ship", {0.5f, 0});
    ship.Ear->DestroyNow();
    EXPECT_EQ(Step(3), Lines{"area quiet trigger-enter ship"});
    // One that hears stays, attached beside it while the two touch, hears them from the next step on, and it alone.
    area.Node->AddComponent<ContactRecorder>()->Record = &_heard;
    EXPECT_EQ(Step(2), (Lines{"area trigger-stay ship", "area trigger-stay ship"}));
    ship.Node->SetLocalPosition(Vector3(5, 0, 0));
    EXPECT_EQ(Step(), (Lines{"area quiet trigger-exit ship", "area trigger-exit ship"}));
}

// A collider's listeners are learnt once and then known for as long as no component has been attached: one that is
// attached, destroyed or disabled while a pair touches, or one on the body that comes to ask for the whole body,
// changes the next call as it would for a pair that had only just met.
TEST_F(PhysicsContacts, AListenerThatChangesWhileAPairTouchesChangesTheNextCall) {
    using Change = std::function<void(const Thing<CircleCollider>& hull, const Thing<CircleCollider>& area)>;
    // What the area hears when the first shot leaves and the second arrives in one step. With two
    // listeners on it, each line comes twice, all exits before the enters.
    const Lines parting{"area exit first", "area enter second"};
    const Lines twice{"area exit first", "area exit first", "area enter second", "area enter second"};
    // Each case gives its name, the change, what the listeners on the area then hear, and what the
    // hull's hears. A disabled listener is still told; a destroyed one is not.
    const std::tuple<const char*, Change, Lines, Lines> changes[] = {
        {"none", [](auto&, auto&) {}, parting, {}},
        {"attached",
         [&](auto&, auto& area) { area.Node->template AddComponent<ContactRecorder>()->Record = &_heard; },
         twice,
         {}},
        {"destroyed", [](auto&, auto& area) { area.Ear->DestroyNow(); }, {}, {}},
        {"disabled", [](auto&, auto& area) { area.Ear->SetEnabled(false); }, parting, {}},
        {"whole body", [](auto& hull, auto&) { hull.Ear->WholeBody = true; }, parting, parting},
    };
    for (const auto& [name, change, heard, heardByHull] : changes) {
        SCOPED_TRACE(name);
        // An area on a child of a body, as a ship's are, met by two shots in turn.
        const auto hull = Moving("hull", {-50, 0});
        // The hull's listener writes here instead of into the shared record, so the hull must be
        // destroyed before this goes out of scope, as it is at the end of each round.
        Lines byHull;
        hull.Ear->Record = &byHull;
        const auto area = Fixed("area", {50, 0}, hull.Node);
        const auto first = Moving("first", {0.5f, 0});
        const auto second = Moving("second", {0, 9});
        first.Ear->DestroyNow();
        second.Ear->DestroyNow();
        EXPECT_EQ(Step(), Lines{"area enter first"});
        EXPECT_EQ(Step(), Lines{"area stay first"});

        // Made while the first shot still touches, so the exit below already has to go to the
        // changed set of listeners.
        change(hull, area);
        first.Body->SetPosition({9, 0});
        second.Body->SetPosition({0, 0.5f});
        EXPECT_EQ(Step(), heard);
        EXPECT_EQ(byHull, heardByHull);
        hull.Node->DestroyNow();
        first.Node->DestroyNow();
        second.Node->DestroyNow();
        // Lines left over from the clearing up must not count for the next case.
        _heard.clear();
    }
}

// More colliders with listeners than are kept known at once: each listener still hears of its own collider, in one step
// and the next.
TEST_F(PhysicsContacts, ACrowdInOneAreaHearsItsOwnEntersAndExits) {
    // Shots are on layer 1 and must not meet one another; otherwise neighbours in the grid, 1
    // apart, would add contacts of their own.
    _physics.Layers.SetMeet(1, 1, false);
    const auto area = Fixed("area", {});
    area.Area->SetRadius(50);
    std::vector<Thing<CircleCollider>> shots;
    Lines enters;
    Lines exits;
    for (int i = 0; i < 2500; ++i) {
        const std::string name = std::to_string(i);
        // A grid of 50 by 50 from -25 to 24. Its farthest corner is about 35.4 from the centre,
        // within the area's radius of 50, so every shot touches at once.
        shots.push_back(Moving(name, {static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) - 25}));
        shots.back().Node->SetLayer(1);
        // Each listener is told of its own collider.
        const auto isOwn = [name](const Contact& contact) { EXPECT_EQ(contact.Own.Node().Name(), name); };
        shots.back().Ear->Entered = isOwn;
        shots.back().Ear->Exited = isOwn;
        for (const auto& [lines, what] : {std::pair(&enters, " enter "), {&exits, " exit "}}) {
            lines->push_back("area" + std::string(what) + name);
            lines->push_back(name + what + "area");
        }
    }
    // Both sides are sorted, since the order among so many pairs is not what is tested.
    std::ranges::sort(enters);
    std::ranges::sort(exits);
    for (const Lines* expected : {&enters, &exits}) {
        Lines heard = Step();
        std::ranges::sort(heard);
        EXPECT_EQ(heard, *expected);
        // Takes the area away after the enters, so that the second round hears an exit for every
        // pair.
        area.Node->SetLocalPosition({1000, 0, 0});
    }
}

TEST_F(PhysicsContacts, EveryWayOfPartingGivesExitsBeforeTheNextEnters) {
    const auto a = Moving("A", {});
    const auto b = Moving("B", {0.75f, 0});
    b.Node->SetLayer(1);
    _physics.Layers.SetMeet(0, 2, false);
    // Each way takes a flag: false parts B from A, true brings them together again. The distance
    // is 0.75, so shrinking B works too: a radius of 0.1 reaches only 0.5 + 0.1 = 0.6.
    const std::pair<const char*, std::function<void(bool)>> ways[] = {
        {"collider", [&](bool on) { b.Area->SetEnabled(on); }},
        {"object", [&](bool on) { b.Node->SetActive(on); }},
        {"body", [&](bool on) { b.Body->SetEnabled(on); }},
        {"simulated", [&](bool on) { b.Body->SetSimulated(on); }},
        {"layer", [&](bool on) { b.Node->SetLayer(on ? 1 : 2); }},
        {"matrix", [&](bool on) { _physics.Layers.SetMeet(1, 0, on); }},
        {"place", [&](bool on) { b.Node->SetPosition({on ? 0.75f : 9, 0, 0}); }},
        {"scale", [&](bool on) { b.Node->SetLocalScale(Vector3::One * (on ? 1 : 0.1f)); }},
        {"radius", [&](bool on) { b.Area->SetRadius(on ? 0.5f : 0.1f); }},
    };
    Step();
    for (const auto& [name, setTogether] : ways) {
        SCOPED_TRACE(name);
        setTogether(false);
        // Parting tells the listeners nothing by itself; the exits come with the next step.
        EXPECT_EQ(_heard, Lines{});
        // Touches A from the other side but not B, which is 1.5 away. It gives the step an enter
        // that has to come after the exits.
        const auto c = Fixed("C", {-0.75f, 0});
        EXPECT_EQ(Step(), (Lines{"A exit B", "B exit A", "A enter C", "C enter A"}));
        c.Node->DestroyNow();
        // Drops whatever was told when C was destroyed, so that the step below shows only the new
        // enters.
        _heard.clear();
        setTogether(true);
        EXPECT_EQ(Step(), Enters);
    }
}

TEST_F(PhysicsContacts, AnExitNamesTheLayerOfTheEnter) {
    const auto a = Moving("A", {});
    const auto b = Moving("B", {});
    b.Node->SetLayer(9);
    Step();
    // A change of layer while touching ends the contact under the old layer and begins one under
    // the new. The exit must still say 9, or a listener that sorts by layer could not match it to
    // its enter.
    b.Node->SetLayer(24);
    a.Ear->Exited = [](const Contact& contact) { EXPECT_EQ(contact.OtherLayer, 9); };
    EXPECT_EQ(Step(), (Lines{"A exit B", "B exit A", "A enter B", "B enter A"}));
    EXPECT_EQ(a.Ear->OtherLayer, 24);
    // The pair now touches under layer 24, so a later exit would fail the check for 9.
    a.Ear->Exited = nullptr;
}

TEST_F(PhysicsContacts, AFastBulletDoesNotPassThroughAThinEdge) {
    const auto edge = Fixed<EdgeCollider>("B", {0, 10});
    edge.Area->SetPoints({{-5, 0}, {5, 0}});
    // Moves 4 a step with a radius of 0.05, so from 0 it goes from 8 to 12 and is never near the
    // edge at 10 when a step ends.
    const auto bullet = Moving("A", {}, {0, 200});
    bullet.Area->SetRadius(0.05f);
    EXPECT_EQ(Step(5), Lines{}) << "only swept bodies are swept";

    bullet.Body->IsSwept = true;
    // The starts vary where the steps end around the edge: from 1 they end at 9 and 13, from 1.95
    // at 9.95, just touching, and from 2 exactly on it. Each must give one enter and one exit,
    // with no stay.
    for (const float start : {0.0f, 1.0f, 1.95f, 2.0f, 3.99f}) {
        bullet.Body->SetPosition({1, start}); // Back across the edge, which is no contact.
        EXPECT_EQ(Step(5), (Lines{"B enter A", "A enter B", "B exit A", "A exit B"})) << start;
        EXPECT_THAT(bullet.Ear->Point, IsAt(1, 10));
        EXPECT_THAT(bullet.Ear->Normal, IsAt(0, -1));
    }
}

// A goes 10 up in this step. Crossing goes from x = -5 to 5 and meets it at (0, 5) halfway through
// the step. Gone starts on A's path, but has moved aside by the time A gets there: they come no
// closer than about 2.1, and touching takes 1. Sweeping therefore has to count the motion of both.
TEST_F(PhysicsContacts, SweptHitsComeInTheOrderOfTheWay) {
    Fixed("Far", {0, 8}).Ear->DestroyNow();
    Moving("Crossing", {-5, 5}, {500, 0}).Ear->DestroyNow();
    Moving("Gone", {0, 3}, {500, 0}).Ear->DestroyNow();
    Fixed("Muzzle", {0, 0}).Ear->DestroyNow();
    Moving("A", {}, {0, 500}).Body->IsSwept = true;
    EXPECT_EQ(Step(), (Lines{"A enter Muzzle", "A enter Crossing", "A enter Far"}));
}

TEST_F(PhysicsContacts, ACallbackMayDestroyBothSides) {
    // Runs once with destruction at once and once with Destroy; the cast picks the overload
    // without parameters. Two steps are heard, so that what the first leaves over is seen as well.
    for (const auto destroy : {&SceneObject::DestroyNow, static_cast<void (SceneObject::*)()>(&SceneObject::Destroy)}) {
        const auto a = Moving("A", {});
        const auto b = Moving("B", {0.75f, 0});
        const auto c = Moving("C", {1.5f, 0});
        a.Ear->Entered = [&](const Contact&) {
            (*b.Node.*destroy)();
            (*a.Node.*destroy)();
        };
        const Lines heard = Step(2);
        EXPECT_FALSE(a.Node || b.Node);
        // C touches B too, and whether it heard of B before B went is left open. If it did, it
        // must also hear the exit.
        EXPECT_EQ(std::ranges::count(heard, "C enter B"), std::ranges::count(heard, "C exit B"));
        // Nothing of A or B may stay behind in the space: a query over the whole scene finds C.
        EXPECT_EQ(_physics.Overlap(Probe::Circle({}, 9)), c.Area);
        c.Node->DestroyNow();
    }
}

TEST_F(PhysicsContacts, TheSurvivorHearsAnExitWhileTheOtherStillExists) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const auto a = Moving("A", {-0.75f, 0});
    const auto b = Fixed("B", {}, parent);
    Moving("C", {0.75f, 0});
    Step();
    // Even if that pulls the ground from under the collider that is being destroyed.
    a.Ear->Exited = [&](const Contact&) { parent->DestroyNow(); };
    b.Node->DestroyNow();
    EXPECT_EQ(Step(2), Lines{"A exit B"});
}

TEST_F(PhysicsContacts, AColliderThatACallbackDisablesEntersNothingMore) {
    const auto a = Moving("A", {});
    Fixed("B", {0.5f, 0});
    Fixed("C", {-0.5f, 0});
    // A touches both B and C. The first enter makes it inactive: B is still told its side, but the
    // contact with C is never reported, and so the next step has no exit for C.
    a.Ear->Entered = [&](const Contact&) { a.Node->SetActive(false); };
    EXPECT_EQ(Step(), Enters);
    EXPECT_EQ(Step(), Exits);
}

TEST_F(PhysicsContacts, AListenerThatThrowsCostsOneCall) {
    Moving("A", {}).Ear->Entered = [](const Contact&) { throw Error("broken"); };
    Fixed("B", {});
    // B hears its side although A's handler threw; the error ends up in the log, once, with the
    // object's name.
    EXPECT_EQ(Step(), Enters);
    EXPECT_THAT(std::exchange(_logged, {}), testing::ElementsAre(testing::HasSubstr("on A")));
}

TEST_F(PhysicsContacts, BodiesTurnKeepTheirDepthAndGlideWhenDrawn) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalEulerAngles({0, 0, 90});
    const auto a = Moving("A", {}, {50, 0});
    a.Node->SetParent(parent);
    a.Node->SetPosition({0, 0, 7});
    a.Body->SetRotation(10);
    a.Body->AngularVelocity = 1000;
    a.Body->IsInterpolated = true;
    // One and a half fixed steps: the body makes one, moving 50 * 0.02 = 1 and turning 1000 * 0.02
    // = 20 degrees from 10 to 30. The half left over shows only in drawing, midway between 0 and
    // 1.
    _world.Step(Time::FixedDelta * 1.5f);
    // Velocity is in world space: the parent's scale of 2 and its quarter turn change neither the
    // distance nor the direction.
    EXPECT_THAT(a.Body->Position(), IsAt(1, 0));
    EXPECT_FLOAT_EQ(a.Node->Position().z, 7);
    EXPECT_NEAR(a.Body->Rotation(), 30, 0.01f);
    EXPECT_THAT(a.Node->DrawMatrix().Position().XY(), IsAt(0.5f, 0));

    a.Body->FreezesRotation = true;
    Step();
    a.Body->SetSimulated(false);
    Step();
    // The first step moved it from 1 to 2 without turning, the second did nothing, as it was no
    // longer simulated.
    EXPECT_THAT(a.Body->Position(), IsAt(2, 0));
    EXPECT_NEAR(a.Body->Rotation(), 30, 0.01f);
}

// A body that rides on a turning body is carried by it and then makes its own move, in the order in which the two
// came and wherever the allocator put them: what it ends on must not hang on which of them lies first in memory.
TEST_F(PhysicsContacts, ABodyOnATurningBodyMovesAfterItInEitherPlaceInMemory) {
    // The rider may come to ride before either body moves, by its carrier's coming to move after it, or by its being
    // put on a carrier that already moves.
    enum class Boarding { BeforeMoving, CarrierMovesLast, WhileMoving };
    for (const bool parentLiesFirst : {true, false}) {
        for (const Boarding boarding : {Boarding::BeforeMoving, Boarding::CarrierMovesLast, Boarding::WhileMoving}) {
            SCOPED_TRACE(testing::Message()
                         << (parentLiesFirst ? "the turning body lies first" : "the rider lies first") << ", boarding "
                         << static_cast<int>(boarding));
            const Ref<SceneObject> one = SceneObject::Create("One");
            const Ref<SceneObject> two = SceneObject::Create("Two");
            Ref<KinematicBody> parent = one->AddComponent<KinematicBody>();
            Ref<KinematicBody> rider = two->AddComponent<KinematicBody>();
            // The allocator decides which body lies lower, so the roles are swapped to get the
            // layout that this round asks for.
            if ((parent.Get() < rider.Get()) != parentLiesFirst)
                std::swap(parent, rider);
            // Both are stopped first, so that the order in which they are started below is the
            // order in which they come to move.
            parent->SetSimulated(false);
            rider->SetSimulated(false);
            const auto board = [&] {
                rider->Node().SetParent(Ref<SceneObject>(&parent->Node()));
                rider->Node().SetLocalPosition({1, 0, 0});
            };
            if (boarding != Boarding::WhileMoving)
                board();
            if (boarding == Boarding::CarrierMovesLast) {
                rider->SetSimulated(true);
                parent->SetSimulated(true);
            } else {
                parent->SetSimulated(true);
                rider->SetSimulated(true);
            }
            if (boarding == Boarding::WhileMoving) {
                // Without velocities nothing moves here; it only makes sure that both bodies have
                // been stepped before the rider boards.
                Step();
                board();
            }
            // A quarter turn, and a unit up, in each step.
            parent->AngularVelocity = 90 / Time::FixedDelta;
            rider->Velocity = {0, 1 / Time::FixedDelta};
            Step();
            // Carried from (1, 0) to (0, 1), then up by one; moved first and carried after, it would end at (-1, 1).
            EXPECT_THAT(rider->Position(), IsAt(0, 2));
            // The rider goes with it.
            parent->Node().DestroyNow();
        }
    }
}

// A rider that is itself carried moves after its own carrier too, however the three came to ride: a turning body on a
// base, and a rider on the turning body.
TEST_F(PhysicsContacts, ARiderOnARiderMovesAfterItHoweverTheyCameToRide) {
    struct Chain {
        Ref<KinematicBody> Base, Turner, Rider, Other;
    };
    const auto simulate = [](std::initializer_list<Ref<KinematicBody>> bodies) {
        for (const Ref<KinematicBody>& body : bodies)
            body->SetSimulated(true);
    };
    const auto place = [](const Ref<KinematicBody>& body, const Ref<KinematicBody>& on) {
        body->Node().SetParent(Ref<SceneObject>(&on->Node()));
    };
    // Each way ends with the same tree, the rider on the turning body on the base, but gets there
    // by a different order of starting and boarding.
    const std::vector<std::pair<std::string, std::function<void(Chain&)>>> ways{
        {"the turning body boards the base with its rider on it",
         [&](Chain& c) {
             place(c.Rider, c.Turner);
             simulate({c.Base, c.Turner, c.Rider});
             place(c.Turner, c.Base);
         }},
        {"the rider comes to move before the turning body",
         [&](Chain& c) {
             place(c.Turner, c.Base);
             place(c.Rider, c.Turner);
             simulate({c.Base, c.Rider, c.Turner});
         }},
        {"a rider that came before them stops",
         [&](Chain& c) {
             place(c.Other, c.Base);
             place(c.Turner, c.Base);
             place(c.Rider, c.Turner);
             simulate({c.Base, c.Other, c.Turner, c.Rider});
             // Stopping it takes a body out from before the other two, whose order must hold all
             // the same.
             c.Other->SetSimulated(false);
         }},
        {"the whole is made inactive and active again",
         [&](Chain& c) {
             place(c.Turner, c.Base);
             place(c.Rider, c.Turner);
             simulate({c.Base, c.Turner, c.Rider});
             c.Base->Node().SetActive(false);
             c.Base->Node().SetActive(true);
         }},
    };
    for (const bool riderLiesFirst : {true, false}) {
        for (const auto& [way, form] : ways) {
            SCOPED_TRACE(way + (riderLiesFirst ? ", the rider lying first" : ", the turning body lying first"));
            Chain c;
            for (Ref<KinematicBody>* body : {&c.Base, &c.Turner, &c.Rider, &c.Other}) {
                *body = SceneObject::Create("Body")->AddComponent<KinematicBody>();
                (*body)->SetSimulated(false);
            }
            if ((c.Rider.Get() < c.Turner.Get()) != riderLiesFirst)
                std::swap(c.Rider, c.Turner);
            form(c);
            // Set after boarding, so it is one unit from the turning body in every case. The base
            // stands still, so the outcome is the same as for two bodies: carried to (0, 1), then
            // up to (0, 2).
            c.Rider->Node().SetLocalPosition({1, 0, 0});
            c.Turner->AngularVelocity = 90 / Time::FixedDelta;
            c.Rider->Velocity = {0, 1 / Time::FixedDelta};
            Step();
            EXPECT_THAT(c.Rider->Position(), IsAt(0, 2));
            // Only one of the ways puts it on the base, so it is destroyed on its own; the rest
            // goes with the base.
            c.Other->Node().DestroyNow();
            c.Base->Node().DestroyNow();
        }
    }
}

TEST_F(PhysicsContacts, BrokenNumbersTouchNothing) {
    const auto a = Moving("A", {});
    const auto b = Moving("B", {});
    const auto c = Moving("C", {5, 0}, {NAN, 0});
    Step();
    // A position that is not a number counts as touching nothing, so the pair parts.
    b.Node->SetPosition({NAN, 0, 0});
    EXPECT_EQ(Step(), Exits);
    b.Node->SetLocalPosition({});
    // B is back in its old place, where it would enter again, but an infinite radius touches
    // nothing either.
    a.Area->SetRadius(Math::Infinity);
    EXPECT_EQ(Step(), Lines{});
    // A velocity that is not a number leaves the body where it was, instead of spoiling its
    // position.
    EXPECT_EQ(c.Body->Position(), Vector2(5, 0));
}

TEST_F(PhysicsContacts, AParkedCrowdIsSilentAndItsClonesWork) {
    _physics.Layers.SetMeet(1, 1, false);
    const auto original = Moving("B", {0, -1000});
    // The clones are made without a listener as well, which leaves only A's line at the end.
    original.Ear->DestroyNow();
    original.Node->SetLayer(1);
    original.Area->SetRadius(2);
    Ref<SceneObject> last;
    for (int i = 0; i < 3000; ++i)
        last = Instantiate(original.Node);
    Moving("A", {});
    EXPECT_EQ(Step(2), Lines{});
    // At a distance of 2 this touches only because the clone kept the radius: 2 + 0.5 reaches,
    // while the usual 0.5 + 0.5 would not.
    last->SetPosition({2, 0, 0});
    EXPECT_EQ(Step(), Lines{"A enter B"});
}

TEST_F(PhysicsContacts, NothingTouchesOutsideTheArena) {
    _physics.Arena = Rect::FromCenter({}, {200, 200});
    const auto a = Moving("A", {});
    const auto b = Moving("B", {});
    // The two lie on each other in every round, so only the arena decides: at -1000 they are
    // outside it and part, and at -100 they meet again.
    for (const auto& [y, expected] : {std::pair(0.0f, Enters), {-1000, Exits}, {-100, Enters}}) {
        a.Body->SetPosition({0, y});
        b.Body->SetPosition({0, y});
        EXPECT_EQ(Step(), expected);
    }
}

TEST_F(PhysicsContacts, AChurningCrowdAgreesWithTestingEveryPair) {
    // A fixed seed makes every run play the same crowd, so a failing step can be repeated.
    Random random(7);
    _physics.Layers.SetMeet(1, 1, false);
    std::vector<Thing<CircleCollider>> things;
    for (int i = 0; i < 60; ++i)
        things.push_back(Moving(std::to_string(i), random.InsideUnitCircle() * 6, random.InsideUnitCircle() * 5));

    for (int step = 0; step < 60; ++step) {
        random.Pick(things).Node->SetActive(random.Chance(0.7f));
        random.Pick(things).Node->SetLayer(random.Range(0, 3));
        random.Pick(things).Body->SetPosition(random.InsideUnitCircle() * 6);
        const Lines heard = Step();

        // Counts ordered pairs, so each touching pair counts twice, like the two lines its
        // listeners write. The positions are read after the step, since bodies move before
        // contacts are found.
        int touching = 0;
        for (const auto& a : things) {
            for (const auto& b : things) {
                touching += &a != &b && a.Node->IsActive() && b.Node->IsActive() &&
                            _physics.Layers.Meet(a.Node->Layer(), b.Node->Layer()) &&
                            Vector2::Distance(a.Body->Position(), b.Body->Position()) <= 1 + TouchTolerance;
            }
        }
        // Each touching pair gives an enter or a stay on each side. Exits belong to pairs that no
        // longer touch and are left out.
        const auto isNoExit = [](const std::string& line) { return line.find("exit") == std::string::npos; };
        ASSERT_EQ(std::ranges::count_if(heard, isNoExit), touching) << step;
    }
}

// Sizes from specks to giants that cover the whole crowd, and a knot of them far out in the world.
TEST_F(PhysicsContacts, AMixedCrowdAgreesWithTestingEveryPair) {
    Random random(11);
    _physics.Layers.SetMeet(1, 1, false);
    std::vector<Thing<CircleCollider>> things;
    std::vector<float> radii;
    for (int i = 0; i < 90; ++i) {
        const bool isFar = i % 15 == 0;
        // So far out, floats near 3e5 lie 1/32 apart and the small moves are rounded. The check
        // below reads the bodies' own positions, so it sees the same rounding.
        const Vector2 at = random.InsideUnitCircle() * 6 + (isFar ? Vector2(1e5f, -3e5f) : Vector2());
        things.push_back(Moving(std::to_string(i), at, random.InsideUnitCircle() * 5));
        // Three of the ninety get a radius of 40, which spans the whole near crowd, spread over a
        // radius of 6 at the start.
        radii.push_back(i % 30 == 7 ? 40 : random.Range(0.02f, 0.8f));
        things.back().Area->SetRadius(radii.back());
        things.back().Node->SetLayer(random.Range(0, 3));
    }

    for (int step = 0; step < 40; ++step) {
        for (int change = 0; change < 3; ++change) {
            random.Pick(things).Node->SetActive(random.Chance(0.8f));
            random.Pick(things).Node->SetLayer(random.Range(0, 3));
        }
        const Lines heard = Step();

        int touching = 0;
        for (size_t a = 0; a < things.size(); ++a) {
            for (size_t b = 0; b < things.size(); ++b) {
                const SceneObject& one = *things[a].Node;
                const SceneObject& other = *things[b].Node;
                touching += a != b && one.IsActive() && other.IsActive() &&
                            _physics.Layers.Meet(one.Layer(), other.Layer()) &&
                            Vector2::Distance(things[a].Body->Position(), things[b].Body->Position()) <=
                                radii[a] + radii[b] + TouchTolerance;
            }
        }
        const auto isNoExit = [](const std::string& line) { return line.find("exit") == std::string::npos; };
        ASSERT_EQ(std::ranges::count_if(heard, isNoExit), touching) << step;
    }
}

// A wall that spans more cells than a column of the grid can count, beside a crowd of small ones that set the cells.
TEST_F(PhysicsContacts, AWallAcrossTheWorldMeetsWhatLiesOnIt) {
    const auto wall = Fixed<BoxCollider>("W", {});
    wall.Area->SetSize({3e9f, 1});
    Moving("A", {0, 0.9f});
    Moving("B", {-3, -0.9f});
    for (int i = 0; i < 8; ++i)
        Moving(std::to_string(i), {4.0f * static_cast<float>(i) - 16, 5});
    // The wall's top is at 0.5 and A's lowest point at 0.4; B is its mirror image below. The small
    // ones at height 5 touch neither the wall nor each other. The order is left open.
    EXPECT_THAT(Step(), testing::UnorderedElementsAre("A enter W", "W enter A", "B enter W", "W enter B"));
}

TEST(PhysicsLayers, ATableNamesLayersAndSaysWhichMeet) {
    LayerTable table;
    // Only the row of Enemy names the other layer, yet the mask of 31 must hold bit 9: naming it
    // on one side is enough. Enemy does not name itself, so it doesn't meet itself.
    table.Layers = {{9, "Enemy", {"Borders"}}, {31, "Borders", {}}};
    const LayerMatrix layers(table);
    EXPECT_EQ(layers.Named("Borders"), 31);
    EXPECT_EQ(layers.MaskMetBy(31), 1u << 9);
    EXPECT_FALSE(layers.Meet(9, 9));
    EXPECT_FALSE(layers.Find(""));

    // One fault each, added to a fresh copy of the good table: a number already taken, a name
    // already taken, a number past 31, and a partner that no row names.
    for (const LayerRow& bad : {LayerRow{9, "Again"}, {1, "Enemy"}, {32, "Beyond"}, {1, "Typo", {"Enemie"}}}) {
        LayerTable broken = table;
        broken.Layers.push_back(bad);
        EXPECT_THROW(LayerMatrix{broken}, Error) << bad.Name;
    }
}

} // namespace
} // namespace corvane
