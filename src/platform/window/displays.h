#pragma once

#include "platform/render/gl_renderer.h"
#include "platform/window/event_pump.h"

namespace corvane {

// Shows the current world in a window on the desktop, and feeds it that window's input. Throws DisplayError.
class DesktopDisplay {
public:
    void ReadInput() { _events.Pump(); }
    void ShowFrame();

    // The least time from one frame to the next, in seconds, by the display's rate and the wishes in Screen.
    double FramePeriod() const;

private:
    GlWindow _window{GlWindow::Kind::Desktop};
    GlRenderer _renderer{GlRenderer::AffordableSamples(), true};
    EventPump _events{_window};
};

// Draws the current world with no display, for pictures. Throws DisplayError.
class OffscreenDisplay {
public:
    explicit OffscreenDisplay(int samples = GlRenderer::Smoothing) : _renderer(samples) {}

    // The last frame as a window of this size would show it.
    Ptr<Texture> ReadWindow(Vector2Int windowSize);

    GlRenderer& Device() { return _renderer; }

private:
    GlWindow _window{GlWindow::Kind::Offscreen};
    GlRenderer _renderer;
};

} // namespace corvane
