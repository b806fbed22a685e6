#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"

namespace corvane {

// Something with a place and a turn in the world that others can follow or move: a ship, a body, a weapon.
class ITransformProvider {
public:
    virtual ~ITransformProvider() = default;

    virtual Vector3 Position() const = 0;
    virtual void SetPosition(Vector3 position) = 0;
    virtual Quaternion Rotation() const = 0;
    virtual void SetRotation(Quaternion rotation) = 0;
};

namespace ITransformProviderHelper {

// A component counts only while its object is active in the scene; any other provider always does.
bool IsValidTransformProvider(const ITransformProvider* target);

} // namespace ITransformProviderHelper
} // namespace corvane
