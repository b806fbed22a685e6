/*
 * Runs a component's hooks as its flags and the state of its object change. SyncEnabled compares
 * whether the component should run with whether it does, and calls OnEnable or OnDisable only on a
 * change. Flags are set before the hook that they guard, so a hook that comes back here does not
 * run itself again. Destroy only queues the component with the world, while DestroyNow runs the
 * last hooks and takes it off its object.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace corvane {
namespace {

// The component whose OnCreate is running. If it enables itself there, OnEnable waits until that hook is over.
const Component* beingCreated = nullptr;

} // namespace

SceneObject& Component::Node() const {
    if (!_node)
        throw NullError(TypeName(typeid(*this)) + " is not on a scene object");
    return *_node;
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    SyncEnabled();
}

void Component::Destroy() {
    if (!std::exchange(_marked, true) && !IsDestroyed())
        World::Current()._doomedComponents.emplace_back(this);
}

void Component::DestroyNow() {
    if (_dying)
        return;
    // The object's list may hold the last other reference, so this one keeps the component alive
    // until the function is done. The hooks run before the node is let go, so they can still reach
    // it.
    const Ptr<Component> held = this;
    NotifyDestroyed();
    MarkDestroyed();
    if (SceneObject* node = std::exchange(_node, nullptr))
        std::erase(node->_components, held);
}

bool Component::IsMarkedForDestruction() const {
    return _marked || _dying || !_node || _node->IsMarkedForDestruction();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_node || !_node->IsActiveInHierarchy()) {
        Log::Error("A routine cannot start on the inactive object {0}", Location());
        return nullptr;
    }
    _hasRoutines = true;
    return World::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    // The caller's handle is empty before the routine stops, and stopping it a second time does
    // nothing.
    if (const RoutineHandle running = std::exchange(handle, nullptr))
        running->Stop();
}

void Component::StopAllRoutines() {
    if (std::exchange(_hasRoutines, false))
        World::Current().Routines().StopAll(this);
}

std::string Component::Location() const {
    const std::string type = TypeName(typeid(*this));
    return _node ? type + " on " + _node->Path() : type;
}

void Component::Create() {
    // An inactive object leaves the component uncreated, so a later call can still create it.
    if (_created || _dying || !_node || !_node->IsActiveInHierarchy())
        return;
    _created = true;
    // Creations may nest: if this hook creates another component, that one puts this one back when
    // it is done.
    const Component* outer = std::exchange(beingCreated, this);
    Call(&Component::OnCreate);
    beingCreated = outer;
}

void Component::SyncEnabled() {
    const bool shouldRun = _enabled && _created && !_dying && _node && _node->IsActiveInHierarchy();
    // An enabling held back by the running OnCreate is not made up for in Create; it takes another
    // call of this function after the hook.
    if (shouldRun == _running || (shouldRun && beingCreated == this))
        return;
    _running = shouldRun;
    if (!shouldRun)
        return Call(&Component::OnDisable);

    ++_enableCount;
    World::Current().Enlist(*this);
    Call(&Component::OnEnable);
}

void Component::Start() {
    // A call while the component is not running leaves OnStart due, and enabling it again later
    // does not repeat it.
    if (_running && !std::exchange(_started, true))
        Call(&Component::OnStart);
}

void Component::NotifyDestroyed() {
    if (std::exchange(_dying, true))
        return;
    // With the dying flag set, this can only switch off, so a running component gets OnDisable
    // before OnDestroy. One that was never created gets neither.
    SyncEnabled();
    if (_created)
        Call(&Component::OnDestroy);
    // Comes last, so that routines started by the two hooks end as well.
    StopAllRoutines();
}

void MethodCall::Describe(Fields<MethodCall>& f) {
    f.Positional();
    f("Target", &MethodCall::Target).Required();
    f("Method", &MethodCall::Method).Required();
    f("Argument", &MethodCall::Argument);
}

// A target that is gone makes the call do nothing, but a method that its class lacks throws. The
// lock holds the target through the call, even if the method destroys it.
void MethodCall::operator()() const {
    const Ptr<Component> target = Target.Lock();
    if (!target)
        return;
    const MethodInfo* method = target->Class().FindMethod(Method);
    if (!method)
        throw KeyError(Args("{0} has no method {1}", target->Location(), Method));
    method->InvokeWithText(*target, Argument);
}

} // namespace corvane
