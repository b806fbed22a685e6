#pragma once

#include "base/class_cast.h"
#include "game/ground/foundation/pools/pool.h"

namespace corvane {

// As GetComponent, with the casts that fail learnt once: most objects given back are bullets, which are no PoolMarker
// and carry other components before their Bullet.
template <class T>
Ref<T> FindPooledComponent(const SceneObject& object) {
    for (const Ptr<Component>& component : object.Components()) {
        if (T* const found = ClassCast<T>(component.Get()))
            return Ref<T>::Within(*component, found);
    }
    return nullptr;
}

// The one way to get rid of an object: back to its pool if it came from one, else destroyed.
void DestroyOrMoveToPool(const Ref<SceneObject>& object);

// The pools that keep objects without a PoolMarker: the battle's bullets and hits. The battle plugs them in; each
// answers whether it took the object back.
struct MarkerlessPools {
    static inline bool (*TakeBack)(const Ref<SceneObject>& object) = nullptr;
};

// The same for the objects of a list of components, which ends up empty.
template <class T>
void DestroyOrMoveToPool(std::vector<Ref<T>>& objects,
                         const std::type_identity_t<std::function<void(T&)>>& onDestroy = {}) {
    for (const Ref<T>& object : std::exchange(objects, {})) {
        if (object && onDestroy)
            onDestroy(*object);
        if (object)
            DestroyOrMoveToPool(&object->Node());
    }
}

// One instance for each data item. `onSpawn` is given the instance's T and the item; an instance without one is not
// listed.
template <class T, class Datas, class OnSpawn>
std::vector<Ref<T>> SpawnFromPool(const Ref<T>& prefab, const Datas& datas, const Ref<SceneObject>& parent, Pool& pool,
                                  OnSpawn onSpawn) {
    std::vector<Ref<T>> spawned;
    for (const auto& data : datas) {
        const Ref<SceneObject> instance = pool.Spawn(&prefab->Node(), parent);
        if (const Ref<T> component = instance ? instance->GetComponent<T>() : nullptr) {
            onSpawn(*component, data);
            spawned.push_back(component);
        }
    }
    return spawned;
}

// Rebuilds a list of items from data.
template <class T, class Datas, class OnSpawn>
void RespawnFromPool(const Ref<T>& prefab, const Datas& datas, const Ref<SceneObject>& parent, Pool& pool,
                     std::vector<Ref<T>>& targetList, OnSpawn onSpawn,
                     const std::type_identity_t<std::function<void(T&)>>& onDestroy = {}) {
    DestroyOrMoveToPool(targetList, onDestroy);
    targetList = SpawnFromPool(prefab, datas, parent, pool, onSpawn);
}

} // namespace corvane
