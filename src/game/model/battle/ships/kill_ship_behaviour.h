#pragma once

#include "engine/animation/animator_controller.h"
#include "game/model/battle/combat/body_layer.h"

namespace corvane {

// Kills the ship of the animator whose state it is attached to, when the state is entered.
class KillShipAnimatorBehaviour final : public AnimatorBehaviour {
public:
    static void Describe(Fields<KillShipAnimatorBehaviour>& f);

    DamageReason Reason() const { return _reason; }
    void SetReason(DamageReason reason) { _reason = reason; }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;

private:
    DamageReason _reason = DamageReason::Destroy;
};

} // namespace corvane
