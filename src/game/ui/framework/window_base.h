#pragma once

#include "engine/scene/component.h"
#include "game/ui/framework/i_window_animation.h"

namespace corvane {

// The base of every screen and window.
class WindowBase : public Component, public IHotkeyHandler {};

} // namespace corvane
