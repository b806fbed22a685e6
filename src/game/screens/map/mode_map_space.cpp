/*
 * Collects the nodes that register, refreshes them whenever the enclosing sub-scene is activated,
 * and answers lookups by scanning the list. Results follow the order of registration.
 */
#include "game/screens/map/mode_map_space.h"

#include "base/fields/fields.h"

namespace corvane {

void MapSpaceBase::Describe(Fields<MapSpaceBase>&) {}

void MapSpaceBase::OnCreate() {
    // Inactive parents count too, so a sub-scene that is not shown yet is still found.
    _subScene = Node().GetComponentInParent<SubScene>(Inactive::Include);
    if (_subScene)
        _subScene->ActivateEvent.Add(this, &MapSpaceBase::OnActivate);
}

void MapSpaceBase::OnDestroy() {
    if (_subScene)
        _subScene->ActivateEvent.RemoveAll(this);
}

void MapSpaceBase::Register(MapNode& node) {
    const Ref<MapNode> ref(&node);
    // A node that registers twice keeps its first place and is refreshed once.
    if (std::ranges::find(_nodes, ref) == _nodes.end())
        _nodes.push_back(ref);
}

std::vector<Ref<MapNode>> MapSpaceBase::Children(const MapNode& node) const {
    std::vector<Ref<MapNode>> children;
    // Entries can be empty, hence the test; only direct children match, not grandchildren.
    for (const Ref<MapNode>& candidate : _nodes)
        if (candidate && candidate->Parent().Get() == &node)
            children.push_back(candidate);
    return children;
}

void MapSpaceBase::Refresh() {
    for (const Ref<MapNode>& node : _nodes)
        if (node)
            node->Refresh();
}

Ref<MapNode> MapSpaceBase::DefaultPoint() const {
    for (const Ref<MapNode>& node : _nodes)
        if (node && node->IsDefault())
            return node;
    return nullptr;
}

} // namespace corvane
