#pragma once

#include "engine/scene/scene_object.h"
#include "game/ground/foundation/pools/pool.h"

namespace corvane {

class HitBase;

// Shows a visual effect: a pooled hit visual when one is given, else a copy of an effect template from the effects
// pool. An effect with no parent scrolls with the battle's stage.
class EffectHelper {
public:
    // Null when the hit pool gives no instance, even with a template to fall back on.
    static Ref<SceneObject> Spawn(const Ref<SceneObject>& prefab, const Ref<HitBase>& hit,
                                  const Ref<SceneObject>& parent, Pool::DespawnCallback despawnCallback = {});
    static Ref<SceneObject> Spawn(const Ref<SceneObject>& prefab, const Ref<HitBase>& hit, Vector3 position,
                                  Quaternion rotation, const Ref<SceneObject>& parent,
                                  Pool::DespawnCallback despawnCallback = {});
    // In a battle, the object scrolls with the stage; elsewhere nothing happens.
    static void ApplySpawnModifiers(const Ref<SceneObject>& object);
    // Makes pooled copies while the battle scene loads, so that the first use in battle does not instantiate.
    static Routine PreloadFxEnumerator(Ref<SceneObject> go, Ref<HitBase> hit, int count);

private:
    static Ref<SceneObject> Spawn(const Ref<SceneObject>& prefab, const Ref<HitBase>& hit,
                                  std::optional<std::pair<Vector3, Quaternion>> placement,
                                  const Ref<SceneObject>& parent, Pool::DespawnCallback despawnCallback);
};

} // namespace corvane
