#pragma once

namespace corvane {

// An amount of damage as it travels through the battle.
struct DamageValue {
    float Value = 0;
};

} // namespace corvane
