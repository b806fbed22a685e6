#pragma once

#include "game/ui/framework/window_base.h"

namespace corvane {

// The base of screens.
class ScreenBehaviour : public WindowBase {};

} // namespace corvane
