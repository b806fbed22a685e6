/*
 * Meets world rays with boxes that lie in object space, and keeps the event system's lists of
 * boxes and raycasters to those now enabled.
 */
#include "engine/canvas/events/object_hits.h"

#include "engine/canvas/events/event_system.h"

namespace corvane {
namespace {

const Registered<HitBox, ObjectRaycaster> registered;

} // namespace

void HitBox::Describe(Fields<HitBox>& f) {
    f("Center", &HitBox::Center);
    f("Size", &HitBox::Size);
}

std::optional<float> HitBox::Raycast(const Ray& ray) const {
    // An object scaled to zero along an axis has no inverse matrix to bring the ray in with.
    if (Node().LocalToWorld().Determinant() == 0)
        return std::nullopt;
    const Matrix4 toLocal = Node().WorldToLocal();
    const Ray local(toLocal.TransformPoint(ray.Origin), toLocal.TransformVector(ray.Direction));
    const std::optional<float> distance = Bounds(Center, Size).Raycast(local);
    if (!distance)
        return std::nullopt;
    // Under a scaled object the distance along the local ray need not be a world length, so the
    // point is taken back to the world and measured there.
    return Vector3::Distance(ray.Origin, Node().TransformPoint(local.PointAt(*distance)));
}

void HitBox::OnEnable() {
    EventSystem::Get()._hitBoxes.emplace_back(this);
}

void HitBox::OnDisable() {
    std::erase(EventSystem::Get()._hitBoxes, this);
}

void ObjectRaycaster::Describe(Fields<ObjectRaycaster>& f) {
    f("LayerMask", &ObjectRaycaster::LayerMask);
}

void ObjectRaycaster::OnEnable() {
    EventSystem::Get()._raycasters.emplace_back(this);
}

void ObjectRaycaster::OnDisable() {
    std::erase(EventSystem::Get()._raycasters, this);
}

} // namespace corvane
