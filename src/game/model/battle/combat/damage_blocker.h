#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace corvane {

class Body;
class NetworkId;
class SceneObject;

// The object that a damage-blocker effect puts in the way: a body of its own and a few looks, one state at a time.
class DamageBlocker final : public Component {
public:
    // Objects that a state switches on and off.
    struct State {
        std::vector<Ref<SceneObject>> EnableObjects;
        std::vector<Ref<SceneObject>> DisableObjects;

        static void Describe(Fields<State>& f);
    };

    // Lets the co-op partner address the blocker.
    Ref<corvane::NetworkId> NetworkId;

    static void Describe(Fields<DamageBlocker>& f);

    int StateIndex() const { return _stateIndex; }
    // An index outside the states is ignored.
    void SetStateIndex(int index);
    const Ref<corvane::Body>& Body() const { return _body; }

    void OnPrepare() override;
    void OnEnable() override { SetStateIndex(0); }

private:
    std::vector<State> _states;
    Ref<corvane::Body> _body;
    int _stateIndex = 0;
};

} // namespace corvane
