#pragma once

#include "engine/input/input.h"

#include <array>
#include <span>

namespace corvane {

// The one touch that the game follows in a frame. Id -1 means none.
struct Touch {
    int Id = -1;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;
    Vector2 DeltaPosition;

    // Whether any finger is on the screen at this moment.
    static bool HasActiveTouch();
};

// One frame's raw input: the device's touches, or the first mouse button.
struct InputInfo {
    bool IsTouchMode = false;
    std::span<const TouchPoint> Touches;
    bool IsMousePressed = false;  // Went down in this frame.
    bool IsMouseReleased = false; // Went up in this frame.
    bool IsMouseDown = false;
    Vector2 MousePosition;
};

// Boils a frame's touches down to one: the finger that moved farthest, or else the first that began or ended. The
// mouse plays finger 0.
class TouchDetector {
public:
    static constexpr int MaxTouchesCount = 100; // Higher finger ids are ignored.

    const Touch& ActiveTouch() const { return _activeTouch; }

    void Update(const InputInfo& info);

private:
    void UpdateTouches(std::span<const TouchPoint> touches);
    void UpdateMouse(const InputInfo& info);

    Touch _activeTouch;
    std::array<Vector2, MaxTouchesCount> _lastPositions{};
    std::array<Vector2, MaxTouchesCount> _deltaPositions{};
    // A press and a release in one frame: the release is told in the next.
    bool _releasePending = false;
    // A press that came while a release was still to be told, and whether it was let go in that frame too.
    bool _pressPending = false;
    bool _pendingPressReleased = false;
};

} // namespace corvane
