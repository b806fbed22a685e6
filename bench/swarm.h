#pragma once

// A swarm of bullets among ships in a field of 54 x 96 units, and the stock Box2D world that plays it: the reference
// that our physics and a whole battle step are both measured against.

#include "base/math/vector.h"
#include "engine/scene/time.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

namespace swarm {

constexpr int ShipCount = 60;
constexpr int BulletCount = 2000;
constexpr int StepsPerRound = 50;
constexpr Vector2 FieldSize{54, 96};

enum Layer { Friend, Foe, FriendlyFire, HostileFire };
// By layer: ships meet the other side's ships and fire.
constexpr std::array<uint16_t, 4> LayerMasks{1 << Foe | 1 << HostileFire, 1 << Friend | 1 << FriendlyFire, 1 << Foe,
                                             1 << Friend};

// What a disc meets in the stock world, when not its side's: its category, the categories that it meets, and a group
// below 0 whose members never meet each other, as colliders of one body never do in ours.
struct Filter {
    uint16_t Category;
    uint16_t Mask;
    int16_t Group = 0;
};

// A disc that flies straight, and is put back on its start at regular times as a pooled bullet would be.
struct Mover {
    Layer OnLayer;
    float Radius;
    Vector2 Start;
    Vector2 Velocity;
    int Period; // Steps.
    int Age;    // Steps, when the scene begins.
    std::optional<swarm::Filter> Filter = std::nullopt;

    Vector2 FirstPlace() const { return Start + Velocity * (static_cast<float>(Age) * Time::FixedDelta); }
    bool RestartsAt(int step) const { return (step + Age) % Period == 0; }
};

// The first ShipCount are the ships, one in ten of them friends; the rest are bullets, half of each side.
std::vector<Mover> MakeScene(int bullets = BulletCount);

// The cheapest way to get these hits from Box2D: dynamic sensors, which are neither solved nor swept.
class Box2DRun final : b2ContactListener {
public:
    explicit Box2DRun(const std::vector<Mover>& movers);

    // StepsPerRound steps.
    void Play();

    int Hits = 0;

private:
    void Add(const Mover& mover);
    void BeginContact(b2Contact*) override { ++Hits; }

    const std::vector<Mover>& _movers;
    b2World _world{b2Vec2(0, 0)};
    std::vector<b2Body*> _bodies;
    int _steps = 0;
};

} // namespace swarm

} // namespace corvane
