#pragma once

// The floor under a battle step: the same ships and bullets in flight, reduced to discs on their layers, played with
// nothing but the work of the per-layer trees that the physics is built on, the many querying the few. Of two layers
// that meet, the emptier keeps a stock Box2D dynamic tree; each step every disc moves, the trees' leaves are refitted,
// each disc of the fuller layer queries the tree with what it swept, and each candidate pair goes through Box2D's
// circle narrow phase. No bodies, components, contacts, damage, guns, bullet logic or culling: what a battle step
// costs above this is the price of everything else.

#include "base/math/vector.h"
#include "battle_scene.h"
#include "swarm.h"

#include <box2d/box2d.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace corvane {

class TreeFloor {
public:
    // The discs of the warm battle's ships and of the bullets flying in it now, on the layers the battle has them, met
    // as its layer table says.
    explicit TreeFloor(const BattleScene& battle);
    // The discs of the physics' swarm, as they start, met as the swarm's masks say.
    explicit TreeFloor(const std::vector<swarm::Mover>& movers);
    TreeFloor(const TreeFloor&) = delete;
    TreeFloor& operator=(const TreeFloor&) = delete;

    static constexpr int StepsPerRound = BattleScene::StepsPerRound;

    // StepsPerRound steps.
    void Play();

    int Discs() const { return static_cast<int>(_discs.size()); }
    // Pairs found touching by the narrow phase, summed over the steps played.
    int Overlaps() const { return _overlaps; }

private:
    // A ship stands still. A bullet flies straight from where it was seen, and is put back there once a bullet's
    // lifetime has passed, the bullets' ages spread over it, as a pooled bullet comes back from a gun.
    struct Disc {
        int Layer;
        float Radius;
        Vector2 Start;
        Vector2 From; // Where the last step began.
        Vector2 At;
        Vector2 Velocity;
        int Period; // Steps; 0 for one that never starts again.
        int Age;
        int Proxy = -1;
    };

    void Add(int layer, float radius, Vector2 at, Vector2 velocity, int period, int age);
    // Pairs the layers whose discs meet, and plants the trees of those that are asked.
    void Plant(const std::function<bool(int, int)>& meet);
    void Step();
    // The pairs of one layer's discs with the other's tree; both may be the same layer.
    void Query(int asking, int asked);

    std::array<b2DynamicTree, SceneObject::LayerCount> _trees;
    std::array<std::vector<int>, SceneObject::LayerCount> _byLayer;
    std::vector<Disc> _discs;
    // The fuller layer, and the emptier whose tree it queries. Only an emptier keeps a tree.
    std::vector<std::pair<int, int>> _meetings;
    int _overlaps = 0;
};

} // namespace corvane
