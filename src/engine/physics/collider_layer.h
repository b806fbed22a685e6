#pragma once

#include "engine/physics/collider.h"

#include <memory>

namespace corvane {

// The simulated colliders of one layer, and the search for those that may touch another layer's. Of two layers the
// fuller asks a tree of the emptier. A tree is kept up only while it is asked, so a swarm of bullets never pays for
// one.
class ColliderLayer {
public:
    using Pair = std::array<Collider*, 2>;

    struct Entry {
        Collider* Member;
        Extent Reach; // All that it covered during the step.
        Vector2 Motion;
        int Leaf;
    };

    ColliderLayer();
    ~ColliderLayer();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    const std::vector<Entry>& Entries() const { return _entries; }

    // Reads where the colliders are, after the bodies have moved. Those outside the arena reach nothing.
    void Refresh(const Extent& arena);
    // Appends the pairs of different bodies whose reaches overlap. Both layers are refreshed, and may be the same.
    static void FindNeighbours(ColliderLayer& first, ColliderLayer& second, std::vector<Pair>& pairs);

private:
    struct Tree;

    void DropLeaf(Entry& entry);
    void RefreshTree();

    std::vector<Entry> _entries;
    std::unique_ptr<Tree> _tree;
    bool _treeIsStale = true;
};

} // namespace corvane
