/*
 * Keeps the list of a battle's bodies and clears it when the battle ends. Each body stores the
 * index of its own slot, so a second Register does nothing and Unregister knows which slot to
 * free. KillAllBodies takes each body out through the same Unregister before it ends it.
 */
#include "game/model/battle/combat/body_manager.h"

#include "game/model/battle/combat/body.h"

namespace corvane {

void BodyManager::Register(Body& body) {
    if (body.BodyIndex() != Registry<Ref<Body>>::NoSlot)
        return;
    body.SetBodyIndex(Instance()._bodies.Register(Ref<Body>(&body)));
}

void BodyManager::Unregister(Body& body) {
    const int index = body.BodyIndex();
    body.SetBodyIndex(Registry<Ref<Body>>::NoSlot);
    if (const Ref<BodyManager> manager = GetOptional())
        manager->_bodies.Unregister(index);
}

void BodyManager::KillAllBodies() {
    const Ref<BodyManager> manager = GetOptional();
    if (!manager)
        return;
    Registry<Ref<Body>>& bodies = manager->_bodies;
    for (int index = 0; index < bodies.Count(); ++index) {
        if (const Ref<Body> body = bodies[index]) {
            // The slot is given up before the kill, while the local Ref still holds the body.
            // Count is read again on each pass, so a body appended during a kill is reached too.
            Unregister(*body);
            // A wreck that is still waiting for its removal goes now, as every other body does.
            if (body->IsDead())
                body->DestroyBody(DamageReason::ExitGameplay);
            else
                body->Kill(DamageReason::ExitGameplay);
        }
    }
    if (manager->BodyCount() > 0) {
        std::string names;
        for (int index = 0; index < bodies.Count(); ++index)
            if (const Ref<Body> body = bodies[index])
                names += body->Location() + ", ";
        Log::Warning("[BodyManager] Bodies: {0}", names);
    }
    bodies.Clear();
}

const Registered<BodyManager> registered;

} // namespace corvane
