#include "engine/physics/collider_layer.h"

#include "base/prefetch.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace corvane {
namespace {

// An item that covers more cells than this is tried against every asker, and an asker that covers more is tried against
// every item.
constexpr int64_t MostCells = 64;
// Far enough for any world, near enough that counts of cells fit in 64 bits.
constexpr float FarthestCell = 1 << 30;
// The room that a layer takes as the world is made, and its lists grow to twice what they need from then on: a battle
// fills its layers as its waves come, long after the load (its pools park their colliders on no layer), and each list
// that grew a little in the frame of a spawn would grow again a few spawns later.
constexpr size_t FirstRoom = 64;

template <class T>
void MakeRoom(std::vector<T>& list, size_t needed) {
    if (list.capacity() < needed)
        list.reserve(std::max(FirstRoom, 2 * needed));
}

} // namespace

ColliderLayer::ColliderLayer() {
    _entries.reserve(FirstRoom);
    _inMemory.Reserve(FirstRoom);
    _items.reserve(FirstRoom);
    _sizes.reserve(FirstRoom);
    // A grid has four buckets or more for each placing, and an item covers a few cells.
    _bucketStarts.reserve(8 * FirstRoom + 1);
    _inBuckets.reserve(2 * FirstRoom);
}

void ColliderLayer::Add(Collider& collider) {
    MakeRoom(_entries, _entries.size() + 1);
    _inMemory.Reserve(_entries.capacity());
    collider._seat.Index = _entries.size();
    _entries.push_back({&collider, {}, collider._seat.Body});
    _inMemory.Add(collider);
    _gridIsStale = true;
}

void ColliderLayer::Remove(Collider& collider) {
    Entry& entry = _entries[collider._seat.Index];
    entry = _entries.back();
    entry.Member->_seat.Index = collider._seat.Index;
    _entries.pop_back();
    _inMemory.Remove(collider);
    _gridIsStale = true;
}

void ColliderLayer::Refresh(const Extent& arena) {
    // A collider is fetched two turns of the look-ahead before its shape is refreshed, and its object one. Neither
    // lies near its entry, so they are visited in the order of memory, and each writes its reach into its entry.
    constexpr size_t ahead = 8;
    _inMemory.TidyWhenWorth();
    const std::span<Collider* const> colliders = _inMemory.Items();
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (i + 2 * ahead < colliders.size() && colliders[i + 2 * ahead])
            PrefetchWhole(*colliders[i + 2 * ahead]);
        if (i + ahead < colliders.size() && colliders[i + ahead])
            PrefetchWhole(colliders[i + ahead]->Node());
        if (!colliders[i])
            continue;
        const Collider& collider = *colliders[i];
        Entry& entry = _entries[collider._seat.Index];
        const KinematicBody* body = entry.Body = collider._seat.Body;
        const Extent now = collider.WorldShape().WorldExtent().Grown(TouchTolerance);
        const Vector2 motion = body ? body->_motion : Vector2::Zero;
        const Extent reach = now.Union(now.Moved(-motion));
        entry.Reach = now.IsFinite() && reach.Overlaps(arena) ? reach : Extent();
    }
    _gridIsStale = true;
}

ColliderLayer::Cells ColliderLayer::CellsOf(const Extent& extent) const {
    const auto cell = [&](float at) {
        return static_cast<int32_t>(std::clamp(std::floor(at * _cellsAUnit), -FarthestCell, FarthestCell));
    };
    return {cell(extent.Min.x), cell(extent.Min.y), cell(extent.Max.x), cell(extent.Max.y)};
}

size_t ColliderLayer::BucketOf(int32_t x, int32_t y) const {
    const uint64_t key = uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (_bucketStarts.size() - 2);
}

void ColliderLayer::RefreshGrid() {
    if (!std::exchange(_gridIsStale, false))
        return;
    _items.clear();
    _large.clear();
    MakeRoom(_items, _entries.size());
    MakeRoom(_sizes, _entries.size());
    _gridReach = {};
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        if (!entry.Reach.IsFinite())
            continue;
        _gridReach = _gridReach.Union(entry.Reach);
        _items.push_back({entry.Reach, entry.Body, entry.Member, i, {}});
    }

    // Cells as wide as the middle item, so that most items cover a few cells and a few large ones do not make the
    // grid coarse for the rest.
    _sizes.clear();
    for (const Item& item : _items)
        _sizes.push_back(std::max(item.Reach.Max.x - item.Reach.Min.x, item.Reach.Max.y - item.Reach.Min.y));
    if (!_sizes.empty()) {
        const auto middle = _sizes.begin() + static_cast<ptrdiff_t>(_sizes.size() / 2);
        std::ranges::nth_element(_sizes, middle);
        _cellsAUnit = *middle > 0 && std::isfinite(1 / *middle) ? 1 / *middle : 1;
    }

    size_t placed = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        item.Covers = CellsOf(item.Reach);
        if (item.Covers.Count() > MostCells)
            _large.push_back(static_cast<uint32_t>(i));
        else
            placed += static_cast<size_t>(item.Covers.Count());
    }
    _gridCells = CellsOf(_gridReach);

    // A power of two, with one more for the end of the last bucket. It never shrinks, and grows with room to spare, as
    // the list of placings does: colliders that move cover a few more cells in one step than in another, and a warm
    // step asks nothing of the heap.
    size_t buckets = _bucketStarts.empty() ? 16 : _bucketStarts.size() - 1;
    if (buckets < 2 * placed) {
        while (buckets < 4 * placed)
            buckets *= 2;
    }
    MakeRoom(_bucketStarts, buckets + 1);
    _bucketStarts.assign(buckets + 1, 0);
    MakeRoom(_inBuckets, placed);
    const auto forEachCell = [&](const Item& item, auto visit) {
        for (int32_t y = item.Covers.MinY; y <= item.Covers.MaxY; ++y) {
            for (int32_t x = item.Covers.MinX; x <= item.Covers.MaxX; ++x)
                visit(x, y);
        }
    };
    for (const Item& item : _items) {
        if (item.Covers.Count() <= MostCells)
            forEachCell(item, [&](int32_t x, int32_t y) { ++_bucketStarts[BucketOf(x, y)]; });
    }
    // Each start is the end of its bucket, and then, as the bucket is filled from its back, its start.
    for (size_t bucket = 1; bucket < buckets; ++bucket)
        _bucketStarts[bucket] += _bucketStarts[bucket - 1];
    _bucketStarts[buckets] = static_cast<uint32_t>(placed);
    _inBuckets.resize(placed);
    for (size_t i = _items.size(); i-- > 0;) {
        if (_items[i].Covers.Count() <= MostCells)
            forEachCell(_items[i], [&](int32_t x, int32_t y) {
                _inBuckets[--_bucketStarts[BucketOf(x, y)]] = {static_cast<uint32_t>(i), x, y};
            });
    }
}

void ColliderLayer::FindNeighbours(ColliderLayer& first, ColliderLayer& second, std::vector<Pair>& pairs) {
    const bool firstIsFuller = first._entries.size() > second._entries.size();
    const ColliderLayer& many = firstIsFuller ? first : second;
    ColliderLayer& few = firstIsFuller ? second : first;
    few.RefreshGrid();
    if (few._items.empty())
        return;

    for (size_t asker = 0; asker < many._entries.size(); ++asker) {
        const Entry& asking = many._entries[asker];
        if (!asking.Reach.Overlaps(few._gridReach))
            continue;
        const KinematicBody* body = asking.Body;
        const auto meet = [&](const Item& near) {
            const bool isRepeat = &many == &few && near.Index <= asker;
            if (!isRepeat && near.Body != body && near.Reach.Overlaps(asking.Reach))
                pairs.push_back({asking.Member, near.Member});
        };
        for (const uint32_t large : few._large)
            meet(few._items[large]);

        Cells cells = few.CellsOf(asking.Reach);
        cells = {std::max(cells.MinX, few._gridCells.MinX), std::max(cells.MinY, few._gridCells.MinY),
                 std::min(cells.MaxX, few._gridCells.MaxX), std::min(cells.MaxY, few._gridCells.MaxY)};
        if (cells.Count() > MostCells) {
            for (const Item& near : few._items) {
                if (near.Covers.Count() <= MostCells)
                    meet(near);
            }
            continue;
        }
        // Two that overlap share the cell of the larger of their least columns and rows, and meet only there.
        for (int32_t y = cells.MinY; y <= cells.MaxY; ++y) {
            for (int32_t x = cells.MinX; x <= cells.MaxX; ++x) {
                const size_t bucket = few.BucketOf(x, y);
                for (uint32_t i = few._bucketStarts[bucket]; i < few._bucketStarts[bucket + 1]; ++i) {
                    const Placed& placed = few._inBuckets[i];
                    const Item& near = few._items[placed.Item];
                    if (placed.X == x && placed.Y == y && std::max(cells.MinX, near.Covers.MinX) == x &&
                        std::max(cells.MinY, near.Covers.MinY) == y)
                        meet(near);
                }
            }
        }
    }
}

} // namespace corvane
