#pragma once

#include "engine/scene/world.h"

namespace corvane {

// A process-wide object that is made on first use and dropped by a restart. T derives from Singleton<T>.
template <class T>
class Singleton : public Object {
public:
    static T& Instance() {
        if (!_instance)
            _instance = Make<T>();
        return *_instance;
    }

    static void ReleaseInstance() {
        if (const Ptr<Singleton> instance = _instance)
            instance->DoRelease();
        _instance = nullptr;
    }

protected:
    // Instance() still gives this object meanwhile.
    virtual void DoRelease() {}

private:
    static inline Ptr<T> _instance;
};

// The one component of its class: found in the loaded scenes, or else made on an object of its own. That object
// survives scene changes if T says `static constexpr bool DontDestroySingleton = true`.
template <class T>
class BehaviourSingleton : public Component {
public:
    static T& Instance() {
        if (!_instance)
            _instance = FindOrCreate();
        return *_instance;
    }

    // Neither searches nor creates.
    static Ref<T> GetOptional() { return _instance; }

    void OnCreate() final { DoAwake(); }

    void OnDestroy() final {
        _instance = nullptr;
        DoDestroy();
    }

protected:
    virtual void DoAwake() {}
    virtual void DoDestroy() {}

private:
    static Ref<T> FindOrCreate() {
        if (Ref<T> found = World::Current().FindComponent<T>())
            return found;
        const Ref<SceneObject> object = SceneObject::Create(TypeName(typeid(T)));
        if constexpr (requires { requires T::DontDestroySingleton; })
            object->KeepAcrossScenes();
        return object->AddComponent<T>();
    }

    static inline Ref<T> _instance;
};

} // namespace corvane
