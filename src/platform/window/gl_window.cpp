/*
 * Opens an SDL window with an OpenGL ES 3 context and reports its size, density and refresh rate.
 * The order of opening matters: hints, SDL's video, context attributes, window, context. Close
 * undoes this backwards and copes with an opening that stopped halfway. A failed opening throws
 * DisplayError, while an unknown density or refresh rate is replaced by a usual one.
 */
#include "platform/window/gl_window.h"

#include "base/format.h"
#include "engine/graphics/screen.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace corvane {

namespace {

constexpr Vector2Int SmallestSize(180, 320);
constexpr int UsualRefreshRate = 60;
// The share of the desktop's height that a new window takes.
constexpr float DesktopShare = 0.9f;

// Reads SDL's error while it is fresh: the text is complete before the constructor's Close makes
// further SDL calls.
[[noreturn]] void Fail(std::string_view what) {
    throw DisplayError(Args("{0} ({1})", what, SDL_GetError()));
}

void StartVideo(GlWindow::Kind kind) {
    // The driver is chosen within SDL_Init, so the hint must come before it. The override priority
    // beats a driver named in the environment.
    if (kind == GlWindow::Kind::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that gives the window focus also arrives as a mouse event.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        Fail("No display was found");

    // SDL falls back on these by itself, and the game would then run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A hint that is set means the driver was asked for, by the Offscreen kind above or through
    // the environment.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        throw DisplayError("No display was found");
}

// The GL driver keeps a little memory in its globals, which the leak sanitizer takes for lost once it is unloaded.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    const auto note = [](dl_phdr_info* library, size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        // Zero lets the walk go on to the next library.
        return 0;
    };
    dl_iterate_phdr(note, &libraries);
    // RTLD_NOLOAD finds only what is loaded already, and RTLD_NODELETE then keeps it in memory.
    // The names are gathered first so that dlopen is not called from within the loader's own walk.
    for (const std::string& library : libraries)
        if (library.ends_with("_dri.so") || library.find("libEGL") != std::string::npos)
            dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

Vector2Int FirstSize() {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return Screen::DefaultSize;
    // A desktop 1000 high gives 900; one of 300 gives 270, which is raised to 320. The width
    // multiplies before it divides, as integer division would otherwise lose the proportion.
    const int height = std::max(static_cast<int>(desktop.h * DesktopShare), SmallestSize.y);
    return {height * Screen::DefaultSize.x / Screen::DefaultSize.y, height};
}

} // namespace

GlWindow::GlWindow(Kind kind) {
    try {
        Open(kind);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        Close();
        throw;
    }
}

GlWindow::~GlWindow() {
    Close();
}

void GlWindow::Open(Kind kind) {
    StartVideo(kind);
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // The frame is drawn elsewhere and only copied here.

    const Vector2Int size = kind == Kind::Desktop ? FirstSize() : SmallestSize;
    _window = SDL_CreateWindow("Corvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A missing window leaves the context null too, so the one check below covers both failures.
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    if (!_context)
        Fail("The graphics driver does not offer OpenGL ES 3");
    // Needs the context, by whose creation the driver's libraries have been loaded.
    KeepDriverLoaded();
    SDL_SetWindowMinimumSize(_window, SmallestSize.x, SmallestSize.y);
}

// The null pointers tell what was never made. The context goes before its window, and SDL itself
// last.
void GlWindow::Close() {
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_Quit();
}

Vector2Int GlWindow::SizeInPixels() const {
    Vector2Int size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

Vector2Int GlWindow::SizeInPoints() const {
    Vector2Int size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

float GlWindow::Dpi() const {
    float dpi = 0;
    const bool known = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), nullptr, nullptr, &dpi) == 0 && dpi > 0;
    return known ? dpi : Screen::DefaultDpi;
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const bool known = SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode) == 0;
    // SDL reports 0 for an unspecified rate. The result is always positive, which
    // DesktopDisplay::FramePeriod needs, as it divides by it.
    return known && mode.refresh_rate > 0 ? mode.refresh_rate : UsualRefreshRate;
}

bool GlWindow::IsMinimized() const {
    return SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED;
}

void GlWindow::Swap(int refreshes) {
    refreshes = std::max(refreshes, 0);
    // _swapInterval starts at -1, which no clamped value equals, so the first call always sets the
    // interval and later ones only on a change.
    if (std::exchange(_swapInterval, refreshes) != refreshes)
        SDL_GL_SetSwapInterval(refreshes);
    SDL_GL_SwapWindow(_window);
}

} // namespace corvane

#if __has_feature(address_sanitizer)
// SDL opens the desktop's message bus on X11, and that library keeps a block to the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}
#endif
