#pragma once

#include "base/math/vector.h"
#include "engine/input/clipboard.h"
#include "engine/input/key_code.h"
#include "engine/scene/system.h"

#include <bitset>
#include <span>
#include <string>
#include <vector>

namespace corvane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame. Positions are pixels of `Screen`, from its bottom left corner.
struct TouchPoint {
    int Id = 0; // Small, and used again once the finger has lifted.
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;
    Vector2 Delta; // Since the last frame.

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

// A key going down or repeating, or else some typed text.
struct Keystroke {
    KeyCode Key = KeyCode::None;
    bool Shift = false;
    bool Control = false;
    std::string Text;
};

// What the player does. The window feeds it whenever something happens; all that is read at the start of the next
// frame and stays the same throughout that frame. The held mouse button is the finger with id 0.
//
// No tap is lost to a slow frame: a finger that lands and lifts between two frames begins in one and ends in the next.
class Input : public System {
public:
    static constexpr Phase RunsIn = Phase::Input;

    static Input& Get();

    std::span<const TouchPoint> Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }

    // Where the mouse or the last finger was last seen, pressed or not.
    Vector2 PointerPosition() const { return _pointer; }

    // Notches turned in this frame: y is positive away from the player, x to the right.
    Vector2 Wheel() const { return _wheel; }

    bool IsHeld(KeyCode key) const { return _held[static_cast<size_t>(key)]; }
    bool WasPressed(KeyCode key) const { return _pressed[static_cast<size_t>(key)]; } // Repeats do not count.
    std::span<const Keystroke> Keystrokes() const { return _keystrokes; }

    // Hides this frame's press from those who ask later, as a text field does with the Escape that closes it.
    void Consume(KeyCode key) { _pressed.reset(static_cast<size_t>(key)); }

    // Whether a text field has the keyboard; the window turns its input method on and off by this.
    bool WantsText() const { return _wantsText; }
    void SetWantsText(bool wants) { _wantsText = wants; }

    // The window's, or without one a clipboard of this process alone.
    IClipboard& Clipboard() { return _systemClipboard ? *_systemClipboard : _ownClipboard; }

    // The window's side.

    void FeedTouchDown(int id, Vector2 position) { Feed({Event::Kind::TouchDown, id, position}); }
    // Also for a mouse that moves with no button held.
    void FeedTouchMove(int id, Vector2 position) { Feed({Event::Kind::TouchMove, id, position}); }
    void FeedTouchUp(int id, Vector2 position) { Feed({Event::Kind::TouchUp, id, position}); }
    void FeedWheel(Vector2 notches) { Feed({Event::Kind::Wheel, 0, notches}); }
    // Down while it is down already is a repeat.
    void FeedKey(KeyCode key, bool down) { Feed({down ? Event::Kind::KeyDown : Event::Kind::KeyUp, 0, {}, key}); }
    void FeedText(std::string text) { Feed({Event::Kind::Text, 0, {}, KeyCode::None, std::move(text)}); }
    // The window lost the focus: touches are cancelled and keys let go.
    void FeedCancel() { Feed({Event::Kind::Cancel}); }
    // Not owned: set null before it goes.
    void SetClipboard(IClipboard* clipboard) { _systemClipboard = clipboard; }

    void Run() override;

private:
    struct Event {
        enum class Kind { TouchDown, TouchMove, TouchUp, Wheel, KeyDown, KeyUp, Text, Cancel };

        Kind What;
        int Id = 0;
        Vector2 Value;
        KeyCode Key = KeyCode::None;
        std::string Text;
    };

    struct OwnClipboard : IClipboard {
        std::string GetText() const override { return Contents; }
        void SetText(const std::string& text) override { Contents = text; }

        std::string Contents;
    };

    void Feed(Event event) { _queue.push_back(std::move(event)); }
    void ForgetLastFrame();

    // False if the event has to wait for the next frame.
    bool Apply(const Event& event);
    bool ApplyTouch(const Event& event);
    void ApplyKey(KeyCode key, bool down);
    bool CancelAll();

    std::vector<Event> _queue;
    std::vector<TouchPoint> _touches;
    std::vector<Keystroke> _keystrokes;
    std::bitset<KeyCodeCount> _held;
    std::bitset<KeyCodeCount> _pressed;
    Vector2 _pointer;
    Vector2 _wheel;
    bool _wantsText = false;
    OwnClipboard _ownClipboard;
    IClipboard* _systemClipboard = nullptr;
};

} // namespace corvane
