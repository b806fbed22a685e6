/*
 * Keeps a collider's place in the simulation and its world shape in step with its object. Changes
 * of state, parent, layer or trigger all go through Reseat, which compares the present terms with
 * the seat. The shape is instead refreshed lazily, when WorldShape finds it stale or the object
 * moved.
 */
#include "engine/physics/collider.h"

#include "base/class_cast.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace corvane {
namespace {

// The first body on the object, gone or not, as GetComponent finds it, with the casts that fail learnt once.
KinematicBody* BodyOn(const SceneObject& object) {
    for (const Ptr<Component>& component : object.Components()) {
        if (auto* body = ClassCast<KinematicBody>(component.Get()))
            return body;
    }
    return nullptr;
}

} // namespace

void Collider::Describe(Fields<Collider>& f) {
    f("IsTrigger", &Collider::_isTrigger);
    f("Offset", &Collider::_offset);
}

void Collider::SetTrigger(bool isTrigger) {
    if (std::exchange(_isTrigger, isTrigger) != isTrigger)
        Reseat();
}

Ref<KinematicBody> Collider::Body() const {
    for (const SceneObject* object = &Node(); object; object = object->Parent().Get()) {
        KinematicBody* const body = BodyOn(*object);
        // A body that is gone does not end the search; it goes on with the parent.
        if (body && !body->_isGone)
            return Ref<KinematicBody>(body);
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    const Vector3 position = Node().Position();
    const Extent extent = WorldShape().WorldExtent();
    if (!extent.IsFinite())
        return {position, Vector3::Zero};
    return Bounds::FromMinMax(Vector3(extent.Min, position.z), Vector3(extent.Max, position.z));
}

bool Collider::Contains(Vector2 point) const {
    return WorldShape().OverlapWith(Probe::Point(point).AsConvex()).has_value();
}

void Collider::OnEnable() {
    Reseat();
    WorldShape(); // Takes its memory now, and not in the middle of a step.
}

void Collider::OnDestroy() {
    if (Physics* physics = World::Current().GetIfMade<Physics>())
        physics->_contacts.Forget(*this);
}

// Fields may have been written past SetTrigger and Reshape, so both the shape and the seat are
// checked anew.
void Collider::OnFieldsChanged() {
    _shapeIsStale = true;
    Reseat();
}

void Collider::Reseat() {
    KinematicBody* body = IsActiveAndEnabled() ? Body().Get() : nullptr;
    const bool takesPart = IsActiveAndEnabled() && (!body || body->TakesPart());
    if (IsSimulated()) {
        if (takesPart && _seat.Body == body && _seat.Layer == Node().Layer() && _seat.IsTrigger == _isTrigger)
            return;
        // Must come before Add, while the seat still holds the index by which the layer finds its
        // entry.
        Physics::Current().Remove(*this);
    }
    if (takesPart)
        Physics::Current().Add(*this, body);
}

void Collider::RefreshShape() const {
    const SceneObject& node = Node();
    const Matrix4& matrix = node.LocalToWorld();
    _placementVersion = node.PlacementVersion();
    _shape.Origin = matrix.Position().XY();

    const Frame frame{matrix.Column(0).XYZ(), matrix.Column(1).XYZ(), _offset};
    // The frame leaves out the position, so a mere move only sets the origin. The flag is needed
    // besides, since a new radius or size leaves the frame equal, and it is tested first so that
    // it is cleared either way.
    if (!std::exchange(_shapeIsStale, false) && frame == _frame)
        return;
    _frame = frame;
    _shape.Clear();
    Build(_shape, frame);
}

} // namespace corvane
