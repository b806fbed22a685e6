/*
 * Binds a map node to a point of a mode and answers lock questions from that point. While enabled,
 * the node listens to the point's change event, and a change refreshes the node and then its
 * direct children in the space. The mode's data is looked up on first use and kept.
 */
#include "game/presentation/screens/map/mode_map_node.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

void MapSlot::Describe(Fields<MapSlot>& f) {
    f("_prefab", &MapSlot::_prefab);
    f("_prevPrefab", &MapSlot::_prevPrefab);
    f("_instance", &MapSlot::_instance);
    f("_slot", &MapSlot::_slot);
}

void ModeMapNode::Describe(Fields<ModeMapNode>& f) {
    f.Base<MapNode>();
    f("_slots", &ModeMapNode::_slots);
    f("_mode", &ModeMapNode::_mode);
}

IModeData& ModeMapNode::ModeData() const {
    if (!_modeData) {
        const Ref<IModeManager> modes = AppController::Mode();
        if (!modes)
            throw StateError("A mode map node needs the mode manager");
        // A failed lookup leaves the cache empty, so the next call tries again.
        _modeData = modes->Mode(_mode.Id());
        if (!_modeData)
            throw KeyError("The mode of a map node is not held by the mode manager");
    }
    return *_modeData;
}

bool ModeMapNode::IsLocked() const {
    return !PointData()->IsAvailable(MissionComplexity::None);
}

Ptr<ShipConfig> ModeMapNode::Ship() const {
    ShipConfigLink ship;
    // The call reports the lock and fills in the ship together, so the link is read just when it
    // returns true.
    if (PointData()->IsLockedByShip(MissionComplexity::None, &ship))
        return ship.Load();
    return nullptr;
}

corvane::Rank ModeMapNode::Rank() const {
    ShipConfigLink ship;
    corvane::Rank rank{};
    if (PointData()->IsLockedByShip(MissionComplexity::None, &ship, &rank))
        return rank;
    return corvane::Rank{};
}

// A node may stand for no point yet, such as a challenge slot that the server has still to fill.
void ModeMapNode::OnEnable() {
    // The point is kept so that OnDisable unsubscribes from the very one subscribed here, whatever
    // PointData returns by then.
    _subscribed = PointData();
    if (_subscribed)
        _subscribed->PointChangeEvent.Add(this, &ModeMapNode::OnPointChange);
}

void ModeMapNode::OnDisable() {
    // The field is cleared in the same step, so a second disable finds nothing to remove.
    if (_subscribed)
        std::exchange(_subscribed, nullptr)->PointChangeEvent.RemoveAll(this);
}

void ModeMapNode::OnPointChange(ModePointData&) {
    Refresh();
    if (IMapSpace* space = Space())
        for (const Ref<MapNode>& child : space->Children(*this))
            if (child)
                child->Refresh();
}

} // namespace corvane
