/*
 * Reduces ships and flying bullets, or a swarm's movers, to discs and replays their straight
 * motion against one Box2D tree per queried layer, counting the pairs that touch. Both
 * constructors list the discs through Add and then call Plant once, which needs the full list
 * because it compares layer sizes and stores disc indices in the leaves. Play then repeats Step,
 * which moves the discs and their leaves before any layer queries another.
 */
#include "battle_floor.h"

#include "engine/physics/colliders.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics.h"
#include "game/model/battle/weapons/bullet_pool.h"

#include <cmath>

namespace corvane {
namespace {

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}

b2AABB BoundsOf(Vector2 at, float radius) {
    b2AABB bounds;
    bounds.lowerBound = {at.x - radius, at.y - radius};
    bounds.upperBound = {at.x + radius, at.y + radius};
    return bounds;
}

float RadiusOf(const SceneObject& node) {
    const Ref<CircleCollider> circle = node.GetComponent<CircleCollider>();
    if (!circle)
        throw StateError(Args("{0} has no circle to stand for it in the floor", node.Name()));
    return circle->Radius();
}

} // namespace

TreeFloor::TreeFloor(const BattleScene& battle) {
    // A period of 0 marks a disc that Step passes over, so a ship's leaf stays where Plant put it.
    for (const Ref<Ship>& ship : battle.Ships())
        Add(ship->Node().Layer(), RadiusOf(ship->Node()), ship->Node().Position().XY(), {}, 0, 0);
    // Rounded, not truncated: a float quotient a hair under 100 would otherwise give 99 steps.
    const int period = static_cast<int>(std::lround(BattleScene::BulletLifetime / Time::FixedDelta));
    int flying = 0;
    for (const Ref<Bullet>& bullet : BulletPool::Instance().Instances()) {
        if (bullet->InPool)
            continue;
        // The running count becomes the age, so with a period of 100 the bullets 0, 100 and 200
        // restart together and restarts are spread evenly over the steps.
        Add(bullet->Node().Layer(), RadiusOf(bullet->Node()), bullet->Node().Position().XY(),
            bullet->RigidBody2D()->Velocity, period, flying++ % period);
    }
    if (flying < battle.Bullets() * 8 / 10)
        throw StateError(Args("The floor found {0} bullets in flight of about {1}", flying, battle.Bullets()));

    const LayerMatrix& layers = Physics::Current().Layers;
    Plant([&](int first, int second) { return layers.Meet(first, second); });
}

TreeFloor::TreeFloor(const std::vector<swarm::Mover>& movers) {
    for (const swarm::Mover& mover : movers)
        Add(mover.OnLayer, mover.Radius, mover.FirstPlace(), mover.Velocity, mover.Period, mover.Age % mover.Period);
    Plant([](int first, int second) { return (swarm::LayerMasks.at(first) >> second & 1) != 0; });
}

void TreeFloor::Plant(const std::function<bool(int, int)>& meet) {
    for (int first = 0; first < SceneObject::LayerCount; ++first) {
        for (int second = first; second < SceneObject::LayerCount; ++second) {
            // The inner loop starts at the outer index, so an unordered pair of layers is tried
            // once, a layer with itself included.
            if (_byLayer[first].empty() || _byLayer[second].empty() || !meet(first, second))
                continue;
            // With 900 bullets and 20 ships, the bullets ask and the ships keep the tree. On a tie
            // the lower layer asks.
            const bool firstIsFuller = _byLayer[first].size() >= _byLayer[second].size();
            _meetings.emplace_back(firstIsFuller ? first : second, firstIsFuller ? second : first);
        }
    }
    if (_meetings.empty())
        throw StateError("No two layers of the floor's discs meet");
    // Only a layer that is asked keeps a tree; the tree keeps the disc's index as the leaf's user data.
    std::array<bool, SceneObject::LayerCount> planted{};
    for (const auto& [asking, asked] : _meetings) {
        // A layer may be asked by several others. Planting it again would overwrite each disc's
        // Proxy and leave the first leaf behind, never moved but still found by queries.
        if (std::exchange(planted[asked], true))
            continue;
        for (const int index : _byLayer[asked])
            _discs[index].Proxy = _trees[asked].CreateProxy(BoundsOf(_discs[index].At, _discs[index].Radius),
                                                            reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    }
}

void TreeFloor::Add(int layer, float radius, Vector2 at, Vector2 velocity, int period, int age) {
    _discs.push_back(Disc{layer, radius, at, at, at, velocity, period, age});
    _byLayer[layer].push_back(static_cast<int>(_discs.size()) - 1);
}

void TreeFloor::Play() {
    for (int step = 0; step < BattleScene::StepsPerRound; ++step)
        Step();
}

void TreeFloor::Step() {
    for (Disc& disc : _discs) {
        if (disc.Period == 0)
            continue;
        // With a period of 4 the ages run 1, 2, 3, 0: three moves, then a return to Start.
        disc.Age = (disc.Age + 1) % disc.Period;
        // Put back, it is placed rather than moved: it sweeps nothing, and a tree is told of no motion to look ahead
        // for.
        const Vector2 motion = disc.Age == 0 ? Vector2() : disc.Velocity * Time::FixedDelta;
        disc.From = disc.Age == 0 ? disc.Start : disc.At;
        disc.At = disc.From + motion;
        // Proxy stays -1 for discs whose layer is never asked; they move without a leaf to refit.
        if (disc.Proxy >= 0)
            _trees[disc.Layer].MoveProxy(disc.Proxy, BoundsOf(disc.At, disc.Radius), ToBox2D(motion));
    }
    // Queries wait until all discs have moved, so both discs of a pair are seen at the same step's
    // end.
    for (const auto& [asking, asked] : _meetings)
        Query(asking, asked);
}

void TreeFloor::Query(int asking, int asked) {
    struct Visit {
        const std::vector<Disc>& Discs;
        const b2DynamicTree& Tree;
        int Self;
        bool SameLayer;
        int Overlaps = 0;

        // Box2D calls this for each leaf whose enlarged box meets the query; returning false would
        // end the search early. A disc that queries its own layer also finds its own leaf, which
        // the index test drops.
        bool QueryCallback(int32 proxy) {
            const int other = static_cast<int>(reinterpret_cast<intptr_t>(Tree.GetUserData(proxy)));
            // Within one layer each pair is met from both ends; it counts once.
            if (SameLayer && other <= Self)
                return true;
            b2CircleShape mine;
            mine.m_radius = Discs[Self].Radius;
            b2CircleShape theirs;
            theirs.m_radius = Discs[other].Radius;
            b2Manifold manifold;
            // Tested where both discs end the step, so a pair that only crossed on the way is a
            // candidate but not an overlap.
            b2CollideCircles(&manifold, &mine, b2Transform(ToBox2D(Discs[Self].At), b2Rot(0)), &theirs,
                             b2Transform(ToBox2D(Discs[other].At), b2Rot(0)));
            Overlaps += manifold.pointCount > 0;
            return true;
        }
    };
    const b2DynamicTree& tree = _trees[asked];
    for (const int self : _byLayer[asking]) {
        Visit visit{_discs, tree, self, asking == asked};
        // What the disc swept during the step.
        const Disc& disc = _discs[self];
        // A disc of radius 0.25 going from x = 0 to x = 0.6 asks for x from -0.25 to 0.85.
        b2AABB reach;
        reach.Combine(BoundsOf(disc.From, disc.Radius), BoundsOf(disc.At, disc.Radius));
        tree.Query(&visit, reach);
        _overlaps += visit.Overlaps;
    }
}

} // namespace corvane
