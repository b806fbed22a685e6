#include "game/ground/engine_utils/camera/default_visibility_checker.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"

namespace corvane {

const Registered<DefaultVisibilityChecker, ByPassVisibilityChecker, ExcludeFromVisibilityChecker> registered;

void DefaultVisibilityChecker::OnCreate() {
    for (const Ref<Renderer>& renderer : Node().GetComponentsInChildren<Renderer>(Inactive::Include)) {
        if (!renderer->Node().GetComponent<ExcludeFromVisibilityChecker>())
            _renderers.push_back(renderer);
    }
    if (_renderers.empty())
        Log::Error("{0} used on {1} which haven't any renderer", "DefaultVisibilityChecker", Node().Path());
}

void DefaultVisibilityChecker::OnEnable() {
    VisibilityChecker::Register(*this);
}

void DefaultVisibilityChecker::OnDisable() {
    VisibilityChecker::Unregister(*this);
}

void DefaultVisibilityChecker::OffScreen() {
    DestroyOrMoveToPool(&Node());
}

void ByPassVisibilityChecker::OffScreen() {
    throw StateError("ByPassVisibilityChecker is never sent off screen");
}

} // namespace corvane
