#pragma once

#include "game/modes/mode_point_data.h"
#include "game/scenes/scene_controller.h"
#include "game/screens/map/mode_map_node.h"

#include <algorithm>

namespace corvane {

// The space of a map whose points are nodes: it collects them in the order of the scene's hierarchy, refreshes them
// each time its sub-scene is shown, and tells the lobby camera where to go.
class MapSpaceBase : public Component, public IMapSpace {
public:
    static void Describe(Fields<MapSpaceBase>& f);

    void OnCreate() override;
    void OnDestroy() override;

    void Register(MapNode& node) override;
    bool IsForceSelected(const MapNode& node) const override { return IsForceSelectedNode(node); }
    std::vector<Ref<MapNode>> Children(const MapNode& node) const override;
    void Refresh() override;

    const std::vector<Ref<MapNode>>& Nodes() const { return _nodes; }

    // Where the camera goes: the selected point, else the default one.
    virtual Ref<MapNode> SelectedPoint() const { return nullptr; }
    // The first node flagged default.
    virtual Ref<MapNode> DefaultPoint() const;
    Ref<MapNode> CameraTarget() const {
        const Ref<MapNode> selected = SelectedPoint();
        return selected ? selected : DefaultPoint();
    }

protected:
    virtual bool IsForceSelectedNode(const MapNode&) const { return false; }

private:
    void OnActivate() { Refresh(); }

    std::vector<Ref<MapNode>> _nodes;
    Ref<SubScene> _subScene;
};

// The space of a mode map, whose nodes are of one kind.
template <class TModeMapNode>
class ModeMapSpace : public MapSpaceBase {
public:
    static void Describe(Fields<ModeMapSpace>& f) { f.template Base<MapSpaceBase>(); }

    // The first node that the selection test passes.
    Ref<MapNode> SelectedPoint() const override {
        for (const Ref<MapNode>& node : Nodes()) {
            if (!node)
                continue;
            const Ref<TModeMapNode> typed = node.template As<TModeMapNode>();
            if (typed ? IsSelected(*typed) : node->IsDefault())
                return node;
        }
        return nullptr;
    }

    // The first node flagged default, else the available point with the highest number, the earlier one on a tie.
    Ref<MapNode> DefaultPoint() const override {
        Ref<MapNode> candidate;
        int32_t best = 0;
        for (const Ref<MapNode>& node : Nodes()) {
            if (!node)
                continue;
            if (node->IsDefault())
                return node;
            const Ref<TModeMapNode> typed = node.template As<TModeMapNode>();
            if (!typed)
                continue;
            const Ptr<ModePointData> point = typed->PointData();
            if (!point->IsAvailable(MissionComplexity::None))
                continue;
            if (!candidate || point->Number() > best) {
                candidate = node;
                best = point->Number();
            }
        }
        return candidate;
    }

    virtual bool IsSelected(const TModeMapNode& node) const { return node.IsDefault(); }
    virtual bool IsForceSelectedTyped(const TModeMapNode&) const { return false; }

protected:
    bool IsForceSelectedNode(const MapNode& node) const override {
        const auto* typed = dynamic_cast<const TModeMapNode*>(&node);
        return typed && IsForceSelectedTyped(*typed);
    }
};

} // namespace corvane
