#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/presentation/screens/map/map_node.h"

namespace corvane {

class IModeData;
class ModePointData;
class ShipConfig;

// A view spawned at a node. The maps keep it as data.
struct MapSlot {
    SceneObjectLink _prefab;
    SceneObjectLink _prevPrefab;
    Ref<SceneObject> _instance;
    Ref<SceneObject> _slot;

    static void Describe(Fields<MapSlot>& f);
};

// A node bound to one point of one mode. It follows the point: a change of it refreshes the node and the nodes that
// hang from it, not theirs.
class ModeMapNode : public MapNode {
public:
    static void Describe(Fields<ModeMapNode>& f);

    void OnEnable() override;
    void OnDisable() override;

    bool IsLocked() const override;

    // Throws when the mode or the point is missing: the map's content must supply them.
    virtual Ptr<ModePointData> PointData() const = 0;
    // The ship that locks the point, or none when the point is not locked by ship.
    virtual Ptr<ShipConfig> Ship() const;
    // The rank that locks the point; C when it is not locked by ship.
    virtual corvane::Rank Rank() const;

    IModeData& ModeData() const;
    const ModeConfigLinkSafe& Mode() const { return _mode; }
    void OnPointChange(ModePointData& pointData);

private:
    std::vector<MapSlot> _slots;
    ModeConfigLinkSafe _mode;
    mutable Ref<IModeData> _modeData;
    Ptr<ModePointData> _subscribed;
};

} // namespace corvane
