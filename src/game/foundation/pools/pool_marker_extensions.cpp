/*
 * Retires a scene object by the first way that fits: its pool marker, the bullet pool, the hit
 * pool, or else destruction.
 */
#include "game/foundation/pools/pool_marker_extensions.h"

#include "game/battle/visuals/hit_pool.h"
#include "game/battle/weapons/bullet_pool.h"
#include "game/foundation/pools/pool_marker.h"

namespace corvane {

void DestroyOrMoveToPool(const Ref<SceneObject>& object) {
    if (!object)
        return;
    // The order decides: a bullet that also has a marker is despawned through the marker and never
    // reaches BulletPool.
    if (const auto marker = object->GetComponent<PoolMarker>())
        marker->Despawn();
    else if (const auto bullet = object->GetComponent<Bullet>())
        BulletPool::Instance().Push(bullet);
    else if (const auto hit = object->GetComponent<HitBase>())
        HitPool::Instance().Push(hit);
    else
        object->Destroy();
}

} // namespace corvane
