// The half of SceneObject that knows where it is.

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace corvane {

void SceneObject::SetLocalPosition(Vector3 position) {
    if (std::exchange(_localPosition, position) == position)
        return;
    _glideStep = NoGlide;
    MarkWorldStale();
}

// A turn jumps without ending a glide in position: the start rotation now equals the new one, so
// DrawMatrix has no turn to blend.
void SceneObject::SetLocalRotation(Quaternion rotation) {
    if (std::exchange(_localRotation, rotation) == rotation)
        return;
    _glideFromRotation = rotation;
    MarkWorldStale();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (std::exchange(_localScale, scale) != scale)
        MarkWorldStale();
}

Quaternion SceneObject::Rotation() const {
    // Called for its effect: it brings _worldRotation up to date.
    LocalToWorld();
    return _worldRotation;
}

Vector3 SceneObject::WorldScale() const {
    if (!_parent)
        return _localScale;
    const Matrix4& matrix = LocalToWorld();
    // Projecting each column on the object's own axis keeps the sign: for a scale of -2 the dot
    // product gives -2, where the column's length would give 2.
    return {Vector3::Dot(matrix.Column(0).XYZ(), Right()), Vector3::Dot(matrix.Column(1).XYZ(), Up()),
            Vector3::Dot(matrix.Column(2).XYZ(), Forward())};
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * rotation : rotation);
}

void SceneObject::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    const Matrix4& matrix = LocalToWorld();
    return _onlyShifts ? world - matrix.Position() : matrix.Inverse().TransformPoint(world);
}

void SceneObject::SetWorldScale(Vector3 scale) {
    // With a local scale of one, WorldScale tells what the ancestors contribute along the present
    // axes, so the rotation must be set before this. Inherited 2 and wanted 6 give 3. A factor of
    // 0 cannot be undone, and the wanted value is stored undivided.
    SetLocalScale(Vector3::One);
    const Vector3 inherited = WorldScale();
    const auto undo = [](float wanted, float factor) { return factor != 0 ? wanted / factor : wanted; };
    SetLocalScale({undo(scale.x, inherited.x), undo(scale.y, inherited.y), undo(scale.z, inherited.z)});
}

void SceneObject::LookAt(Vector3 target, Vector3 up) {
    SetRotation(Quaternion::LookRotation(target - Position(), up));
}

void SceneObject::Glide(Vector3 position, Quaternion rotation) {
    // A second call in the same step keeps the first start: moved from 0 to 1 and then to 3, the
    // object is drawn passing from 0 to 3. The start is read before the setters run, as they clear
    // _glideStep and overwrite _glideFromRotation.
    const bool continues = _glideStep == Time::FixedStepCount();
    const Vector3 fromPosition = continues ? _glideFromPosition : _localPosition;
    const Quaternion fromRotation = continues ? _glideFromRotation : _localRotation;
    SetPositionAndRotation(position, rotation);
    if (!Time::InFixedStep())
        return;
    _glideStep = Time::FixedStepCount();
    _glideFromPosition = fromPosition;
    _glideFromRotation = fromRotation;
}

bool SceneObject::IsGliding() const {
    // A glide lapses by itself once the step count has moved on.
    return _glideStep == Time::FixedStepCount() || (_parent && _parent->IsGliding());
}

Matrix4 SceneObject::DrawMatrix() const {
    if (!IsGliding())
        return LocalToWorld();

    Vector3 position = _localPosition;
    Quaternion rotation = _localRotation;
    if (_glideStep == Time::FixedStepCount()) {
        const float blend = Time::FixedBlend();
        // The blend is in the parent's space: from 0 to 10 at 0.25 it gives 2.5. An ancestor's own
        // glide comes in through its DrawMatrix below.
        position = Vector3::Lerp(_glideFromPosition, position, blend);
        if (_glideFromRotation != rotation)
            rotation = Quaternion::Lerp(_glideFromRotation, rotation, blend);
    }
    // A part that sits on its gliding parent as it is, such as a bullet's picture, is drawn where the parent is.
    if (_parent && position == Vector3::Zero && rotation == Quaternion::Identity && _localScale == Vector3::One)
        return _parent->DrawMatrix();
    const Matrix4 local = Matrix4::Compose(position, rotation, _localScale);
    return _parent ? _parent->DrawMatrix() * local : local;
}

void SceneObject::RefreshWorld() const {
    _localToWorld = Matrix4::Compose(_localPosition, _localRotation, _localScale);
    _worldRotation = _localRotation;
    _onlyShifts = _localRotation == Quaternion::Identity && _localScale == Vector3::One;
    if (_parent) {
        const Matrix4& outer = _parent->LocalToWorld();
        // Under a parent that only shifts, adding its three offsets is the whole product, and the
        // world rotation stays the local one. A parent at 10 and a child at 2 give 12.
        if (_parent->_onlyShifts) {
            for (int row = 0; row < 3; ++row)
                _localToWorld(row, 3) += outer(row, 3);
        } else {
            _localToWorld = outer * _localToWorld;
            _worldRotation = _parent->_worldRotation * _localRotation;
            _onlyShifts = false;
        }
    }
    _worldIsStale = false;
    // Counts refreshes, not moves: several moves between two readings raise it once.
    ++_placementVersion;
}

void SceneObject::MarkWorldStale() {
    // Stopping here relies on the descendants of a stale object being stale too. RefreshWorld
    // keeps that rule by refreshing the parent before it clears the object's own flag.
    if (std::exchange(_worldIsStale, true))
        return;
    for (const Ptr<SceneObject>& child : _children)
        child->MarkWorldStale();
}

} // namespace corvane
