#pragma once

#include "base/routine.h"

namespace corvane {

// An animation that a window plays on its own scene object while it opens or closes.
class IWindowAnimation {
public:
    virtual ~IWindowAnimation() = default;
    // Ends when the animation is done, or as soon as it is stopped or finished by the calls below.
    virtual Routine Play() = 0;
    // Ends a running animation, first jumping to its end values with `complete`.
    virtual void Stop(bool complete) = 0;
    // Finishes at once with the end state.
    virtual void Instant() = 0;
};

// These tell a window which of its animations plays when.
class IWindowOpenAnimation : public IWindowAnimation {};
class IWindowCloseAnimation : public IWindowAnimation {};

// Whatever the back key can belong to: a window, or a system window registered from outside.
class IHotkeyHandler {
public:
    virtual ~IHotkeyHandler() = default;
};

} // namespace corvane
