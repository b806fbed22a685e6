#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/battle/effects/bonus_config.h"

namespace corvane {

// One bonus that a ship holds.
class Bonus : public Object {
public:
    // Null for a bonus made without a config.
    Ptr<BonusConfig> Config;
};

// The bonuses that a ship holds.
class BonusHolder : public Object {
public:
    // After a bonus was created.
    Signal<Bonus&> AddEvent;
};

} // namespace corvane
