/*
 * Reduces a frame's raw input to one active touch. The touch path first measures the movement of
 * each finger it knows and then chooses among them; the mouse path is a small state machine on
 * finger 0 that spreads a press and release of one frame over two updates. Both share the stored
 * positions and the active touch, and movement is measured from one Update to the next.
 */
#include "game/ground/engine_utils/input/touch_detector.h"

#include "engine/scene/world.h"

namespace corvane {
namespace {

// Guards the array indices: ids 0 to 99 pass.
bool IsKnownFinger(int id) {
    return id >= 0 && id < TouchDetector::MaxTouchesCount;
}

} // namespace

bool Touch::HasActiveTouch() {
    return World::Find() && Input::Get().TouchCount() > 0;
}

void TouchDetector::Update(const InputInfo& info) {
    if (info.IsTouchMode)
        UpdateTouches(info.Touches);
    else
        UpdateMouse(info);
}

void TouchDetector::UpdateTouches(std::span<const TouchPoint> touches) {
    for (const TouchPoint& touch : touches) {
        if (!IsKnownFinger(touch.Id))
            continue;
        const auto id = static_cast<size_t>(touch.Id);
        // The stored position may belong to an earlier touch with the same id, so a new touch
        // starts with no movement instead of a jump.
        _deltaPositions[id] = touch.Phase == TouchPhase::Began ? Vector2::Zero : touch.Position - _lastPositions[id];
        _lastPositions[id] = touch.Position;
    }

    // With no movement the first new or ending touch wins; among equal movements the earlier one.
    const TouchPoint* chosen = nullptr;
    // If finger 0 begins, finger 1 moves 5 and finger 2 moves 8, the choice goes from 0 to 1 to 2.
    // A resting finger has moved 0, which is not above 0, so it is not chosen.
    float farthest = 0;
    for (const TouchPoint& touch : touches) {
        if (!IsKnownFinger(touch.Id))
            continue;
        const float moved = _deltaPositions[static_cast<size_t>(touch.Id)].Length();
        if (!chosen && touch.Phase == TouchPhase::Began) {
            chosen = &touch;
        } else if (!chosen && touch.IsOver()) {
            chosen = &touch;
            farthest = moved;
        } else if (moved > farthest) {
            chosen = &touch;
            farthest = moved;
        }
    }

    if (!chosen) {
        // Only the id is cleared; phase and position keep their old values, so readers must check
        // the id first.
        _activeTouch.Id = -1;
        return;
    }
    _activeTouch.Id = chosen->Id;
    _activeTouch.Phase = chosen->Phase;
    _activeTouch.Position = chosen->Position;
    _activeTouch.DeltaPosition = _deltaPositions[static_cast<size_t>(chosen->Id)];
}

void TouchDetector::UpdateMouse(const InputInfo& frame) {
    // If frame 1 holds both press and release, it gives Began, and frame 2 gives Ended here at the
    // same position. A press in frame 2 is put off and gives Began in frame 3.
    if (std::exchange(_releasePending, false)) {
        _activeTouch.Phase = TouchPhase::Ended;
        _activeTouch.DeltaPosition = Vector2::Zero;
        // A new press in the frame that tells the last release begins in the next one.
        _pressPending = frame.IsMousePressed;
        _pendingPressReleased = frame.IsMouseReleased;
        return;
    }
    InputInfo info = frame;
    if (std::exchange(_pressPending, false)) {
        info.IsMousePressed = true;
        info.IsMouseReleased = info.IsMouseReleased || _pendingPressReleased;
    }
    // A press after a release is a new touch, never a move from where the last one ended.
    if (_activeTouch.Id == 0 && (_activeTouch.Phase == TouchPhase::Ended || _activeTouch.Phase == TouchPhase::Canceled))
        _activeTouch.Id = -1;

    if (!info.IsMousePressed && !info.IsMouseReleased && !info.IsMouseDown) {
        _activeTouch.Id = -1;
        return;
    }
    const Vector2 delta = info.MousePosition - _lastPositions[0];
    _deltaPositions[0] = delta;
    _lastPositions[0] = info.MousePosition;

    if (_activeTouch.Id == 0) {
        // A release wins over movement, so the last step of a drag arrives as the delta of Ended.
        _activeTouch.Phase = info.IsMouseReleased     ? TouchPhase::Ended
                             : delta != Vector2::Zero ? TouchPhase::Moved
                                                      : TouchPhase::Stationary;
        _activeTouch.DeltaPosition = delta;
        _activeTouch.Position = info.MousePosition;
    } else if (_activeTouch.Id == -1 && info.IsMousePressed) {
        _activeTouch.Id = 0;
        _activeTouch.Phase = TouchPhase::Began;
        _activeTouch.Position = info.MousePosition;
        _activeTouch.DeltaPosition = Vector2::Zero;
        _releasePending = info.IsMouseReleased;
    } else {
        // A button held or let go without a press being seen starts no touch.
        _activeTouch.Id = -1;
    }
}

} // namespace corvane
