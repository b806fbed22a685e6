#pragma once

#include "base/math/curve.h"
#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace corvane {

class Collider;
class Renderer;

// Those that have gone are skipped.
void SetActive(std::span<const Ref<SceneObject>> objects, bool active);
void SetLayerRecursively(const Ref<SceneObject>& root, int layer);
// At once.
void RemoveAllChilds(SceneObject& object);

// The box in the world around those that are enabled and active; nothing if there is none.
std::optional<Bounds> CalculateBounds(std::span<const Ref<Renderer>> renderers);
std::optional<Bounds> CalculateBounds(std::span<const Ref<Collider>> colliders);
// Around what the object draws, with the centre relative to the object's position.
std::optional<Bounds> CalculateBounds(const SceneObject& object);

// Logs if there is none.
template <class T>
Ref<T> GetComponentSafe(const SceneObject& object) {
    Ref<T> component = object.GetComponent<T>();
    if (!component)
        Log::Error("No {0} in {1}", TypeName(typeid(T)), object.Name());
    return component;
}

// The object itself, or the one that a component sits on; null for anything else.
Ref<SceneObject> GetTransform(const Ref<Object>& object);

// The gradient spread over a duration.
Color Evaluate(const Gradient& gradient, float time, float duration, bool loop);

// A data asset of which there is one: the first that comes to exist, or else a default one.
template <class T>
class ScriptableRuntimeSingleton : public Asset {
public:
    static Ptr<T> Instance() {
        static Ptr<T> made;
        if (!_instance)
            _instance = made = Make<T>();
        return _instance.Lock();
    }

    void OnLoaded() override {
        if (!_instance)
            _instance = static_cast<T*>(this);
    }

private:
    static inline Ref<T> _instance;
};

} // namespace corvane
