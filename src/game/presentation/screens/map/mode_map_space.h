#pragma once

#include "game/model/modes/mode_point_data.h"
#include "game/presentation/screens/map/mode_map_node.h"

#include <algorithm>

namespace corvane {

// The space of a mode map, whose nodes are of one kind. The lobby camera goes to its selected point, else to its
// default one.
template <class TModeMapNode>
class ModeMapSpace : public MapSpace {
public:
    static void Describe(Fields<ModeMapSpace>& f) { f.template Base<MapSpace>(); }

    // The first node that the selection test passes.
    Ref<CameraPoint> SelectedPoint() const override {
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
    Ref<CameraPoint> DefaultPoint() const override {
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
