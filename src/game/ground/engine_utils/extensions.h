#pragma once

#include "engine/scene/scene_object.h"

namespace corvane::Extensions {

// The component of that class on the object, or null; the look-up allocates nothing.
template <class T>
Ref<T> GetComponentNoAlloc(const SceneObject& object) {
    return object.GetComponent<T>();
}

// Shows or hides a part that a template may lack: a missing one is passed over.
inline void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// The same for the object that carries the component.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component)
        component->Node().SetActive(shown);
}

} // namespace corvane::Extensions
