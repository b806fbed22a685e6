/*
 * Runs a countdown of Delay between enabling and disabling, and hands the object to
 * DestroyOrMoveToPool when it runs out.
 */
#include "game/ground/engine_utils/animation/auto_destroyer.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"

namespace corvane {

const Registered<AutoDestroyer> registered;

void AutoDestroyer::Describe(Fields<AutoDestroyer>& f) {
    f("Delay", &AutoDestroyer::Delay);
}

void AutoDestroyer::OnEnable() {
    _routine = StartRoutine(Destroy());
}

void AutoDestroyer::OnDisable() {
    // A countdown cut short is dropped, and the next enabling starts a full one.
    StopRoutine(_routine);
}

Routine AutoDestroyer::Destroy() {
    co_yield WaitSeconds{Delay};
    DestroyOrMoveToPool(&Node());
}

} // namespace corvane
