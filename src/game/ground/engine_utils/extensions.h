#pragma once

#include "engine/scene/scene_object.h"

namespace corvane::Extensions {

// The component of that class on the object, or null; the look-up allocates nothing.
template <class T>
Ref<T> GetComponentNoAlloc(const SceneObject& object) {
    return object.GetComponent<T>();
}

} // namespace corvane::Extensions
