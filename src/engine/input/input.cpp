/*
 * Turns the window's queued events into a picture of touches, keys, wheel and text that holds for
 * one frame. Run first drops what belonged to the last frame, then applies events in order until
 * one has to wait. That event and those behind it stay queued, so their order is kept.
 */
#include "engine/input/input.h"

#include "engine/scene/world.h"

#include <algorithm>

namespace corvane {

Input& Input::Get() {
    return World::Current().Get<Input>();
}

void Input::Run() {
    ForgetLastFrame();
    auto event = _queue.begin();
    while (event != _queue.end() && Apply(*event))
        ++event;
    _queue.erase(_queue.begin(), event);
}

void Input::ForgetLastFrame() {
    // Ended touches have been seen for a frame by now; removing them frees their ids for new
    // fingers.
    std::erase_if(_touches, [](const TouchPoint& touch) { return touch.IsOver(); });
    for (TouchPoint& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }
    _keystrokes.clear();
    _pressed.reset();
    _wheel = {};
}

bool Input::Apply(const Event& event) {
    using enum Event::Kind;
    switch (event.What) {
    case TouchDown:
    case TouchMove:
    case TouchUp: return ApplyTouch(event);
    case Cancel: return CancelAll();
    case Wheel: _wheel += event.Value; break;
    case KeyDown:
    case KeyUp: ApplyKey(event.Key, event.What == KeyDown); break;
    case Text: _keystrokes.push_back({.Text = event.Text}); break;
    }
    return true;
}

bool Input::ApplyTouch(const Event& event) {
    const auto touch = std::ranges::find(_touches, event.Id, &TouchPoint::Id);
    if (touch == _touches.end()) {
        // A move or lift of an unknown id adds no touch and only moves the pointer.
        if (event.What == Event::Kind::TouchDown)
            _touches.push_back({event.Id, TouchPhase::Began, event.Value});
    } else if (touch->Phase == TouchPhase::Began || touch->IsOver()) {
        return false; // Whoever reads this frame must see the very point where the finger landed or lifted.
    } else {
        // Adds up over the frame: moves from x = 0 to 3 and then to 5 give 3 + 2 = 5.
        touch->Delta += event.Value - touch->Position;
        touch->Position = event.Value;
        if (event.What == Event::Kind::TouchUp)
            touch->Phase = TouchPhase::Ended;
        else if (touch->Delta != Vector2::Zero)
            touch->Phase = TouchPhase::Moved;
    }
    _pointer = event.Value;
    return true;
}

void Input::ApplyKey(KeyCode key, bool down) {
    if (key == KeyCode::None)
        return;
    const auto index = static_cast<size_t>(key);
    // A repeat finds the key held, so it adds a keystroke but no press.
    if (down && !_held[index])
        _pressed.set(index);
    // Set before the keystroke is made, so that Shift's own keystroke already reports Shift.
    _held[index] = down;
    if (down)
        _keystrokes.push_back({key, IsHeld(KeyCode::Shift), IsHeld(KeyCode::Control)});
}

bool Input::CancelAll() {
    // A touch that began in this frame is shown as such first; the cancelling waits for the next.
    if (std::ranges::find(_touches, TouchPhase::Began, &TouchPoint::Phase) != _touches.end())
        return false;
    for (TouchPoint& touch : _touches) {
        if (!touch.IsOver())
            touch.Phase = TouchPhase::Canceled;
    }
    // Presses and keystrokes of this frame stay readable.
    _held.reset();
    return true;
}

} // namespace corvane
