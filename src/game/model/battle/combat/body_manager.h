#pragma once

#include "game/ground/app/singleton.h"
#include "game/ground/foundation/registry.h"

namespace corvane {

class Body;

// The living root bodies of a battle, so that its end can remove every one of them.
class BodyManager final : public BehaviourSingleton<BodyManager> {
public:
    // A registered body keeps its slot in BodyIndex.
    static void Register(Body& body);
    static void Unregister(Body& body);
    // Kills each registered body for the end of the battle, names any that survive, and empties the registry.
    static void KillAllBodies();

    int BodyCount() const { return _bodies.Count() - _bodies.FreeCount(); }

private:
    // Room for the bodies of a busy battle, bullets included, so that a register in play does not grow it.
    Registry<Ref<Body>> _bodies{2048, 2048};
};

} // namespace corvane
