/*
 * Resolves a name to a single value of an object or of one of its components, then reads and
 * writes it as a float or an asset. Find takes the active flag and the placement axes itself and
 * leaves other dotted names to FindInComponent. Reads and writes go straight through the stored
 * object or component without a check, so a caller that keeps a field has to ask IsGone first.
 */
#include "engine/animation/animated_field.h"

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace corvane {
namespace {

Vector3 WithAxis(Vector3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

} // namespace

std::optional<AnimatedField> AnimatedField::Find(SceneObject& object, std::string_view name) {
    AnimatedField field;
    field._object = &object;
    // A new field has Kind::Active already, so the object is all it needs.
    if (name == "Active")
        return field;

    const size_t dot = name.find('.');
    // A bare "Position" ends here too, as it names three values and not one.
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view head = name.substr(0, dot);
    const std::string_view rest = name.substr(dot + 1);

    static constexpr std::pair<std::string_view, Kind> placements[] = {
        {"Position", Kind::Position}, {"Rotation", Kind::Rotation}, {"Scale", Kind::Scale}};
    for (const auto& [placement, kind] : placements) {
        if (head == placement && (rest == "x" || rest == "y" || rest == "z")) {
            field._kind = kind;
            // The test above leaves one letter, so "y" gives 'y' - 'x' = 1.
            field._axis = rest[0] - 'x';
            return field;
        }
    }
    return FindInComponent(object, head, rest);
}

std::optional<AnimatedField> AnimatedField::FindInComponent(SceneObject& object, std::string_view className,
                                                            std::string_view path) {
    for (const Ptr<Component>& component : object.Components()) {
        if (!component->Class().IsA(className))
            continue;
        AnimatedField field;
        field._object = &object;
        field._component = component;
        field._kind = Kind::Enabled;
        // Tested before the listed fields, so a listed field of that name is not reachable.
        if (path == "Enabled")
            return field;
        if (const std::optional<FieldPath> found = FieldPath::Find(component->Class(), path)) {
            field._kind = Kind::Listed;
            field._path = *found;
            // A field of another type does not end the search: a later component of the class may
            // still match.
            if (found->IsNumeric() || field.IsAsset())
                return field;
        }
    }
    return std::nullopt;
}

bool AnimatedField::IsSameAs(const AnimatedField& other) const {
    if (_object != other._object || _component != other._component || _kind != other._kind || _axis != other._axis)
        return false;
    // Listed fields are the same if they lead to the same address. Record goes through the
    // component, so IsGone has to come first; one check does for both, as the components are equal
    // by now.
    return _kind != Kind::Listed || (!IsGone() && _path.In(Record()) == other._path.In(Record()));
}

bool AnimatedField::IsAsset() const {
    return _kind == Kind::Listed && _path.Type().Kind == ValueKind::Reference &&
           _path.Type().As<ReferenceType>().IsShared;
}

bool AnimatedField::IsStepped() const {
    if (_kind == Kind::Listed)
        return _path.Type().Kind == ValueKind::Bool || _path.Type().Kind == ValueKind::Enum || IsAsset();
    return _kind == Kind::Active || _kind == Kind::Enabled;
}

float AnimatedField::Get() const {
    switch (_kind) {
    case Kind::Position: return _object->LocalPosition()[_axis];
    case Kind::Rotation: return Math::DeltaAngle(0, _object->LocalEulerAngles()[_axis]);
    case Kind::Scale: return _object->LocalScale()[_axis];
    case Kind::Active: return _object->IsActive() ? 1 : 0;
    case Kind::Enabled: return _component->Enabled() ? 1 : 0;
    case Kind::Listed: return IsAsset() ? 0 : _path.Get(Record());
    }
    return 0;
}

bool AnimatedField::Set(float value) const {
    const float before = Get();
    if (value == before)
        return false;
    switch (_kind) {
    case Kind::Position: _object->SetLocalPosition(WithAxis(_object->LocalPosition(), _axis, value)); break;
    case Kind::Scale: _object->SetLocalScale(WithAxis(_object->LocalScale(), _axis, value)); break;
    case Kind::Active: _object->SetActive(value >= 0.5f); break;
    case Kind::Enabled: _component->SetEnabled(value >= 0.5f); break;
    // The field's type may not hold the exact number, so the change is judged by reading it back.
    case Kind::Listed: _path.Set(Record(), value); return Get() != before;
    case Kind::Rotation: return false;
    }
    return true;
}

Ptr<Asset> AnimatedField::GetAsset() const {
    // For fields where IsAsset is true: the type is taken as a reference unchecked. A referenced
    // object that is no Asset gives null.
    return dynamic_cast<Asset*>(_path.Type().As<ReferenceType>().Get(_path.In(Record())));
}

bool AnimatedField::SetAsset(const Ptr<Asset>& asset) const {
    return asset != GetAsset() && _path.Type().As<ReferenceType>().Set(_path.In(Record()), asset.Get());
}

} // namespace corvane
