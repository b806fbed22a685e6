/*
 * Answers questions of visibility by projecting world points to screen pixels and testing them
 * against rectangles. The camera tests keep no state and read the camera at each call, while the
 * screen's diagonal is cached in function-local statics.
 */
#include "game/ground/engine_utils/camera/camera_helper.h"

#include "engine/canvas/events/event_system.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/constants.h"
#include "game/ground/engine_utils/camera/game_camera.h"

namespace corvane {
namespace {

// Takes the margin off all four sides: 100 by 50 at the origin, shrunk by (10, 5), becomes 80 by
// 40 at (10, 5).
Rect Shrunk(Rect rect, Vector2 by) {
    return {rect.Min() + by, rect.Size() - by * 2};
}

Vector2 ScreenSize() {
    return Screen::Size().ToVector2();
}

} // namespace

bool CameraHelper::InSafeArea(const Camera& camera, Vector3 point) {
    const Vector2 screen = camera.WorldToScreenPoint(point).XY();
    // Both rectangles are in screen pixels, and the point must lie in each: a narrowed viewport
    // can end before the safe area does.
    return Constants::GetSafeCameraArea().Contains(screen) && camera.PixelRect().Contains(screen);
}

bool CameraHelper::InSafeArea(const Camera& camera, Vector3 point, Vector2 offset) {
    // One mapping serves all three projections, so the point and its margin are measured alike.
    const CameraMapping mapping = camera.Mapping();
    const Vector3 screen = mapping.WorldToScreenPoint(point);
    // The world margin becomes pixels by projecting a second point that far away. In a perspective
    // view the same offset therefore gives fewer pixels the farther the point is.
    const float dx = (mapping.WorldToScreenPoint(point + Vector3::Right * offset.x) - screen).Length();
    const float dy = (mapping.WorldToScreenPoint(point + Vector3::Up * offset.y) - screen).Length();
    const Vector2 margin(dx, dy);
    return Shrunk(Constants::GetSafeCameraArea(), margin).Contains(screen.XY()) &&
           Shrunk(mapping.Pixels, margin).Contains(screen.XY());
}

bool CameraHelper::IsVisible(const Camera& camera, Vector3 point, std::optional<Rect> rect) {
    return rect.value_or(camera.PixelRect()).Contains(camera.WorldToScreenPoint(point).XY());
}

Vector3 CameraHelper::CalculateFrustumBottomHalf(const Camera& camera, Vector2& scale) {
    // One unit short of the far plane, so that what is placed on this section is not clipped by
    // it.
    const auto corners = camera.FrustumCorners(camera.FarClip - 1);
    const Matrix4 toWorld = camera.ViewToWorld();
    const Vector3 bottomLeft = toWorld.TransformPoint(corners[0]);
    const Vector3 topLeft = toWorld.TransformPoint(corners[1]);
    const Vector3 topRight = toWorld.TransformPoint(corners[2]);
    const Vector3 bottomRight = toWorld.TransformPoint(corners[3]);
    const Vector3 bottom = (bottomLeft + bottomRight) / 2;
    const Vector3 top = (topLeft + topRight) / 2;
    // The height runs between the middles of the top and bottom edges, in world units.
    scale = {Vector3::Distance(bottomLeft, bottomRight), Vector3::Distance(top, bottom)};
    return bottom;
}

bool CameraHelper::IsMouseOverUi(EventSystem* eventSystem, Vector2 position) {
    if (!eventSystem)
        return false;
    const std::vector<Ref<SceneObject>> hits = eventSystem->AllHitsAt(position);
    // Only the first hit counts, so a UI element behind something on another layer gives false.
    return !hits.empty() && hits.front() && hits.front()->Layer() == Constants::UILayer;
}

float ScreenHelper::ScreenMagnitude() {
    static const float magnitude = ScreenSize().Length();
    return magnitude;
}

float ScreenHelper::ScreenSqrMagnitude() {
    // Fixed at its own first call, apart from ScreenMagnitude.
    static const float squared = ScreenSize().LengthSquared();
    return squared;
}

bool ScreenHelper::VisibleOnScreen(const SceneObject& element) {
    // Without a camera the canvas lies on the screen itself.
    const Ref<Camera> camera = GameCamera::UICamera();
    const Vector3 screen = camera ? camera->WorldToScreenPoint(element.Position()) : element.Position();
    return Rect(Vector2::Zero, ScreenSize()).Contains(screen.XY());
}

} // namespace corvane
