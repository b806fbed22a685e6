/*
 * Gives the checker's node back through DestroyOrMoveToPool once OffScreen is called, and
 * registers the component type.
 */
#include "game/engine_utils/camera/default_visibility_checker.h"

#include "game/foundation/pools/pool_marker_extensions.h"

namespace corvane {

const Registered<DefaultVisibilityChecker> registered;

void DefaultVisibilityChecker::OnEnable() {
    NotBuilt("the visibility checker");
}

void DefaultVisibilityChecker::OffScreen() {
    DestroyOrMoveToPool(&Node());
}

} // namespace corvane
