#pragma once

#include "base/fields/fields.h"
#include "base/math/geometry.h"

namespace corvane {

// A volume whose cross-section is a rectangle that changes linearly with depth: where the lobby camera may stand.
struct CameraBounds {
    float _zFrom = 0;
    Rect _rectFrom;
    float _zTo = 0;
    Rect _rectTo;

    static void Describe(Fields<CameraBounds>& f);

    float ZFrom() const { return _zFrom; }
    float ZTo() const { return _zTo; }
    const Rect& RectFrom() const { return _rectFrom; }
    const Rect& RectTo() const { return _rectTo; }

    // The cross-section at a depth; both depths equal give the first rectangle everywhere.
    Rect RectAt(float z) const;
    // Borders are inside.
    bool Contains(Vector3 p) const;
    Vector3 Clamp(Vector3 p) const;
};

} // namespace corvane
