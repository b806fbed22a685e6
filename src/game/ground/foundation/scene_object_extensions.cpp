/*
 * Helpers that act on groups or trees of scene objects: switching them on, setting layers,
 * removing children, measuring bounds and evaluating gradients. The three public bounds functions
 * share Enclose, which grows one optional box part by part and so can tell an empty result from a
 * box of no size.
 */
#include "game/ground/foundation/scene_object_extensions.h"

#include "engine/graphics/renderers/renderer.h"
#include "engine/physics/collider.h"

namespace corvane {
namespace {

template <class T>
void Enclose(std::optional<Bounds>& box, const T* part) {
    if (!part || !part->IsActiveAndEnabled())
        return;
    // The first part supplies the box itself. Growing a default box instead would always take in
    // that box's own centre.
    if (box)
        box->Encapsulate(part->WorldBounds());
    else
        box = part->WorldBounds();
}

template <class T>
std::optional<Bounds> Enclose(std::span<const Ref<T>> parts) {
    std::optional<Bounds> box;
    for (const Ref<T>& part : parts)
        Enclose(box, part.Get());
    return box;
}

} // namespace

void SetActive(std::span<const Ref<SceneObject>> objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        if (object)
            object->SetActive(active);
    }
}

void SetLayerRecursively(const Ref<SceneObject>& root, int layer) {
    if (root)
        root->SetLayer(layer);
    // The root and its child count are checked again at every step, so the loop ends if either
    // changes during the recursion.
    for (int child = 0; root && child < root->ChildCount(); ++child)
        SetLayerRecursively(root->Child(child), layer);
}

// Iterates over a copy of the list, because destroying a child changes the object's own list of
// children.
void RemoveAllChilds(SceneObject& object) {
    for (const Ptr<SceneObject>& child : std::vector(object.Children()))
        child->DestroyNow();
}

std::optional<Bounds> CalculateBounds(std::span<const Ref<Renderer>> renderers) {
    return Enclose(renderers);
}

std::optional<Bounds> CalculateBounds(std::span<const Ref<Collider>> colliders) {
    return Enclose(colliders);
}

// Walked rather than listed, since the background measures each object that it spawns.
std::optional<Bounds> CalculateBounds(const SceneObject& object) {
    std::optional<Bounds> box;
    object.Walk(Inactive::Skip, [&](const SceneObject& part) {
        // The cast gives null for components that are not renderers, and Enclose skips those.
        for (const Ptr<Component>& component : part.Components())
            Enclose(box, dynamic_cast<const Renderer*>(component.Get()));
        return true;
    });
    // Only the centre is moved: a box centred at x 12 on an object at x 10 gets centre 2. The size
    // stays as measured along the world's axes.
    if (box)
        box->Center -= object.Position();
    return box;
}

Ref<SceneObject> GetTransform(const Ref<Object>& object) {
    const Ref<Component> component = object.As<Component>();
    return component ? &component->Node() : object.As<SceneObject>();
}

Color Evaluate(const Gradient& gradient, float time, float duration, bool loop) {
    // With no duration to divide by, the time itself is the position. Time 3 over duration 2 gives
    // 1.5, which looping wraps to 0.5, and a looped time equal to the duration wraps to 0.
    const float position = Math::Approximately(duration, 0) ? time : time / duration;
    return gradient.Evaluate(loop ? std::fmod(position, 1.0f) : position);
}

} // namespace corvane
