/*
 * Finds the rectangle at a depth by interpolating between two given ones, and tests or clamps a
 * point against it, depth first.
 */
#include "game/presentation/lobby/camera_bounds.h"

#include "base/fields/math_fields.h"
#include "base/math/scalar.h"

#include <algorithm>

namespace corvane {

void CameraBounds::Describe(Fields<CameraBounds>& f) {
    f("_zFrom", &CameraBounds::_zFrom);
    f("_rectFrom", &CameraBounds::_rectFrom);
    f("_zTo", &CameraBounds::_zTo);
    f("_rectTo", &CameraBounds::_rectTo);
}

Rect CameraBounds::RectAt(float z) const {
    // For depths 0 and 10, z = 5 gives a = 0.5, so widths 4 and 8 give 6. Equal depths take 0
    // instead of dividing by zero.
    const float a = Math::Approximately(_zFrom, _zTo) ? 0.0f : (z - _zFrom) / (_zTo - _zFrom);
    const Vector2 center = Vector2::Lerp(_rectFrom.Center(), _rectTo.Center(), a);
    const Vector2 size = Vector2::Lerp(_rectFrom.Size(), _rectTo.Size(), a);
    return Rect(center - size / 2, size);
}

bool CameraBounds::Contains(Vector3 p) const {
    if (p.z < std::min(_zFrom, _zTo) || p.z > std::max(_zFrom, _zTo))
        return false;
    const Rect rect = RectAt(p.z);
    return p.x >= rect.XMin() && p.x <= rect.XMax() && p.y >= rect.YMin() && p.y <= rect.YMax();
}

Vector3 CameraBounds::Clamp(Vector3 p) const {
    const float z = std::clamp(p.z, std::min(_zFrom, _zTo), std::max(_zFrom, _zTo));
    const Rect rect = RectAt(z);
    // The upper bound is kept at or above the lower one, as std::clamp requires, even for a
    // rectangle of negative size.
    return {std::clamp(p.x, rect.XMin(), std::max(rect.XMin(), rect.XMax())),
            std::clamp(p.y, rect.YMin(), std::max(rect.YMin(), rect.YMax())), z};
}

} // namespace corvane
