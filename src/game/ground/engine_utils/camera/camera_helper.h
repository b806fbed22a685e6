#pragma once

#include "engine/graphics/camera.h"

#include <optional>

namespace corvane {

class EventSystem;

// Tests of world points against the screen, the camera's pixels and the safe area.
class CameraHelper {
public:
    static bool InSafeArea(const Camera& camera, Vector3 point);
    // With a margin in world units, kept free on every side.
    static bool InSafeArea(const Camera& camera, Vector3 point, Vector2 offset);
    // Within the rectangle of the screen, or of the camera's pixels when none is given.
    static bool IsVisible(const Camera& camera, Vector3 point, std::optional<Rect> rect = {});
    // The middle of the bottom edge of the far view, and the size (bottom width, height) of that section.
    static Vector3 CalculateFrustumBottomHalf(const Camera& camera, Vector2& scale);
    // Whether the frontmost thing under the point is on the UI layer.
    static bool IsMouseOverUi(EventSystem* eventSystem, Vector2 position);
};

// The screen's diagonal, taken once: later changes of size are not seen.
class ScreenHelper {
public:
    static float ScreenMagnitude();
    static float ScreenSqrMagnitude();
    static float GetScreenPercentMagnitude(float percent) { return ScreenMagnitude() * percent / 100; }
    static float GetScreenPercentSqrMagnitude(float percent) {
        return ScreenSqrMagnitude() * percent * percent / 10000;
    }
    // Whether the element's place, as the UI camera sees it, lies on the screen.
    static bool VisibleOnScreen(const SceneObject& element);
};

} // namespace corvane
