#pragma once

#include "base/object.h"
#include "game/battle/combat/body.h"
#include "game/battle/effects/bonus_holder.h"

namespace corvane {

// A ship in battle: the player's, a partner's, an enemy or a drone. Its body and bonus holder are parts of the same
// scene object, each possibly absent.
class Ship : public Object {
public:
    Ship(Ref<corvane::Body> body, Ref<corvane::BonusHolder> bonusHolder)
        : _body(std::move(body)), _bonusHolder(std::move(bonusHolder)) {}

    const Ref<corvane::Body>& Body() const { return _body; }
    const Ref<corvane::BonusHolder>& BonusHolder() const { return _bonusHolder; }
    // 0 without a body.
    float HitPoints() const { return _body ? _body->Hitpoints : 0.0f; }
    float HitPointsMax() const { return _body ? _body->HitpointsMax : 0.0f; }

private:
    Ref<corvane::Body> _body;
    Ref<corvane::BonusHolder> _bonusHolder;
};

} // namespace corvane
