/*
 * Switches the scene objects of map nodes to match the state of the node they belong to. Each
 * element recomputes its look in DoRefresh from the node's current answers, so a refresh can be
 * repeated without harm. Most of them reduce to one yes or no handed to ShowAll; MapVisual picks
 * one of four groups, MapLabel sets text and colour, and MapWay also writes a shader property. The
 * two selection elements additionally ask the map space above the node.
 */
#include "game/presentation/screens/map/map_elements.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/renderers/renderer.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"

#include <algorithm>

namespace corvane {

void MapVisual::Describe(Fields<MapVisual>& f) {
    f.Base<MapElementOf<MapNode>>();
    f("_inactiveVisuals", &MapVisual::_inactiveVisuals);
    f("_activeVisuals", &MapVisual::_activeVisuals);
    f("_passedVisuals", &MapVisual::_passedVisuals);
    f("_failedVisuals", &MapVisual::_failedVisuals);
}

// Exactly one group is shown. Lock is tested first and hides any result; a node neither passed nor
// failed is active; passed without failure is passed. What remains is failed, including a node
// that is both passed and failed.
void MapVisual::DoRefresh() {
    const MapNode& node = *_node;
    const std::vector<Ref<SceneObject>>* shown = &_failedVisuals;
    if (node.IsLocked())
        shown = &_inactiveVisuals;
    else if (!node.IsPassed() && !node.IsFailed())
        shown = &_activeVisuals;
    else if (node.IsPassed() && !node.IsFailed())
        shown = &_passedVisuals;
    // Both lists hold plain pointers and are rebuilt on each refresh, so nothing from an earlier
    // state is reused.
    _enabledVisual.clear();
    _disabledVisual.clear();
    for (const auto* group : {&_inactiveVisuals, &_activeVisuals, &_passedVisuals, &_failedVisuals})
        for (const Ref<SceneObject>& object : *group)
            if (object)
                (group == shown ? _enabledVisual : _disabledVisual).push_back(object.Get());
    for (SceneObject* object : _disabledVisual)
        if (std::ranges::find(_enabledVisual, object) == _enabledVisual.end())
            object->SetActive(false);
    for (SceneObject* object : _enabledVisual)
        object->SetActive(true);
}

void MapLabel::Describe(Fields<MapLabel>& f) {
    f.Base<MapElementOf<MapNode>>();
    f("_label", &MapLabel::_label);
    f("_activeColor", &MapLabel::_activeColor);
    f("_inactiveColor", &MapLabel::_inactiveColor);
    f("_passedColor", &MapLabel::_passedColor);
}

void MapLabel::DoRefresh() {
    if (!_label)
        return;
    _label->SetText(_node->Label());
    // Failure plays no part in the colour: a failed node that was not passed gets the active
    // colour, and one that is both gets the passed colour, though MapVisual shows its failed
    // group.
    _label->SetColor(_node->IsLocked() ? _inactiveColor : _node->IsPassed() ? _passedColor : _activeColor);
}

void MapSelection::Describe(Fields<MapSelection>& f) {
    f.Base<MapElementOf<MapNode>>();
    f("_visuals", &MapSelection::_visuals);
}

// A node that carries a selection must lie under a map space.
bool MapSelection::IsSelected() const {
    IMapSpace* space = Space();
    if (!space)
        throw StateError("A selected map node lies under no map space");
    // Yields to a forced selection, so that this marker and the one of MapForceSelection are not
    // shown together on a node.
    return !_node->IsLocked() && _node->IsDefault() && !space->IsForceSelected(*_node);
}

void MapSelection::DoRefresh() {
    ShowAll(_visuals, IsSelected());
}

void MapForceSelection::Describe(Fields<MapForceSelection>& f) {
    f.Base<MapSelection>();
}

// Replaces just the test; showing the visuals is left to the DoRefresh of MapSelection. Lock is
// not consulted, so a locked node can be marked as well.
bool MapForceSelection::IsSelected() const {
    IMapSpace* space = Space();
    if (!space)
        throw StateError("A selected map node lies under no map space");
    return space->IsForceSelected(*_node);
}

void MapItemVisual::Describe(Fields<MapItemVisual>& f) {
    f.Base<MapElementOf<MapNode>>();
    f("_visuals", &MapItemVisual::_visuals);
    f("_itemLink", &MapItemVisual::_itemLink);
}

void MapItemVisual::DoRefresh() {
    const Ref<IItemManager> items = AppController::Item();
    const Ptr<ItemData> item = items ? items->Item(_itemLink.Id()) : nullptr;
    // The visuals stand for a missing item: they show when there is no item manager, no data for
    // the item or a count of 0, and hide from a count of 1.
    ShowAll(_visuals, !item || item->Count() == 0);
}

void MapWay::Describe(Fields<MapWay>& f) {
    f.Base<MapElementOf<MapNode>>();
    f("_arm", &MapWay::_arm);
    f("_inactiveVisuals", &MapWay::_inactiveVisuals);
    f("_activeVisuals", &MapWay::_activeVisuals);
    f("_tilingRenderers", &MapWay::_tilingRenderers);
    f("_scale", &MapWay::_scale);
    f("_tilingScale", &MapWay::_tilingScale);
    f("_tiling", &MapWay::_tiling);
}

void MapWay::DoRefresh() {
    const bool locked = _node->IsLocked();
    ShowAll(_inactiveVisuals, locked);
    ShowAll(_activeVisuals, !locked);
    // Static, so the property name is looked up once, on the first refresh, and shared by all
    // ways.
    static const PropertyId tiling("_Tiling");
    for (const Ref<Renderer>& renderer : _tilingRenderers) {
        if (!renderer)
            continue;
        // Starts from the renderer's present overrides and writes the whole block back, so
        // properties set by others survive. Starting from an empty block would drop them.
        _propertyBlock = renderer->Overrides;
        // A tiling of 4 with a tiling scale of 0.5 gives the shader 2.
        _propertyBlock.SetFloat(tiling, _tiling * _tilingScale);
        renderer->Overrides = _propertyBlock;
    }
}

void ModeMapRankVisual::Describe(Fields<ModeMapRankVisual>& f) {
    f.Base<MapElementOf<ModeMapNode>>();
    f("_visuals", &ModeMapRankVisual::_visuals);
    f("_rank", &ModeMapRankVisual::_rank);
}

void ModeMapRankVisual::DoRefresh() {
    // The rank must match exactly: visuals set for rank 3 are hidden again at rank 4.
    ShowAll(_visuals, _node->Rank() == _rank);
}

void ModeMapShipVisual::Describe(Fields<ModeMapShipVisual>& f) {
    f.Base<MapElementOf<ModeMapNode>>();
    f("_visuals", &ModeMapShipVisual::_visuals);
    f("_ship", &ModeMapShipVisual::_ship);
}

void ModeMapShipVisual::DoRefresh() {
    const Ptr<ShipConfig> ship = _node->Ship();
    // A node without a ship hides the visuals. Ships are compared by config id, not by object.
    ShowAll(_visuals, ship && ship->ConfigId() == _ship.Id().Id);
}

const Registered<MapVisual> registeredVisual;
const Registered<MapLabel> registeredLabel;
const Registered<MapSelection> registeredSelection;
const Registered<MapForceSelection> registeredForceSelection;
const Registered<MapItemVisual> registeredItemVisual;
const Registered<MapWay> registeredWay;
const Registered<ModeMapRankVisual> registeredRankVisual;
const Registered<ModeMapShipVisual> registeredShipVisual;

} // namespace corvane
