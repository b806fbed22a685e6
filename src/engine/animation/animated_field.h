#pragma once

#include "engine/scene/component.h"

#include <optional>

namespace corvane {

class Asset;

// One number, or one asset, that a clip can write: an axis of an object's placement, its active flag, or a listed
// field of a component.
class AnimatedField {
public:
    // The name is as in ClipTrack::Field. Nothing if it leads to no such single value.
    static std::optional<AnimatedField> Find(SceneObject& object, std::string_view name);

    bool IsSameAs(const AnimatedField& other) const;
    bool IsGone() const { return _component.WasSet() ? !_component : !_object; }
    bool IsAngle() const { return _kind == Kind::Rotation; }
    bool IsAsset() const;
    // Whether it has no values between two others.
    bool IsStepped() const;
    // Which of x, y and z, for a placement.
    int Axis() const { return _axis; }

    const Ref<SceneObject>& Node() const { return _object; }
    // The component that has to be told of a write, if any.
    Ref<Component> Holder() const { return _kind == Kind::Listed ? _component : nullptr; }

    float Get() const;
    // Says whether the value changed. An angle is not set here: Pose writes the three of a rotation together.
    bool Set(float value) const;
    Ptr<Asset> GetAsset() const;
    bool SetAsset(const Ptr<Asset>& asset) const;

private:
    enum class Kind : uint8_t { Position, Rotation, Scale, Active, Enabled, Listed };

    static std::optional<AnimatedField> FindInComponent(SceneObject& object, std::string_view className,
                                                        std::string_view path);
    void* Record() const { return _component->Class().AddressOf(*_component); }

    Ref<SceneObject> _object;
    Ref<Component> _component;
    FieldPath _path;
    Kind _kind = Kind::Active;
    int _axis = 0;
};

} // namespace corvane
