/*
 * Ties each roulette setting to the name it is described by and registers the type.
 */
#include "game/model/economy/rewards/roulette_moving_params.h"

#include "base/fields/fields.h"

namespace corvane {

// The names are strings apart from the members, so renaming a member leaves its described name
// unchanged.
void RouletteMovingParams::Describe(Fields<RouletteMovingParams>& f) {
    f("AccelerationTime", &RouletteMovingParams::AccelerationTime);
    f("DecelerationTime", &RouletteMovingParams::DecelerationTime);
    f("DropDecelerationTime", &RouletteMovingParams::DropDecelerationTime);
    f("Velocity", &RouletteMovingParams::Velocity);
    f("FinishVelocity", &RouletteMovingParams::FinishVelocity);
    f("FinalDropVelocity", &RouletteMovingParams::FinalDropVelocity);
    f("FirstDropDelay", &RouletteMovingParams::FirstDropDelay);
    f("AccelerationEase", &RouletteMovingParams::AccelerationEase);
    f("DecelerationEase", &RouletteMovingParams::DecelerationEase);
}

namespace {
// Registration happens as a side effect of constructing this constant during static
// initialisation; nothing refers to it by name.
const Registered<RouletteMovingParams> registered;
}

} // namespace corvane
