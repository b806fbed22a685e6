#pragma once

#include "base/math/geometry.h"
#include "engine/scene/scene_object.h"

namespace corvane {

// A box, in its object's space, by which a thing in the world takes pointer events.
class HitBox : public Component {
public:
    Vector3 Center;
    Vector3 Size = Vector3::One;

    static void Describe(Fields<HitBox>& f);

    // How far along the ray it is met.
    std::optional<float> Raycast(const Ray& ray) const;

    void OnEnable() override;
    void OnDisable() override;
};

// While it is enabled, taps reach the hit boxes that the camera on its object sees. That camera's canvases come first.
class ObjectRaycaster : public Component {
public:
    int LayerMask = -1;

    static void Describe(Fields<ObjectRaycaster>& f);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace corvane
