/*
 * Ties a map node to its space and to the elements under it. Creation runs the camera point's own
 * step and then Initialize, which gathers the elements, registers the node with its space and then
 * initialises the elements. Refresh runs the node's own step before its elements, so they read a
 * node that is already up to date.
 */
#include "game/presentation/screens/map/map_node.h"

#include "base/fields/fields.h"

namespace corvane {

void MapNode::Describe(Fields<MapNode>& f) {
    f.Base<CameraPoint>();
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

// There is no editor to fill the spaces in, so the node looks for them when it is made.
void MapNode::OnCreate() {
    CameraPoint::OnCreate();
    Initialize();
}

void MapNode::FindSpace() {
    CameraPoint::FindSpace();
    // Walks up from the node's parent and stops at the first map space, so the nearest one wins. A
    // link that is already filled is kept.
    for (Ref<SceneObject> object = Node().Parent(); object && !_spaceComponent; object = object->Parent())
        for (const Ref<Component>& component : object->GetComponents<Component>())
            if (dynamic_cast<IMapSpace*>(component.Get())) {
                _spaceComponent = component;
                break;
            }
}

void MapNode::Initialize() {
    if (_initialized)
        return;
    // Set before the work, so a repeated or nested call cannot register the node twice.
    _initialized = true;
    _elements = Node().GetComponentsInChildren<MapElement>(Inactive::Include);
    if (IMapSpace* space = Space())
        space->Register(*this);
    for (const Ref<MapElement>& element : _elements)
        if (element)
            element->Initialize();
}

IMapSpace* MapNode::Space() const {
    if (_spaceComponent)
        return dynamic_cast<IMapSpace*>(_spaceComponent.Get());
    return dynamic_cast<IMapSpace*>(CameraPoint::Space().Get());
}

void MapNode::Refresh() {
    DoRefresh();
    for (const Ref<MapElement>& element : _elements)
        if (element && !element->IsBeingDestroyed())
            element->Refresh();
}

} // namespace corvane
