/*
 * Gives an object back by the first way that applies: its marker, then the TakeBack hook, then
 * destruction. A marked object that is already parked is left alone.
 */
#include "game/ground/foundation/pools/pool_marker_extensions.h"

#include "game/ground/foundation/pools/pool_marker.h"

namespace corvane {

void DestroyOrMoveToPool(const Ref<SceneObject>& object) {
    if (!object)
        return;
    if (const auto marker = FindPooledComponent<PoolMarker>(*object))
        marker->Despawn();
    else if (!MarkerlessPools::TakeBack || !MarkerlessPools::TakeBack(object))
        object->Destroy();
}

} // namespace corvane
