#pragma once

#include "game/presentation/lobby/camera_space.h"

#include <vector>

namespace corvane {

class MapNode;

// What collects the nodes of a map: the space of the lobby camera that a map is shown in.
class IMapSpace {
public:
    virtual ~IMapSpace() = default;

    // Adds the node unless it is already there.
    virtual void Register(MapNode& node) = 0;
    // Whether the node carries the forced (marker) selection.
    virtual bool IsForceSelected(const MapNode& node) const = 0;
    // The registered nodes whose parent is the node, in registration order.
    virtual std::vector<Ref<MapNode>> Children(const MapNode& node) const = 0;
    // Refreshes every registered node in registration order.
    virtual void Refresh() = 0;
};

// The camera space of a map, whose points are its nodes. The nodes register in the order of the scene's hierarchy,
// and each activation of the space refreshes them all before the camera picks its point.
class MapSpace : public CameraSpace, public IMapSpace {
public:
    static void Describe(Fields<MapSpace>& f);

    // The first registered node flagged default; none when no node is.
    Ref<CameraPoint> DefaultPoint() const override;
    Routine OnSpaceActivate() override;

    void Register(MapNode& node) override;
    bool IsForceSelected(const MapNode& node) const override;
    std::vector<Ref<MapNode>> Children(const MapNode& node) const override;
    void Refresh() override;

    const std::vector<Ref<MapNode>>& Nodes() const { return _nodes; }

protected:
    virtual bool IsForceSelectedNode(const MapNode&) const { return false; }

private:
    std::vector<Ref<MapNode>> _nodes;
};

} // namespace corvane
