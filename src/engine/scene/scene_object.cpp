/*
 * Builds and reshapes the scene tree, and runs the hooks that follow when objects wake, sleep,
 * move or die. A change of activity first updates the flags of the whole subtree and gathers its
 * components, then runs their hooks. Since a hook may add, move or destroy anything, hooks run
 * over a list of Ptrs taken beforehand, and the state of each component is looked at again when
 * its turn comes. Destruction runs the hooks while the tree is still linked, and cuts the pointers
 * afterwards.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/component_count.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace corvane {
namespace {

// A list for components whose hooks are about to run. Hooks may do anything, this included, so each use borrows a list
// of its own from a pool that keeps their capacity.
class ComponentBatch {
public:
    // A batch made inside a hook finds the outer one's list gone from the pool and takes another,
    // or starts with a new empty one.
    ComponentBatch() {
        if (!_spare.empty()) {
            Items = std::move(_spare.back());
            _spare.pop_back();
        }
    }

    ~ComponentBatch() {
        // Cleared before it goes back, so that the pool keeps capacity but no component alive.
        Items.clear();
        _spare.push_back(std::move(Items));
    }

    void Add(const SceneObject& object) {
        Items.insert(Items.end(), object.Components().begin(), object.Components().end());
    }

    void AddTree(const SceneObject& root, Inactive inactive) {
        root.Walk(inactive, [this](const SceneObject& object) {
            Add(object);
            return true;
        });
    }

    std::vector<Ptr<Component>> Items;

private:
    // The content compiler builds templates on several threads.
    static inline thread_local std::vector<std::vector<Ptr<Component>>> _spare;
};

// The Ref is taken by value because the coroutine's frame must hold it through the wait.
Routine DestroyAfter(Ref<SceneObject> object, float delay) {
    co_yield WaitSeconds(delay);
    object->Destroy();
}

} // namespace

// The local Ptr owns the object until it has joined the tree. Under a parent that is a template,
// it stays a template.
Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    const Ptr<SceneObject> object = CreateTemplate(std::move(name));
    if (parent)
        object->SetParent(parent);
    else
        World::Current().ActiveScene()->Add(object);
    return object;
}

Ptr<SceneObject> SceneObject::CreateTemplate(std::string name) {
    return Make<SceneObject>(std::move(name));
}

// Components and children can outlive the object if another Ptr holds them, so their raw pointers
// back to it must be cleared. No hook runs here.
SceneObject::~SceneObject() {
    Bury();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount)
        throw RangeError(Args("There is no layer {0}", layer));
    if (std::exchange(_layer, layer) != layer)
        Notify(&Component::OnLayerChanged);
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

// Under an inactive ancestor only the object's own flag changes. The hooks follow when that
// ancestor is activated.
void SceneObject::SetActive(bool active) {
    _active = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    ComponentBatch batch;
    GatherActiveChanges(batch.Items);
    RunActivationHooks(batch.Items);
}

void SceneObject::RunActivationHooks(std::vector<Ptr<Component>>& changed) {
    // An insertion sort is stable, allocates nothing, and has next to nothing to do here.
    const auto order = [](const Ptr<Component>& component) { return component->_traits->ExecutionOrder; };
    // Each component is rotated to behind the last one whose order is not higher. Orders 0, -5, 0
    // become -5, 0, 0, and the two zeros keep their tree order.
    for (auto next = changed.begin(); next != changed.end(); ++next)
        std::rotate(std::ranges::upper_bound(changed.begin(), next, order(*next), {}, order), next, next + 1);

    for (const Ptr<Component>& component : changed)
        component->Create();
    for (const Ptr<Component>& component : changed) {
        // An earlier hook in this loop may have destroyed the component's object, which leaves
        // _node null, or changed its activity, so both are read afresh.
        if (component->_node && !component->_node->_activeInHierarchy)
            component->StopAllRoutines();
        component->SyncEnabled();
    }
}

// A root counts as active only in a scene, a child only under an active parent. If the result is
// unchanged the walk stops, as the descendants depend on the object through this flag alone. All
// flags are set before the caller runs a hook, so hooks see the subtree in its final state.
void SceneObject::GatherActiveChanges(std::vector<Ptr<Component>>& changed) {
    const bool active = _active && !_dying && (_parent ? _parent->_activeInHierarchy : _scene != nullptr);
    if (std::exchange(_activeInHierarchy, active) == active)
        return;
    _glideStep = NoGlide;
    changed.insert(changed.end(), _components.begin(), _components.end());
    for (const Ptr<SceneObject>& child : _children)
        child->GatherActiveChanges(changed);
}

Ref<Scene> SceneObject::GetScene() const {
    return _scene;
}

void SceneObject::KeepAcrossScenes() {
    World::Current().PersistentScene()->Add(this);
}

void SceneObject::Destroy() {
    // The mark lets a second call pass without another entry in the list.
    if (!std::exchange(_marked, true) && !IsDestroyed())
        World::Current()._doomedObjects.emplace_back(this);
}

void SceneObject::Destroy(float delay) {
    if (delay > 0)
        World::Current().Routines().Start(this, DestroyAfter(this, delay));
    else
        Destroy();
}

void SceneObject::DestroyNow() {
    // Stops a hook that calls this again for the same object. The flag also makes
    // GatherActiveChanges count the object as inactive, so RefreshActive below puts the whole
    // subtree to sleep before the destroy hooks.
    if (std::exchange(_dying, true))
        return;
    const Ptr<SceneObject> held = this;
    RefreshActive();

    // A hook may move more into the tree, as when something returns to a pool that dies with it.
    for (bool anyWereLeft = true; anyWereLeft;) {
        ComponentBatch batch;
        batch.AddTree(*this, Inactive::Include);
        std::erase_if(batch.Items, [](const Ptr<Component>& component) { return component->_dying; });
        // The loop ends after a pass that finds nothing new. If a hook in the first pass moves in
        // an object with components, the second pass takes those.
        anyWereLeft = !batch.Items.empty();
        for (const Ptr<Component>& component : batch.Items) {
            // An earlier hook may have taken it to safety.
            if (component->_node && component->_node->IsInside(*this))
                component->NotifyDestroyed();
        }
    }

    // Read after the hooks, which may have moved the object, and before Bury clears it. Unlink too
    // must come before Bury, since it finds the owning list through _parent or _scene.
    const Ref<SceneObject> parent = _parent;
    Unlink();
    Bury();
    if (parent)
        parent->Notify(&Component::OnChildrenChanged);
}

// Cuts the subtree apart without running hooks. Batches and other holders may keep a component
// alive after this, so its _node is set to null rather than left dangling. A second call, as from
// the destructor, finds both lists empty.
void SceneObject::Bury() {
    MarkDestroyed();
    _dying = true;
    _activeInHierarchy = false;
    _scene = nullptr;
    _parent = nullptr;
    for (const Ptr<Component>& component : _components) {
        component->MarkDestroyed();
        component->_node = nullptr;
    }
    for (const Ptr<SceneObject>& child : std::exchange(_children, {}))
        child->Bury();
    // The list is already empty when the old one is released, so a destructor that looks at the
    // object finds no half-destroyed components.
    std::exchange(_components, {});
}

bool SceneObject::IsMarkedForDestruction() const {
    return _marked || _dying || (_parent && _parent->IsMarkedForDestruction());
}

Ref<SceneObject> SceneObject::Root() const {
    return _parent ? _parent->Root() : const_cast<SceneObject*>(this);
}

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
    // A cycle would make the walks up and down the tree, such as Path and Walk, endless. The test
    // also catches the object itself.
    if (parent && parent->IsInside(*this))
        throw ArgumentError(Path() + " cannot become its own descendant");
    if (_scene && parent && parent->IsTemplate())
        throw ArgumentError(Path() + " cannot become part of the template " + parent->Path());
    MoveTo(parent ? parent->_scene : _scene, parent.Get(), keep);
}

void SceneObject::MoveTo(Scene* scene, SceneObject* parent, Keep keep) {
    if (IsDestroyed())
        throw NullError(_name + " has been destroyed");
    if (parent == _parent && scene == _scene)
        return;

    // Unlink drops the owner's Ptr, which may be the last. The world placement must be read now,
    // while the old parent still applies.
    const Ptr<SceneObject> held = this;
    const Ref<SceneObject> oldParent = _parent;
    const Ref<SceneObject> newParent = parent;
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();

    Unlink();
    _parent = parent;
    if (scene != _scene) {
        // Every object stores its scene itself, so inactive descendants must be told too.
        Walk(Inactive::Include, [scene](SceneObject& object) {
            object._scene = scene;
            return true;
        });
    }
    if (auto* siblings = Siblings()) {
        // A parent that gathers its children in play, as the stage's nodes gather its scenery, grows its list in a few
        // steps rather than in one at each doubling from one child.
        if (siblings->size() == siblings->capacity())
            siblings->reserve(std::max<size_t>(8, 2 * siblings->size()));
        siblings->push_back(held);
    }

    _glideStep = NoGlide;
    // Needed even if no local value changes, since the new parent alone alters the world
    // placement. The glide ended above because its start was in the old parent's space.
    MarkWorldStale();
    if (keep == Keep::WorldPlacement) {
        // Rotation goes before scale, because SetWorldScale measures along the object's axes.
        SetPositionAndRotation(position, rotation);
        SetWorldScale(scale);
    }

    // Those that only now come to life find their parent in OnCreate, and need no notice.
    ComponentBatch moved;
    moved.AddTree(*this, Inactive::Include);
    std::erase_if(moved.Items, [](const Ptr<Component>& component) { return !component->_created; });
    RefreshActive();
    for (const Ptr<Component>& component : moved.Items) {
        if (!component->_dying)
            component->Call(&Component::OnParentChanged);
    }
    for (const Ref<SceneObject>& object : {oldParent, newParent}) {
        if (object)
            object->Notify(&Component::OnChildrenChanged);
    }
}

// The list that owns the object, or null for the root of a template, which lives only by the Ptrs
// that others hold.
std::vector<Ptr<SceneObject>>* SceneObject::Siblings() const {
    return _parent ? &_parent->_children : _scene ? &_scene->_roots : nullptr;
}

void SceneObject::Unlink() {
    // From the back: pools hand out what they took in last.
    if (auto* siblings = Siblings())
        siblings->erase(std::find(siblings->rbegin(), siblings->rend(), Ptr(this)).base() - 1);
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw RangeError(Args("{0} has no child {1}", Path(), index));
    return _children[static_cast<size_t>(index)];
}

// Takes one name off the path and leaves the rest to the next object. "Hull/Muzzle" gives "Hull"
// and passes on "Muzzle"; that child passes on an empty path, which ends the search. At the root,
// ".." finds nothing.
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty())
        return const_cast<SceneObject*>(this);
    const std::string_view name = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    if (name == "..")
        return _parent ? _parent->Find(path) : nullptr;
    // As content writes the object itself, in a clip's track among other places.
    if (name == ".")
        return Find(path);

    // Siblings may share a name: if the first "Hull" has no "Muzzle", the next "Hull" is tried.
    for (const Ptr<SceneObject>& child : _children) {
        if (Ref<SceneObject> found = child->_name == name ? child->Find(path) : nullptr)
            return found;
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::ranges::find(*siblings, this, &Ptr<SceneObject>::Get) - siblings->begin())
                    : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings)
        return;
    // The index is the final place, counted with the object taken out: B moved to 2 in A, B, C, D
    // leaves A, C, D and gives A, C, B, D. The clamp keeps it valid for the shortened list.
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (index == SiblingIndex())
        return;

    const Ptr<SceneObject> held = this;
    Unlink();
    siblings->insert(siblings->begin() + index, held);
    if (_parent)
        _parent->Notify(&Component::OnChildrenChanged);
}

Ref<Component> SceneObject::AddComponent(const ClassInfo& info) {
    // A class without a maker and one that makes something other than a component both end in the
    // error below.
    const Ptr<Component> component = info.Create ? info.Create().As<Component>() : nullptr;
    if (!component)
        throw ArgumentError(info.Name + " is not a component that can be made");
    Attach(component, info);
    return component;
}

void SceneObject::Attach(const Ptr<Component>& component, const ClassInfo& info) {
    if (IsDestroyed())
        throw NullError(_name + " has been destroyed");
    // All of this must be in place before Create, as the hooks may ask for the node, the class or
    // the object's other components, and a hook that compares the count must see it raised.
    component->_node = this;
    component->_class = &info;
    component->_traits = info.Marks.Find<ComponentTraits>();
    _components.push_back(component);
    ++ComponentCount::_attached;
    component->Create();
    component->SyncEnabled();
}

void SceneObject::Notify(void (Component::*hook)()) {
    if (_components.empty())
        return;
    ComponentBatch batch;
    batch.Add(*this);
    for (const Ptr<Component>& component : batch.Items) {
        // Components that have not been created get no notice, and one destroyed by an earlier
        // hook in this batch is passed over.
        if (component->_created && !component->_dying)
            component->Call(hook);
    }
}

void SceneObject::Send(std::string_view method, std::string_view argument) {
    Deliver(false, method, argument);
}

void SceneObject::Broadcast(std::string_view method, std::string_view argument) {
    Deliver(true, method, argument);
}

void SceneObject::Deliver(bool toDescendants, std::string_view name, std::string_view argument) {
    ComponentBatch batch;
    // Inactive descendants are left out together with all below them, but the object itself is
    // included even if inactive, since Walk tests only children.
    if (toDescendants)
        batch.AddTree(*this, Inactive::Skip);
    else
        batch.Add(*this);

    for (const Ptr<Component>& component : batch.Items) {
        const MethodInfo* method = component->Class().FindMethod(name);
        // Components without the method are skipped silently. One that throws does not keep the
        // call from the rest, because Call guards each on its own.
        if (method && component->_created && !component->_dying)
            component->Call([&](Component& target) { method->InvokeWithText(target, argument); });
    }
}

} // namespace corvane
