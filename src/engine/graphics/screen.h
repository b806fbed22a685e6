#pragma once

#include "base/math/geometry.h"
#include "base/signal.h"

namespace corvane {

// The part of the display that the game has, in pixels from its lower left corner. In a wide window that is the
// portrait column in the middle; with no display it is 540 x 960 unless told otherwise. It is never empty.
class Screen {
public:
    static constexpr Vector2Int DefaultSize{540, 960};
    static constexpr float DefaultDpi = 160;

    static int Width() { return Size().x; }
    static int Height() { return Size().y; }
    static Vector2Int Size();
    static Rect Area() { return {Vector2::Zero, Size().ToVector2()}; }
    static float Dpi();
    // What no cut-out or rounded corner hides.
    static Rect SafeArea();

    // Raised when the size, the density or the safe area has changed.
    static Signal<>& Changed();

    // How the game wishes frames to be paced: one for every so many refreshes of the display, and no more a second than
    // the rate. 0 or less sets no limit.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    // The window's side. An empty size is ignored, and no safe area means all of it.
    static void Set(Vector2Int size, float dpi = DefaultDpi, std::optional<Rect> safeArea = {});
    // Where the screen lies in a window of this many pixels.
    static Rect PlaceIn(Vector2Int window);
};

} // namespace corvane
