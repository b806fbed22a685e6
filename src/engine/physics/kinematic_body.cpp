/*
 * Moves a scene object by its velocities, one fixed step per Advance, and keeps the physics list
 * in line with whether the body takes part. Reseat is where the two meet: a change of simulation
 * or the body's end leads there, and it adds or removes the body and then has the colliders
 * beneath follow. Position and rotation live in the scene node, so the setters write straight to
 * it.
 */
#include "engine/physics/kinematic_body.h"

#include "base/class_cast.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace corvane {
namespace {

const Registered<KinematicBody> registered;

// The first body on the object, as GetComponent finds it, with the casts that fail learnt once: spawns and returns of
// pooled objects ask it of every object above and below theirs.
const KinematicBody* BodyOn(const SceneObject& object) {
    for (const Ptr<Component>& component : object.Components()) {
        if (const auto* body = ClassCast<KinematicBody>(component.Get()))
            return body;
    }
    return nullptr;
}

Quaternion AboutZ(float degrees) {
    // A quaternion holds half the angle: 90 degrees gives a z and w of about 0.707 each.
    const float half = degrees * Math::DegToRad / 2;
    return {0, 0, Math::Sin(half), Math::Cos(half)};
}

} // namespace

void KinematicBody::Describe(Fields<KinematicBody>& f) {
    f("Velocity", &KinematicBody::Velocity);
    f("AngularVelocity", &KinematicBody::AngularVelocity);
    f("IsSwept", &KinematicBody::IsSwept);
    f("IsInterpolated", &KinematicBody::IsInterpolated);
    f("FreezesRotation", &KinematicBody::FreezesRotation);
    f("IsSimulated", &KinematicBody::_isSimulated);
}

void KinematicBody::SetSimulated(bool isSimulated) {
    if (std::exchange(_isSimulated, isSimulated) != isSimulated)
        Reseat();
}

void KinematicBody::SetPosition(Vector2 position) {
    Node().SetPosition(Vector3(position, Node().Position().z));
}

float KinematicBody::Rotation() const {
    // Read off the up axis, which a ship keeps while it banks.
    const Vector3 up = Node().Up();
    // An up of (0, 1) reads as 0 degrees and one of (-1, 0) as 90, so angles grow
    // counterclockwise.
    return Math::Atan2(-up.x, up.y) * Math::RadToDeg;
}

void KinematicBody::SetRotation(float degrees) {
    const Quaternion rotation = Node().Rotation();
    const bool isTilted = rotation.x != 0 || rotation.y != 0;
    // A tilted object is turned only by the difference, which keeps its tilt: from 30 to 90
    // degrees it turns by 60 about the world's Z.
    Node().SetRotation(isTilted ? (AboutZ(degrees - Rotation()) * rotation).Normalized() : AboutZ(degrees));
}

std::vector<Ref<Collider>> KinematicBody::Colliders() const {
    std::vector<Ref<Collider>> colliders = Node().GetComponentsInChildren<Collider>(Inactive::Include);
    // Colliders further down may belong to another body.
    std::erase_if(colliders, [this](const Ref<Collider>& collider) { return collider->Body().Get() != this; });
    return colliders;
}

void KinematicBody::OnDestroy() {
    _isGone = true;
    Reseat();
}

void KinematicBody::OnParentChanged() {
    if (IsListed())
        Physics::Current().Sort(*this);
}

size_t KinematicBody::CarriersAbove() const {
    size_t carriers = 0;
    for (const SceneObject* above = Node().Parent().Get(); above; above = above->Parent().Get()) {
        // An unlisted body is not counted, but the climb goes on past it.
        if (const KinematicBody* body = BodyOn(*above); body && body->IsListed())
            ++carriers;
    }
    return carriers;
}

// Looks only below its own object, and unlike CarriersAbove also counts bodies that are not
// listed.
bool KinematicBody::CarriesBodies() const {
    bool found = false;
    for (const Ptr<SceneObject>& child : Node().Children()) {
        child->Walk(Inactive::Include, [&found](const SceneObject& object) {
            found = BodyOn(object) != nullptr;
            return !found;
        });
        if (found)
            return true;
    }
    return false;
}

void KinematicBody::Reseat() {
    const bool moves = IsActiveAndEnabled() && TakesPart();
    if (moves && !IsListed())
        Physics::Current().Add(*this);
    else if (!moves && IsListed())
        Physics::Current().Remove(*this);

    Node().Walk(Inactive::Include, [](const SceneObject& object) {
        for (const Ptr<Component>& component : object.Components()) {
            if (auto* collider = ClassCast<Collider>(component.Get()))
                collider->Reseat();
        }
        return true;
    });
}

void KinematicBody::Advance() {
    // Stored before the early return, so a body at rest holds zero and not its last motion.
    _motion = Velocity * Time::FixedDelta;
    const float turn = FreezesRotation ? 0 : AngularVelocity * Time::FixedDelta;
    if (_motion == Vector2::Zero && turn == 0)
        return;

    SceneObject& node = Node();
    // One infinity or NaN among the three spoils the sum, so a single test covers them all.
    if (!std::isfinite(_motion.x + _motion.y + turn)) {
        // It would leave the object nowhere for good, also after a return to its pool.
        _motion = Vector2::Zero;
        return;
    }

    const Vector3 position = node.Position() + Vector3(_motion);
    const Quaternion rotation = turn == 0 ? node.Rotation() : (AboutZ(turn) * node.Rotation()).Normalized();
    if (IsInterpolated)
        node.Glide(position, rotation);
    else
        node.SetPositionAndRotation(position, rotation);
}

} // namespace corvane
