/*
 * Moves and scales colliders so that they match what the camera shows of an object lying in front
 * of or behind the game plane. OnCreate saves each collider's authored offset and size, and every
 * Project pass computes from those saved values, so repeated passes do not add up. The components
 * run Project from the game loop while enabled and put the authored shape back when disabled.
 * Boxes share a base class with a fixed-step and a per-frame variant, while circles repeat the
 * same scheme with a radius.
 */
#include "game/model/battle/combat/collider_projectors.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/camera.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"

#include <cmath>
#include <optional>

namespace corvane {
namespace {

const Registered<BoxCollider2DProjectorBase, BoxCollider2DProjector, BoxCollider2DProjectorUpdate,
                 CircleCollider2DProjector>
    registered;

// Where the camera sees the saved centre on the game plane, brought back to the object's own plane, with the
// perspective ratio; none when the object's plane is not met.
std::optional<std::pair<Vector2, float>> ProjectCentre(const SceneObject& node, Vector2 offset) {
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const Vector3 p = node.TransformPoint(Vector3(offset, 0));
    // p is the saved centre in the world, and o is the point on the plane z = 0 that the camera
    // sees in the same place.
    const Vector3 o = MathUtils::Project(camera.Get(), p, 0);
    const Vector3 eye = camera ? camera->Node().Position() : Vector3::Zero;
    // The two distances from the eye give the scale. With the eye at z -10 and p straight ahead at
    // z 10, dp is 20 and d0 is 10, so the ratio is 0.5 and a box 4 wide becomes 2 wide.
    const float dp = Vector3::Distance(eye, p);
    const float d0 = Vector3::Distance(eye, o);
    bool hit = false;
    const Plane own(node.Forward(), node.Position());
    // The step from o to the object's plane runs along z, so x and y stay where the player sees
    // them. A miss with a nonzero distance is still used, as a signed step; only a miss at about 0
    // yields no result.
    const float distance = MathUtils::PlaneRaycast(own, o, Vector3::Forward, hit);
    if (!hit && Math::Approximately(distance, 0))
        return std::nullopt;
    const Vector3 local = node.InverseTransformPoint(o + Vector3::Forward * distance);
    // The offset of a collider is local to its node, hence the inverse transform. The ratio falls
    // back to 1 when the eye sits on p, which avoids a division by zero.
    return std::pair{local.XY(), dp > 0 ? d0 / dp : 1};
}

} // namespace

void BoxCollider2DProjectorBase::Describe(Fields<BoxCollider2DProjectorBase>& f) {
    f("MinChange", &BoxCollider2DProjectorBase::_minChange);
    f("Colliders", &BoxCollider2DProjectorBase::_colliders);
}

void BoxCollider2DProjectorBase::OnPrepare() {
    if (_colliders.empty())
        _colliders = Node().GetComponents<BoxCollider>();
}

void BoxCollider2DProjectorBase::OnCreate() {
    OnPrepare();
    _data.clear();
    // A missing collider still gets a blank entry, because _data and _colliders are matched by
    // index.
    for (const Ref<BoxCollider>& collider : _colliders)
        _data.push_back(collider ? Data{collider->Offset(), collider->Size()} : Data{});
}

void BoxCollider2DProjectorBase::Project() {
    for (size_t i = 0; i < _colliders.size() && i < _data.size(); ++i) {
        const Ref<BoxCollider>& collider = _colliders[i];
        if (!collider)
            continue;
        const auto projected = ProjectCentre(Node(), _data[i].Offset);
        if (!projected)
            continue;
        const Vector2 size = _data[i].Size * projected->second;
        // The comparison is with the collider's present shape, so slow drift adds up until it
        // counts. At the default 0.2, a shift of 0.15 with no change in size is skipped, but a
        // shift of 0.25 updates both values.
        if (Vector2::Distance(projected->first, collider->Offset()) < _minChange &&
            Vector2::Distance(size, collider->Size()) < _minChange)
            continue;
        collider->SetOffset(projected->first);
        collider->SetSize(size);
    }
}

void BoxCollider2DProjectorBase::Restore() {
    for (size_t i = 0; i < _colliders.size() && i < _data.size(); ++i)
        if (_colliders[i]) {
            _colliders[i]->SetOffset(_data[i].Offset);
            _colliders[i]->SetSize(_data[i].Size);
        }
}

void BoxCollider2DProjector::OnEnable() {
    LoopManager::Register(this);
}

void BoxCollider2DProjector::OnDisable() {
    // Unregistering comes first, so that the restored shape is not projected again.
    LoopManager::Unregister(this);
    Restore();
}

void BoxCollider2DProjectorUpdate::OnEnable() {
    LoopManager::Register(this);
}

void BoxCollider2DProjectorUpdate::OnDisable() {
    LoopManager::Unregister(this);
    Restore();
}

void CircleCollider2DProjector::Describe(Fields<CircleCollider2DProjector>& f) {
    f("MinChange", &CircleCollider2DProjector::_minChange);
    f("Colliders", &CircleCollider2DProjector::_colliders);
}

void CircleCollider2DProjector::OnPrepare() {
    if (_colliders.empty())
        _colliders = Node().GetComponents<CircleCollider>();
}

void CircleCollider2DProjector::OnCreate() {
    OnPrepare();
    _data.clear();
    for (const Ref<CircleCollider>& collider : _colliders)
        _data.push_back(collider ? Data{collider->Offset(), collider->Radius()} : Data{});
}

void CircleCollider2DProjector::Project() {
    for (size_t i = 0; i < _colliders.size() && i < _data.size(); ++i) {
        const Ref<CircleCollider>& collider = _colliders[i];
        if (!collider)
            continue;
        const auto projected = ProjectCentre(Node(), _data[i].Offset);
        if (!projected)
            continue;
        const float radius = _data[i].Radius * projected->second;
        // Both the shift and the change in radius must stay under the threshold for the circle to
        // be left alone.
        if (Vector2::Distance(projected->first, collider->Offset()) < _minChange &&
            std::abs(radius - collider->Radius()) < _minChange)
            continue;
        collider->SetOffset(projected->first);
        collider->SetRadius(radius);
    }
}

void CircleCollider2DProjector::OnEnable() {
    LoopManager::Register(this);
}

void CircleCollider2DProjector::OnDisable() {
    LoopManager::Unregister(this);
    // These are the saved authored values, so the next time it is enabled it starts from the
    // original circle.
    for (size_t i = 0; i < _colliders.size() && i < _data.size(); ++i)
        if (_colliders[i]) {
            _colliders[i]->SetOffset(_data[i].Offset);
            _colliders[i]->SetRadius(_data[i].Radius);
        }
}

} // namespace corvane
