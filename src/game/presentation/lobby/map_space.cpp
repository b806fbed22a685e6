/*
 * Keeps the list of a map's nodes and answers questions about it by walking that list in
 * registration order: the default node, a node's children, the refresh of them all.
 */
#include "game/presentation/lobby/map_space.h"

#include "base/fields/fields.h"
#include "game/presentation/screens/map/map_node.h"

#include <algorithm>

namespace corvane {

const Registered<MapSpace> registered;

void MapSpace::Describe(Fields<MapSpace>& f) {
    f.Base<CameraSpace>();
}

// Nothing here takes a node out of the list, so a walk that uses an entry checks it for null
// first.
Ref<CameraPoint> MapSpace::DefaultPoint() const {
    for (const Ref<MapNode>& node : _nodes)
        if (node && node->IsDefault())
            return node;
    return nullptr;
}

Routine MapSpace::OnSpaceActivate() {
    co_yield CameraSpace::OnSpaceActivate();
    Refresh();
}

void MapSpace::Register(MapNode& node) {
    // A second registration changes nothing, so a node keeps its first place.
    const Ref<MapNode> ref(&node);
    if (std::ranges::find(_nodes, ref) == _nodes.end())
        _nodes.push_back(ref);
}

bool MapSpace::IsForceSelected(const MapNode& node) const {
    return IsForceSelectedNode(node);
}

std::vector<Ref<MapNode>> MapSpace::Children(const MapNode& node) const {
    std::vector<Ref<MapNode>> children;
    for (const Ref<MapNode>& candidate : _nodes)
        if (candidate && candidate->Parent().Get() == &node)
            children.push_back(candidate);
    return children;
}

void MapSpace::Refresh() {
    for (const Ref<MapNode>& node : _nodes)
        if (node)
            node->Refresh();
}

} // namespace corvane
