#include "platform/window/displays.h"

#include "engine/graphics/screen.h"

namespace corvane {

void DesktopDisplay::ShowFrame() {
    const Vector2Int size = _window.SizeInPixels();
    if (_window.IsMinimized() || size.x <= 0 || size.y <= 0)
        return;
    _renderer.Present(size);
    _window.Swap(Screen::VSyncCount());
}

double DesktopDisplay::FramePeriod() const {
    // Where the driver waits for the display, it must be the one that sets the pace, so this stays a little short.
    constexpr double headroom = 0.95;
    const double byDisplay = headroom * std::max(Screen::VSyncCount(), 0) / _window.RefreshRate();
    const int target = Screen::TargetFrameRate();
    const bool capped = target > 0 && (Screen::VSyncCount() <= 0 || target < _window.RefreshRate());
    return std::max(byDisplay, capped ? 1.0 / target : 0);
}

Ptr<Texture> OffscreenDisplay::ReadWindow(Vector2Int windowSize) {
    const RenderTexture window(windowSize.x, windowSize.y, false);
    _renderer.Present(windowSize, &window);
    return _renderer.ReadBack(window);
}

} // namespace corvane
