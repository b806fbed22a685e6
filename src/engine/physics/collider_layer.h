#pragma once

#include "base/address_order.h"
#include "engine/physics/collider.h"

namespace corvane {

// The simulated colliders of one layer, and the search for those that may touch another layer's. Of two layers the
// fuller asks a grid of the emptier. A grid is built only while it is asked, so a swarm of bullets never pays for one.
class ColliderLayer {
public:
    using Pair = std::array<Collider*, 2>;

    struct Entry {
        Collider* Member;
        Extent Reach; // All that it covered during the step.
        // Its body's, kept beside the reach so that the search need not fetch the collider.
        const KinematicBody* Body;
    };

    // With room for a few dozen colliders, taken as the world is made.
    ColliderLayer();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    const std::vector<Entry>& Entries() const { return _entries; }

    // Reads where the colliders are, after the bodies have moved. Those outside the arena reach nothing.
    void Refresh(const Extent& arena);
    // Appends the pairs of different bodies whose reaches overlap. Both layers are refreshed, and may be the same.
    static void FindNeighbours(ColliderLayer& first, ColliderLayer& second, std::vector<Pair>& pairs);

private:
    // The cells of a grid, by their column and row.
    struct Cells {
        int32_t MinX;
        int32_t MinY;
        int32_t MaxX;
        int32_t MaxY;

        // In 64 bits throughout: a span of the farthest cells does not fit in 32.
        int64_t Count() const { return (int64_t{MaxX} - MinX + 1) * (int64_t{MaxY} - MinY + 1); }
    };
    // A collider with a reach, as the grid holds it: all that the search reads of it.
    struct Item {
        Extent Reach;
        const KinematicBody* Body;
        Collider* Member;
        size_t Index; // In the layer's entries.
        Cells Covers;
    };

    void RefreshGrid();
    Cells CellsOf(const Extent& extent) const;
    size_t BucketOf(int32_t x, int32_t y) const;

    std::vector<Entry> _entries;
    // The same colliders, for the refresh, which visits them in the order of memory. The entries keep theirs, which is
    // the order in which pairs are found.
    AddressOrdered<Collider, &Collider::_refreshSlot> _inMemory;
    bool _gridIsStale = true;
    // A grid of square cells that are hashed into buckets, so that its size depends on the colliders alone and not on
    // how far apart they are. Each item is in the bucket of every cell that it covers, or among the large ones.
    float _cellsAUnit = 1;
    Extent _gridReach; // Of all items.
    Cells _gridCells{};
    std::vector<Item> _items;
    std::vector<float> _sizes;    // Of the items, to find the middle one.
    std::vector<uint32_t> _large; // Items that cover too many cells to be put in each.
    std::vector<uint32_t> _bucketStarts;
    // An item in the bucket of one cell that it covers. Cells that share a bucket are told apart by their place.
    struct Placed {
        uint32_t Item;
        int32_t X;
        int32_t Y;
    };
    std::vector<Placed> _inBuckets; // Bucket after bucket.
};

} // namespace corvane
