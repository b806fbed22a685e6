// A swarm of bullets among ships, played by our physics, by a stock Box2D world, and by plain arithmetic that says how
// many hits there must be.

#include "engine/physics/physics.h"

#include "battle_floor.h"
#include "engine/physics/colliders.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/world.h"
#include "figure.h"
#include "swarm.h"

namespace corvane {
namespace {

using namespace swarm;

class HitCounter final : public Component, public IContactListener {
public:
    void OnContactEnter(const Contact& contact) override { Hits += contact.OtherLayer >= FriendlyFire; }

    int Hits = 0;
};

// Set up as the game does it: under a pool object, swept and interpolated, with a listener on every collider.
class OurRun {
public:
    explicit OurRun(const std::vector<Mover>& movers) : _movers(movers) {
        for (int first = Friend; first <= HostileFire; ++first) {
            for (int second = Friend; second <= HostileFire; ++second)
                Physics::Current().Layers.SetMeet(first, second, LayerMasks[first] >> second & 1);
        }
        const Ref<SceneObject> pool = SceneObject::Create("Pool");
        for (const Mover& mover : movers)
            Add(mover, *SceneObject::Create("Mover", pool));
    }

    void Play() {
        for (int i = 0; i < StepsPerRound; ++i, ++_steps) {
            for (size_t m = 0; m < _movers.size(); ++m) {
                if (_movers[m].RestartsAt(_steps))
                    _bodies[m]->SetPosition(_movers[m].Start);
            }
            _world.Step(Time::FixedDelta);
        }
    }

    int Steps() const { return _steps; }
    int Hits() const {
        int hits = 0;
        for (const Ref<HitCounter>& counter : _world.FindComponents<HitCounter>())
            hits += counter->Hits;
        return hits;
    }

private:
    void Add(const Mover& mover, SceneObject& object) {
        object.SetLayer(mover.OnLayer);
        const Ref<KinematicBody> body = _bodies.emplace_back(object.AddComponent<KinematicBody>());
        body->SetPosition(mover.FirstPlace());
        body->Velocity = mover.Velocity;
        body->IsSwept = body->IsInterpolated = mover.OnLayer >= FriendlyFire;
        object.AddComponent<CircleCollider>()->SetRadius(mover.Radius);
        object.AddComponent<HitCounter>();
    }

    const std::vector<Mover>& _movers;
    World _world;
    std::vector<Ref<KinematicBody>> _bodies;
    int _steps = 0;
};

int HitsBetween(const Mover& bullet, const Mover& ship, int steps) {
    const float reach = bullet.Radius + ship.Radius + TouchTolerance;
    Vector2 bulletAt = bullet.FirstPlace();
    Vector2 shipAt = ship.FirstPlace();
    bool touching = false;
    int hits = 0;
    for (int step = 0; step < steps; ++step) {
        bulletAt = bullet.RestartsAt(step) ? bullet.Start : bulletAt;
        shipAt = ship.RestartsAt(step) ? ship.Start : shipAt;
        const Vector2 from = bulletAt - shipAt;
        bulletAt += bullet.Velocity * Time::FixedDelta;
        shipAt += ship.Velocity * Time::FixedDelta;
        const Vector2 to = bulletAt - shipAt;

        const float nearest = -Vector2::Dot(from, to - from) / (to - from).LengthSquared();
        const bool touches = Vector2::Lerp(from, to, nearest).Length() <= reach;
        const bool leaves = touching && from.Length() <= reach && to.Length() > reach;
        hits += touches && !touching;
        touching = touches && !leaves;
    }
    return hits;
}

void CheckHits(const OurRun& run, const std::vector<Mover>& movers) {
    int expected = 0;
    for (const Mover& ship : std::span(movers).first(ShipCount)) {
        for (const Mover& bullet : std::span(movers).subspan(ShipCount)) {
            if (LayerMasks[ship.OnLayer] >> bullet.OnLayer & 1)
                expected += HitsBetween(bullet, ship, run.Steps());
        }
    }
    // Rounding decides the few that only graze.
    const int grazes = expected / 5000;
    if (expected == 0 || std::abs(run.Hits() - expected) > grazes)
        throw Error(Args("The physics reported {0} hits where there are {1}", run.Hits(), expected));
}

const Figure speed("physics_vs_box2d", "ratio", [] {
    const std::vector<Mover> movers = MakeScene();
    OurRun ours(movers);
    Box2DRun stock(movers);
    const double ratio = TimeRatio([&] { ours.Play(); }, [&] { stock.Play(); });
    CheckHits(ours, movers);
    if (stock.Hits < ours.Hits() * 9 / 10 || stock.Hits > ours.Hits() * 11 / 10)
        throw Error(Args("Box2D played another scene: {0} hits against {1}", stock.Hits, ours.Hits()));
    return ratio;
});

// Our physics over the bare per-layer trees that it is built on, with the same swarm: what the bodies, colliders,
// contacts and listeners cost above the pair search itself.
const Figure floor("physics_vs_floor", "ratio", [] {
    static_assert(TreeFloor::StepsPerRound == StepsPerRound, "a round of each side is as many steps");
    const std::vector<Mover> movers = MakeScene();
    OurRun ours(movers);
    TreeFloor bare(movers);
    const double ratio = TimeRatio([&] { ours.Play(); }, [&] { bare.Play(); });
    CheckHits(ours, movers);
    // A touch lasts some steps, and each of them is an overlap there; only a graze between two steps is not.
    if (bare.Overlaps() < ours.Hits() / 2)
        throw Error(
            Args("The floor found {0} overlaps where our physics found {1} hits", bare.Overlaps(), ours.Hits()));
    return ratio;
});

const Figure allocations("physics_allocations", "allocations", [] {
    constexpr int warmUpRounds = 12; // After these the scene repeats itself.
    const std::vector<Mover> movers = MakeScene();
    OurRun ours(movers);
    for (int round = 0; round < warmUpRounds; ++round)
        ours.Play();
    return static_cast<double>(AllocationsOf([&] { ours.Play(); }));
});

} // namespace
} // namespace corvane
