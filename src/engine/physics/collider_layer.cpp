#include "engine/physics/collider_layer.h"

#include "base/pass_clock.h"
#include "base/prefetch.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"

#include <box2d/b2_dynamic_tree.h>

namespace corvane {
namespace {

b2AABB ToBox2D(const Extent& extent) {
    return {{extent.Min.x, extent.Min.y}, {extent.Max.x, extent.Max.y}};
}

} // namespace

struct ColliderLayer::Tree : b2DynamicTree {
    template <class Visit>
    void ForEachNear(const Extent& extent, Visit visit) const {
        struct Visitor {
            const Tree& Leaves;
            Visit& Call;

            bool QueryCallback(int leaf) {
                Call(*static_cast<Collider*>(Leaves.GetUserData(leaf)));
                return true;
            }
        } visitor{*this, visit};
        Query(&visitor, ToBox2D(extent));
    }

    Extent Reach; // Of all leaves.
};

ColliderLayer::ColliderLayer() : _tree(std::make_unique<Tree>()) {}

ColliderLayer::~ColliderLayer() = default;

void ColliderLayer::Add(Collider& collider) {
    collider._seat.Index = _entries.size();
    _entries.push_back({&collider, {}, {}, b2_nullNode});
}

void ColliderLayer::Remove(Collider& collider) {
    Entry& entry = _entries[collider._seat.Index];
    DropLeaf(entry);
    entry = _entries.back();
    entry.Member->_seat.Index = collider._seat.Index;
    _entries.pop_back();
}

void ColliderLayer::DropLeaf(Entry& entry) {
    if (entry.Leaf != b2_nullNode)
        _tree->DestroyProxy(std::exchange(entry.Leaf, b2_nullNode));
}

void ColliderLayer::Refresh(const Extent& arena) {
    const PassClock::Scope timed(StepPass::Colliders);
    // A collider is fetched two turns of the look-ahead before its shape is refreshed, and its object one.
    constexpr size_t ahead = 8;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (i + 2 * ahead < _entries.size())
            PrefetchWhole(*_entries[i + 2 * ahead].Member);
        if (i + ahead < _entries.size())
            PrefetchWhole(_entries[i + ahead].Member->Node());
        const KinematicBody* body = entry.Member->_seat.Body;
        const Extent now = entry.Member->WorldShape().WorldExtent().Grown(TouchTolerance);
        entry.Motion = body ? body->_motion : Vector2::Zero;
        const Extent reach = now.Union(now.Moved(-entry.Motion));
        entry.Reach = now.IsFinite() && reach.Overlaps(arena) ? reach : Extent();
    }
    _treeIsStale = true;
}

void ColliderLayer::RefreshTree() {
    if (!std::exchange(_treeIsStale, false))
        return;
    _tree->Reach = {};
    for (Entry& entry : _entries) {
        if (!entry.Reach.IsFinite()) {
            DropLeaf(entry);
            continue;
        }
        _tree->Reach = _tree->Reach.Union(entry.Reach);
        if (entry.Leaf == b2_nullNode)
            entry.Leaf = _tree->CreateProxy(ToBox2D(entry.Reach), entry.Member);
        else
            _tree->MoveProxy(entry.Leaf, ToBox2D(entry.Reach), {entry.Motion.x, entry.Motion.y});
    }
}

void ColliderLayer::FindNeighbours(ColliderLayer& first, ColliderLayer& second, std::vector<Pair>& pairs) {
    const bool firstIsFuller = first._entries.size() > second._entries.size();
    const ColliderLayer& many = firstIsFuller ? first : second;
    ColliderLayer& few = firstIsFuller ? second : first;
    few.RefreshTree();

    for (const Entry& asking : many._entries) {
        if (!asking.Reach.Overlaps(few._tree->Reach))
            continue;
        few._tree->ForEachNear(asking.Reach, [&](Collider& near) {
            const Collider::Seat& seat = asking.Member->_seat;
            const bool isRepeat = &many == &few && near._seat.Index <= seat.Index;
            if (!isRepeat && near._seat.Body != seat.Body &&
                few._entries[near._seat.Index].Reach.Overlaps(asking.Reach))
                pairs.push_back({asking.Member, &near});
        });
    }
}

} // namespace corvane
