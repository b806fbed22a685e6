/*
 * Switches a blocker between looks by turning lists of scene objects on and off. Enabling the
 * component selects state 0, and later calls to SetStateIndex move it on.
 */
#include "game/model/battle/combat/damage_blocker.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/combat/body.h"
#include "game/model/coop/network_id.h"

namespace corvane {

void DamageBlocker::State::Describe(Fields<State>& f) {
    f("EnableObjects", &State::EnableObjects);
    f("DisableObjects", &State::DisableObjects);
}

void DamageBlocker::Describe(Fields<DamageBlocker>& f) {
    f("States", &DamageBlocker::_states);
    f("Body", &DamageBlocker::_body);
    f("NetworkId", &DamageBlocker::NetworkId);
}

void DamageBlocker::OnPrepare() {
    if (!_body)
        _body = Node().GetComponent<corvane::Body>();
}

void DamageBlocker::SetStateIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_states.size()))
        return;
    _stateIndex = index;
    const State& state = _states[static_cast<size_t>(index)];
    // Objects are enabled first, so one that is in both lists ends up off. Objects in neither list
    // keep what an earlier state gave them, so each state must list all that it needs changed.
    for (const Ref<SceneObject>& object : state.EnableObjects)
        if (object)
            object->SetActive(true);
    for (const Ref<SceneObject>& object : state.DisableObjects)
        if (object)
            object->SetActive(false);
}

const Registered<DamageBlocker::State, DamageBlocker> registered;

} // namespace corvane
