/*
 * Gathers an object's renderers once at creation, offers them to VisibilityChecker while enabled,
 * and returns the object to its pool when told that it is off screen.
 */
#include "game/ground/engine_utils/camera/default_visibility_checker.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"

namespace corvane {

const Registered<DefaultVisibilityChecker, ByPassVisibilityChecker, ExcludeFromVisibilityChecker> registered;

void DefaultVisibilityChecker::Reserve() {
    // Counts excluded renderers too, so the room is at least what OnCreate needs for the same
    // tree.
    size_t count = 0;
    Node().Walk(Inactive::Include, [&count](const SceneObject& object) {
        for (const Ptr<Component>& component : object.Components())
            if (dynamic_cast<const Renderer*>(component.Get()))
                ++count;
        return true;
    });
    _renderers.reserve(count);
}

void DefaultVisibilityChecker::OnCreate() {
    // Gathered where they are, in the order of the object's tree, into the list's own room.
    Node().Walk(Inactive::Include, [this](const SceneObject& object) {
        // Excludes only the renderers on this very object; the walk goes on either way.
        if (!object.GetComponent<ExcludeFromVisibilityChecker>())
            object.AppendComponents(_renderers);
        return true;
    });
    // Only reported: the object is still registered when enabled.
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
    // Untracked items have no off-screen handling, so a call here is a broken rule and must not
    // pass silently.
    throw StateError("ByPassVisibilityChecker is never sent off screen");
}

} // namespace corvane
