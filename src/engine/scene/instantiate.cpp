/*
 * Copies a tree of scene objects and, for an instance, puts the copy into a scene or under a
 * parent. The copy is built as a template, on which no hook runs, so its shape, fields and
 * placement are settled before it wakes. Joining the tree comes last, because the hooks run inside
 * that call.
 */
#include "engine/scene/instantiate.h"

#include "engine/scene/world.h"

#include <unordered_map>

namespace corvane {
namespace {

class TreeCloner {
public:
    // Two passes: CopyShape makes the objects and components and records each pair, and only then
    // are fields copied. A field of the first component may refer to the last one, whose twin must
    // exist by then.
    Ptr<SceneObject> Clone(const SceneObject& original) {
        const Ptr<SceneObject> copy = CopyShape(original);
        const ReferenceMap remap = [this](Object* target) {
            const auto counterpart = _counterparts.find(target);
            return counterpart == _counterparts.end() ? target : counterpart->second;
        };
        for (const auto& [from, to] : _components)
            CopyFields(from->Class(), to->Class().AddressOf(*to), from->Class().AddressOf(*from), remap);
        return copy;
    }

private:
    Ptr<SceneObject> CopyShape(const SceneObject& original) {
        const Ptr<SceneObject> copy = SceneObject::CreateTemplate(original.Name());
        _counterparts.emplace(&original, copy.Get());
        copy->SetTag(original.Tag());
        copy->SetLayer(original.Layer());
        copy->SetActive(original.IsActive());
        copy->SetLocalPosition(original.LocalPosition());
        copy->SetLocalRotation(original.LocalRotation());
        copy->SetLocalScale(original.LocalScale());

        for (const Ptr<Component>& component : original.Components()) {
            const Ref<Component> twin = copy->AddComponent(component->Class());
            twin->SetEnabled(component->Enabled());
            _counterparts.emplace(component.Get(), twin.Get());
            _components.emplace_back(component.Get(), twin.Get());
        }
        // SetParent appends, so the children keep their order, and its default leaves the local
        // placement just copied alone.
        for (const Ptr<SceneObject>& child : original.Children())
            CopyShape(*child)->SetParent(copy);
        return copy;
    }

    std::unordered_map<const Object*, Object*> _counterparts;
    std::vector<std::pair<const Component*, Component*>> _components;
};

Ref<SceneObject> BringToLife(const Ptr<SceneObject>& copy, const Ref<SceneObject>& parent, Keep keep) {
    if (parent)
        copy->SetParent(parent, keep);
    else
        World::Current().ActiveScene()->Add(copy);
    return copy;
}

} // namespace

Ptr<SceneObject> CloneTree(const SceneObject& original) {
    return TreeCloner().Clone(original);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent, Keep keep) {
    const Ptr<SceneObject> copy = CloneTree(*original);
    // Without a parent the copy's local values are its world values, and SetParent then works out
    // new ones. An original at 12 in the world, copied under an unturned, unscaled parent at 5,
    // ends with a local 7.
    if (keep == Keep::WorldPlacement) {
        copy->SetPositionAndRotation(original->Position(), original->Rotation());
        copy->SetLocalScale(original->WorldScale());
    }
    return BringToLife(copy, parent, keep);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vector3 position, Quaternion rotation,
                             Ref<SceneObject> parent) {
    const Ptr<SceneObject> copy = CloneTree(*original);
    // The local scale stays the original's; joining with Keep::WorldPlacement would change it
    // under a scaled parent.
    copy->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    copy->SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
    return BringToLife(copy, parent, Keep::LocalPlacement);
}

Ref<Component> detail::CounterpartOf(const Component& original, const Ref<SceneObject>& copy) {
    if (!copy)
        return nullptr;

    // The n-th component of a class stands for the n-th of that class, whatever the copy's hooks have added.
    int earlier = 0;
    for (const Ptr<Component>& component : original.Node().Components()) {
        if (component.Get() == &original)
            break;
        earlier += &component->Class() == &original.Class();
    }
    // With components of classes A, B, A and the second A as the original, earlier is 1. The
    // copy's first A lowers it to 0 and its second A matches; B does not count, as the class is
    // tested first.
    for (const Ptr<Component>& component : copy->Components()) {
        if (&component->Class() == &original.Class() && earlier-- == 0)
            return component;
    }
    return nullptr;
}

} // namespace corvane
