#include "game/model/battle/controller/battle_clock.h"

#include "engine/scene/time.h"

namespace corvane {

float BattleClock::Fixed() {
    // As the world's clock reckons it, from the battle's first step on.
    return static_cast<float>(static_cast<double>(Time::FixedStepCount() - _startStep) * Time::FixedDelta);
}

void BattleClock::Begin() {
    _startStep = Time::FixedStepCount();
}

} // namespace corvane
