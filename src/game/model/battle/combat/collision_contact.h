#pragma once

#include "base/math/vector.h"
#include "base/object.h"

namespace corvane {

class CollideItem;

// Two battle colliders that touched in a physics step, and where.
struct CollisionContact {
    Ref<CollideItem> Collider;
    Ref<CollideItem> OtherCollider;
    Vector2 Point;

    // The same two items in either order; the point does not count.
    bool operator==(const CollisionContact& other) const {
        return (Collider == other.Collider && OtherCollider == other.OtherCollider) ||
               (Collider == other.OtherCollider && OtherCollider == other.Collider);
    }
};

} // namespace corvane
