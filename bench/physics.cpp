// A swarm of bullets among ships, played by our physics, by a stock Box2D world, and by plain arithmetic that says how
// many hits there must be.

#include "engine/physics/physics.h"

#include "base/math/random.h"
#include "engine/physics/colliders.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/world.h"
#include "figure.h"

#include <box2d/box2d.h>

namespace corvane {
namespace {

constexpr int ShipCount = 60;
constexpr int BulletCount = 2000;
constexpr int StepsPerRound = 50;
constexpr Vector2 FieldSize{54, 96};

enum Layer { Friend, Foe, FriendlyFire, HostileFire };
// By layer: ships meet the other side's ships and fire.
constexpr std::array<uint16_t, 4> LayerMasks{1 << Foe | 1 << HostileFire, 1 << Friend | 1 << FriendlyFire, 1 << Foe,
                                             1 << Friend};

// A disc that flies straight, and is put back on its start at regular times as a pooled bullet would be.
struct Mover {
    Layer OnLayer;
    float Radius;
    Vector2 Start;
    Vector2 Velocity;
    int Period; // Steps.
    int Age;    // Steps, when the scene begins.

    Vector2 FirstPlace() const { return Start + Velocity * (static_cast<float>(Age) * Time::FixedDelta); }
    bool RestartsAt(int step) const { return (step + Age) % Period == 0; }
};

std::vector<Mover> MakeScene() {
    Random random(1);
    std::vector<Mover> movers;
    const auto add = [&](Layer layer, float radius, float speed, int period) {
        const Vector2 middle{random.Range(0.0f, FieldSize.x), random.Range(0.0f, FieldSize.y)};
        const Vector2 velocity = random.OnUnitCircle() * speed;
        const Vector2 start = middle - velocity * (static_cast<float>(period) * Time::FixedDelta / 2);
        movers.push_back({layer, radius, start, velocity, period, random.Range(0, period)});
    };
    for (int i = 0; i < ShipCount; ++i)
        add(i % 10 == 0 ? Friend : Foe, 1.5f, 4, 200);
    for (int i = 0; i < BulletCount; ++i)
        add(i % 2 == 0 ? FriendlyFire : HostileFire, 0.25f, random.Range(10.0f, 40.0f), 75);
    return movers;
}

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

// The cheapest way to get these hits from Box2D: dynamic sensors, which are neither solved nor swept.
class Box2DRun final : b2ContactListener {
public:
    explicit Box2DRun(const std::vector<Mover>& movers) : _movers(movers) {
        _world.SetContactListener(this);
        for (const Mover& mover : movers)
            Add(mover);
    }

    void Play() {
        for (int i = 0; i < StepsPerRound; ++i, ++_steps) {
            for (size_t m = 0; m < _movers.size(); ++m) {
                if (_movers[m].RestartsAt(_steps))
                    _bodies[m]->SetTransform({_movers[m].Start.x, _movers[m].Start.y}, 0);
            }
            _world.Step(Time::FixedDelta, 1, 1);
        }
    }

    int Hits = 0;

private:
    void Add(const Mover& mover) {
        b2BodyDef body;
        body.type = b2_dynamicBody;
        body.position.Set(mover.FirstPlace().x, mover.FirstPlace().y);
        body.linearVelocity.Set(mover.Velocity.x, mover.Velocity.y);

        b2CircleShape circle;
        circle.m_radius = mover.Radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        fixture.filter.categoryBits = static_cast<uint16_t>(1 << mover.OnLayer);
        fixture.filter.maskBits = LayerMasks[mover.OnLayer];
        _bodies.emplace_back(_world.CreateBody(&body))->CreateFixture(&fixture);
    }

    void BeginContact(b2Contact*) override { ++Hits; }

    const std::vector<Mover>& _movers;
    b2World _world{b2Vec2(0, 0)};
    std::vector<b2Body*> _bodies;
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
