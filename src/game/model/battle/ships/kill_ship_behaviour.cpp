/*
 * Turns the entry into an animator state into a kill of the Ship on the animator's own node.
 */
#include "game/model/battle/ships/kill_ship_behaviour.h"

#include "base/fields/fields.h"
#include "engine/animation/animator.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"

namespace corvane {

void KillShipAnimatorBehaviour::Describe(Fields<KillShipAnimatorBehaviour>& f) {
    f("Reason", &KillShipAnimatorBehaviour::_reason);
}

void KillShipAnimatorBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    const Ref<Ship> ship = animator.Node().GetComponent<Ship>();
    // A node without a Ship, or a Ship without a body, makes entering the state do nothing.
    if (ship && ship->Body())
        ship->Body()->Kill(_reason);
}

const Registered<KillShipAnimatorBehaviour> registered;

} // namespace corvane
