#pragma once

#include "engine/scene/component.h"

namespace corvane {

// An effect that runs its own particles and animations, so a pool leaves those alone.
class FXController : public Component {};

} // namespace corvane
