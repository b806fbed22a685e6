#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Plays the effects of a ship or a body.
class EffectPlayer final : public Component {
public:
    // Makes pooled copies of its effects ahead of the battle.
    Routine PreloadEnumerator(int count);
};

} // namespace corvane
