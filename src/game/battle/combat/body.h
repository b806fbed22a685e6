#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/battle/combat/damage_value.h"

namespace corvane {

class Body;

// What comes with each damage that a body takes.
struct BodyDamageInfo {
    // The amount applied, after the filters.
    DamageValue Damage;
};

// The part of a battle object that has hit points and takes damage.
class Body : public Object {
public:
    // Once per physics step after any change of the hit points.
    Signal<Body&> HitpointsChangedEvent;
    // On each damage.
    Signal<Body&, const BodyDamageInfo&> DamageEvent;

    float Hitpoints = 0;
    float HitpointsMax = 0;
};

} // namespace corvane
