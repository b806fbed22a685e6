#include "game/ground/foundation/pools/pool_marker_extensions.h"

#include "base/class_cast.h"
#include "game/ground/foundation/pools/pool_marker.h"

namespace corvane {
namespace {

// As GetComponent, with the casts that fail learnt once: most objects given back are bullets, which are no PoolMarker
// and carry other components before their Bullet.
template <class T>
Ref<T> Find(const SceneObject& object) {
    for (const Ptr<Component>& component : object.Components()) {
        if (T* const found = ClassCast<T>(component.Get()))
            return Ref<T>::Within(*component, found);
    }
    return nullptr;
}

} // namespace

void DestroyOrMoveToPool(const Ref<SceneObject>& object) {
    if (!object)
        return;
    if (const auto marker = Find<PoolMarker>(*object))
        marker->Despawn();
    else if (!MarkerlessPools::TakeBack || !MarkerlessPools::TakeBack(object))
        object->Destroy();
}

} // namespace corvane
