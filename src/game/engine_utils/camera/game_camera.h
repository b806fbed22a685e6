#pragma once

#include "engine/scene/component.h"

namespace corvane {

// The game's side of a scene's camera.
class GameCamera final : public Component {
public:
    // Of the screen's resolution.
    float Scale = 1;
};

} // namespace corvane
