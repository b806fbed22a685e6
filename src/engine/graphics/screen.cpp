/*
 * Keeps the screen's size, density, safe area and pacing wishes in a system of the current world,
 * and answers the static calls of Screen from there. Set is the one place that writes the first
 * three, and it raises Changed; the pacing values change without a signal.
 */
#include "engine/graphics/screen.h"

#include "engine/scene/world.h"

namespace corvane {

namespace {

// Lives in the world, so that each new world starts with the defaults.
struct ScreenState : System {
    static constexpr Phase RunsIn = Phase::Input;
    void Run() override {}

    Vector2Int Size = Screen::DefaultSize;
    float Dpi = Screen::DefaultDpi;
    std::optional<Rect> SafeArea;
    int VSyncCount = 1;
    int TargetFrameRate = 0;
    Signal<> Changed;
};

ScreenState& State() {
    return World::Current().Get<ScreenState>();
}

} // namespace

Vector2Int Screen::Size() {
    return State().Size;
}

float Screen::Dpi() {
    return State().Dpi;
}

Rect Screen::SafeArea() {
    return State().SafeArea.value_or(Area());
}

Signal<>& Screen::Changed() {
    return State().Changed;
}

int Screen::VSyncCount() {
    return State().VSyncCount;
}

void Screen::SetVSyncCount(int count) {
    State().VSyncCount = count;
}

int Screen::TargetFrameRate() {
    return State().TargetFrameRate;
}

void Screen::SetTargetFrameRate(int rate) {
    State().TargetFrameRate = rate;
}

void Screen::Set(Vector2Int size, float dpi, std::optional<Rect> safeArea) {
    ScreenState& state = State();
    // Equal values stop here too, so listeners are not woken for nothing.
    if (size.x <= 0 || size.y <= 0 || (size == state.Size && dpi == state.Dpi && safeArea == state.SafeArea))
        return;
    state.Size = size;
    state.Dpi = dpi;
    state.SafeArea = safeArea;
    // Comes last, so that a listener that asks Screen already gets the new values.
    state.Changed();
}

Rect Screen::PlaceIn(Vector2Int window) {
    // Rounds up: a window of 1920 x 1000 gets 563 columns for 562.5, starting at x = 678.
    const int widest = (window.y * DefaultSize.x + DefaultSize.y - 1) / DefaultSize.y;
    const int width = std::min(window.x, widest);
    return {Vector2Int((window.x - width) / 2, 0).ToVector2(), Vector2Int(width, window.y).ToVector2()};
}

} // namespace corvane
