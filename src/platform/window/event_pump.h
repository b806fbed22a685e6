#pragma once

#include "engine/input/clipboard.h"
#include "platform/window/gl_window.h"

union SDL_Event;
struct SDL_WindowEvent;

namespace corvane {

// Tells the current world what happens to its window: input, size, focus, minimising (a pause) and closing (a quit).
// The left mouse button is the finger with id 0, and SDL turns a touch screen's first finger into that too.
class EventPump final : private IClipboard {
public:
    explicit EventPump(GlWindow& window);
    EventPump(const EventPump&) = delete;
    ~EventPump() override;

    // Right before each frame, so that input acts in the frame that follows it.
    void Pump();

private:
    std::string GetText() const override;
    void SetText(const std::string& text) override;

    void Handle(const SDL_Event& event);
    void Handle(const SDL_WindowEvent& event);
    void FitScreen();
    void FollowTextInput();
    Vector2 ToScreen(int x, int y) const;

    GlWindow& _window;
};

} // namespace corvane
