/*
 * Builds a swarm from a fixed seed, the same on every call with the same count, and plays it in
 * Box2D. Body m stands for mover m, so Play finds by index which bodies to put back on their start
 * before each step. The step count runs on from one Play to the next, and Hits adds up over them.
 */
#include "swarm.h"

#include "base/math/random.h"

namespace corvane::swarm {

std::vector<Mover> MakeScene(int bullets) {
    Random random(1);
    std::vector<Mover> movers;
    const auto add = [&](Layer layer, float radius, float speed, int period) {
        const Vector2 middle{random.Range(0.0f, FieldSize.x), random.Range(0.0f, FieldSize.y)};
        const Vector2 velocity = random.OnUnitCircle() * speed;
        // Half a period of flight is taken off, so the disc passes its random point midway: a
        // bullet of 75 steps starts 37.5 steps of travel before it.
        const Vector2 start = middle - velocity * (static_cast<float>(period) * Time::FixedDelta / 2);
        movers.push_back({layer, radius, start, velocity, period, random.Range(0, period)});
    };
    for (int i = 0; i < ShipCount; ++i)
        add(i % 10 == 0 ? Friend : Foe, 1.5f, 4, 200);
    for (int i = 0; i < bullets; ++i)
        add(i % 2 == 0 ? FriendlyFire : HostileFire, 0.25f, random.Range(10.0f, 40.0f), 75);
    return movers;
}

// The movers are kept by reference, so the vector must outlive the run and keep its order.
Box2DRun::Box2DRun(const std::vector<Mover>& movers) : _movers(movers) {
    _world.SetContactListener(this);
    // Set as a Box2D user sets a world whose fast bodies are swept by the game itself: no continuous collision. Its
    // bodies may sleep, as Box2D's default allows, though none that moves ever does.
    _world.SetContinuousPhysics(false);
    for (const Mover& mover : movers)
        Add(mover);
}

void Box2DRun::Play() {
    for (int i = 0; i < StepsPerRound; ++i, ++_steps) {
        for (size_t m = 0; m < _movers.size(); ++m) {
            // With Age 70 and Period 75 the first restart is at step 5, the next at step 80.
            // SetTransform leaves the velocity as it is, so the disc flies the same path again.
            if (_movers[m].RestartsAt(_steps))
                _bodies[m]->SetTransform({_movers[m].Start.x, _movers[m].Start.y}, 0);
        }
        _world.Step(Time::FixedDelta, 1, 1);
    }
}

void Box2DRun::Add(const Mover& mover) {
    b2BodyDef body;
    body.type = b2_dynamicBody;
    body.position.Set(mover.FirstPlace().x, mover.FirstPlace().y);
    body.linearVelocity.Set(mover.Velocity.x, mover.Velocity.y);

    b2CircleShape circle;
    circle.m_radius = mover.Radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    if (mover.Filter) {
        fixture.filter.categoryBits = mover.Filter->Category;
        fixture.filter.maskBits = mover.Filter->Mask;
        fixture.filter.groupIndex = mover.Filter->Group;
    } else {
        fixture.filter.categoryBits = static_cast<uint16_t>(1 << mover.OnLayer);
        fixture.filter.maskBits = LayerMasks[mover.OnLayer];
    }
    _bodies.emplace_back(_world.CreateBody(&body))->CreateFixture(&fixture);
}

} // namespace corvane::swarm
