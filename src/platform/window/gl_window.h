#pragma once

#include "base/error.h"
#include "base/math/vector.h"

#include <memory>

struct SDL_Window;

namespace corvane {

// There is no display, or it has no OpenGL ES 3. The message is meant for the player.
class DisplayError : public Error {
public:
    using Error::Error;
};

// An SDL window with a current OpenGL ES 3 context. Only one exists at a time.
class GlWindow {
public:
    // Offscreen needs no display, and is there only for its context.
    enum class Kind { Desktop, Offscreen };

    // Throws DisplayError.
    explicit GlWindow(Kind kind);
    GlWindow(const GlWindow&) = delete;
    ~GlWindow();

    // Points are what the desktop measures windows and the mouse in; a dense display has several pixels to each.
    Vector2Int SizeInPixels() const;
    Vector2Int SizeInPoints() const;
    float Dpi() const;
    int RefreshRate() const;
    bool IsMinimized() const;

    // Shows what was drawn, after so many refreshes of the display if the driver can wait for them.
    void Swap(int refreshes);

    SDL_Window* Handle() const { return _window; }

private:
    void Open(Kind kind);
    void Close();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _swapInterval = -1;
};

} // namespace corvane
