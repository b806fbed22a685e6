#pragma once

#include "base/math/color.h"
#include "engine/graphics/property_block.h"
#include "engine/text/font.h"
#include "game/ground/content/configs/config_links.h"
#include "game/presentation/screens/map/mode_map_node.h"

namespace corvane {

class Label;
class Font;
class Renderer;

// Exactly one group of objects shows: inactive while locked, else active, else passed, else failed. An object that
// two groups share stays shown while either of them is.
class MapVisual final : public MapElementOf<MapNode> {
public:
    static void Describe(Fields<MapVisual>& f);

    const std::vector<Ref<SceneObject>>& InactiveVisuals() const { return _inactiveVisuals; }
    const std::vector<Ref<SceneObject>>& ActiveVisuals() const { return _activeVisuals; }

protected:
    void DoRefresh() override;

private:
    std::vector<Ref<SceneObject>> _inactiveVisuals;
    std::vector<Ref<SceneObject>> _activeVisuals;
    std::vector<Ref<SceneObject>> _passedVisuals;
    std::vector<Ref<SceneObject>> _failedVisuals;
    std::vector<SceneObject*> _enabledVisual;
    std::vector<SceneObject*> _disabledVisual;
};

// The node's label, coloured by its state.
class MapLabel final : public MapElementOf<MapNode> {
public:
    static void Describe(Fields<MapLabel>& f);

protected:
    void DoRefresh() override;

private:
    Ref<corvane::Label> _label;
    Color _activeColor = Color::White;
    Color _inactiveColor = Color::White;
    Color _passedColor = Color::White;
};

// The ordinary selection: the default node that is open and not marked by the space.
class MapSelection : public MapElementOf<MapNode> {
public:
    static void Describe(Fields<MapSelection>& f);

    virtual bool IsSelected() const;

protected:
    void DoRefresh() override;

    std::vector<Ref<SceneObject>> _visuals;
};

// The marker that the space puts on a requested point.
class MapForceSelection final : public MapSelection {
public:
    static void Describe(Fields<MapForceSelection>& f);

    bool IsSelected() const override;
};

// Shown while the player owns none of an item.
class MapItemVisual final : public MapElementOf<MapNode> {
public:
    static void Describe(Fields<MapItemVisual>& f);

    const ItemConfigLinkSafe& ItemLink() const { return _itemLink; }

protected:
    void DoRefresh() override;

private:
    std::vector<Ref<SceneObject>> _visuals;
    ItemConfigLinkSafe _itemLink;
};

// The way to the previous node: its open or closed look.
class MapWay final : public MapElementOf<MapNode> {
public:
    static void Describe(Fields<MapWay>& f);

protected:
    void DoRefresh() override;

private:
    Ref<SceneObject> _arm;
    std::vector<Ref<SceneObject>> _inactiveVisuals;
    std::vector<Ref<SceneObject>> _activeVisuals;
    std::vector<Ref<Renderer>> _tilingRenderers;
    PropertyBlock _propertyBlock;
    float _scale = 1;
    float _tilingScale = 1;
    float _tiling = 1;
};

// Shown on nodes whose locking rank is the given one; a node not locked by ship has rank C.
class ModeMapRankVisual final : public MapElementOf<ModeMapNode> {
public:
    static void Describe(Fields<ModeMapRankVisual>& f);

protected:
    void DoRefresh() override;

private:
    std::vector<Ref<SceneObject>> _visuals;
    corvane::Rank _rank = corvane::Rank::C;
};

// Shown on nodes locked by the given ship.
class ModeMapShipVisual final : public MapElementOf<ModeMapNode> {
public:
    static void Describe(Fields<ModeMapShipVisual>& f);

    const std::vector<Ref<SceneObject>>& Visuals() const { return _visuals; }
    const ShipConfigLinkSafe& Ship() const { return _ship; }

protected:
    void DoRefresh() override;

private:
    std::vector<Ref<SceneObject>> _visuals;
    ShipConfigLinkSafe _ship;
};

} // namespace corvane
