/*
 * Lays a way segment out towards a target and hands its shader values to its renderers. Update
 * turns the transform, stretches the arm and keeps the new length as the tiling. Neither Update
 * nor the progress setters touch a renderer, so their values show after the next Refresh.
 */
#include "game/presentation/screens/map/map_way_block.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/renderers/renderer.h"

#include <cmath>

namespace corvane {

namespace {

const PropertyId& TilingId() {
    static const PropertyId id("_Tiling");
    return id;
}
const PropertyId& Progress0Id() {
    static const PropertyId id("_Progress0");
    return id;
}
const PropertyId& Progress1Id() {
    static const PropertyId id("_Progress1");
    return id;
}

} // namespace

void MapWayBlock::Describe(Fields<MapWayBlock>& f) {
    f("_arm", &MapWayBlock::_arm);
    f("_renderers", &MapWayBlock::_renderers);
    f("_scale", &MapWayBlock::_scale);
    f("_tilingScale", &MapWayBlock::_tilingScale);
    f("_tiling", &MapWayBlock::_tiling);
    f("_progress0", &MapWayBlock::_progress0);
    f("_progress1", &MapWayBlock::_progress1);
}

void MapWayBlock::Update(SceneObject& transform, Vector3 targetPosition, float offset, float targetOffset) {
    const Vector3 direction = (targetPosition - transform.Position()).Normalized();
    // The look rotation, then the turn of +Y into +Z: the segment's local up ends on the target.
    transform.SetRotation(Quaternion::LookRotation(direction, Vector3(0, 0, -1)) * Quaternion::Euler(90, 0, 0));
    if (!_arm)
        return;
    _arm->SetLocalPosition(Vector3(0, offset, 0));
    Vector3 from = _arm->Position();
    Vector3 to = targetPosition;
    // The arm's scale counts in its parent's units, so both ends move into the parent's space
    // before they are measured.
    if (const Ref<SceneObject> parent = _arm->Parent()) {
        from = parent->InverseTransformPoint(from);
        to = parent->InverseTransformPoint(to);
    }
    // The start offset is already in the arm's position, so just the target's is taken off. With
    // the arm right under an unscaled transform 12 from the target, offset 2, target offset 1 and
    // _scale 3, the length is (10 - 1) / 3 = 3.
    const float length = (Vector3::Distance(from, to) - targetOffset) / _scale;
    _tiling = length;
    const Vector3 scale = _arm->LocalScale();
    _arm->SetLocalScale(Vector3(scale.x, length, scale.z));
}

void MapWayBlock::Refresh() {
    for (const Ref<Renderer>& renderer : _renderers)
        if (renderer)
            SetProperties(*renderer);
}

// One block serves every renderer, so that a refresh each frame allocates nothing once it has its entries.
void MapWayBlock::SetProperties(Renderer& renderer) {
    // Starts from the renderer's present overrides, so properties other than these three survive
    // the write back.
    _propertyBlock = renderer.Overrides;
    _propertyBlock.SetFloat(TilingId(), _tilingScale * _tiling);
    _propertyBlock.SetFloat(Progress0Id(), _progress0);
    _propertyBlock.SetFloat(Progress1Id(), _progress1);
    renderer.Overrides = _propertyBlock;
}

void MapWayBlock::Validate() {
    // Update divides by this value, so one near zero would blow the length up.
    if (std::abs(_scale) < 1e-5f)
        _scale = 1;
    if (std::abs(_tilingScale) < 1e-5f)
        _tilingScale = 1;
    if (_arm)
        _tiling = _arm->LocalScale().y;
}

} // namespace corvane
