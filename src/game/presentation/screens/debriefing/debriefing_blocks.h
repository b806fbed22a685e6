#pragma once

#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/asset_links.h"

namespace corvane {

// A block of a debriefing (the enemy, the companion, the rewards) put under its group from the shared templates:
// the T somewhere in the copy, or null where the template or the group is missing.
template <class T>
Ref<T> SpawnDebriefingBlock(const SceneObjectLinkSafe& prefab, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> original = prefab.Config();
    if (!original || !parent)
        return nullptr;
    const Ref<SceneObject> spawned = Instantiate(original, parent);
    return spawned ? spawned->GetComponentInChildren<T>() : nullptr;
}

} // namespace corvane
