#pragma once

#include "base/object.h"

#include <cstdint>

namespace corvane {

// The points of a frame at which the engine's own areas work, in order. The components' hooks lie between them.
enum class Phase : uint8_t {
    Input,   // What the window or the driver has queued becomes this frame's input.
    Pointer, // Pointer events.
    Loading,
    // Then, for each fixed step that is due: the fixed hooks,
    Physics,
    // and the routines that wait for the step. After the steps: the frame hooks, then routines.
    Animation,
    Tweens,
    // The late hooks.
    Effects, // Particles and trails.
    Sound,
    Layout,
    Visibility,
    Draw,
    // The routines that wait for the end of the frame, then destruction.
};

// An area of the engine with state of its own and work in each frame, such as physics or tweens. World::Get makes it
// on first use. A subclass names its place in the frame with `static constexpr Phase RunsIn`.
class System : public Object {
public:
    virtual void Run() = 0;
};

} // namespace corvane
