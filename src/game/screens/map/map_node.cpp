/*
 * Links a map node to its space and to the elements below it. On creation the node finds its
 * space, registers there and initializes its elements; afterwards a refresh runs from the node
 * down to them.
 */
#include "game/screens/map/map_node.h"

#include "base/fields/fields.h"

namespace corvane {

void MapNode::Describe(Fields<MapNode>& f) {
    f("_isDefault", &MapNode::_isDefault);
    f("_parent", &MapNode::_parent);
    f("_wayOffset", &MapNode::_wayOffset);
    f("_spaceComponent", &MapNode::_spaceComponent);
}

void MapElement::Describe(Fields<MapElement>&) {}

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(shown);
}

// There is no editor to fill the space in, so the node looks for it when it is made.
void MapNode::OnCreate() {
    if (!_spaceComponent) {
        // The walk starts at the parent, so the nearest ancestor with a space wins. The break
        // leaves only the inner loop; the filled field then ends the outer one.
        for (Ref<SceneObject> object = Node().Parent(); object && !_spaceComponent; object = object->Parent())
            for (const Ref<Component>& component : object->GetComponents<Component>())
                if (dynamic_cast<IMapSpace*>(component.Get())) {
                    _spaceComponent = component;
                    break;
                }
    }
    Initialize();
}

void MapNode::Initialize() {
    if (_initialized)
        return;
    // Set before the work, so a call that comes back in during registration returns at once.
    _initialized = true;
    _elements = Node().GetComponentsInChildren<MapElement>(Inactive::Include);
    if (IMapSpace* space = Space())
        space->Register(*this);
    for (const Ref<MapElement>& element : _elements)
        if (element)
            element->Initialize();
}

// Null when the field is empty or its component is not a space.
IMapSpace* MapNode::Space() const {
    return dynamic_cast<IMapSpace*>(_spaceComponent.Get());
}

// The node's own state comes first, then its elements; those already being destroyed are skipped.
void MapNode::Refresh() {
    DoRefresh();
    for (const Ref<MapElement>& element : _elements)
        if (element && !element->IsBeingDestroyed())
            element->Refresh();
}

} // namespace corvane
