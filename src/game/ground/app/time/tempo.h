#pragma once

#include "base/signal.h"

#include <cstdint>

namespace corvane {

// The speed of the game: the engine's time scale is a pause factor times a play speed. Each changes over a time in
// unscaled seconds, or at once for 0.
class Tempo {
public:
    // With the new state, whenever the time scale reaches or leaves 0.
    static inline Signal<bool> PauseEvent;

    static bool Pause();
    static void SetPauseAllowed(bool allowed);

    // Pauses nest. False, with nothing changed, while pausing is not allowed.
    static bool PushPause(float time);
    static void PopPause(float time);
    static void SetPause(bool pause, float time);
    static void SetTimeScale(float scale, float time);

    // Allows pausing, ends every pause and goes back to full speed.
    static void Reset(bool unsubscribe);
    // Counts the resets, so that a pause pushed before one is known to have ended with it.
    static uint64_t Resets();
    static void OnFrame();
};

} // namespace corvane
