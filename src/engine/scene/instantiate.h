#pragma once

#include "engine/scene/scene_object.h"

namespace corvane {

// A copy of a template or of a live subtree that is itself a template. Listed fields are copied; a reference into the
// subtree then points at its counterpart, and any other at the same object as before.
Ptr<SceneObject> CloneTree(const SceneObject& original);

// A live copy with the original's local placement: under the parent, or else a root of the active scene. Its hooks have
// run when this returns. With Keep::WorldPlacement it lies where the original does.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = nullptr,
                             Keep keep = Keep::LocalPlacement);

// The same, placed in the world before its hooks run.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vector3 position, Quaternion rotation,
                             Ref<SceneObject> parent = nullptr);

namespace detail {
Ref<Component> CounterpartOf(const Component& original, const Ref<SceneObject>& copy);
} // namespace detail

// Copies the object that a component sits on, in either of the ways above, and gives the copy's component.
template <std::derived_from<Component> T, class... Placement>
Ref<T> Instantiate(const Ref<T>& original, Placement... placement) {
    const Ref<SceneObject> copy = Instantiate(Ref(&original->Node()), placement...);
    return detail::CounterpartOf(*original, copy).template As<T>();
}

} // namespace corvane
