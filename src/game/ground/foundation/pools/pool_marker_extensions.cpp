#include "game/ground/foundation/pools/pool_marker_extensions.h"

#include "base/class_cast.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/battle/weapons/bullet_pool.h"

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
    else if (const auto bullet = Find<Bullet>(*object))
        BulletPool::Instance().Push(bullet);
    else if (const auto hit = Find<HitBase>(*object))
        HitPool::Instance().Push(hit);
    else
        object->Destroy();
}

} // namespace corvane
