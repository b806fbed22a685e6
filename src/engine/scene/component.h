#pragma once

#include "base/fields/class_info.h"
#include "base/fields/describe.h"
#include "base/located.h"
#include "base/log.h"
#include "base/routine_runner.h"

namespace corvane {

class SceneObject;

// The hooks that are called over and over. A component is on such a list only if its class overrides the hook.
enum class Tick : uint8_t { Fixed, Frame, Late };

// What the scene reads off a component's type.
struct ComponentTraits {
    std::array<bool, 3> HasTick;
    int ExecutionOrder;
};

// One behaviour or property of a scene object. A subclass overrides the hooks that it needs, lists its authored fields
// in Describe, and is made with SceneObject::AddComponent or by a template.
//
// Hooks run only in a scene, never on a template. One that throws is logged with the object's path, and the frame goes
// on.
class Component : public Object, public ILocated {
public:
    // A subclass hides this to run its hooks earlier (lower) or later than others.
    static constexpr int ExecutionOrder = 0;

    // The object that the component sits on. Throws once that is destroyed, and in the constructor.
    SceneObject& Node() const;
    const ClassInfo& Class() const { return *_class; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _running; }

    // Takes effect at the end of the frame. The object stays.
    void Destroy();
    void DestroyNow();
    bool IsMarkedForDestruction() const;
    // From just before its OnDestroy on.
    bool IsBeingDestroyed() const { return _dying || !_node; }

    // The routine ends when the object is deactivated or the component destroyed; disabling does not end it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    std::string Location() const override;

    // Once after a template or a scene is loaded, before any other hook. Fields gathered here from the hierarchy must
    // be in the field list to reach the copies.
    virtual void OnPrepare() {}
    // Once, when the object first becomes active, enabled or not. All OnCreates of a subtree precede its OnEnables.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first tick after being enabled.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Only if OnCreate has run. Every Ref into the dying subtree is still good.
    virtual void OnDestroy() {}

    virtual void OnFixedTick() {}
    virtual void OnTick() {}
    virtual void OnLateTick() {}

    // To every created component of an active object.
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

    // To created components. The first also when the parent of an ancestor changed.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

    // Listed fields were written past their setters, as by a clip.
    virtual void OnFieldsChanged() {}

    template <class T>
    static void Annotate(ClassInfo& info) {
        // An override gives the pointer another class, or puts it out of reach.
        using Inherited = void (Component::*)();
        constexpr bool fixed = !requires { requires std::same_as<decltype(&T::OnFixedTick), Inherited>; };
        constexpr bool frame = !requires { requires std::same_as<decltype(&T::OnTick), Inherited>; };
        constexpr bool late = !requires { requires std::same_as<decltype(&T::OnLateTick), Inherited>; };
        info.Marks.Add(ComponentTraits{{fixed, frame, late}, T::ExecutionOrder});
    }

private:
    friend class SceneObject;
    friend class World;
    friend class TickList;

    template <class Hook>
    void Call(Hook hook) {
        const Ptr<Component> held = this;
        Guarded([&] { std::invoke(hook, *this); }, [&] { return Location(); });
    }

    void Create();
    void SyncEnabled();
    void Start();
    void NotifyDestroyed();

    SceneObject* _node = nullptr;
    const ClassInfo* _class = nullptr;
    const ComponentTraits* _traits = nullptr;
    uint32_t _enableCount = 0; // Tells a tick list's entry from one left by an earlier enabling.
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _hasRoutines = false;
    bool _marked = false;
    bool _dying = false;
};

// A call of a listed method that content has set up, such as what a button does.
struct MethodCall {
    Ref<Component> Target;
    std::string Method;
    std::string Argument;

    static void Describe(Fields<MethodCall>& f);

    // Does nothing once the target has gone; throws if the target has no such method.
    void operator()() const;
};

} // namespace corvane
