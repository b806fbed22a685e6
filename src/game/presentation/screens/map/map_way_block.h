#pragma once

#include "engine/graphics/property_block.h"
#include "game/presentation/screens/map/map_node.h"

namespace corvane {

class Renderer;

// The stretched segment of a way between two points, with the shader values of its renderers. Its owner sets the
// two progress values and calls Refresh; Update lays the segment out towards a target.
class MapWayBlock {
public:
    static void Describe(Fields<MapWayBlock>& f);

    // Turns the transform so that its local up points at the target, and stretches the arm from `offset` off the
    // transform to `targetOffset` short of the target.
    void Update(SceneObject& transform, Vector3 targetPosition, float offset, float targetOffset);
    void Refresh();
    void SetProperties(Renderer& renderer);
    // What an editor would do: a scale of about 0 becomes 1, and the tiling follows the arm.
    void Validate();

    float Progress0() const { return _progress0; }
    void SetProgress0(float value) { _progress0 = value; }
    float Progress1() const { return _progress1; }
    void SetProgress1(float value) { _progress1 = value; }
    float Tiling() const { return _tiling; }

private:
    Ref<SceneObject> _arm;
    std::vector<Ref<Renderer>> _renderers;
    float _scale = 1;
    float _tilingScale = 1;
    float _tiling = 1;
    float _progress0 = 0;
    float _progress1 = 0;
    PropertyBlock _propertyBlock;
};

// An element that holds a way block and refreshes it with the node.
template <class TMapNode>
class MapWayElement : public MapElementOf<TMapNode> {
public:
    static void Describe(Fields<MapWayElement>& f) {
        f.template Base<MapElementOf<TMapNode>>();
        f("_way", &MapWayElement::_way);
    }

    MapWayBlock& Way() { return _way; }

protected:
    // There is no editor: the block is validated when the element starts.
    void DoInitialize() override { _way.Validate(); }
    void DoRefresh() override { _way.Refresh(); }

    MapWayBlock _way;
};

} // namespace corvane
